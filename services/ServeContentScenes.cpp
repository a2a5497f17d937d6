#include "services/ServeContentScenes.h"

#include "scenes/ContentScenes.h"

namespace localservices {

void ServeContentScenes(ContentStoreService& store) {
    for (const scenes::ContentStoreEntry& entry : scenes::ContentStoreEntries()) {
        store.AddContentScene(entry.contentId, entry.sceneBuilder,
                              {{entry.bundleId, entry.bundleHash, entry.bundleBytes}});
    }
}

}  // namespace localservices
