/*
 * Turns a travel request into a loaded and started content scene. The go-to methods choose a
 * content id and set the shared travel state, such as the next room type, region and room name,
 * then hand over to StartLoadingScene, directly or through GoToPhotonRoom. StartLoadingScene
 * reports the trip to the native side and parks the id; Update later requests the load, darkens
 * the view and starts the scene. SetScenes has to fill the paths and tables before the lookups can
 * find anything. GoToLoginScreen bypasses this path and loads its scene directly.
 */
#include "app/SceneLoadManager.h"

#include <charconv>
#include <stdexcept>

#include "app/BuildManager.h"
#include "app/ContentLoadingScreen.h"
#include "app/NetworkManager.h"
#include "app/PersistentObjectsManager.h"
#include "app/PlayerManager.h"
#include "app/RemoteConfigs.h"
#include "app/SessionUserManager.h"
#include "app/TransitionManager.h"
#include "bridge/NativeProxy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/json/Json.h"
#include "presence/FriendsManager.h"
#include "presence/PublicSpacesManager.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "ui/HomeIslandGUIManager.h"
#include "world/HomeIslandHUD.h"

namespace {

using Log = engine::Log;
using VoiceChatMode = PlayerManager::VoiceChatMode;

constexpr const char* kTestSpaceRoom = "us:~PUBLIC~testSpace";

const char* ScenesName(SceneLoadManager::Scenes scene) {
    switch (scene) {
        case SceneLoadManager::Scenes::HOMEISLAND:
            return "HOMEISLAND";
        case SceneLoadManager::Scenes::PELLMOOR:
            return "PELLMOOR";
        case SceneLoadManager::Scenes::THORNWICKISLAND:
            return "THORNWICKISLAND";
        case SceneLoadManager::Scenes::JUBB:
            return "JUBB";
    }
    return "JUBB";
}

void SetNextRoomType(TizmoRoomType type) {
    if (NetworkManager* network = NetworkManager::Instance()) network->SetNextRoomType(type);
}

}  // namespace

// Rebuilds the three tables from the catalog rows. The path members are not cleared: one that no
// row names keeps its earlier value. Where two rows name the same path or land type, the later row
// wins.
void SceneLoadManager::SetScenes(std::span<const scenes::ContentScene> rows) {
    jubbChatScenes.clear();
    eventScenes.clear();
    _landScenes.clear();
    for (const scenes::ContentScene& row : rows) {
        const std::string contentId(row.contentId);
        // The row holds a pointer to a member of this class, so the catalog itself says which path
        // field takes the id.
        if (row.routerPath != nullptr) this->*row.routerPath = contentId;
        if (row.landSubType) _landScenes[*row.landSubType] = contentId;
        if (!row.identifier.empty()) {
            // Any room type other than JubbChat lands in the event table, which GoToPublicSpace
            // searches too.
            auto& table = row.roomType == TizmoRoomType::JubbChat ? jubbChatScenes : eventScenes;
            table.push_back({std::string(row.identifier), contentId});
        }
    }
}

void SceneLoadManager::GoToHomeIsland() {
    NetworkManager* network = NetworkManager::Instance();
    Pellmoor_Network* room = Pellmoor_Network::Instance();
    if (network != nullptr && room != nullptr) room->roomType = TizmoRoomType::None;
    StartLoadingScene(homeIslandScenePath, "");
    // Held for the bridge, which shows the label once the home island's HUD
    // exists.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->_bufferedShowPhotoNameLabelValue = true;
        player->_bufferedShowPhotoNameLabel = true;
    }
}

// Makes the same trip as GoToHomeIsland, but leaves the room layer's type alone and requests no
// photo label.
void SceneLoadManager::LeavePellmoor() {
    StartLoadingScene(homeIslandScenePath, "");
}

void SceneLoadManager::GoToPellmoor() {
    SetNextRoomType(TizmoRoomType::Dating);
    StartLoadingScene(pellmoorScenePath, "");
}

