#pragma once

#include <string>
#include <vector>

#include "app/ContentLoadingScreen.h"
#include "app/SceneLoadManager.h"
#include "avatar/AssetApi.h"

// What tests read of a class's private state, kept out of the class's public
// face: the class names its access struct a friend, and only tests include
// this header.
namespace testsupport {

struct SceneLoadManagerAccess {
    static const std::string& nextSceneToLoad(const SceneLoadManager& router) { return router._nextSceneToLoad; }
    static const std::string& waitingToLoadThisScene(const SceneLoadManager& router) {
        return router._waitingToLoadThisScene;
    }
    static bool startingScene(const SceneLoadManager& router) { return router._startingScene; }
};

struct ContentLoadingScreenAccess {
    static int retriesLeft(const ContentLoadingScreen& loader) { return loader._retriesLeft; }
    static const std::vector<std::string>& pendingLoadScenes(const ContentLoadingScreen& loader) {
        return loader._pendingLoadScenes;
    }
    static bool remoteUrlInitialized(const ContentLoadingScreen& loader) { return loader._intializedRemoteUrl; }
};

struct AssetApiAccess {
    static bool userIdHasSet(const AssetApi& client) { return client._userIdHasSet; }
    static bool initialized(const AssetApi& client) { return client._assetApiInitialized; }
    static bool fetchStarted(const AssetApi& client) { return client._userAssetHasFetched; }
    static const AssetServiceConfig& record(const AssetApi& client) { return client.assetServiceConfig; }
};

}  // namespace testsupport
