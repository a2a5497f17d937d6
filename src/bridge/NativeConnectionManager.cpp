/*
 * Receives the host's messages and turns them into calls on the managers that do the work: login,
 * logout, room entry, HUD updates, pause and presence. Awake registers the handlers from the
 * bridge table, and the managers are looked up at each use because they may not exist yet or any
 * more. Some requests that come too early are kept in flags or a pending text, and FixedUpdate
 * carries them out once their target is there. The room messages set the voice mode on
 * PlayerManager before SceneLoadManager changes the scene. Test helpers at the end feed the same
 * handlers with sample data.
 */
#include "bridge/NativeConnectionManager.h"

#include <charconv>

#include "app/BuildManager.h"
#include "app/LoginScreenLoadManager.h"
#include "app/Messenger.h"
#include "app/MessengerEvents.h"
#include "app/NetworkManager.h"
#include "app/PauseManager.h"
#include "app/PersistentObjectsManager.h"
#include "app/PlayerManager.h"
#include "app/RemoteConfigs.h"
#include "app/SceneLoadManager.h"
#include "app/SessionUserManager.h"
#include "app/TokenManager.h"
#include "bridge/HostReceivers.h"
#include "bridge/NativeProxy.h"
#include "debug/DestroyIfNotDebug.h"
#include "lands/HangoutUsersHandler.h"
#include "lands/WalletManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/json/Json.h"
#include "presence/FriendsManager.h"
#include "presence/PublicSpacesManager.h"
#include "rooms/Pellmoor_Network.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/HomeIslandPopupManager.h"
#include "world/HomeIslandHUD.h"
#include "world/ThemeSelector.h"

namespace {

using Log = engine::Log;
using VoiceChatMode = PlayerManager::VoiceChatMode;

// Formats a log line: Called("logout", "x") gives NativeConnectionManager.logout("x"). The
// argument is inserted as it is, without escaping quotes.
std::string Called(const std::string& message, const std::string& argument) {
    return "NativeConnectionManager." + message + "(\"" + argument + "\")";
}

// Walks from the GUI manager to its HUD object to the component and gives null as soon as one is
// missing, as in scenes without the home island. Callers must test the result.
HomeIslandHUD* Hud() {
    HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
    engine::GameObject* hud = gui != nullptr ? gui->hudHomeIsland.Get() : nullptr;
    return hud != nullptr ? hud->GetComponent<HomeIslandHUD>() : nullptr;
}

}  // namespace

// The steps before the duplicate test run for a second instance too; the listener and the host
// messages belong to the surviving instance alone.
void NativeConnectionManager::Awake() {
    NativeProxy::LumoInitialized();
    // Detached first, so that the object is kept across scenes on its own and not as part of a
    // parent.
    if (transform().parent() != nullptr) transform().SetParent(nullptr);
    PersistentObjectsManager::KeepAcrossScenes(gameObject());
    // Collected now, as references, so that nativeInitialize can reach these components again once
    // the debug mode is known.
    for (DestroyIfNotDebug* component : engine::FindObjectsOfType<DestroyIfNotDebug>()) {
        destroyIfNotDebugs.emplace_back(component);
    }
    Singleton<NativeConnectionManager>::Awake();
    // Returning here keeps a duplicate from answering, which would handle a host message twice.
    if (IsDuplicate()) return;
    Messenger::AddListener(messenger_events::kConnectNftLand, this, &NativeConnectionManager::joinNftLand);

    hostreceivers::Answering::AnswerAll(*this, hostreceivers::kBridgeMessages);
}

void NativeConnectionManager::OnDestroy() {
    // A duplicate left Awake before adding the listener, so it has none to remove.
    if (!IsDuplicate()) {
        Messenger::RemoveListener(messenger_events::kConnectNftLand, this, &NativeConnectionManager::joinNftLand);
    }
}

