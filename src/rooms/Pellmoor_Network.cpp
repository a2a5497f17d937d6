/*
 * Runs a visit to a networked room from entry to leave. EnterPellmoor settles room type, pair role
 * and partner and arms a loop; FixedUpdate drives that loop, which calls Connect at intervals
 * until the client has joined. Arrival on the master server leads to joinRoom, OnJoinedRoom raises
 * initPlayer, and the next Update spawns the player and sets initialized. A drop arms the loop
 * again with the remembered room and region, while a wanted leave ends in DoLeaveGameActual. Pair
 * role, partner and leave wish are static, so they are reset explicitly when a visit ends.
 */
#include "rooms/Pellmoor_Network.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/BuildManager.h"
#include "app/DefaultSpawnPoint.h"
#include "app/DeploymentSettings.h"
#include "app/EventManager.h"
#include "app/NetworkManager.h"
#include "app/PhotonSerializer.h"
#include "app/PlayerManager.h"
#include "app/RemoteConfigs.h"
#include "app/SceneInformationManager.h"
#include "app/SceneLoadManager.h"
#include "app/SessionUserManager.h"
#include "avatar/AssetApi.h"
#include "avatar/AvatarConfig.h"
#include "bridge/NativeProxy.h"
#include "input/CameraPanning.h"
#include "input/MyInputManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Partner.h"
#include "presence/FriendsManager.h"
#include "rooms/KickPlayerManager.h"
#include "rooms/PhotonUtil.h"
#include "social/ChatBarLabelManager.h"
#include "social/ChatBarManager.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PopupManager.h"
#include "voice/Agora_Manager.h"

namespace {

using VoiceChatMode = PlayerManager::VoiceChatMode;

constexpr std::uint8_t kAvatarConfigCompactType = 253;

realtime::RoomClient& Client() {
    return realtime::Network::Client();
}

// Gives 0 while no session manager exists. The result serves as the user id on the room service
// and as the own side in DecidePair.
int OwnId() {
    SessionUserManager* session = SessionUserManager::Instance();
    return session != nullptr ? session->GetUserId() : 0;
}

bool PublicSpaceScene() {
    SceneInformationManager* information = SceneInformationManager::Instance();
    return information != nullptr && information->SceneInformation().publicSpace;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A part of a party id as a whole number; the reason when it is none.
std::optional<int> ReadId(const std::string& text, std::string& failure) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over first. "+12"
    // gives 12; "12x", an empty part and a number beyond int are refused.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) {
        failure = "\"" + text + "\" is not a whole number of the user id's range";
        return std::nullopt;
    }
    return value;
}

realtime::RoomOptions Invisible(realtime::RoomOptions options) {
    options.isVisible = false;
    return options;
}

void ListenChatBar(Pellmoor_Network& network) {
    if (ChatBarManager* chatBar = ChatBarManager::Instance()) chatBar->ListenToPellmoorNetwork(network);
}

std::string Format(engine::Vector3 v) {
    // snprintf cuts off what does not fit, so very large coordinates shorten the text and do not
    // overrun the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// The own player's stored outfit in its compact form; an empty record when
// none is stored or the stored text cannot be read (the text is kept).
AvatarConfig::AvatarConfigCompact StoredOutfit() {
    AvatarConfig::AvatarConfigCompact record;
    json::Result<std::optional<AvatarConfig>> stored = AssetApi::GetAvatarConfig();
    engine::Log::Info("InitializePlayer: Reading the stored avatar config");
    if (stored && stored->has_value()) {
        record.Init(**stored);
        engine::Log::Info("InitializePlayer: Retrieved the stored avatar config");
    } else {
        // A failed read and a missing outfit both end in the empty record, so the spawn goes on
        // either way; only the failed read also logs its reason.
        if (!stored)
            engine::Log::Warning("InitializePlayer: the stored avatar config cannot be read: " + stored.error());
        engine::Log::Warning("No avatar config found!");
    }
    return record;
}

}  // namespace

bool& Pellmoor_Network::initialized() {
    static engine::ResettableStatic<bool> value;
    return value.Get();
}

int& Pellmoor_Network::partnerPlayer() {
    // The struct exists to carry the default of -1, which IsPairSecondary and DecidePair read as
    // "no partner". Callers assign through the returned reference.
    struct Partner {
        int id = -1;
    };
    static engine::ResettableStatic<Partner> value;
    return value->id;
}

bool& Pellmoor_Network::amPrimaryPlayer() {
    static engine::ResettableStatic<bool> value;
    return value.Get();
}

bool& Pellmoor_Network::_wantsToLeave() {
    static engine::ResettableStatic<bool> value;
    return value.Get();
}

// ---------------------------------------------------------------------------
// Lifecycle

