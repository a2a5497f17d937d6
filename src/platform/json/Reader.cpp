/*
 * Turns JSON text into C++ objects while it is being parsed. Sax receives nlohmann's callbacks and
 * passes them to Reader, which keeps a stack with one frame per open object, list, map or dynamic
 * document. Deliver sends a value to the take that fits the top frame, Key picks where the next
 * value goes, and Close checks required keys and pops the frame. A take that accepts an opening
 * bracket has to open exactly one frame, because the matching Close pops one. A false return from
 * a callback ends the parse with the reason in error_.
 */
#include "platform/json/Reader.h"

#include <bit>
#include <exception>

#include "platform/json/Result.h"

namespace json::detail {

// The parser's side: nlohmann's event interface, forwarded to the reader.
struct Sax {
    using Kind = Event::Kind;
    Reader& reader;

    // Taken by value so that a temporary such as {Kind::Null} becomes an lvalue that the takes can
    // modify.
    bool Deliver(Event event) { return reader.Deliver(event); }

    bool null() { return Deliver({Kind::Null}); }
    bool boolean(bool value) {
        Event event{Kind::Boolean};
        event.boolean = value;
        return Deliver(event);
    }
    bool number_integer(std::int64_t value) {
        Event event{Kind::Integer};
        event.integer = value;
        return Deliver(event);
    }
    bool number_unsigned(std::uint64_t value) {
        Event event{Kind::Unsigned};
        event.natural = value;
        return Deliver(event);
    }
    bool number_float(double value, const std::string& literal) {
        Event event{Kind::Float};
        event.number = value;
        // Points at the parser's own string, so a take that wants the digits must copy them before
        // it returns.
        event.literal = &literal;
        return Deliver(event);
    }
    bool string(std::string& value) {
        Event event{Kind::String};
        event.text = &value;
        return Deliver(event);
    }
    bool binary(Value::binary_t&) { return reader.Fail("binary values have no JSON text"); }
    bool start_object(std::size_t) { return Deliver({Kind::Object}); }
    bool key(std::string& key) { return reader.Key(key); }
    bool end_object() { return reader.Close(); }
    bool start_array(std::size_t) { return Deliver({Kind::Array}); }
    bool end_array() { return reader.Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        return reader.ParseError(error.what());
    }
};

// State left by an earlier run is cleared first, so one reader can be run again. An exception
// thrown by the parser or a take becomes the error message and ok stays false.
bool Reader::Run(std::string_view text, void* root, Take take) {
    frames_.clear();
    frames_.reserve(8);
    root_ = root;
    rootTake_ = take;
    skipping_ = 0;
    error_.clear();
    Sax sax{*this};
    bool ok = false;
    try {
        ok = Value::sax_parse(text.data(), text.data() + text.size(), &sax);
    } catch (const std::exception& error) {
        error_ = error.what();
    }
    if (!ok && error_.empty()) error_ = "the text could not be read";
    return ok;
}

bool Reader::Deliver(Event& event) {
    const bool opens = event.kind == Event::Kind::Object || event.kind == Event::Kind::Array;
    // Inside a skipped value only the nesting is counted. With x unknown, {"x":{"a":[1]}} takes
    // skipping_ to 1 at the inner brace and 2 at the bracket, and Close brings it back to 0.
    if (skipping_ > 0) {
        if (opens) ++skipping_;
        return true;
    }
    if (frames_.empty()) return rootTake_(root_, event, *this);

    // A take may open a frame, which moves the frames: top is not used after it.
    Frame& top = frames_.back();
    switch (top.type) {
        case Frame::Type::Object: {
            if (top.member < 0) {
                // A scalar under an unknown key is simply dropped; a bracket starts the skip and
                // opens no frame.
                if (opens) skipping_ = 1;
                return true;
            }
            // Marked before the take runs, so a required key counts as met whatever its value. The
            // mask has 64 bits, which bounds the slot number to 0 to 63.
            top.seen |= std::uint64_t{1} << top.member;
            const MemberSlot& slot = top.object->members[top.member];
            return slot.take(slot.place(top.target), event, *this);
        }
        case Frame::Type::Array: {
            // Counted before the element is taken, so that Path can name the current one as next -
            // 1: the first element gives [0].
            ++top.next;
            const ArrayTable& table = *top.array;
            return table.element(table.append(top.target), event, *this);
        }
        case Frame::Type::Map: {
            // The key is passed without moving it, since Path still needs it if the value is
            // refused.
            const MapTable& table = *top.map;
            return table.element(table.insert(top.target, top.key), event, *this);
        }
        case Frame::Type::Dynamic: {
            Value& container = *static_cast<Value*>(top.target);
            // Here the key may be moved away because Path adds nothing for dynamic frames. A
            // repeated key finds its existing entry, and the later value replaces the earlier one.
            if (container.is_object()) return TakeDynamic(container[std::move(top.key)], event);
            container.emplace_back();
            return TakeDynamic(container.back(), event);
        }
    }
    return false;
}

bool Reader::Key(std::string& key) {
    // The top frame still belongs to the object around the skipped value, so keys inside that
    // value must not change its current member.
    if (skipping_ > 0) return true;
    Frame& top = frames_.back();
    if (top.type == Frame::Type::Dynamic || top.type == Frame::Type::Map) {
        top.key = std::move(key);
        return true;
    }
    // Keys mostly come in table order, so the slot after the last one is
    // tried first.
    const ObjectTable& table = *top.object;
    int found = -1;
    if (top.next < table.count && table.members[top.next].wire == key) {
        found = static_cast<int>(top.next);
    } else {
        for (std::size_t i = 0; i < table.count; ++i) {
            if (table.members[i].wire == key) {
                found = static_cast<int>(i);
                break;
            }
        }
    }
    top.member = found;
    // An unknown key leaves next alone, so an extra key between two known ones does not spoil the
    // guess. A repeated or out-of-order key is found by the scan, and guessing resumes after it.
    if (found >= 0) top.next = static_cast<std::size_t>(found) + 1;
    return true;
}

bool Reader::Close() {
    if (skipping_ > 0) {
        --skipping_;
        return true;
    }
    const Frame& top = frames_.back();
    if (top.type == Frame::Type::Object) {
        // Required slots whose bit was never set remain. Required 0b101 with seen 0b001 leaves
        // 0b100, and countr_zero gives slot 2; with several missing, the first in table order is
        // reported.
        if (const std::uint64_t missing = top.object->required & ~top.seen; missing != 0) {
            // The closing frame is left out of the path because its member still names the last
            // key read. If "user" lacks "id" after "name" was read, this gives user.id, not
            // user.name.id.
            std::string path = Path(frames_.size() - 1);
            if (!path.empty()) path += '.';
            path += top.object->members[std::countr_zero(missing)].wire;
            error_ = "missing required key \"" + path + "\"";
            return false;
        }
    }
    frames_.pop_back();
    return true;
}

void Reader::OpenObject(void* object, const ObjectTable& table) {
    frames_.push_back({.type = Frame::Type::Object, .target = object, .object = &table});
}

void Reader::OpenArray(void* list, const ArrayTable& table) {
    frames_.push_back({.type = Frame::Type::Array, .target = list, .array = &table});
}

void Reader::OpenMap(void* map, const MapTable& table) {
    frames_.push_back({.type = Frame::Type::Map, .target = map, .map = &table});
}

bool Reader::TakeDynamic(Value& value, Event& event) {
    switch (event.kind) {
        case Event::Kind::Null:
            value = nullptr;
            break;
        case Event::Kind::Boolean:
            value = event.boolean;
            break;
        case Event::Kind::Integer:
            value = event.integer;
            break;
        case Event::Kind::Unsigned:
            value = event.natural;
            break;
        case Event::Kind::Float:
            // Only the double is kept, so an integer beyond 64 bits, which arrives as a fraction,
            // may lose digits in a dynamic document.
            value = event.number;
            break;
        case Event::Kind::String:
            value = std::move(*event.text);
            break;
        case Event::Kind::Object:
        case Event::Kind::Array:
            value = event.kind == Event::Kind::Object ? Value::object() : Value::array();
            // The pointer holds while the frame is open: the parent container gets its next
            // element only after this one has closed.
            frames_.push_back({.type = Frame::Type::Dynamic, .target = &value});
            break;
    }
    return true;
}

// Joins the places of the outermost frames, as in user.games[2].id. Dynamic frames add nothing, so
// a problem inside such a document is placed at the member that holds it.
std::string Reader::Path(std::size_t frames) const {
    std::string path;
    for (std::size_t i = 0; i < frames; ++i) {
        const Frame& frame = frames_[i];
        if (frame.type == Frame::Type::Object && frame.member >= 0) {
            if (!path.empty()) path += '.';
            path += frame.object->members[frame.member].wire;
        } else if (frame.type == Frame::Type::Array) {
            path += '[' + std::to_string(frame.next - 1) + ']';
        } else if (frame.type == Frame::Type::Map) {
            if (!path.empty()) path += '.';
            path += frame.key;
        }
    }
    return path;
}

bool Reader::Fail(std::string_view problem) {
    const std::string path = Path(frames_.size());
    error_ = path.empty() ? std::string(problem) : "\"" + path + "\": " + std::string(problem);
    return false;
}

bool Reader::Mismatch(std::string_view expected, const Event& event) {
    return Fail("expected " + std::string(expected) + ", got " + Describe(event));
}

// The bounds differ in type so that both a negative minimum and the largest 64-bit unsigned
// maximum can be given.
bool Reader::OutOfRange(const Event& event, std::int64_t min, std::uint64_t max) {
    return Fail(Describe(event) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
}

bool Reader::ParseError(const std::string& message) {
    // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says
    // where and what.
    const std::size_t tag = message.rfind("[json.exception.", 0) == 0 ? message.find("] ") : std::string::npos;
    error_ = tag == std::string::npos ? message : message.substr(tag + 2);
    return false;
}

std::string Reader::Describe(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Null:
            return "null";
        case Event::Kind::Boolean:
            return event.boolean ? "true" : "false";
        case Event::Kind::Integer:
            return std::to_string(event.integer);
        case Event::Kind::Unsigned:
            return std::to_string(event.natural);
        case Event::Kind::Float:
            return event.literal ? *event.literal : std::to_string(event.number);
        case Event::Kind::String:
            // The text itself stays out of the message, unlike numbers, which are quoted as read.
            return "a string";
        case Event::Kind::Object:
            return "an object";
        case Event::Kind::Array:
            return "an array";
    }
    return "a value";
}

}  // namespace json::detail

namespace json {

std::string_view ErrorPlace(std::string_view message) {
    // Reader::Fail puts the place first, quoted: "\"<place>\": <problem>".
    if (!message.starts_with('"')) return {};
    // Relies on the exact form built by Fail. For "a.b": followed by a problem, the closing quote
    // is at 4 and the three characters from 1 are returned. A missing-key message starts with a
    // word, so it yields an empty place.
    const std::size_t end = message.find("\": ", 1);
    return end == std::string_view::npos ? std::string_view{} : message.substr(1, end - 1);
}

}  // namespace json