// Applies the build settings the host sends. Unreadable text returns before anything is changed,
// so nativeInitializeCalled is not set by a failed call.
void NativeConnectionManager::nativeInitialize(const std::string& text) {
    Log::Info("NativeConnectionManager.nativeInitilize(\"" + text + "\")");
    json::Result<NativeInitializeParams> params = json::Read<NativeInitializeParams>(text);
    if (!params) {
        Log::Error("Cannot read the nativeInitialize parameters: " + params.error());
        return;
    }
    Log::Info("nativeInitialize called with debugMode=" + params->debugMode +
              " and versionNumber=" + params->versionNumber);
    BuildManager* build = BuildManager::Instance();
    if (build != nullptr) build->versionNumber = params->versionNumber;
    const BuildManager::DebugMode mode = BuildManager::ModeFromText(params->debugMode);
    Log::Info("Setting BuildManager.Instance.debugMode to " + std::string(BuildManager::ModeName(mode)));
    if (build != nullptr) build->debugMode = mode;
    // Runs after debugMode is stored, so objects that wake up here find the new mode. A component
    // destroyed since Awake comes back as null and is skipped.
    for (const engine::Ref<DestroyIfNotDebug>& kept : destroyIfNotDebugs) {
        if (DestroyIfNotDebug* component = kept.Get(); component != nullptr && component->CanBeRefreshed()) {
            component->gameObject().SetActive(true);
        }
    }
    // Logging goes off in just one case, Release outside a development run. It is set to on as
    // well as off, so a later call with another mode brings the log back.
    Log::SetEnabled(!(mode == BuildManager::DebugMode::Release && !engine::Application::isDevelopmentRun()));
    // Set last, so whoever sees the flag also finds the version and the mode in place.
    if (build != nullptr) build->nativeInitializeCalled = true;
}

// The session gets the player before the login screen moves on, so that the home scene starts with
// a user. The picture is refreshed last, for the case that a HUD is already showing.
void NativeConnectionManager::loginToHome(const std::string& text) {
    Log::Info(Called("loginToHome", text));
    if (text.empty()) {
        Log::Error("json_string initPlayer should not be null or empty.");
        return;
    }
    if (SessionUserManager* session = SessionUserManager::Instance()) session->InitPlayer(text);
    if (LoginScreenLoadManager* starter = engine::FindObjectOfType<LoginScreenLoadManager>()) starter->LoginToHome();
    if (HomeIslandHUD* hud = Hud()) hud->RefreshProfilePic();
}

// There is one slot: a second link replaces one still waiting, and an empty text cancels it.
// FixedUpdate delivers it.
void NativeConnectionManager::setDeepLink(const std::string& link) {
    _pendingDeepLink = link;
}

// Ends the user's session and removes what is stored for them on the device, then leaves the scene
// change to a routine. A missing manager skips its own step and the rest still runs.
void NativeConnectionManager::logout() {
    Log::Info("NativeConnectionManager.logout()");
    if (SessionUserManager* session = SessionUserManager::Instance()) session->Logout();
    if (FriendsManager* friends = FriendsManager::Instance()) friends->Disconnect();
    // The next user's session must not exchange this user's token.
    TokenManager::ClearFirebaseToken();
    // The room service's client arrives with the room layer.
    for (const char* key : {"AvatarConfig", "PlayerInventory", "onboarding"}) {
        if (engine::Preferences::HasKey(key)) engine::Preferences::DeleteKey(key);
    }
    StartRoutine(LogOutRoutine());
}

// Waits five frames before leaving, so the disconnect and the cleanup above get some frames to
// take effect while the scene still exists.
engine::Routine NativeConnectionManager::LogOutRoutine() {
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
    if (SceneLoadManager* router = SceneLoadManager::Instance()) {
        router->GoToLoginScreen();
    } else {
        // Without a router the kept objects are destroyed by hand before the login scene is
        // loaded; otherwise they would survive into it, this one included.
        PersistentObjectsManager::DestroyAll();
        engine::SceneManager::LoadScene("LoginScreen");
    }
}

// All three managers are checked before the first change, so a failure leaves the voice mode and
// the party as they were.
void NativeConnectionManager::enterPellmoorAsPair(const std::string& partyId) {
    Log::Info(Called("enterPellmoorAsPair", partyId));
    SceneLoadManager* router = SceneLoadManager::Instance();
    SessionUserManager* session = SessionUserManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (router == nullptr) return Log::Error("SceneLoadManager not found in enterPellmoorAsPair");
    if (session == nullptr) return Log::Error("SessionUserManager not found in enterPellmoorAsPair");
    if (player == nullptr) return Log::Error("PlayerManager not found in enterPellmoorAsPair");
    player->voiceChatMode = VoiceChatMode::Pair;
    // Stored before the scene change, so that the party is known when the room is entered.
    if (session->sessionUser) session->sessionUser->partyId = partyId;
    router->GoToPellmoor();
}

