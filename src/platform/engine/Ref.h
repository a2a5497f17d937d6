#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Base of everything the engine owns and code may hold on to: game objects and
// components. Alive until the engine destroys it at the end of a frame.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once destroyed (for a component also once its object is destroyed).
    virtual bool IsAlive() const = 0;
};

// A weak handle to an engine object. It reads as absent once the object is
// destroyed, through every copy, and never keeps the object alive.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            std::weak_ptr<const Object> weak = static_cast<const Object*>(object)->weak_from_this();
            if (auto strong = weak.lock()) {
                weak_ = weak;
                raw_ = object;
                object_ = static_cast<const Object*>(object);
            }
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr once it is destroyed.
    T* Get() const {
        // Objects are made and destroyed on the main thread only, so a handle
        // that has not expired names an object that stays until the frame's
        // end; no strong reference is needed to ask it whether it is alive.
        if (object_ == nullptr || weak_.expired() || !object_->IsAlive()) return nullptr;
        return raw_;
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity, regardless of liveness: two handles to the same object compare
    // equal even after it is gone.
    bool Is(const T* object) const { return raw_ == object && object != nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return raw_ == other.raw_;
    }
    void Reset() {
        weak_.reset();
        raw_ = nullptr;
        object_ = nullptr;
    }

private:
    template <typename U>
    friend class Ref;
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
    // raw_ as the engine object it is, for the liveness check.
    const Object* object_ = nullptr;
};

// True when the pointer names an object that still exists. A plain pointer to a
// destroyed object must not be dereferenced: hold a Ref instead.
template <typename T>
bool Exists(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace engine
