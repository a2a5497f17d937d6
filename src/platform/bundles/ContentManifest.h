#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/Member.h"
#include "platform/json/Result.h"

namespace bundles {

// One bundle a content scene needs: the bundle's id and the hash of its
// current version (both name folders of the cache) and its size in bytes.
// The hash is the digest of the bundle's bytes (see HashOf), so bytes that
// differ from what the store published can be told apart.
struct BundleEntry {
    std::string id;
    std::string hash;
    std::int64_t size = 0;

    // The hash of a bundle of these bytes: their SHA-256 digest in lower-case
    // hex.
    static std::string HashOf(std::string_view bytes);

    static constexpr auto members = std::tuple{json::Member("id", &BundleEntry::id, json::Required),
                                               json::Member("hash", &BundleEntry::hash, json::Required),
                                               json::Member("size", &BundleEntry::size, json::Required)};
};

// What the content store answers for a content id:
//   {"scene":"HomeIsland","bundles":[{"id":"b1","hash":"h1","size":3}]}
// `scene` is the name of the scene builder that makes the content's scene.
struct ContentManifest {
    std::string scene;
    std::vector<BundleEntry> bundles;

    static constexpr auto members = std::tuple{json::Member("scene", &ContentManifest::scene, json::Required),
                                               json::Member("bundles", &ContentManifest::bundles, json::Required)};

    // Reads a manifest and checks that every id and hash can name a folder
    // of its own (no separators, not "." or ".."), so that no manifest can
    // write outside the cache.
    static json::Result<ContentManifest> Parse(std::string_view text);
    std::string ToJson() const;
};

}  // namespace bundles