// Needs no session, unlike the pair entry, and leaves the session user's partyId untouched.
void NativeConnectionManager::enterPellmoorAsSandbox() {
    Log::Info("NativeConnectionManager.enterPellmoorAsSandbox()");
    SceneLoadManager* router = SceneLoadManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (router == nullptr) return Log::Error("SceneLoadManager not found in enterPellmoorAsSandbox");
    if (player == nullptr) return Log::Error("PlayerManager not found in enterPellmoorAsSandbox");
    player->voiceChatMode = VoiceChatMode::Sandbox;
    router->GoToPellmoor();
}

// Both ways in use the sandbox voice mode. A missing PlayerManager does not stop the join; a
// missing router does.
void NativeConnectionManager::joinJubbSpace(const std::string& space) {
    Log::Info(Called("joinJubbSpace", space));
    SceneLoadManager* router = SceneLoadManager::Instance();
    if (router == nullptr) return Log::Error("SceneLoadManager not found in joinJubbSpace");
    Log::Info("joinJubbSpace(\"" + space + "\") was called");
    if (PlayerManager* player = PlayerManager::Instance()) player->voiceChatMode = VoiceChatMode::Sandbox;
    // An empty text or one starting with "~" asks for a new chat: "~abc" goes to StartNewJubbChat,
    // while "abc" is taken as the name of a room to join.
    if (space.empty() || space.starts_with("~")) {
        router->StartNewJubbChat(space);
    } else {
        router->GoToPhotonRoom(space, std::nullopt);
    }
}

// The host's entry is passed on as not public, so it ends in GoToEventSpace and the sub type given
// here is not used.
void NativeConnectionManager::enterEventSpace(const std::string& text) {
    Log::Info(Called("enterEventSpace", text));
    json::Result<EnterEventSpaceParams> params = json::Read<EnterEventSpaceParams>(text);
    if (!params) return Log::Error("Error while parsing enterEventSpace JSON parameter: " + text);
    EnterEventSpaceInternal(params->sceneName, params->partyId, false, SceneSubType::PRIVATE_V2);
}

// Shared entry for event, public and land rooms. It picks the voice mode from the party, then the
// route from isPublic and the scene name. With a manager missing it returns before changing
// anything.
void NativeConnectionManager::EnterEventSpaceInternal(const std::string& sceneName,
                                                      const std::optional<std::string>& partyId, bool isPublic,
                                                      SceneSubType sceneSubType) {
    SessionUserManager* session = SessionUserManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    SceneLoadManager* router = SceneLoadManager::Instance();
    if (session == nullptr) return Log::Error("SessionUserManager not found in enterEventSpace");
    if (player == nullptr) return Log::Error("PlayerManager not found in enterEventSpace");
    if (router == nullptr) return Log::Error("SceneLoadManager not found in enterEventSpace");
    // Cleared first, so a party from an earlier room cannot carry over; the pair case below sets
    // it again.
    if (session->sessionUser) session->sessionUser->partyId.reset();
    const std::string party = partyId.value_or("");
    // A missing party and an empty one both mean Solo. "sandbox" must match exactly, and a text
    // with a colon, such as "12:34", is a pair's id.
    if (party.empty()) {
        player->voiceChatMode = VoiceChatMode::Solo;
    } else if (party == "sandbox") {
        player->voiceChatMode = VoiceChatMode::Sandbox;
    } else if (party.find(':') != std::string::npos) {
        player->voiceChatMode = VoiceChatMode::Pair;
        if (session->sessionUser) session->sessionUser->partyId = party;
    } else {
        // "abc" ends here: no scene is loaded and the voice mode stays, but the session's partyId
        // has already been cleared.
        return Log::Error("Invalid partyId: " + party);
    }
    if (!isPublic) {
        router->GoToEventSpace(sceneName);
        return;
    }
    Log::Info("NativeConnectionManager scene_name: " + sceneName);
    // The two fixed names are compared in full before the search for "~NFT~", so they take their
    // own routes. "~PUBLIC~cafe" matches none of the three and goes to GoToPublicSpace with its
    // prefix still on.
    if (sceneName == "~PUBLIC~testSpace") {
        router->GoToTestSpace();
    } else if (sceneName == "~PUBLIC~GLOBAL_SPACE") {
        router->GoToGlobalSpace(RemoteConfigs::Instance().getPublicSpaceName());
    } else if (sceneName.find("~NFT~") == std::string::npos) {
        router->GoToPublicSpace(sceneName);
    } else {
        Log::Info("NativeConnectionManager SceneLoadManager.Instance.GoToNftLand scene_name: " + sceneName +
                  ", sceneSubType: " + std::string(json::EnumName(sceneSubType)));
        router->GoToNftLand(sceneName, sceneSubType);
    }
}