void SceneLoadManager::StartNewJubbChat(const std::string& sceneIdentifier) {
    SetNextRoomType(TizmoRoomType::JubbChat);
    // Has to be set before StartLoadingScene, whose report to the native side reads the voice
    // mode: Sandbox is reported as "PARTY".
    if (PlayerManager* player = PlayerManager::Instance()) player->voiceChatMode = VoiceChatMode::Sandbox;
    // Drops the room name of an earlier trip, so that it is not taken for this one.
    if (NetworkManager* network = NetworkManager::Instance()) network->nextRoomToJoin.clear();
    const SceneIdentifierPair* entry = Find(jubbChatScenes, sceneIdentifier);
    // An unknown identifier still leads somewhere: one of the listed scenes is picked at random.
    // Only an empty table ends in the error below.
    if (entry == nullptr && !jubbChatScenes.empty()) {
        entry = &jubbChatScenes[engine::Random::Range(0, static_cast<int>(jubbChatScenes.size()))];
    }
    if (entry == nullptr) {
        Log::Error("No voice-space scene to start");
        return;
    }
    StartLoadingScene(entry->sceneAssetGUID, "");
}

void SceneLoadManager::GoToEventSpace(const std::string& eventSpaceIdentifier) {
    const SceneIdentifierPair* entry = Find(eventScenes, eventSpaceIdentifier);
    if (entry == nullptr) {
        // An identifier without an entry ends here: GoToPhotonRoom logs the empty id and returns,
        // so no scene is loaded.
        GoToPhotonRoom("", std::nullopt);
        return;
    }
    SetNextRoomType(TizmoRoomType::Dating);
    StartLoadingScene(entry->sceneAssetGUID, "");
}

void SceneLoadManager::GoToPublicSpace(const std::string& publicSpaceId) {
    const SceneIdentifierPair* entry = Find(eventScenes, publicSpaceId);
    std::optional<std::string> region = LastRegion();
    if (entry == nullptr || !region) {
        Log::Error("Error while trying to go to public space " + publicSpaceId);
        return;
    }
    // With last region "eu" and id "plaza" the full id is "eu:plaza", which GoToPhotonRoom splits
    // again into region "eu" and room "plaza".
    GoToPhotonRoom(*region + ":" + publicSpaceId, entry->sceneAssetGUID);
}

// The last region only decides whether the trip may go on; the id from GlobalRoomId begins with
// "us:" whatever that region is. An unreadable user age makes GlobalRoomId throw, and the
// exception passes through to the caller.
void SceneLoadManager::GoToGlobalSpace(const std::string& globalSpaceName) {
    if (!LastRegion()) {
        Log::Error("Error while trying to go to public space ~PUBLIC~GLOBAL_SPACE");
        return;
    }
    GoToPhotonRoom(GlobalRoomId(globalSpaceName), pellmoorScenePath);
}

void SceneLoadManager::GoToTestSpace() {
    if (!LastRegion()) {
        Log::Error("Error while trying to go to public space ~PUBLIC~testSpace");
        return;
    }
    Log::Info("You're trying to go to public space ~PUBLIC~testSpace");
    GoToPhotonRoom(kTestSpaceRoom, pellmoorScenePath);
}

void SceneLoadManager::GoToNftLand(const std::string& roomName, SceneSubType sceneSubType) {
    if (!LastRegion()) {
        Log::Error("Error while trying to go to NFT Land " + roomName);
        return;
    }
    const std::string roomId = "us:" + roomName;
    // A land type without its own scene gets the general land scene. The trip is announced as
    // Dating by GoToPhotonRoom; a room name containing "NFT" makes SceneInformationManager change
    // the type to NftLand at scene start.
    const std::string& scene = LandScene(sceneSubType);
    Log::Info("You're trying to go to NFT Land sceneSubType: " + std::string(json::EnumName(sceneSubType)) + " " +
              scene + " " + roomId);
    GoToPhotonRoom(roomId, scene);
}