void Pellmoor_Network::Awake() {
    Singleton::Awake();
    realtime::RoomClient& client = Client();
    // A visit starts from no connection, whatever the last scene left, and
    // nothing of it is spawned yet.
    if (client.IsConnected()) client.Disconnect();
    // The flag is static and may still be true from an earlier scene. NetSky and
    // CheckPublicSpaceSize act on it, so it must be false until this visit's player is spawned.
    initialized() = false;
    // InitializePlayer instantiates by this template's name, so the name must be in the pool
    // before any join. The check avoids registering it again when a later scene creates this
    // object anew.
    if (playerTemplate && !realtime::InstantiationPool::IsRegistered(playerTemplate->name)) {
        realtime::InstantiationPool::Register(playerTemplate);
    }
    client.automaticallySyncScene = true;
    RegisterCustomTypes();
    // The keep-alive counts seconds.
    client.keepAliveInBackground = static_cast<float>(PhotonTimeOut) / 1000.0f;
}

void Pellmoor_Network::RegisterCustomTypes() {
    realtime::CustomTypes::Register<AvatarConfig::AvatarConfigCompact>(
        kAvatarConfigCompactType, &AvatarConfig::AvatarConfigCompact::Serialize,
        [](const realtime::Bytes& bytes) -> std::optional<AvatarConfig::AvatarConfigCompact> {
            // A peer's record that cannot be read is no outfit: the value
            // arrives as null, and the rest of its message still counts.
            try {
                return AvatarConfig::AvatarConfigCompact::Deserialize(bytes);
            } catch (const PhotonSerializer::ReadFailure& e) {
                engine::Log::Warning(std::string("Received an AvatarConfigCompact that cannot be read: ") + e.what());
                return std::nullopt;
            }
        });
}

void Pellmoor_Network::Start() {
    SessionUserManager* session = SessionUserManager::Instance();
    // With a signed-in user there is nothing to do. Otherwise a test user and made-up friend
    // profiles are set, so that a scene started directly still has an id to connect with.
    if (session == nullptr || session->sessionUser) return;
    session->SetTestUser();
    if (FriendsManager* friends = FriendsManager::Instance()) friends->SetFakeFriendProfiles();
}

void Pellmoor_Network::FixedUpdate() {
    CheckPublicSpaceSize();
    RunReconnectLoop();
    // A respawn after a reconnect returns to where the player was.
    if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
        _lastKnownPlayerPosition = own->transform().position();
        _gotLastKnownPlayerPosition = true;
    }
    WatchPartner(engine::Time::fixedDeltaTime());
}

// Follows the partner through two phases. First comes the wait for the friend, with a popup and
// camera panning off; it ends when the own player is spawned. After a partner has been seen once,
// each absence starts a countdown that ends the visit. The step is passed in as seconds and added
// to whichever timer is running.
void Pellmoor_Network::WatchPartner(double step) {
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    const bool partnerHere = own != nullptr && own->playerPartner && own->playerPartner->GetPartner() != nullptr;
    PopupManager* popups = PopupManager::Instance();
    const auto show = [popups](const std::string& name) {
        if (popups != nullptr) popups->ShowPopup(name);
    };

    // A latch: the countdown below needs _hadPartnerConnected, so a partner who has never appeared
    // cannot start it.
    if (_waitingForFirstPartnerConnection && partnerHere) {
        _waitingForFirstPartnerConnection = false;
        _hadPartnerConnected = true;
    }
    if (initialized() && !_disconnectedDueToInactivity && _firstWaitForDate && own != nullptr) {
        _firstWaitForDate = false;
        // While waiting, the player may have been elsewhere; the end of the wait moves it to the
        // spot that SetDefaultSpawnPoint picked.
        own->transform().SetPosition(_gotoWhenDateArrives);
    }
    const TeamRoomJoin* join = teamRoomJoin.Get();
    if (join != nullptr && join->isWaitingForFriend && !_disconnectedDueToInactivity && _firstWaitForDate &&
        Client().IsConnectedAndReady()) {
        // The timer only chooses between two popups: the plain waiting one before
        // partnerTakingLongTime, the other from then on. It does not end the wait.
        _firstWaitForDateTimer += step;
        show(engine::Reached(_firstWaitForDateTimer, partnerTakingLongTime) ? "partner_long_time"
                                                                            : "waiting_for_partner");
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* panning = camera->gameObject().GetComponent<CameraPanning>()) panning->SetEnabled(!_firstWaitForDate);
    }

    if (_hadPartnerConnected && initialized() && !_disconnectedDueToInactivity && !_firstWaitForDate &&
        !disablePartnerDisconnectForDebug && own != nullptr && !partnerHere) {
        // A leave the user is confirming stays up while the countdown runs.
        if (popups == nullptr || popups->curPopup != "leave_ok") show("disconnecting_partner");
        _partnerDisconnectTimer += step;
        if (engine::Reached(_partnerDisconnectTimer, partnerDisconnectTime)) {
            // Set before Disconnect, because OnDisconnected reads it and would otherwise arm the
            // reconnect loop for a visit that is meant to end.
            _disconnectedDueToInactivity = true;
            _firstWaitForDate = false;
            show("disconnected_partner");
            Client().Disconnect();
            if (Agora_Manager* voice = Agora_Manager::Instance()) voice->DisconnectWithoutRetry();
        } else if (popups != nullptr && popups->partnerDisconnectText) {
            // The rest is rounded down to whole seconds: with a limit of 30 and 12.5 elapsed, 17.5
            // shows as 17. The small addition keeps summed step errors from showing a second too
            // few.
            const long left =
                static_cast<long>(std::floor(partnerDisconnectTime - _partnerDisconnectTimer + engine::kStepRounding));
            popups->partnerDisconnectText->SetText("YOU WILL LEAVE THE ARCADE IN 0:" + std::to_string(left));
        }
    } else {
        // Any unmet condition clears the countdown, so a partner who returns for a single step
        // gives the next absence the full time again. The popup is closed only if it is the
        // countdown's own, which leaves others untouched.
        _partnerDisconnectTimer = 0;
        if (popups != nullptr && popups->curPopup == "disconnecting_partner") popups->ShowPopup("");
    }
    if (_disconnectedDueToInactivity) show("disconnected_inactivity");
}

