#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/PlayerJsonClass.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/NetworkBehaviour.h"
#include "platform/realtime/Player.h"

class Player_Movement;
class Player_Alternate_Movements;
class Player_Collisions;
class Player_Hop;
class Player_Animations;
class Player_Emotes;
class Player_Sounds;
class SpeechBubble;
class Player_Partner;
class Spine_Player_Controller;

// The networked player: who it is, where every client finds it, its name
// label. Every client builds each player of the room from the data its owner
// instantiated it with; the home island's player is set up by hand.
class Player_Controller_Mobile : public realtime::NetworkBehaviour {
public:
    Player_Controller_Mobile();

    // The own player; absent before it is spawned and after it is destroyed.
    static engine::Ref<Player_Controller_Mobile>& mine();
    // Every player of the room, by user id and by its owner's actor number;
    // an entry goes with its player.
    using Registry = std::map<int, engine::Ref<Player_Controller_Mobile>>;
    static Registry& playersByTizmoId();
    static Registry& fromActorNumber();

    // Reads the owner's outfit, compact user JSON and partner id from the
    // instantiation data; a value missing or of another type counts as absent.
    void OnPhotonInstantiate(const realtime::MessageInfo& info) override;

    // Set-up without the network, with the player's record.
    void ManualInstantiate(const PlayerJsonClass& record, bool isMine);
    void ManualInitialize();

    // Takes the player's updated record and shows its name.
    void Refresh(const PlayerJsonClass& record);
    void RefreshName();
    // Shows the stored outfit, replicated to the room; a colour slot the
    // outfit stores nothing for means the avatar was never finished, and the
    // user is asked to make one.
    void RefreshSkin();
    // A stored full skin from a wallet that is not connected is replaced by
    // the default items, stored back and shown on the own player.
    void CheckIfUsingValidNFTSkin();

    void disableMovement();
    void enableMovement();

    // Makes the target's client leave the room: a call from this player's
    // view to that one player. The kick tools call it on the own player.
    void ForceToLeave(const realtime::Player& target);

    bool IsMine() const { return _isMine; }
    const PlayerJsonClass& ThisPlayer() const { return thisPlayer; }

    // The player's components, set by its template.
    engine::Ref<Player_Movement> playerMovement;
    engine::Ref<Player_Collisions> playerCollisions;
    engine::Ref<Player_Animations> playerAnimations;
    engine::Ref<Player_Emotes> playerEmotes;
    engine::Ref<Player_Hop> playerHop;
    engine::Ref<Player_Alternate_Movements> playerAlternateMovements;
    engine::Ref<Player_Sounds> playerSounds;
    engine::Ref<SpeechBubble> speechBubble;
    engine::Ref<Spine_Player_Controller> spinePlayerController;
    engine::Ref<Player_Partner> playerPartner;
    engine::Ref<engine::Text> playerName;
    // The transform the home island's cameras follow.
    engine::Ref<engine::GameObject> homeIslandCameraFollow;

    std::string username;
    engine::Color usernameColor = engine::Color::White();
    int tizmoUserId = 0;
    std::string fullUserJson;
    std::string profilePhotoUrl;
    int partnerPlayerId = 0;
    PlayerJsonClass thisPlayer;
    PlayerJsonClass playerJsonClass;
    std::string playerJson;
    bool _hasInitialized = false;
    bool _willManualInstantiate = false;
    bool _isMine = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The own player: registered as mine, the stick connected, the session
    // user's name shown.
    void BecomeMine();
    // The outfit under "AvatarConfig"; none when it is missing, null or
    // cannot be read (which is logged).
    static std::optional<AvatarConfig> StoredOutfit();

    // A forced leave, received on the kicker's player; obeyed only when its
    // sender may send it.
    void ForceToLeaveRPC(const realtime::MessageInfo& info);
    static bool MayForceToLeave(const realtime::Player* sender);

    // The actor number this player is registered under, if any.
    int registeredActor_ = 0;
    bool registeredByActor_ = false;
};
