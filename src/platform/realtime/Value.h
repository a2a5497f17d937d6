#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace realtime {

class Value;
using ValueArray = std::vector<Value>;

// A record of a registered custom type, carried by value. Which code it
// travels under is looked up by its type when the message is encoded.
struct CustomValue {
    std::type_index type = typeid(void);
    std::any object;
};

// One value carried through a room: the content of an event, a property, an
// argument. It keeps its type across the wire: an int arrives as an int, a
// byte as a byte.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, float, std::string, engine::Vector2,
                                 engine::Vector3, std::vector<std::int32_t>, std::vector<std::uint8_t>,
                                 std::shared_ptr<const ValueArray>, CustomValue>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(std::uint8_t b) : storage_(b) {}
    Value(std::int32_t i) : storage_(i) {}
    Value(float f) : storage_(f) {}
    Value(double d) : storage_(static_cast<float>(d)) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(const char* s) : storage_(std::string(s)) {}
    Value(engine::Vector2 v) : storage_(v) {}
    Value(engine::Vector3 v) : storage_(v) {}
    Value(std::vector<std::int32_t> v) : storage_(std::move(v)) {}
    Value(std::vector<std::uint8_t> v) : storage_(std::move(v)) {}
    Value(ValueArray a) : storage_(std::make_shared<const ValueArray>(std::move(a))) {}
    explicit Value(CustomValue c) : storage_(std::move(c)) {}

    // A record of a type registered with CustomTypes.
    template <typename T>
    static Value Custom(T record) {
        return Value(CustomValue{typeid(T), std::any(std::move(record))});
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(storage_);
    }
    // The value as T, or null when it holds another type.
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&storage_);
    }
    const ValueArray* AsArray() const {
        auto* a = std::get_if<std::shared_ptr<const ValueArray>>(&storage_);
        return a ? a->get() : nullptr;
    }
    // The custom record as T, or null when it holds something else.
    template <typename T>
    const T* AsCustom() const {
        auto* c = std::get_if<CustomValue>(&storage_);
        return c && c->type == typeid(T) ? std::any_cast<T>(&c->object) : nullptr;
    }

    const Storage& storage() const { return storage_; }

    // A short printable form for logs: 5, "text", [1, 2], null.
    std::string ToString() const;

    bool operator==(const Value& other) const;

private:
    Storage storage_;
};

// Custom properties of a room or a player. A null value deletes its key.
using Properties = std::map<std::string, Value>;

// "key=value key=value", in key order, for logs.
std::string ToString(const Properties& properties);

}  // namespace realtime