// The prefix is added here, so callers pass the bare id: "testSpace" becomes "~PUBLIC~testSpace"
// and takes the test route. No party is given, so the voice mode is Solo.
void NativeConnectionManager::joinPublicSpace(const std::string& roomId, const std::string& displayName) {
    EnterEventSpaceInternal("~PUBLIC~" + roomId, std::nullopt, true, SceneSubType::PRIVATE_V2);
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->landName = displayName;
        network->tileImageName = "k tile@3x";
    }
}

// Handles the kConnectNftLand broadcast. The land's details are copied to NetworkManager before
// the room is entered, so they are there when the scene changes.
void NativeConnectionManager::joinNftLand(NftExploreLandsDto land) {
    const std::string subType(json::EnumName(land.sceneSubType));
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->landId = land.id;
        network->landName = land.name;
        network->landImageName = land.imageName;
        network->tileImageName = land.tileImageName;
        // Stored as text here, while the room name below is built from the number itself.
        network->landOwnerId = std::to_string(land.landOwnerId);
        network->landImagePhoto = land.landImagePhoto;
        network->sceneSubType = subType;
        network->landUrl = land.landUrl;
    }
    // The two branches differ in their log line alone; the room name is made the same way for the
    // default land.
    if (land.id == HangoutCreateManager::DEFAULT_LAND_ID) {
        Log::Info("Setting photon room info for default land id of " + land.id + " and scene type " + subType);
    } else {
        Log::Info("Setting land owner photon room id for  " + land.id + " and scene type " + subType);
    }
    const std::string roomName = HangoutUsersHandler::CreatePhotonRoomNameWith(land.id, land.name, land.landOwnerId);
    // Entered as public, since the routes by scene name, the land route among them, are reached in
    // that case only.
    EnterEventSpaceInternal(roomName, std::nullopt, true, land.sceneSubType);
}

// Replaces the session user's data from JSON. Empty text is refused here, so UpdateUser does not
// receive it.
void NativeConnectionManager::updateUser(const std::string& text) {
    Log::Info(Called("updateUser", text));
    if (text.empty()) return Log::Error("json_string for User should not be null or empty.");
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr) return Log::Error("SessionUserManager not found in updateUser");
    session->UpdateUser(text);
}

// "1" means a new message; any other text, "true" included, clears the mark. The value is stored
// before the refresh so the button is redrawn from the new one, and it is kept even when no HUD is
// showing.
void NativeConnectionManager::setChatButtonNewMessage(const std::string& value) {
    Log::Info(Called("setChatButtonNewMessage", value));
    if (PlayerManager* player = PlayerManager::Instance()) player->ChatButtonNewMessage = value == "1";
    if (HomeIslandHUD* hud = Hud()) hud->RefreshChatButton();
}

// The count is stored first and the button refreshed after, as with the chat button. Text that is
// not a whole number changes neither.
void NativeConnectionManager::setRemainingDailyMatches(const std::string& value) {
    Log::Info(Called("setRemainingDailyMatches", value));
    int count = 0;
    // from_chars takes no leading space or plus sign and stops at the first other character. "12"
    // passes, "12a" fails because the end is not reached, and "3000000000" fails as out of range;
    // "-3" is accepted.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return Log::Error("setRemainingDailyMatches: \"" + value + "\" is not a 32-bit integer");
    }
    if (PlayerManager* player = PlayerManager::Instance()) player->DailyMatchesCount = count;
    if (HomeIslandHUD* hud = Hud()) hud->RefreshSwipeButton();
}

// Shows the label for "1" and hides it for any other text. Before the home island's GUI exists,
// the wish is kept on PlayerManager for FixedUpdate; a later message overwrites it.
void NativeConnectionManager::showPhotoNameLabel(const std::string& value) {
    Log::Info(Called("showPhotoNameLabel", value));
    const bool show = value == "1";
    if (HomeIslandGUIManager::Instance() == nullptr) {
        if (PlayerManager* player = PlayerManager::Instance()) {
            // The value and the flag are separate because hiding is a request too: false alone
            // could not be told from no request.
            player->_bufferedShowPhotoNameLabelValue = show;
            player->_bufferedShowPhotoNameLabel = true;
        }
        return;
    }
    ApplyPhotoNameLabel(show);
}