void Pellmoor_Network::DisableWaitForDate() {
    // Keeps the absence countdown from starting, then ends the wait by the same move that
    // WatchPartner makes, without needing a spawned partner or an initialized room.
    disablePartnerDisconnectForDebug = true;
    _firstWaitForDate = false;
    if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
        own->transform().SetPosition(_gotoWhenDateArrives);
    }
}

void Pellmoor_Network::OnApplicationPause(bool paused) {
    if (paused) {
        engine::Log::Info("Application paused");
        _pauseTime = engine::WallClock::Now();
    } else {
        engine::Log::Info("Application resumed");
        _pauseTime.reset();
    }
}

// True only while the pause lasts, since resuming clears _pauseTime. It therefore matters where
// fixed steps still run in the background.
bool Pellmoor_Network::NeedToDisconnect() const {
    return _pauseTime && engine::WallClock::Now() - *_pauseTime >= reconnectTime;
}

void Pellmoor_Network::Update() {
    const realtime::ClientState state = Client().State();
    if (state == realtime::ClientState::Joined) {
        // Joined: the loop's work is done.
        _reconnecting = false;
        if (initPlayer) {
            // Cleared before the call, so a spawn that gives up early is not tried again on each
            // frame; the next join or disconnect raises it again.
            initPlayer = false;
            InitializePlayer();
        }
    } else if (_wantsToLeave() && state == realtime::ClientState::Disconnected) {
        // Finishes a wanted leave when the client is already disconnected, whether or not a
        // callback comes. DoLeaveGameActual clears the wish, so this branch runs once per leave.
        DoLeaveGameActual();
    }
}

// ---------------------------------------------------------------------------
// Spawning

void Pellmoor_Network::InitializePlayer() {
    // A second spawn would give this user two players in the room, so an owned player that is
    // still there ends the method before anything is sent.
    if (Player_Controller_Mobile::mine()) {
        engine::Log::Warning("InitializePlayer called, but an owned player already exists.");
        return;
    }
    engine::Log::Info("InitializePlayer: starting");
    if (PlayerManager::Instance() == nullptr) {
        engine::Log::Error("InitializePlayer: PlayerManager.Instance == null");
        return;
    }
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr || !session->sessionUser) {
        engine::Log::Error("InitializePlayer: SessionUserManager.Instance.sessionUser == null");
        return;
    }
    // A missing object ends the spawn; initialized stays false.
    const auto missing = [](const std::string& what) {
        engine::Log::Error("InitializePlayer: NullReferenceException! Catching the exception and continuing... " +
                           what + " is missing");
    };

    const std::string userJson = session->GetPhotonUserJson();
    // The position in the array is the only label these values have: outfit, user JSON, partner
    // id. Whatever reads the instantiation data depends on that order, so a new value belongs at
    // the end.
    realtime::ValueArray data{realtime::Value::Custom(StoredOutfit()), realtime::Value(userJson),
                              realtime::Value(static_cast<std::int32_t>(partnerPlayer()))};

    engine::Log::Info("InitializePlayer: Searching for spawn point");
    const engine::Vector3 position = SetDefaultSpawnPoint(_lastKnownPlayerPosition);
    if (BuildManager::IsEditorDebuging()) {
        engine::Log::Info("InitializePlayer: Instantiating Photon player at " + Format(position) + ".");
    }
    if (!playerTemplate) return missing("playerTemplate");
    realtime::RoomClient& client = Client();
    if (client.Instantiate(playerTemplate->name, position, {}, 0, data) == nullptr) {
        return missing("the instantiated player");
    }

    if (BuildManager::IsEditorDebuging()) engine::Log::Info("InitializePlayer: Uploading JSON to custom properties.");
    // The connection may be lost around the spawn. Outside a room there is no one to share the
    // properties with, and initialized must not become true.
    if (!client.InRoom()) {
        engine::Log::Error("InitializePlayer: PhotonNetwork.LocalPlayer == null");
        return;
    }
    client.LocalPlayer().SetCustomProperties({{"myJSON", realtime::Value(userJson)}});
    if (BuildManager::IsEditorDebuging()) engine::Log::Info("InitializePlayer: Triggering OnPhotonConnect.");
    // Set before the event is triggered, because objects that answer it may test the flag before
    // they ask for their state. The returns below this line leave it true.
    initialized() = true;
    if (engine::FindObjectOfType<EventManager>() == nullptr) return missing("EventManager");
    // Mini-games and synchronised objects reset and ask for their state.
    EventManager::TriggerEvent("OnPhotonConnect");
    if (MyInputManager* input = MyInputManager::Instance()) {
        if (!input->joystick) return missing("MyInputManager.joystick");
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&input->joystick->gameObject(), true);
    }
}

