/*
 * Plays the host's side of the calls the world makes. A class lookup followed by a static field
 * read leads the world to one dispatcher handle, and calls on that handle are printed and recorded
 * in order. The handles are bare ids with no object behind them, so a call is matched by its id
 * and its name. A request for the Firebase token is answered before the call returns, through the
 * same Send that carries other messages to the world.
 */
#include "ScriptedHost.h"

#include <iostream>
#include <utility>

#include "bridge/AndroidNativeProxy.h"
#include "bridge/HostReceivers.h"
#include "platform/host/HostMessages.h"

namespace {

// Picks the overload by the type the argument holds, so a new alternative in host::Arg needs one
// here before this compiles. A list of "a" and "b" comes out as "[a, b]".
std::string Printed(const host::Arg& arg) {
    struct Print {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<std::string>& v) const {
            std::string out = "[";
            for (std::size_t i = 0; i < v.size(); ++i) out += (i > 0 ? ", " : "") + v[i];
            return out + "]";
        }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(host::ObjectRef v) const { return "object#" + std::to_string(v.id); }
    };
    return std::visit(Print{}, arg);
}

}  // namespace

ScriptedHost::ScriptedHost(std::string firebaseToken) : firebaseToken_(std::move(firebaseToken)) {}

std::optional<host::ClassRef> ScriptedHost::FindClass(std::string_view className) {
    // Only the dispatcher: the host's pickers are not scripted.
    if (className == AndroidNativeProxy::kDispatcherClass) return host::ClassRef{kDispatcherClass};
    return std::nullopt;
}

host::FieldRead ScriptedHost::GetStaticObjectField(host::ClassRef cls, std::string_view fieldName) {
    if (cls.id == kDispatcherClass && fieldName == AndroidNativeProxy::kDispatcherField) {
        return host::FieldRead::Of(host::ObjectRef{kDispatcher});
    }
    return host::FieldRead::Failed();
}

void ScriptedHost::CallVoidMethod(host::ObjectRef object, std::string_view methodName,
                                  const std::vector<host::Arg>& args) {
    if (object.id != kDispatcher) return;
    std::string arguments;
    for (const host::Arg& arg : args) arguments += (arguments.empty() ? "" : " ") + Printed(arg);
    std::cout << "host call: " << methodName << (arguments.empty() ? "" : " ") << arguments << std::endl;
    // Recorded before the token reply goes out, so the request already counts as made if the world
    // reacts to that reply at once.
    calls_.push_back({std::string(methodName), arguments});
    if (methodName == "requestFirebaseToken") {
        Send(std::string(hostreceivers::kBridge), "refreshFirebaseToken", firebaseToken_);
    }
}

std::optional<host::ObjectRef> ScriptedHost::NewObject(host::ClassRef /*cls*/, const std::vector<host::Arg>& /*args*/) {
    return std::nullopt;
}

// Ids count up from 100, which keeps them apart from the dispatcher's class and object ids, 1 and
// 2.
host::ObjectRef ScriptedHost::NewProxy(std::string_view /*interfaceName*/, host::ProxyHandler /*handler*/) {
    // Nothing the script does calls the world's interface objects back.
    return host::ObjectRef{nextProxy_++};
}

void ScriptedHost::Send(const std::string& receiver, const std::string& message, const std::string& argument) {
    // Tokens are never printed.
    const bool secret = message == "refreshFirebaseToken";
    // The message name still appears for a token; just its argument is held back.
    std::cout << "host sends: " << message << (secret || argument.empty() ? "" : " " + argument) << std::endl;
    host::SendMessageToWorld(receiver, message, argument);
}

bool ScriptedHost::WasCalled(std::string_view method) const {
    for (const Call& call : calls_) {
        if (call.method == method) return true;
    }
    return false;
}