// Sets the picture label and the theme selector together; stayHidden is the opposite of show, so
// the selector is held back while the label is hidden. Does nothing without a HUD.
void NativeConnectionManager::ApplyPhotoNameLabel(bool show) {
    HomeIslandHUD* hud = Hud();
    if (hud == nullptr) return;
    hud->SetProfilePic(show);
    if (ThemeSelector* themes = ThemeSelector::Instance()) themes->stayHidden = !show;
}

// Tells the user and stops the wait for the friend. The popup and the room are independent, so
// either may be absent.
void NativeConnectionManager::inviteCanceled() {
    Log::Info("NativeConnectionManager.inviteCanceled()");
    HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
    if (gui == nullptr) return Log::Error("HomeIslandGUIManager not found in inviteCanceled");
    if (HomeIslandPopupManager* popups = gui->homeIslandPopupManager.Get()) popups->ShowPopup("Partner Canceled");
    if (Pellmoor_Network* room = Pellmoor_Network::Instance()) {
        if (TeamRoomJoin* join = room->teamRoomJoin.Get()) join->isWaitingForFriend = false;
    }
}

// The log line names the message without the token's text.
void NativeConnectionManager::refreshFirebaseToken(const std::string& token) {
    Log::Info("NativeConnectionManager.refreshFirebaseToken()");
    if (TokenManager* tokens = TokenManager::Instance()) tokens->SetFirebaseToken(token);
}

void NativeConnectionManager::setWalletAddress(const std::string& address) {
    Log::Info("NativeConnectionManager.setWalletAddress()");
    if (WalletManager* wallet = WalletManager::Instance()) wallet->SetWalletAddress(address);
}

// The update needs a connected FriendsManager. Otherwise a single flag is set, so several early
// queries end in one update.
void NativeConnectionManager::queryJubbSpaces() {
    Log::Info("NativeConnectionManager.queryJubbSpaces()");
    FriendsManager* friends = FriendsManager::Instance();
    if (friends != nullptr && friends->myConnectionState == FriendsManager::MyConnectionState::Connected) {
        friends->DoUpdateJubbSpaces();
    } else {
        _wantsQueryJubbSpacesWhenNextOnline = true;
    }
}

// Acts at once when a PauseManager exists, and otherwise buffers the request.
void NativeConnectionManager::setPause() {
    Log::Info("NativeConnectionManager.setPause()");
    if (PauseManager* pause = PauseManager::Instance()) {
        pause->SetPause();
    } else {
        // Setting one flag clears the other, so the last early message wins: pause followed by
        // unpause leaves just the unpause.
        _setPauseBuffered = true;
        _setUnpauseBuffered = false;
    }
}

void NativeConnectionManager::setUnpause() {
    Log::Info("NativeConnectionManager.setUnpause()");
    if (PauseManager* pause = PauseManager::Instance()) {
        pause->SetUnpause();
    } else {
        _setUnpauseBuffered = true;
        _setPauseBuffered = false;
    }
}

// Empty text, or JSON that holds no list, passes on an empty list, which differs from unreadable
// text: that is reported and leaves the watcher's rooms as they are. Without a watcher the message
// is dropped.
void NativeConnectionManager::trackPublicSpaces(const std::string& text) {
    Log::Info("NativeConnectionManager.trackPublicSpaces(" + text + ")");
    PublicSpacesManager* watcher = PublicSpacesManager::Instance();
    if (watcher == nullptr) return;
    std::vector<std::string> rooms;
    if (!text.empty()) {
        json::Result<std::optional<std::vector<std::string>>> read =
            json::Read<std::optional<std::vector<std::string>>>(text);
        if (!read) {
            return Log::Error("Couldn't parse json string array: " + text +
                              ".  Expected format: [\"room1\", \"room2\", \"etc\"]");
        }
        if (*read) rooms = std::move(**read);
    }
    // The list is moved, as it is not needed here afterwards.
    watcher->SetSubcribedToRoomUpdates(std::move(rooms));
}

