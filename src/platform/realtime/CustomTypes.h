#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/realtime/Value.h"

namespace realtime {

using Bytes = std::vector<std::uint8_t>;

// A value that could not be written or read; the message carrying it is
// dropped.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process's registry of custom record types, shared by every client of
// the room and chat services: each code has a writer (record to bytes) and a
// reader (bytes to record). A reader that returns nothing gives a null value;
// one that throws drops the message that carried the bytes.
class CustomTypes {
public:
    template <typename T>
    using Writer = std::function<Bytes(const T&)>;
    template <typename T>
    using Reader = std::function<std::optional<T>(const Bytes&)>;

    // Registers T under code; a later registration of the code replaces it.
    template <typename T>
    static void Register(std::uint8_t code, Writer<T> write, Reader<T> read) {
        Add(
            code, typeid(T),
            [write = std::move(write)](const std::any& record) { return write(std::any_cast<const T&>(record)); },
            [read = std::move(read)](const Bytes& bytes) -> std::any {
                std::optional<T> record = read(bytes);
                return record ? std::any(std::move(*record)) : std::any();
            });
    }

    static bool IsRegistered(std::uint8_t code);

    // The wire form of a value and back; both throw CodecError.
    static Bytes Encode(const Value& value);
    static Value Decode(const Bytes& bytes);

private:
    static void Add(std::uint8_t code, std::type_index type, std::function<Bytes(const std::any&)> write,
                    std::function<std::any(const Bytes&)> read);
};

}  // namespace realtime