// Picks the spot in order of preference: the last position of this visit, then the first marker
// not tied to a scene of origin, then the position passed in. Only the marker case updates
// _gotoWhenDateArrives, which the end of the partner wait uses.
engine::Vector3 Pellmoor_Network::SetDefaultSpawnPoint(engine::Vector3 position) {
    if (_gotLastKnownPlayerPosition) return _lastKnownPlayerPosition;
    for (DefaultSpawnPoint* marker : engine::FindObjectsOfType<DefaultSpawnPoint>()) {
        if (!marker->comingFromScene.empty()) continue;
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        // A random spot needs both a scene listed in scenesWithSpawnPoints and a marker that has
        // positions to offer; failing either, the marker's own place is used.
        const bool randomSpot =
            scene != nullptr && scenesWithSpawnPoints.contains(scene->name()) && !marker->spawnPositions.empty();
        _gotoWhenDateArrives = randomSpot ? marker->GetDefaultSpawnPosition() : marker->transform().position();
        return _gotoWhenDateArrives;
    }
    return position;
}

// ---------------------------------------------------------------------------
// Entering

void Pellmoor_Network::EnterPellmoor() {
    // The room type handed over by the previous scene is used once and set back to None, so that a
    // later entry without a handover keeps this object's own roomType.
    NetworkManager* network = NetworkManager::Instance();
    if (network != nullptr && network->nextRoomType() != TizmoRoomType::None) {
        roomType = network->nextRoomType();
        network->SetNextRoomType(TizmoRoomType::None);
    }
    if (network != nullptr && network->unsetEnterTestSandbox) enterTestSandbox = false;

    SessionUserManager* session = SessionUserManager::Instance();
    const bool hasUser = session != nullptr && session->sessionUser;
    const int ownId = OwnId();
    const std::string partyId = hasUser ? session->sessionUser->partyId.value_or("") : "";
    engine::Preferences::SetString("name", hasUser ? session->sessionUser->user.name.value_or("") : "");
    engine::Preferences::SetInt("id", ownId);
    engine::Preferences::SetString("partyId", partyId);

    PlayerManager* players = PlayerManager::Instance();
    // Must come before DecidePair, which is told whether the voice mode is Pair: entering the
    // sandbox turns pairing off even when the party id names two users.
    if (enterTestSandbox && players != nullptr) players->voiceChatMode = VoiceChatMode::Sandbox;
    DecidePair(partyId, ownId, players != nullptr && players->voiceChatMode == VoiceChatMode::Pair);
    if (players != nullptr) players->IsSecondaryPlayer = !amPrimaryPlayer();
    engine::Log::Info("This is my Match ID: " + partyId);

    if (IsPairSecondary()) {
        engine::Log::Info("Need partner player's region. Subscribing to updates from " +
                          std::to_string(partnerPlayer()));
        // The secondary must connect to the primary's region, and presence is where PartnerRegion
        // looks for it. Making the partner the one followed friend gets that status delivered.
        if (FriendsManager* friends = FriendsManager::Instance()) friends->SetFakeFriends({partnerPlayer()});
    }
    // No connection is opened here. Arming the loop with the timer at 0 leaves the first attempt
    // to RunReconnectLoop, after initialReconnectDelay.
    _reconnectTimer = 0;
    _reconnecting = true;
}