// Works in two ways. With a known scene, region and room are cut from the full id, and the type is
// Dating. Without one, the id is looked up among the rooms learned from friends' chat messages,
// and the record supplies region, room, scene and type. An id that has no record there returns
// without a log entry.
void SceneLoadManager::GoToPhotonRoom(const std::string& photonRoomFullId,
                                      const std::optional<std::string>& knownScene) {
    if (photonRoomFullId.empty()) {
        Log::Error("photon_room_full_id is empty");
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    std::string scene;
    TizmoRoomType roomType = TizmoRoomType::Dating;
    if (knownScene) {
        // The region ends at the first ":"; a room name may hold more.
        const std::size_t colon = photonRoomFullId.find(':');
        // "us:~PUBLIC~testSpace" has its colon at index 2, giving region "us" and room
        // "~PUBLIC~testSpace"; "us:a:b" gives room "a:b".
        if (colon == std::string::npos) {
            Log::Error("Bad full room ID: " + photonRoomFullId);
            return;
        }
        if (network != nullptr) {
            network->nextRegionToJoin = photonRoomFullId.substr(0, colon);
            network->nextRoomToJoin = photonRoomFullId.substr(colon + 1);
        }
        scene = *knownScene;
    } else {
        FriendsManager* friends = FriendsManager::Instance();
        if (friends == nullptr) return;
        auto found = friends->lastChatMessageFromRoomId.find(photonRoomFullId);
        if (found == friends->lastChatMessageFromRoomId.end() || !found->second) return;
        const MyPhotonChatUserStatusMessage& record = *found->second;
        // Region and room are taken from the record's own fields here; the full id is not split.
        if (network != nullptr) {
            network->nextRegionToJoin = record.region;
            network->nextRoomToJoin = record.roomName;
        }
        if (record.scenePath.empty()) {
            Log::Error("No scene name for room " + photonRoomFullId);
            return;
        }
        scene = record.scenePath;
        roomType = record.roomType;
    }
    SetNextRoomType(roomType);
    StartLoadingScene(scene, photonRoomFullId);
}

void SceneLoadManager::GoToLoginScreen() {
    // Tweens need no object of their own here: they stop with their targets.
    PersistentObjectsManager::DestroyAll();
    engine::SceneManager::LoadScene(scenes::kLoginScreen);
}

// Only prepares the trip; the load itself is requested from Update. A second call before Update
// picks up the parked id replaces it, so the latest request wins, although both have been reported
// to the native side.
void SceneLoadManager::StartLoadingScene(const std::string& contentId, const std::string& roomId) {
    if (contentId == homeIslandScenePath) {
        // Comes before the report, which reads this mode: a trip home is therefore reported as
        // "SOLO".
        if (PlayerManager* player = PlayerManager::Instance()) player->voiceChatMode = VoiceChatMode::Solo;
    }
    ReportNextScene(contentId, roomId);
    TransitionManager* transitions = TransitionManager::Instance();
    // The loader reports its progress on the transition's bar, so it needs the slider before the
    // load begins.
    if (ContentLoadingScreen* loader = ContentLoadingScreen::Instance(); loader != nullptr && transitions != nullptr) {
        loader->progressBar = transitions->loadBarSlider;
    }
    if (transitions != nullptr) transitions->InitProgressBar();
    _waitOneFrameBeforeLoadingScene = true;
    _waitingToLoadThisScene = contentId;
    // The rest of the trip happens in Update, so this object must be active.
    gameObject().SetActive(true);
}

// Sends the native side a JSON record of the coming scene. Pair and Sandbox count as "PARTY"; the
// other voice modes, or no PlayerManager, as "SOLO". The mode must be final by the time this runs.
void SceneLoadManager::ReportNextScene(const std::string& contentId, const std::string& roomId) {
    PlayerManager* player = PlayerManager::Instance();
    const bool party = player != nullptr && (player->voiceChatMode == VoiceChatMode::Pair ||
                                             player->voiceChatMode == VoiceChatMode::Sandbox);
    SessionUserManager* session = SessionUserManager::Instance();
    SceneInfo info;
    info.scene = ScenesName(ParseScene(contentId));
    info.partyMode = party ? "PARTY" : "SOLO";
    info.roomName = roomId;
    if (session != nullptr && session->sessionUser) info.partyId = session->sessionUser->partyId.value_or("");
    NativeProxy::NextScene(json::Write(info));
}

std::string SceneLoadManager::GetFullGlobalRoomName() const {
    return GlobalRoomId(RemoteConfigs::Instance().getPublicSpaceName());
}

// Joins region, name, an age mark and the build's version text, which keeps users under 18 in
// rooms of their own. For name "plaza" and version text "v", age "17" gives "us:plaza13+v" and age
// "18" gives "us:plazav". Throws std::invalid_argument when there is no session user or the age is
// not a whole number.
std::string SceneLoadManager::GlobalRoomId(const std::string& name) const {
    SessionUserManager* session = SessionUserManager::Instance();
    const std::string age = session != nullptr && session->sessionUser ? session->sessionUser->user.age : "";
    int years = 0;
    auto [end, error] = std::from_chars(age.data(), age.data() + age.size(), years);
    // The end pointer is checked because from_chars accepts a leading number and stops: "17a"
    // would otherwise pass as 17.
    if (age.empty() || error != std::errc() || end != age.data() + age.size()) {
        throw std::invalid_argument("The session user's age \"" + age + "\" is not a number");
    }
    BuildManager* build = BuildManager::Instance();
    return "us:" + name + (years < 18 ? "13+" : "") + (build != nullptr ? build->lumoVersion : "");
}

// Ids other than the home island's and Pellmoor's are reported as JUBB, land and event scenes
// included.
SceneLoadManager::Scenes SceneLoadManager::ParseScene(const std::string& contentId) const {
    if (contentId == homeIslandScenePath) return Scenes::HOMEISLAND;
    if (contentId == pellmoorScenePath) return Scenes::PELLMOOR;
    return Scenes::JUBB;
}

// Does nothing when the GUI manager, its HUD object or the HUD component is absent.
void SceneLoadManager::RefreshGUI() {
    HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
    if (gui == nullptr) return;
    engine::GameObject* hudObject = gui->hudHomeIsland.Get();
    if (HomeIslandHUD* hud = hudObject != nullptr ? hudObject->GetComponent<HomeIslandHUD>() : nullptr) {
        hud->RefreshChatButton();
        hud->RefreshSwipeButton();
    }
}

// The returned reference points into the land table or at nftScenePath; the next SetScenes call
// ends the life of a table entry, so it should not be kept.
const std::string& SceneLoadManager::LandScene(SceneSubType sceneSubType) const {
    auto found = _landScenes.find(sceneSubType);
    return found != _landScenes.end() ? found->second : nftScenePath;
}

// Moves a trip on by one step per call. After a request, the first call only clears the wait flag
// and the second asks the loader for the scene. Later calls follow the download, then darken the
// view, start the scene, and finally forget it once the loader no longer names it as the starting
// one.
void SceneLoadManager::Update() {
    ContentLoadingScreen* loader = ContentLoadingScreen::Instance();
    TransitionManager* transitions = TransitionManager::Instance();
    if (!_nextSceneToLoad.empty() && loader != nullptr) {
        const bool markedForStart = loader->GetStartingScene() == _nextSceneToLoad;
        // The scene was handed over for starting and the loader has moved on, so the trip is over.
        // Without the _startingScene test, a scene not yet started would look the same and be
        // dropped.
        if (_startingScene && !markedForStart) {
            _nextSceneToLoad.clear();
            _startingScene = false;
        } else if (loader->IsLoadingScene(_nextSceneToLoad)) {
            // While the download runs, the login scene shows only the bar; from other scenes the
            // overlay already begins to close.
            if (transitions != nullptr) {
                engine::Scene* active = engine::SceneManager::GetActiveScene();
                if (active != nullptr && active->name() == scenes::kLoginScreen) {
                    transitions->LoadBar();
                } else {
                    transitions->BlackOverlay();
                }
            }
        } else if (!markedForStart && transitions != nullptr) {
            // The scene is started only when the overlay has reached full progress, so the switch
            // takes place behind it. At 0.6, for example, this call just advances the overlay and
            // a later one starts the scene.
            if (transitions->GetBlackOverlayProgress() < 1.0f) {
                transitions->BlackOverlay();
            } else {
                loader->StartScene(_nextSceneToLoad);
                _startingScene = true;
            }
        }
        if (transitions != nullptr) transitions->LoadBar();
    }
    if (!_waitingToLoadThisScene.empty()) {
        // Leaves one frame between the request and the load, in which the bar set up by
        // StartLoadingScene can be drawn.
        if (_waitOneFrameBeforeLoadingScene) {
            _waitOneFrameBeforeLoadingScene = false;
            return;
        }
        // Placed after the tracking block, so following the new scene begins with the next call,
        // once the loader has been asked for it.
        _nextSceneToLoad = _waitingToLoadThisScene;
        _waitingToLoadThisScene.clear();
        if (loader != nullptr) loader->LoadScene(_nextSceneToLoad, false, true);
    }
}

// Compares identifiers exactly; among duplicates the last entry wins. The pointer refers into the
// table and is valid only until SetScenes rebuilds it.
const SceneIdentifierPair* SceneLoadManager::Find(const std::vector<SceneIdentifierPair>& table,
                                                  const std::string& identifier) {
    const SceneIdentifierPair* found = nullptr;
    for (const SceneIdentifierPair& entry : table) {
        if (entry.identifier == identifier) found = &entry;
    }
    return found;
}

// None when there is no PublicSpacesManager, which the callers treat as a reason to refuse the
// trip.
std::optional<std::string> SceneLoadManager::LastRegion() {
    PublicSpacesManager* watcher = PublicSpacesManager::Instance();
    if (watcher == nullptr) return std::nullopt;
    return watcher->lastRegion;
}
