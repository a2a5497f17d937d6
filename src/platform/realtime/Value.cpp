/*
 * Renders a Value as log text and compares two Values, in both cases by visiting the variant's
 * active alternative. Arrays recurse: printing goes through Join back into ToString, and equality
 * goes through the vector's comparison back into operator==.
 */
#include "platform/realtime/Value.h"

#include <sstream>

namespace realtime {

namespace {

template <typename List>
std::string Join(const List& list) {
    std::ostringstream out;
    out << "[";
    bool first = true;
    for (const auto& item : list) {
        if (!first) out << ", ";
        first = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, Value>) {
            out << item.ToString();
        } else {
            // The cast matters for bytes, which a stream would write as characters: 65 prints as
            // 65, not A.
            out << static_cast<long long>(item);
        }
    }
    out << "]";
    return out.str();
}

}  // namespace

std::string Value::ToString() const {
    struct Print {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::uint8_t b) const { return std::to_string(b); }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // Streaming gives up to six significant digits without trailing zeros, so 0.5f prints 0.5
        // and 5.0f prints 5, just like an int.
        std::string operator()(float f) const {
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(engine::Vector2 v) const { return "(" + (*this)(v.x) + ", " + (*this)(v.y) + ")"; }
        std::string operator()(engine::Vector3 v) const {
            return "(" + (*this)(v.x) + ", " + (*this)(v.y) + ", " + (*this)(v.z) + ")";
        }
        std::string operator()(const std::vector<std::int32_t>& a) const { return Join(a); }
        std::string operator()(const std::vector<std::uint8_t>& a) const { return Join(a); }
        std::string operator()(const std::shared_ptr<const ValueArray>& a) const { return Join(*a); }
        // Prints only the implementation's name for the type, not the record's contents.
        std::string operator()(const CustomValue& c) const { return std::string("<") + c.type.name() + ">"; }
    };
    return std::visit(Print{}, storage_);
}

bool Value::operator==(const Value& other) const {
    // Types must match before std::get below, which would throw otherwise; so int 1 and byte 1 are
    // unequal.
    if (storage_.index() != other.storage_.index()) return false;
    return std::visit(
        [&](const auto& mine) -> bool {
            using T = std::decay_t<decltype(mine)>;
            const T& theirs = std::get<T>(other.storage_);
            // Custom records have no equality of their own; compare them through AsCustom.
            if constexpr (std::is_same_v<T, CustomValue>) {
                // Holds even against itself, so an array containing a custom record never equals
                // its own copy.
                return false;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ValueArray>>) {
                // Compares elements, not pointers, so separately built arrays can be equal.
                return *mine == *theirs;
            } else {
                return mine == theirs;
            }
        },
        storage_);
}

std::string ToString(const Properties& properties) {
    std::string text;
    for (const auto& [key, value] : properties) text += (text.empty() ? "" : " ") + key + "=" + value.ToString();
    return text;
}

}  // namespace realtime
