#pragma once

#include <map>
#include <string>

#include "app/PlayerJsonClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/NetworkBehaviour.h"

class Player_Movement;
class Player_Collisions;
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

    void disableMovement();
    void enableMovement();

    bool IsMine() const { return _isMine; }
    const PlayerJsonClass& ThisPlayer() const { return thisPlayer; }

    engine::Ref<Player_Movement> playerMovement;
    engine::Ref<Player_Collisions> playerCollisions;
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

    // The actor number this player is registered under, if any.
    int registeredActor_ = 0;
    bool registeredByActor_ = false;
};
