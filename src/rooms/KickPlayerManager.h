#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/NetworkBehaviour.h"

class OtherPlayerZoomRenderTextureCamera;
class Player_Controller_Mobile;

// The admins' kick tool of a room scene: lists the room's players, previews
// the chosen one and removes that player. A kick first takes the master
// role, since only the master client's forced leave is obeyed and only the
// master may close another player's connection; it then waits, frame by
// frame, for the role and afterwards for the player to be gone. A second
// tool destroys its own object.
class KickPlayerManager
    : public Singleton<KickPlayerManager, SingletonRule::FirstWinsSilent, realtime::NetworkBehaviour> {
public:
    // Shows the kick button exactly when the user is an admin; called once a
    // room is joined.
    virtual void KickButtonShow();

    // Lists every networked player of the scene in the dropdown.
    void FetchPlayers();
    // Selects the entry at the dropdown's value; nothing with an empty list.
    void DropdownValueChanged(engine::Dropdown& dropdown);
    void ShowTotalNumberOfPlayers();

    // Kicks the selected player, if any.
    void KickSelectedUser();
    void KickUser(int actorNumber);
    // Makes the local player the room's master client.
    void BecomeMaster();
    // Sends the forced leave to every room player claiming that user id.
    void KickByTizmoId(int userId);

    // Whether the session user's id is on the remote configuration's admin
    // list (nobody is an admin without a list).
    static bool CheckIfUserIsAdmin();

    std::vector<engine::Ref<Player_Controller_Mobile>> PCMs;
    std::vector<std::string> m_Players;
    std::vector<int> m_ActorNrs;
    std::vector<int> m_TizmoId;
    int m_CurrSelectedActorNr = -1;

    engine::Ref<engine::Dropdown> m_Dropdown;
    engine::Ref<engine::Text> m_TizmoIdText;
    engine::Ref<engine::Text> m_Counter;
    engine::Ref<OtherPlayerZoomRenderTextureCamera> m_Camera;

    bool playerIsAdmin = false;
    // The tool's button, shown to admins only.
    engine::Ref<engine::GameObject> button;
    // Not interactable while a kick is under way.
    engine::Ref<engine::Button> kickButton;

    bool _kickingPlayer = false;
    bool _checkingPlayer = false;
    int _kickingPlayerActorNum = -1;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