// Works out partner and role from a colon-separated party id. For own id 7, "7:9" gives partner 9
// and primary, while "9:7" gives partner 9 and secondary. "8:9" names two strangers: partner 8 is
// kept and test mode makes this user primary. Without pair voice or a colon, the user is primary
// and its own partner.
void Pellmoor_Network::DecidePair(const std::string& partyId, int ownId, bool pairVoice) {
    if (!pairVoice || partyId.find(':') == std::string::npos) {
        amPrimaryPlayer() = true;
        partnerPlayer() = ownId;
        return;
    }
    _waitingForFirstPartnerConnection = true;
    partnerPlayer() = -1;
    bool testMode = false;
    std::string first;
    // Runs once per part, including an empty last one: "7:" yields "7" and then "", which ReadId
    // refuses.
    for (std::size_t start = 0;;) {
        const std::size_t colon = partyId.find(':', start);
        const std::string part = partyId.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (start == 0) first = part;
        std::string failure;
        const std::optional<int> id = ReadId(part, failure);
        if (!id) {
            // An unreadable part discards what earlier parts have set and falls back to the
            // unpaired state, so the user can still connect alone.
            partnerPlayer() = ownId;
            amPrimaryPlayer() = true;
            engine::Log::Error("Exception while parsing partyId: " + failure);
            return;
        }
        if (*id != ownId) {
            if (partnerPlayer() == -1) {
                partnerPlayer() = *id;
            } else {
                engine::Log::Warning("Both of the IDs in partyID \"" + partyId + "\" were different from our ID (" +
                                     std::to_string(ownId) + "). Assuming test mode");
                testMode = true;
            }
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    amPrimaryPlayer() = testMode || std::to_string(ownId) == first;
}

// Marks the side that has to follow: it may not choose a region itself and waits for the
// primary's. A partner of -1 means there is nobody to follow, so such a user connects like a
// primary.
bool Pellmoor_Network::IsPairSecondary() const {
    return !amPrimaryPlayer() && roomType == TizmoRoomType::Dating && partnerPlayer() != -1;
}

// An empty string means the region is not known yet, whether presence, the partner's status or its
// last message is missing. The reconnect loop and Connect both take it as a reason to wait.
std::string Pellmoor_Network::PartnerRegion() {
    FriendsManager* friends = FriendsManager::Instance();
    if (friends == nullptr) return "";
    auto found = friends->userStatuses.find(std::to_string(partnerPlayer()));
    if (found == friends->userStatuses.end() || !found->second.lastMessage) return "";
    return found->second.lastMessage->region;
}

// ---------------------------------------------------------------------------
// Connecting

void Pellmoor_Network::RunReconnectLoop() {
    // Each early return leaves the timer where it is, so time spent waiting for a friend or for
    // the partner's region does not count towards reconnectTime.
    if (!_reconnecting || _disconnectedDueToInactivity) return;
    if (TeamRoomJoin* join = teamRoomJoin.Get(); join != nullptr && join->isWaitingForFriend) return;
    // The secondary's time stands still until presence knows where the partner is.
    if (IsPairSecondary() && PartnerRegion().empty()) return;

    const double step = engine::Time::fixedDeltaTime();
    const double t = _reconnectTimer + step;
    _reconnectTimer = t;
    if (engine::Reached(t, reconnectTime) || NeedToDisconnect()) {
        // The loop stays armed and starts over.
        _reconnectTimer = 0;
        _pauseTime.reset();
        if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup("disconnected");
        return;
    }
    // An attempt in the step that reaches the first delay and each interval after it.
    const double d = t - initialReconnectDelay + engine::kStepRounding;
    // Compares whole intervals before and after this step. With a delay of 1, an interval of 5 and
    // steps of 0.02, the value goes from -1 to 0 at 1 s and from 0 to 1 at 6 s, and each rise is
    // one attempt. Testing for a rise makes the attempt fire once, not on every step after the
    // mark.
    if (std::floor(d / reconnectInterval) > std::floor((d - step) / reconnectInterval)) {
        engine::Log::Info("Attempting reconnect (attempt " +
                          std::to_string(static_cast<long>(std::floor(t / reconnectInterval))) + ")");
        Connect();
    }
}

void Pellmoor_Network::Connect() {
    // From now on OnDisconnected takes a disconnect seriously; before this it ignores the one
    // requested in Awake.
    _didFirstConnect = true;
    realtime::RoomClient& client = Client();
    if (!client.authValues) client.authValues.emplace();
    client.authValues->userId = std::to_string(OwnId());

    if (IsPairSecondary()) {
        const std::string region = PartnerRegion();
        // The loop already holds back without a region, but the status is read anew here.
        // Connecting without it could put the pair in different regions, where they would never
        // meet.
        if (region.empty()) {
            engine::Log::Warning("Partner's region still empty. Waiting...");
            needsToJoinRoom = true;
            return;
        }
        engine::Log::Info("Found partner region: " + region);
        client.settings.fixedRegion = region;
    } else {
        NetworkManager* network = NetworkManager::Instance();
        // A region handed over with a room outranks the remembered one. It is cleared only in
        // joinRoom, so an attempt that fails before reaching the master server uses it again next
        // time.
        const std::string handedOver = network != nullptr ? network->nextRegionToJoin : "";
        if (!handedOver.empty()) {
            client.settings.fixedRegion = handedOver;
        } else if (!previousRoom.empty() && !previousRoomRegion.empty()) {
            // A room handed over in another region exists only there; the
            // best region would hold none of that name.
            client.settings.fixedRegion = previousRoomRegion;
        } else {
            if (BuildManager::IsReleaseMode()) client.ClearBestRegion();
            client.settings.fixedRegion.clear();
        }
    }

    // After a refused join the client waits on the master server, where a
    // connect is refused: the attempt joins from there, as arriving does.
    const realtime::ClientState state = client.State();
    if (state == realtime::ClientState::ConnectedToMaster || state == realtime::ClientState::JoinedLobby) {
        // Raised before the direct call, since OnConnectedToMaster joins only when it is set and
        // otherwise reports a failure.
        needsToJoinRoom = true;
        OnConnectedToMaster();
        return;
    }
    client.settings.appVersion = DeploymentSettings::Current().RoomServiceAppVersion;
    client.ConnectUsingSettings();
    needsToJoinRoom = true;
}

void Pellmoor_Network::OnConnectedToMaster() {
    if (NetworkManager* network = NetworkManager::Instance()) network->Connected = true;
    if (needsToJoinRoom) {
        joinRoom();
    } else {
        failureToConnect("Failed to connect to Photon Server");
    }
}

// ---------------------------------------------------------------------------
// Joining

std::optional<realtime::RoomOptions> Pellmoor_Network::GetRoomOptions() const {
    // Every type except None yields options. joinRoom relies on this: it dereferences the result
    // only in the cases for the other types, so a new type needs an entry in both switches.
    switch (roomType) {
        case TizmoRoomType::Dating:
            return TeamRoomJoin::OpenRoomOptions(teamRoomJoin ? teamRoomJoin->GetMaxPlayers()
                                                              : TeamRoomJoin::kMaxPlayersPerRoom);
        case TizmoRoomType::JubbChat:
            return Invisible(TeamRoomJoin::OpenRoomOptions(maxPlayersJubbChat));
        case TizmoRoomType::NftLand:
        case TizmoRoomType::PRIVATE_V2:
            return GetNftLandRoomOptions();
        case TizmoRoomType::None:
            break;
    }
    return std::nullopt;
}

realtime::RoomOptions Pellmoor_Network::GetNftLandRoomOptions() const {
    realtime::RoomOptions options = TeamRoomJoin::OpenRoomOptions(0);
    const NetworkManager* land = NetworkManager::Instance();
    // Reads one text field through a member pointer and gives an empty string when there is no
    // NetworkManager, so the room carries all seven keys in either case.
    const auto field = [land](std::string NetworkManager::*member) { return land ? land->*member : std::string(); };
    options.customRoomProperties = {{"landId", field(&NetworkManager::landId)},
                                    {"landName", field(&NetworkManager::landName)},
                                    {"landImageName", field(&NetworkManager::landImageName)},
                                    {"tileImageName", field(&NetworkManager::tileImageName)},
                                    {"landOwnerId", field(&NetworkManager::landOwnerId)},
                                    {"landImagePhoto", field(&NetworkManager::landImagePhoto)},
                                    {"sceneSubType", field(&NetworkManager::sceneSubType)}};
    return options;
}

void Pellmoor_Network::joinRoom() {
    realtime::RoomClient& client = Client();
    client.sendRate = 30;
    const realtime::Lobby lobby = TeamRoomJoin::GetLobby();
    if (NetworkManager* network = NetworkManager::Instance()) {
        if (!network->nextRoomToJoin.empty()) {
            // The handed-over room becomes previousRoom and is then forgotten by the
            // NetworkManager. From here on it is treated like a room to return to, so a drop
            // before the join is complete still leads back to it.
            previousRoom = network->nextRoomToJoin;
            network->nextRoomToJoin.clear();
        }
        network->nextRegionToJoin.clear();
    }
    // The sandbox needs a name, the wish to enter it and a debug build. In the switch below it is
    // considered only when previousRoom is empty, so a rejoin always goes back to the actual room.
    const bool sandbox = !sandboxRoomName.empty() && enterTestSandbox && BuildManager::IsDebugMode();
    const std::optional<realtime::RoomOptions> options = GetRoomOptions();

    switch (roomType) {
        case TizmoRoomType::Dating:
            ListenChatBar(*this);
            if (previousRoom.empty()) {
                TeamRoomJoin* join = teamRoomJoin.Get();
                if (join != nullptr) {
                    // TeamRoomJoin looks for the pair's room on its own, so it gets both ids and
                    // the role before either start method is called.
                    join->myId = std::to_string(OwnId());
                    join->matchId = std::to_string(partnerPlayer());
                    join->amPrimaryPlayer = amPrimaryPlayer();
                }
                if (sandbox) {
                    client.JoinOrCreateRoom(sandboxRoomName, Invisible(*options), lobby);
                } else if (join != nullptr) {
                    PlayerManager* players = PlayerManager::Instance();
                    if (players != nullptr && players->voiceChatMode == VoiceChatMode::Pair) {
                        join->StartJoin();
                    } else {
                        join->StartJoinSandbox();
                    }
                }
            } else {
                if (previousRoom == RemoteConfigs::Instance().getPublicSpaceName()) {
                    if (SceneInformationManager* information = SceneInformationManager::Instance()) {
                        // Set before the join is sent, because OnJoinedRoom reads the flag to
                        // decide whether the default master takes over.
                        information->sceneInformation.publicSpace = true;
                    }
                }
                engine::Log::Info("Joining Room: " + previousRoom);
                client.JoinOrCreateRoom(previousRoom, *options, lobby);
            }
            break;
        case TizmoRoomType::JubbChat:
        case TizmoRoomType::NftLand:
        case TizmoRoomType::PRIVATE_V2:
            ListenChatBar(*this);
            if (!previousRoom.empty()) {
                client.JoinOrCreateRoom(previousRoom, *options, lobby);
            } else if (sandbox) {
                client.JoinOrCreateRoom(sandboxRoomName, Invisible(*options), lobby);
            } else {
                // The service names the room.
                client.CreateRoom("", *options, lobby);
            }
            break;
        case TizmoRoomType::None:
            break;
    }
    // The request is used up. A later arrival on the master server joins again only after Connect
    // has raised the flag anew.
    needsToJoinRoom = false;
}

void Pellmoor_Network::OnJoinedRoom() {
    realtime::RoomClient& client = Client();
    realtime::Room* room = client.CurrentRoom();
    if (room == nullptr) return;
    // The name and region are stored together: the service may have chosen the name, and a rejoin
    // after a drop needs both to find the same room. Region alone or name alone would lead Connect
    // or joinRoom elsewhere.
    previousRoom = room->Name();
    previousRoomRegion = PhotonUtil::GetRegionBasename();
    // The spawn is left to the next Update that sees the Joined state, outside this callback.
    initPlayer = true;

    const bool publicSpace = PublicSpaceScene();
    const int defaultMaster = RemoteConfigs::Instance().getPublicSpaceDefaultMaster();
    engine::Log::Info(std::string("Public: ") + TrueFalse(publicSpace));
    engine::Log::Info("Remote Master Client ID: " + std::to_string(defaultMaster));
    const int ownId = OwnId();
    // In a public space, the user configured as default master takes the role on every join,
    // whoever holds it at that moment.
    if (defaultMaster == ownId && publicSpace) {
        const bool reassigned = client.SetMasterClient(client.LocalPlayer());
        engine::Log::Info(std::string("Successfully reassign the Master Client: ") + TrueFalse(reassigned));
    }
    if (KickPlayerManager* kick = KickPlayerManager::Instance()) kick->KickButtonShow();

    // The master may be missing from the player list for a moment; its user id is then logged as
    // empty.
    const realtime::Player* master = room->GetPlayer(room->MasterClientId());
    engine::Log::Info("Current Player is: " + std::to_string(ownId));
    engine::Log::Info("Current Users in Room: " + std::to_string(room->PlayerCount()));
    engine::Log::Info("Max Player size: " + std::to_string(room->MaxPlayers()));
    engine::Log::Info("Master Client: " + (master != nullptr ? master->UserId() : std::string()));

    // Presence publishes the status with the new room on its next frame.
    if (SessionUserManager* session = SessionUserManager::Instance()) session->_friendsManagerUpdateReady = true;
    openProfileRequests_.clear();
    UpdatePlayerList();
}

void Pellmoor_Network::OnJoinRoomFailed(short returnCode, const std::string& message) {
    // A room that no longer exists is forgotten with its region, so the next attempt does not ask
    // for it again. Other errors, such as a full room, keep both and the loop tries the same room
    // once more.
    if (returnCode == realtime::ErrorCode::kNoSuchRoom) {
        previousRoom.clear();
        previousRoomRegion.clear();
    }
    const std::string text =
        "Failed to join room. Error Code: " + std::to_string(returnCode) + " Error Message: " + message;
    engine::Log::Info(text);
    failureToJoinRoom(text);
}

void Pellmoor_Network::OnDisconnected(realtime::DisconnectCause cause) {
    // A disconnect before any attempt of this visit is the one the creation asked for.
    if (!_didFirstConnect) return;
    // A rejoin starts standing, with the speech bubble off.
    Client().LocalPlayer().SetCustomProperties(
        {{"s", realtime::Value()}, {"pl", realtime::Value(false)}, {"mp", realtime::Value(false)}});
    if (NetworkManager* network = NetworkManager::Instance()) network->Connected = false;
    // The spawned player does not outlast the connection. Clearing initialized stops room work at
    // once, and raising initPlayer asks for a new spawn after the rejoin.
    initialized() = false;
    initPlayer = true;
    needsToJoinRoom = false;
    engine::Log::Info(std::string("Photon disconnected: ") + realtime::ToString(cause));
    if (_wantsToLeave()) {
        DoLeaveGameActual();
        return;
    }
    // A drop arms the loop again, so the visit goes back to previousRoom; the
    // end of a visit for the partner's absence does not.
    if (!_disconnectedDueToInactivity && !_reconnecting) {
        // A drop gets the full reconnectTime and the first delay again. If the loop is still armed
        // from a failed attempt, its timer runs on, so repeated failures cannot extend the limit.
        _reconnectTimer = 0;
        _reconnecting = true;
    }
    if (_reconnecting) {
        if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup("reconnecting");
        if (ChatBarManager* chatBar = ChatBarManager::Instance()) chatBar->PlayerLeavePellmoor();
    }
}

// Only states the wish. The teardown waits until the client is disconnected and then runs from
// OnDisconnected or Update, whichever notices first.
void Pellmoor_Network::playerDidLeaveGame() {
    Client().Disconnect();
    _wantsToLeave() = true;
}

void Pellmoor_Network::DoLeaveGameActual() {
    // The subscribers are told first, while partner, role and the other services still hold the
    // values of the visit that is ending.
    for (const auto& callback : PlayerDisconnected) callback();
    previousRoom.clear();
    previousRoomRegion.clear();
    if (engine::Application::isDevelopmentRun()) {
        engine::Log::Info("EXTERN: playerDidLeaveRoom");
    } else {
        NativeProxy::PlayerDidLeaveGame();
    }
    // These values are static and would reach the next visit: a leftover partner or role could
    // make it wait for someone else's region. Clearing _wantsToLeave also keeps Update from
    // running the teardown a second time.
    amPrimaryPlayer() = false;
    partnerPlayer() = -1;
    initialized() = false;
    _wantsToLeave() = false;
    // Nothing of the room reaches a visit that has ended.
    Client().RemoveCallbackTarget(this);
    if (FriendsManager* friends = FriendsManager::Instance()) friends->SetFakeFriends({});
    if (Agora_Manager* voice = Agora_Manager::Instance()) voice->LeaveChannel();
    if (SceneInformationManager* information = SceneInformationManager::Instance()) {
        information->sceneInformation.publicSpace = false;
    }
    if (SceneLoadManager* scenes = SceneLoadManager::Instance()) scenes->LeavePellmoor();
    if (ChatBarManager* chatBar = ChatBarManager::Instance()) chatBar->UnListenToPellmoorNetwork();
    if (NetworkManager* network = NetworkManager::Instance()) network->landName.clear();
    if (ChatBarLabelManager* labels = ChatBarLabelManager::Instance()) labels->HideLandLabels();
}

void Pellmoor_Network::OnErrorInfo(const realtime::ErrorInfo& info) {
    engine::Log::Info(info.info);
}

// ---------------------------------------------------------------------------
// The rest

void Pellmoor_Network::CheckPublicSpaceSize() {
    // Called on each fixed step, so the cheap tests come first. Before the player is spawned, or
    // while the room has no known master, nothing is changed.
    if (!initialized()) return;
    realtime::Room* room = Client().CurrentRoom();
    if (room == nullptr || room->GetPlayer(room->MasterClientId()) == nullptr) return;
    if (!PublicSpaceScene() || !BuildManager::IsDebugMode()) return;
    const RemoteConfigs& config = RemoteConfigs::Instance();
    // The same account that takes the master role in OnJoinedRoom sets the size, so that several
    // clients do not each send the change.
    if (OwnId() != config.getPublicSpaceDefaultMaster()) return;
    const std::int32_t size = config.getPublicSpaceSize();
    // A room's limit is one byte on the service.
    if (size < 0 || size > 255 || room->MaxPlayers() == size) return;
    engine::Log::Info("Changing Max Players in Room from " + std::to_string(room->MaxPlayers()) + " to " +
                      std::to_string(size));
    room->SetMaxPlayers(size);
}

void Pellmoor_Network::disconnectPhoton() {
    Client().Disconnect();
}

void Pellmoor_Network::DeleteAllPreferences() {
    engine::Preferences::DeleteAll();
}

// A development run has no native host to receive the message, so it is logged instead;
// failureToJoinRoom follows the same pattern.
void Pellmoor_Network::failureToConnect(const std::string& text) {
    if (engine::Application::isDevelopmentRun()) {
        engine::Log::Info("EXTERN: failureToConnect(" + text + ")");
    } else {
        NativeProxy::FailureToConnect(text);
    }
}

void Pellmoor_Network::failureToJoinRoom(const std::string& text) {
    if (engine::Application::isDevelopmentRun()) {
        engine::Log::Info("EXTERN: failureToJoinRoom(" + text + ")");
    } else {
        NativeProxy::FailureToJoinRoom(text);
    }
}
