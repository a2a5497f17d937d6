#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/realtime/Player.h"
#include "platform/realtime/Value.h"

namespace realtime {

class NetworkView;

// Who sent a remote call or an instantiation, and through which view.
struct MessageInfo {
    const Player* sender = nullptr;
    NetworkView* view = nullptr;
};

namespace detail {

// Reads one argument of a remote call as the receiver's parameter type;
// false when the value holds another type. A parameter of type Value takes
// anything, null included.
template <typename A>
bool ReadArgument(const Value& value, A& out) {
    if constexpr (std::is_same_v<A, Value>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<A, int>) {
        if (auto* i = value.As<std::int32_t>()) {
            out = *i;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<A, float> || std::is_same_v<A, bool> || std::is_same_v<A, std::uint8_t> ||
                         std::is_same_v<A, std::string> || std::is_same_v<A, engine::Vector2> ||
                         std::is_same_v<A, engine::Vector3> || std::is_same_v<A, std::vector<std::int32_t>> ||
                         std::is_same_v<A, std::vector<std::uint8_t>>) {
        if (auto* v = value.As<A>()) {
            out = *v;
            return true;
        }
        return false;
    } else {
        // A record of a registered custom type.
        if (auto* record = value.AsCustom<A>()) {
            out = *record;
            return true;
        }
        return false;
    }
}

template <typename... A, std::size_t... I>
bool ReadArguments(const ValueArray& values, std::tuple<A...>& out, std::index_sequence<I...>) {
    return values.size() == sizeof...(A) && (ReadArgument(values[I], std::get<I>(out)) && ...);
}

}  // namespace detail

// One remote-call receiver of a component: a method name and the argument
// types it takes. A call runs the first receiver of its name whose types
// match the arguments, so one name may have several.
struct RpcReceiver {
    std::string method;
    // Runs the receiver when the arguments fit; false when they do not.
    std::function<bool(const ValueArray&, const MessageInfo&)> call;
};

// A component that answers remote calls made through the view of its object.
// It declares each receiver with its name and argument types, as a
// component declares its answers to name messages.
class NetworkBehaviour : public engine::Component {
public:
    const std::vector<RpcReceiver>& rpcReceivers() const { return rpcReceivers_; }

    // The view on this component's object, or null.
    NetworkView* photonView() const;

    // An object made through the room has been set up (after Awake and
    // OnEnable, before Start), on the maker's device and on every other.
    virtual void OnPhotonInstantiate(const MessageInfo& /*info*/) {}

protected:
    // A receiver taking the arguments A...: handler(A...).
    template <typename... A, typename F>
    void AnswerRpc(std::string method, F handler) {
        rpcReceivers_.push_back(
            {std::move(method), [handler = std::move(handler)](const ValueArray& values, const MessageInfo&) mutable {
                 std::tuple<std::decay_t<A>...> args;
                 if (!detail::ReadArguments(values, args, std::index_sequence_for<A...>{})) {
                     return false;
                 }
                 std::apply(handler, std::move(args));
                 return true;
             }});
    }

    // A receiver taking the arguments A... and the message info last:
    // handler(A..., const MessageInfo&).
    template <typename... A, typename F>
    void AnswerRpcWithInfo(std::string method, F handler) {
        rpcReceivers_.push_back(
            {std::move(method),
             [handler = std::move(handler)](const ValueArray& values, const MessageInfo& info) mutable {
                 std::tuple<std::decay_t<A>...> args;
                 if (!detail::ReadArguments(values, args, std::index_sequence_for<A...>{})) {
                     return false;
                 }
                 std::apply([&](auto&&... a) { handler(std::forward<decltype(a)>(a)..., info); }, std::move(args));
                 return true;
             }});
    }

private:
    std::vector<RpcReceiver> rpcReceivers_;
};

}  // namespace realtime
