#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/json/Json.h"

// Writes the records that travel as custom network types (hangout status,
// compact avatar, presence status) as JSON text carried in 7-bit ASCII bytes,
// and reads them back. Every character above 127 travels as "?": one for a
// character of the basic multilingual plane, two for one beyond it (an emoji
// gives "??"), as other clients count text. That is the wire format.
class PhotonSerializer {
public:
    // A text that is not JSON for the requested record.
    class ReadFailure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <typename T>
    static std::vector<std::uint8_t> Serialize(const T& record) {
        std::vector<std::uint8_t> bytes = ToAscii(json::Write(record));
        if (ShouldLog()) {
            LogInfo("Serialized Obj (" + TypeName(typeid(T)) + ") has size of " + std::to_string(bytes.size()) +
                    " bytes");
        }
        return bytes;
    }

    // Throws ReadFailure with the JSON reader's message.
    template <typename T>
    static T Deserialize(const std::vector<std::uint8_t>& bytes) {
        std::string text = FromAscii(bytes);
        json::Result<T> record = json::Read<T>(text);
        if (!record) throw ReadFailure(record.error());
        if (ShouldLog()) {
            std::string name = TypeName(typeid(T));
            LogInfo("Received  Obj (" + name + ") : " + text);
            LogInfo("Deserialized Obj (" + name + ") with size of " + std::to_string(bytes.size()) + " bytes");
        }
        return std::move(record).value();
    }

    // UTF-8 text to 7-bit ASCII bytes, "?" for each UTF-16 unit of a character
    // above 127 (and one "?" for each byte that is not valid UTF-8).
    static std::vector<std::uint8_t> ToAscii(std::string_view utf8);
    // Bytes to text, "?" for each byte above 127.
    static std::string FromAscii(const std::vector<std::uint8_t>& bytes);

private:
    // In the debug build mode or a development run.
    static bool ShouldLog();
    static void LogInfo(const std::string& message);
    // The class's own name, without namespaces or enclosing classes.
    static std::string TypeName(const std::type_info& type);
};
