#pragma once

#include <functional>

namespace engine {

// Process-wide state registers a reset here, so that a fresh world (a test, or
// the start of a run) begins with nothing left over from the previous one.
class Statics {
public:
    // Adds a reset that ResetAll runs. Resets run in the reverse order of
    // registration, so later layers let go of earlier ones first.
    static void Register(std::function<void()> reset);

    // Runs every registered reset. The registrations themselves stay.
    static void ResetAll();
};

// Holds one static value of type T and resets it to a default-constructed T
// whenever the engine resets its statics. Use it for every mutable static.
template <typename T>
class ResettableStatic {
public:
    ResettableStatic() {
        Statics::Register([this] { value_ = T{}; });
    }

    T& Get() { return value_; }
    T* operator->() { return &value_; }
    T& operator*() { return value_; }

private:
    T value_{};
};

}  // namespace engine