// Retries the requests kept by the handlers, each behind the condition it waits for. A duplicate
// holds no requests from the host and stays out.
void NativeConnectionManager::FixedUpdate() {
    if (IsDuplicate()) return;
    FriendsManager* friends = FriendsManager::Instance();
    if (_wantsQueryJubbSpacesWhenNextOnline && friends != nullptr &&
        friends->myConnectionState == FriendsManager::MyConnectionState::Connected) {
        Log::Info("NativeConnectionManager: Doing UpdateJubbSpaces");
        // The flag is cleared before the call, so a request made during the update is kept for a
        // later step.
        _wantsQueryJubbSpacesWhenNextOnline = false;
        friends->DoUpdateJubbSpaces();
    }
    if (PauseManager* pause = PauseManager::Instance()) {
        if (_setPauseBuffered) {
            Log::Info("NativeConnectionManager: Doing SetPause");
            _setPauseBuffered = false;
            pause->SetPause();
        } else if (_setUnpauseBuffered) {
            Log::Info("NativeConnectionManager: Doing SetUnpause");
            _setUnpauseBuffered = false;
            pause->SetUnpause();
        }
    }
    PlayerManager* player = PlayerManager::Instance();
    // The HUD is tested as well as the GUI, because ApplyPhotoNameLabel does nothing without it
    // and the request would be lost once the flag is cleared.
    if (player != nullptr && player->_bufferedShowPhotoNameLabel && HomeIslandGUIManager::Instance() != nullptr &&
        Hud() != nullptr) {
        player->_bufferedShowPhotoNameLabel = false;
        Log::Info("NativeConnectionManager: Doing showPhotoNameLabel");
        ApplyPhotoNameLabel(player->_bufferedShowPhotoNameLabelValue);
    }
    // This block stays last: while the link waits for its listener, the return ends the whole step
    // and would hold up anything placed after it.
    if (!_pendingDeepLink.empty() && player != nullptr) {
        // With no avatar stored the link is not broadcast but falls through to the clear below, so
        // it is dropped and does not wait for an avatar.
        if (!engine::Preferences::GetString("AvatarConfig").empty()) {
            // The lands' decoder listens for the whole session once it exists;
            // until then the link waits rather than fail every step.
            if (!Messenger::HasListener(messenger_events::kDecodeLandDeepLink)) return;
            Messenger::Broadcast(messenger_events::kDecodeLandDeepLink, _pendingDeepLink,
                                 MessengerMode::REQUIRE_LISTENER);
        }
        _pendingDeepLink.clear();
    }
}

// Takes the handler's whole path, so outside a development run it also turns the log off.
void NativeConnectionManager::TestNativeInitialize() {
    nativeInitialize("{ \"debugMode\":\"release\", \"versionNumber\":\"1.0.1\" }");
}

// Marks the build as initialized, as if the host had spoken, and logs in with the sample player
// unless the build is in release mode.
void NativeConnectionManager::LoginToHomeWithTestData() {
    if (BuildManager* build = BuildManager::Instance()) build->nativeInitializeCalled = true;
    SessionUserManager* session = SessionUserManager::Instance();
    if (!BuildManager::IsReleaseMode() && session != nullptr) loginToHome(session->samplePlayerJson);
}

// Reads the sample player, changes one field and writes it back to JSON, so the login runs through
// the same parsing as a real one. The stored sample is not altered.
void NativeConnectionManager::LoginToHomeWithTestDataOverrideCreateAvatar(bool createAvatar) {
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr) return;
    json::Result<PlayerJsonClass> sample = json::Read<PlayerJsonClass>(session->samplePlayerJson);
    if (!sample) return Log::Error("Cannot read the sample session user: " + sample.error());
    sample->createAvatar = createAvatar;
    if (!BuildManager::IsReleaseMode()) loginToHome(json::Write(*sample));
}

// Joins the first friend, in the order of userStatuses, whose last message names a chat room, and
// returns so that one join is made. Friends without a message or in other room types are passed
// over.
void NativeConnectionManager::TestJoinFriendJubbChat() {
    FriendsManager* friends = FriendsManager::Instance();
    if (friends == nullptr) return;
    for (const auto& [userId, status] : friends->userStatuses) {
        const auto& message = status.lastMessage;
        if (message && !message->roomName.empty() && message->roomType == TizmoRoomType::JubbChat) {
            joinJubbSpace(message->FullRoomID());
            return;
        }
    }
}

// Gives the session user a name made of random digits, each built by adding to '0', so 7 becomes
// '7'. The user is changed in place and then sent through updateUser as JSON, as a host message
// would be.
void NativeConnectionManager::TestRandomUsername() {
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr || !session->sessionUser) return;
    const int digits = engine::Random::Range(16, 32);
    std::string name;
    for (int i = 0; i < digits; ++i) name += static_cast<char>('0' + engine::Random::Range(0, 10));
    session->sessionUser->user.userName = name;
    session->sessionUser->user.name = name;
    updateUser(json::Write(*session->sessionUser));
}

// Shows the expected form of the message: a JSON array of room names.
void NativeConnectionManager::TestTrackPublicSpaces() {
    trackPublicSpaces("[\"globalSpace\", \"citySpace_LosAngeles\"]");
}
