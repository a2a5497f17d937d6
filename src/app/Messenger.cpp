/*
 * Holds the table of typed events and the checks made around adding, removing and broadcasting.
 * The checks throw before they change the table, and none of these functions stores or removes a
 * listener itself. OnListenerAdding makes sure an entry exists to receive one, and
 * OnListenerRemoved belongs after a removal, where it drops an entry left empty.
 */
#include "app/Messenger.h"

#include "platform/engine/Statics.h"
#include "platform/engine/TypeName.h"

namespace {

// Replaces each numbered placeholder with the value at that position, wherever it occurs: "{0} has
// {1}" with "a" and "b" gives "a has b".
std::string Format(std::string text, std::initializer_list<std::string_view> values) {
    int index = 0;
    for (std::string_view value : values) {
        std::string placeholder = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
            text.replace(at, placeholder.size(), value);
            // Continues behind the inserted text; otherwise a value containing its own placeholder
            // would be replaced without end.
            at += value.size();
        }
    }
    return text;
}

// Events and default mode share one static, so they are reset together.
struct Table {
    std::map<std::string, MessengerInternal::Entry, std::less<>> events;
    MessengerMode defaultMode = MessengerMode::REQUIRE_LISTENER;
};

Table& TheTable() {
    static engine::ResettableStatic<Table> table;
    return table.Get();
}

}  // namespace

std::map<std::string, MessengerInternal::Entry, std::less<>>& MessengerInternal::eventTable() {
    return TheTable().events;
}

MessengerMode& MessengerInternal::DEFAULT_MODE() {
    return TheTable().defaultMode;
}

std::string MessengerInternal::TypeName(const std::type_info& type) {
    // The library's own name for std::string is a long template name, so the messages use a short
    // one.
    if (type == typeid(std::string)) return "string";
    return engine::TypeName(type);
}

void MessengerInternal::OnListenerAdding(std::string_view eventType, std::type_index signature,
                                         const std::string& name) {
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        // The new entry has neither listener nor signature yet; both are left for the caller to
        // fill in.
        table.emplace(std::string(eventType), Entry{});
        return;
    }
    const Entry& entry = it->second;
    // The signature counts just while listeners exist, so an empty entry accepts a listener of
    // another type.
    if (!entry.listeners.empty() && entry.signature != signature) {
        throw ListenerException(
            Format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
                   "type {1} and listener being added has type {2}",
                   {eventType, entry.signatureName, name}));
    }
}

// Checks in turn that the event is known, has listeners and has the same signature. Passing does
// not prove that the particular listener is among them.
void MessengerInternal::OnListenerRemoving(std::string_view eventType, std::type_index signature,
                                           const std::string& name) {
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        throw ListenerException(
            Format("Attempting to remove listener for type {0} but Messenger doesn't know about this event type.",
                   {eventType}));
    }
    const Entry& entry = it->second;
    if (entry.listeners.empty()) {
        throw ListenerException(
            Format("Attempting to remove listener with for event type {0} but current listener is null.", {eventType}));
    }
    if (entry.signature != signature) {
        throw ListenerException(Format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have "
            "type {1} and listener being removed has type {2}",
            {eventType, entry.signatureName, name}));
    }
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    auto& table = eventTable();
    auto it = table.find(eventType);
    // Dropping the empty entry lets the broadcast check treat a name in the table as one with
    // listeners, and frees the name for another signature.
    if (it != table.end() && it->second.listeners.empty()) table.erase(it);
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    // In other modes a broadcast without listeners passes silently.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().contains(eventType)) {
        throw BroadcastException(Format("Broadcasting message {0} but no listener found.", {eventType}));
    }
}

// Builds the exception without throwing it, which leaves the throw to the caller.
MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(
        Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.", {eventType}));
}
