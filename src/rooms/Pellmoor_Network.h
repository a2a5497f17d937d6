#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "app/TizmoRoomType.h"
#include "platform/engine/Callback.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/Types.h"
#include "rooms/TeamRoomJoin.h"

// The room layer: puts the user into the shared room of the scene's room
// type. It connects to the room service as the session user, picks the
// region (the one handed over, the partner's, or the best) and the lobby,
// and joins or creates the room; its fixed step makes the connection
// attempts until a room is joined. Every room scene holds one, entered by
// the scene start. It hears the world's room client while enabled. Main
// thread only.
class Pellmoor_Network : public Singleton<Pellmoor_Network, SingletonRule::CachedOrFound, realtime::CallbackComponent> {
public:
    // Settings.
    engine::Ref<TeamRoomJoin> teamRoomJoin;
    // The networked player spawned for the local user; registered in the
    // instantiation pool when the component is made.
    engine::TemplatePtr playerTemplate;
    std::string sandboxRoomName = "SANDBOX";
    // Join the sandbox room instead of matchmaking; honoured in the Debug
    // build mode only.
    bool enterTestSandbox = false;
    // Seconds: the window of connection attempts, their spacing and the
    // delay of the first.
    float reconnectTime = 65;
    float reconnectInterval = 10;
    float initialReconnectDelay = 1;
    float partnerDisconnectTime = 60.9f;
    float partnerTakingLongTime = 60;
    std::uint8_t maxPlayersJubbChat = 32;
    // The type of the room to enter; set from outside.
    TizmoRoomType roomType = TizmoRoomType::Dating;
    // Scenes whose spawn marker picks one of its positions at random.
    std::set<std::string, std::less<>> scenesWithSpawnPoints{"Zendria",          "Pellmoor",       "NftLandScene",
                                                             "TolvaneLandScene", "LandVegasScene", "QuickJoinScene",
                                                             "Private Land V2",  "One Tile Land"};
    bool disablePartnerDisconnectForDebug = false;

    // The local player is spawned in the current room.
    static bool& initialized();
    // The partner's user id in a pair visit, the own id in a visit without a
    // partner, -1 while unknown.
    static int& partnerPlayer();
    // This user leads the pair (true in a visit without a partner).
    static bool& amPrimaryPlayer();
    // The background keep-alive, in milliseconds.
    static constexpr int PhotonTimeOut = 180000;
    // A leave was asked for.
    static bool& _wantsToLeave();
    // Asks to leave the visit: disconnects from the room service; once
    // disconnected the leave completes and the world goes home.
    static void playerDidLeaveGame();

    // Run-time state.
    // Spawning is pending.
    bool initPlayer = false;
    // The own player's position at the last fixed step it existed; a respawn
    // after a reconnect puts it back there.
    bool _gotLastKnownPlayerPosition = false;
    engine::Vector3 _lastKnownPlayerPosition;
    // The spawn marker's position chosen at the first spawn.
    engine::Vector3 _gotoWhenDateArrives;
    // A connection attempt is under way; arriving at the master server joins.
    bool needsToJoinRoom = false;
    // The room to join by name; empty: matchmaking or a new room. After a
    // join it names the joined room, so a reconnect goes back to it.
    std::string previousRoom;
    // The region base of the room previousRoom names; forgotten with it.
    std::string previousRoomRegion;
    bool _reconnecting = false;
    // Seconds of the loop since it was armed or last gave up.
    double _reconnectTimer = 0;
    bool _didFirstConnect = false;
    bool _waitingForFirstPartnerConnection = false;
    // The partner has been seen in the room.
    bool _hadPartnerConnected = false;
    // The own player has not been placed since its first spawn.
    bool _firstWaitForDate = true;
    // Seconds of waiting for the partner's room.
    double _firstWaitForDateTimer = 0;
    // Seconds since the partner went missing.
    double _partnerDisconnectTimer = 0;
    // The partner stayed away too long and the visit was ended: nothing
    // rejoins.
    bool _disconnectedDueToInactivity = false;
    // When the app went to the background (wall clock); none in the foreground.
    std::optional<double> _pauseTime;
    // User ids muted in voice during this visit.
    std::set<int> mutedUsers;
    // Raised at the start of every leave.
    std::vector<engine::Callback<void()>> PlayerDisconnected;
    std::vector<engine::Callback<void()>> PlayerConnected;
    std::vector<engine::Callback<void()>> AllPlayersLoaded;

