#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "app/Singleton.h"
#include "lands/SceneSubType.h"
#include "platform/json/Member.h"

namespace scenes {
struct ContentScene;
}

// A scene reachable by an identifier (voice spaces, event spaces).
struct SceneIdentifierPair {
    std::string identifier = "~scene_identifier";
    std::string sceneAssetGUID;
};

// The record of the "nextScene" report to the host.
struct SceneInfo {
    std::string scene;
    std::string partyMode;
    std::string roomName;
    std::string partyId;

    static constexpr auto fields =
        std::tuple{json::Field("scene", &SceneInfo::scene), json::Field("partyMode", &SceneInfo::partyMode),
                   json::Field("roomName", &SceneInfo::roomName), json::Field("partyId", &SceneInfo::partyId)};
};

namespace testsupport {
struct SceneLoadManagerAccess;
}  // namespace testsupport

// The scene router: the one place where a navigation command becomes a new
// scene. For each command it records the next-room state the room layer will
// need, reports the coming scene to the host, and hands the scene's content
// id to the content loader one frame later; its per-frame driver keeps the
// load bar or the black overlay up while the download runs and asks the
// loader to start the scene once the overlay is opaque.
class SceneLoadManager : public Singleton<SceneLoadManager> {
public:
    enum class Scenes { HOMEISLAND = 0, PELLMOOR = 1, THORNWICKISLAND = 2, JUBB = 3 };

    // Scene data: content ids, filled from the catalogue's rows by SetScenes.
    std::string homeIslandScenePath;
    std::string pellmoorScenePath;
    std::string nftScenePath;
    std::string tolvaneScenePath;
    std::string quickJoinScenePath;
    std::string vegasScenePath;
    std::string privateV2ScenePath;
    std::string oneTileScenePath;
    std::vector<SceneIdentifierPair> jubbChatScenes;
    std::vector<SceneIdentifierPair> eventScenes;

    // Takes the scene data from the rows: each row's content id into the
    // field it names, under its land sub-type and identifier.
    void SetScenes(std::span<const scenes::ContentScene> rows);

    virtual void GoToHomeIsland();
    void LeavePellmoor();
    void GoToPellmoor();
    void StartNewJubbChat(const std::string& sceneIdentifier);
    void GoToEventSpace(const std::string& eventSpaceIdentifier);
    void GoToPublicSpace(const std::string& publicSpaceId);
    void GoToGlobalSpace(const std::string& globalSpaceName);
    void GoToTestSpace();
    void GoToNftLand(const std::string& roomName, SceneSubType sceneSubType);
    // A room by its presence room id (region, ":", room name), in a known
    // scene or, without one, the scene of a friend's room.
    void GoToPhotonRoom(const std::string& photonRoomFullId, const std::optional<std::string>& knownScene);
    // Destroys the persistent objects and loads the start scene.
    void GoToLoginScreen();

    void StartLoadingScene(const std::string& contentId, const std::string& roomId);
    void ReportNextScene(const std::string& contentId, const std::string& roomId);
    // The global space's room id with the configured name. Fails (throws)
    // when the session user's age is not a number.
    std::string GetFullGlobalRoomName() const;
    Scenes ParseScene(const std::string& contentId) const;
    void RefreshGUI();

    // The land scene of a sub-type; a sub-type without a scene of its own
    // enters the NFT land's.
    const std::string& LandScene(SceneSubType sceneSubType) const;

    void Update() override;

private:
    friend struct testsupport::SceneLoadManagerAccess;

    // "us:" + name, "13+" for a user under 18, and the build's version part.
    std::string GlobalRoomId(const std::string& name) const;
    // The last entry with the identifier; absent when none has it.
    static const SceneIdentifierPair* Find(const std::vector<SceneIdentifierPair>& table,
                                           const std::string& identifier);
    // The watcher's last region, when it has one.
    static std::optional<std::string> LastRegion();

    std::map<SceneSubType, std::string> _landScenes;
    std::string _nextSceneToLoad;
    bool _startingScene = false;
    bool _waitOneFrameBeforeLoadingScene = true;
    std::string _waitingToLoadThisScene;
};
