#pragma once

#include <string>
#include <vector>

#include "services/ContentStoreService.h"

namespace localservices {

// What the store serves for one content scene: the scene builder its
// manifest names and one bundle.
struct ContentStoreEntry {
    std::string contentId;
    std::string sceneBuilder;
    std::string bundleId;
    std::string bundleHash;  // as the store publishes it: the digest of the bytes
    std::string bundleBytes;
};

// One entry per scene of the world's catalogue, in catalogue order.
std::vector<ContentStoreEntry> ContentStoreEntries();

// Puts every content scene of the world's catalogue into the store, each
// under the builder that makes it, with its one small bundle.
void ServeContentScenes(ContentStoreService& store);

}  // namespace localservices
