/*
 * Puts each catalogue scene into the store with one bundle derived from its name: a scene named
 * "park" gets the id "park-bundle" and the bytes "park bytes". The entry's hash covers those bytes
 * but is not passed to the store.
 */
#include "services/ServeContentScenes.h"

#include "platform/bundles/ContentManifest.h"
#include "scenes/SceneCatalog.h"

namespace localservices {

std::vector<ContentStoreEntry> ContentStoreEntries() {
    std::vector<ContentStoreEntry> entries;
    for (const scenes::ContentScene& scene : scenes::kContentScenes) {
        const std::string name(scene.name);
        const std::string bytes = name + " bytes";
        entries.push_back(
            {std::string(scene.contentId), name, name + "-bundle", bundles::BundleEntry::HashOf(bytes), bytes});
    }
    return entries;
}

void ServeContentScenes(ContentStoreService& store) {
    for (const ContentStoreEntry& entry : ContentStoreEntries()) {
        store.AddContentScene(entry.contentId, entry.sceneBuilder, {{entry.bundleId, entry.bundleBytes}});
    }
}

}  // namespace localservices
