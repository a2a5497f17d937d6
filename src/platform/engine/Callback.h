#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

// A callback that knows its target object and operation, so that a listener
// list can find it again for removal: two callbacks are equal when they call
// the same operation on the same object (or the same free function). A plain
// call (FromCall) equals only its own copies.
template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    template <typename T>
    static Callback Of(T* target, R (T::*operation)(Args...)) {
        Callback c;
        c.target_ = target;
        c.targetType_ = std::type_index(typeid(T));
        static_assert(sizeof(operation) <= sizeof(c.operation_));
        std::memcpy(c.operation_, &operation, sizeof(operation));
        c.call_ = [target, operation](Args... args) -> R { return (target->*operation)(std::forward<Args>(args)...); };
        return c;
    }

    static Callback Of(R (*function)(Args...)) {
        Callback c;
        if (function == nullptr) return c;
        c.function_ = reinterpret_cast<void (*)()>(function);
        c.call_ = function;
        return c;
    }

    static Callback FromCall(std::function<R(Args...)> call) {
        static std::atomic<unsigned long> serial{0};
        Callback c;
        if (!call) return c;
        c.serial_ = ++serial;
        c.call_ = std::move(call);
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }

    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

    bool operator==(const Callback& other) const {
        return target_ == other.target_ && targetType_ == other.targetType_ && function_ == other.function_ &&
               serial_ == other.serial_ && std::memcmp(operation_, other.operation_, sizeof(operation_)) == 0;
    }

    // The object whose operation this calls (nullptr for a free function).
    const void* target() const { return target_; }

private:
    const void* target_ = nullptr;
    std::type_index targetType_ = std::type_index(typeid(void));
    void (*function_)() = nullptr;
    unsigned char operation_[2 * sizeof(void*)] = {};
    unsigned long serial_ = 0;
    std::function<R(Args...)> call_;
};

}  // namespace engine