    // Begins entering the scene's room; called once per room scene by the
    // scene start. Returns at once: the first connection attempt comes from
    // the fixed step after initialReconnectDelay.
    virtual void EnterPellmoor();
    // One connection attempt; made by the reconnect loop.
    void Connect();
    // Joins or creates the room of roomType; on arrival at the master server.
    void joinRoom();
    // The options of roomType's rooms; none for None.
    std::optional<realtime::RoomOptions> GetRoomOptions() const;
    realtime::RoomOptions GetNftLandRoomOptions() const;
    void disconnectPhoton();

    // Spawns the local user's networked player with its outfit, user JSON and
    // partner id; once per joined room, from the per-frame update.
    void InitializePlayer();
    // Where the player spawns: the last recorded position, else the scene's
    // default spawn marker, else the given position.
    engine::Vector3 SetDefaultSpawnPoint(engine::Vector3 position);
    // Finishes a leave once disconnected and goes home; runs once per leave.
    void DoLeaveGameActual();
    // Development command: forgets every stored preference.
    void DeleteAllPreferences();
    // True once the app has been in the background for reconnectTime.
    bool NeedToDisconnect() const;
    // Debug switches: no partner-loss countdown; and, besides, the own
    // player placed at once, without waiting for the partner.
    void DisablePartnerDisconnectForDebug() { disablePartnerDisconnectForDebug = true; }
    void DisableWaitForDate();

    // The room's custom value types: the compact outfit (253), read as null
    // (with a warning) when its text is no record. Made with the room layer.
    static void RegisterCustomTypes();

    // Host reports; in a development run they are logged as "EXTERN: " lines
    // instead.
    static void failureToConnect(const std::string& text);
    static void failureToJoinRoom(const std::string& text);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(short returnCode, const std::string& message) override;
    void OnDisconnected(realtime::DisconnectCause cause) override;
    void OnApplicationPause(bool paused) override;
    void OnErrorInfo(const realtime::ErrorInfo& info) override;

    // Room events: profile and outfit requests and their answers, and the
    // players-in-room report of voice-space rooms.
    static constexpr std::uint8_t kProfileRequestEvent = 0;
    static constexpr std::uint8_t kProfileResponseEvent = 1;
    static constexpr std::uint8_t kAvatarConfigRequestEvent = 2;
    static constexpr std::uint8_t kAvatarConfigResponseEvent = 3;

    // Asks the actor that controls that user's player for the user's full
    // JSON; the answer reaches the host as the tapped player. False when the
    // user has no player in the room or the request cannot be sent.
    bool RequestProfile(int userId);

    // Other codes are ignored; content of the wrong type counts as absent.
    void OnEvent(const realtime::EventData& event) override;
    void OnProfileRequestEvent(const realtime::EventData& event);
    // Taken only from an actor asked through RequestProfile, and only when
    // the JSON names the sender's own user.
    void OnProfileReceivedEvent(const realtime::EventData& event);
    void OnAvatarConfigRequestEvent(const realtime::EventData& event);
    void OnAvatarConfigResponseEvent(const realtime::EventData& event);

    // Tells the host who is in a voice-space room: the own full JSON first,
    // then the other players' compact JSON in room order.
    void UpdatePlayerList();
    void updatePlayerListAfterJoin() { UpdatePlayerList(); }
    void updatePlayerListAfterLeave() { UpdatePlayerList(); }
    // Logged as an "EXTERN: " line instead in a development run in the Debug
    // build mode.
    static void updatePlayersInRoom(const std::vector<std::string>& playerJsons, int count);

    void OnPlayerEnteredRoom(const realtime::Player& player) override;
    void OnPlayerLeftRoom(const realtime::Player& player) override;

private:
    // Profile requests not yet answered, by asked actor. A room's actor
    // numbers mean nothing in the next one, so a join forgets them all.
    std::map<int, int> openProfileRequests_;

    // The secondary of a pair, whose region is the partner's.
    bool IsPairSecondary() const;
    static std::string PartnerRegion();
    void CheckPublicSpaceSize();
    void RunReconnectLoop();
    // The pair: first sight of the partner, the first placement, the wait for
    // the partner's room and the countdown when the partner is gone.
    void WatchPartner(double step);
    void DecidePair(const std::string& partyId, int ownId, bool pairVoice);
};
