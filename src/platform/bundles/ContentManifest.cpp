/*
 * Reads and writes the list of bundles a scene needs and computes bundle hashes. Parse first lets
 * the JSON reader fill the structure, then checks what the member types cannot express and stops
 * at the first error.
 */
#include "platform/bundles/ContentManifest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "platform/json/Json.h"

namespace bundles {

namespace {

bool NamesOneFolder(std::string_view name) {
    // The explicit length 3 takes in the zero byte, at which a plain literal would end.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string BundleEntry::HashOf(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success and sets length, which is 32 for SHA-256.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x0a gives "0a"; 32 bytes make 64 characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

json::Result<ContentManifest> ContentManifest::Parse(std::string_view text) {
    json::Result<ContentManifest> read = json::Read<ContentManifest>(text);
    if (!read) return read;
    if (read->scene.empty()) return json::Error{"scene: the scene name is empty"};
    for (std::size_t i = 0; i < read->bundles.size(); ++i) {
        const BundleEntry& bundle = read->bundles[i];
        // Counts from zero, so a bad id in the second bundle is reported at "bundles[1].id".
        const std::string where = "bundles[" + std::to_string(i) + "]";
        if (!NamesOneFolder(bundle.id)) return json::Error{where + ".id: \"" + bundle.id + "\" cannot name a folder"};
        if (!NamesOneFolder(bundle.hash)) {
            return json::Error{where + ".hash: \"" + bundle.hash + "\" cannot name a folder"};
        }
        // A size of zero passes.
        if (bundle.size < 0) return json::Error{where + ".size: negative"};
    }
    return read;
}

std::string ContentManifest::ToJson() const {
    // Writes the fields as they stand, without the checks Parse makes.
    return json::Write(*this);
}

}  // namespace bundles
