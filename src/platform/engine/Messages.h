#pragma once

#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// The argument of a name message: the sender's value, passed by reference.
struct MessageArg {
    const std::type_info* type = nullptr;  // nullptr: no argument
    void* value = nullptr;

    template <typename A>
    static MessageArg Of(A& value) {
        return {&typeid(A), const_cast<void*>(static_cast<const void*>(&value))};
    }
};

// What a component answers to one name: returns false when the argument is of
// another type than the handler takes.
struct MessageHandler {
    std::string name;
    std::function<bool(MessageArg&)> call;
};

}  // namespace engine
