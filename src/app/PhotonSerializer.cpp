/*
 * Converts between UTF-8 text and 7-bit bytes for the templates in the header, and supplies their
 * logging helpers. Serialize passes its JSON through ToAscii, and Deserialize passes received
 * bytes through FromAscii before parsing. The replacement by "?" loses information, so a round
 * trip restores only text that was ASCII to begin with.
 */
#include "app/PhotonSerializer.h"

#include "app/BuildManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::vector<std::uint8_t> PhotonSerializer::ToAscii(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int length = SequenceLength(lead);
        // The length test comes first, so the loop below never reads past the end of the text.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0xC0) == 0x80;
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        if (length == 1) {
            out.push_back(lead);
        } else {
            // A character beyond the basic plane takes two UTF-16 units.
            out.push_back('?');
            if (length == 4) out.push_back('?');
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string PhotonSerializer::FromAscii(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes) text.push_back(b > 127 ? '?' : static_cast<char>(b));
    return text;
}

bool PhotonSerializer::ShouldLog() {
    return BuildManager::IsDebugMode() || engine::Application::isDevelopmentRun();
}

void PhotonSerializer::LogInfo(const std::string& message) {
    engine::Log::Info(message);
}

std::string PhotonSerializer::TypeName(const std::type_info& type) {
    std::string name = engine::TypeName(type);
    // The search for "::" ends at the first "<", so scopes inside template arguments are not cut
    // at: "a::Box<b::Item>" gives "Box<b::Item>".
    std::size_t template_ = name.find('<');
    std::size_t scope = name.rfind("::", template_);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
