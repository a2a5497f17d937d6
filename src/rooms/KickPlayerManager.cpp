/*
 * Keeps four lists in step, one entry per listed player, so that a dropdown index finds the
 * player's object, name, actor number and user id at the same position. Selecting an entry stores
 * its actor number, and a kick runs on that number alone. The kick is spread over frames by two
 * flags: KickUser raises the first, Update acts on it once this client is master and raises the
 * second, and LateUpdate then rebuilds the lists and frees the button.
 */
#include "rooms/KickPlayerManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/RemoteConfigs.h"
#include "app/SessionUserManager.h"
#include "avatar/OtherPlayerZoomRenderTextureCamera.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"

namespace {

// A room user id as a number; -1 when it is not one.
int UserIdNumber(const std::string& text) {
    // The whole text has to be used up by the parse: "12" gives 12, while "12a" stops early and
    // gives -1. A number too large for int fails with an error code and also gives -1.
    int id = -1;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && at == end && !text.empty() ? id : -1;
}

}  // namespace

bool KickPlayerManager::CheckIfUserIsAdmin() {
    const auto admins = RemoteConfigs::Instance().getAdminIDList();
    // Without a list, a session or a signed-in user the answer is false, so the button stays
    // hidden until all three are there and KickButtonShow runs again.
    if (!admins) return false;
    const SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr || !session->sessionUser) return false;
    return std::ranges::find(*admins, session->sessionUser->user.id) != admins->end();
}

void KickPlayerManager::KickButtonShow() {
    playerIsAdmin = CheckIfUserIsAdmin();
    if (button) button->SetActive(playerIsAdmin);
}

void KickPlayerManager::Start() {
    if (m_Dropdown) {
        // The listener holds a Ref and tests it before use, because the dropdown may still fire
        // after this object is gone.
        engine::Ref<KickPlayerManager> self(this);
        m_Dropdown->onValueChanged().AddListener([self](int) {
            if (self && self->m_Dropdown) self->DropdownValueChanged(*self->m_Dropdown);
        });
    }
    FetchPlayers();
}

void KickPlayerManager::FetchPlayers() {
    if (m_Dropdown) m_Dropdown->ClearOptions();
    m_Players.clear();
    m_ActorNrs.clear();
    m_TizmoId.clear();

    // PCMs is filled in the same loop as the other three lists. An entry skipped in one must be
    // skipped in all four, or an index would pair one player's name with another's actor number.
    PCMs.clear();
    for (Player_Controller_Mobile* player : engine::FindObjectsOfType<Player_Controller_Mobile>()) {
        // The player of an actor who has just left goes at the end of this
        // frame; the list after a kick must not offer it again.
        if (player->gameObject().IsDestroyRequested()) continue;
        PCMs.emplace_back(player);
        m_Players.push_back(player->username);
        // Only a player made outside a room (none in a room scene) has no view.
        const realtime::NetworkView* view = player->photonView();
        // An actor number of -1 keeps the entry in the list but makes KickSelectedUser ignore it.
        m_ActorNrs.push_back(view != nullptr ? view->OwnerActorNr() : -1);
        m_TizmoId.push_back(player->tizmoUserId);
    }

    if (m_Dropdown) {
        m_Dropdown->AddOptions(m_Players);
        // Called directly so that the stored actor number, the id text and the camera follow the
        // rebuilt lists and not the entry chosen before.
        DropdownValueChanged(*m_Dropdown);
    }
    ShowTotalNumberOfPlayers();
}

void KickPlayerManager::DropdownValueChanged(engine::Dropdown& dropdown) {
    const int index = dropdown.value();
    if (index < 0 || static_cast<std::size_t>(index) >= PCMs.size()) return;
    const std::string id = std::to_string(m_TizmoId[index]);
    engine::Log::Info("selected user has tizmo ID :" + id);
    if (m_Camera) {
        // The player may have been destroyed since the list was made. The camera then loses its
        // target, while the id and actor number still come from the stored copies.
        Player_Controller_Mobile* player = PCMs[index].Get();
        m_Camera->targetPlayer = player != nullptr ? &player->gameObject() : nullptr;
    }
    if (m_TizmoIdText) m_TizmoIdText->SetText(id);
    m_CurrSelectedActorNr = m_ActorNrs[index];
}

void KickPlayerManager::ShowTotalNumberOfPlayers() {
    const realtime::Room* room = realtime::Network::Client().CurrentRoom();
    if (m_Counter) m_Counter->SetText(std::to_string(room != nullptr ? room->PlayerCount() : 0));
}

void KickPlayerManager::KickSelectedUser() {
    if (m_CurrSelectedActorNr >= 0) KickUser(m_CurrSelectedActorNr);
}

void KickPlayerManager::KickUser(int actorNumber) {
    BecomeMaster();
    // Nothing is sent here. The flag stays up until Update finds that the master role has arrived,
    // however many frames that takes.
    _kickingPlayer = true;
    if (kickButton) kickButton->SetInteractable(false);
    _kickingPlayerActorNum = actorNumber;
}

void KickPlayerManager::BecomeMaster() {
    realtime::RoomClient& client = realtime::Network::Client();
    client.SetMasterClient(client.LocalPlayer());
}

void KickPlayerManager::KickByTizmoId(int userId) {
    const realtime::Room* room = realtime::Network::Client().CurrentRoom();
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    if (room == nullptr || own == nullptr) return;
    for (const realtime::Player* player : room->Players()) {
        if (UserIdNumber(player->UserId()) == userId) own->ForceToLeave(*player);
    }
}

void KickPlayerManager::Update() {
    realtime::RoomClient& client = realtime::Network::Client();
    if (!_kickingPlayer || !client.IsMasterClient()) return;
    _kickingPlayer = false;
    // An actor who left meanwhile is skipped; the kick still ends with a
    // fresh list.
    const realtime::Room* room = client.CurrentRoom();
    if (const realtime::Player* target = room != nullptr ? room->GetPlayer(_kickingPlayerActorNum) : nullptr) {
        if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) own->ForceToLeave(*target);
        // The second lookup matters: if the forced leave has already removed the actor, target
        // must not be used again. The connection is closed only for an actor still in the room.
        if (room->GetPlayer(_kickingPlayerActorNum) != nullptr) client.CloseConnection(*target);
    }
    _checkingPlayer = true;
}

void KickPlayerManager::LateUpdate() {
    if (!_checkingPlayer) return;
    // Having no room counts as the player being gone, so a disconnect during a kick also ends the
    // wait and frees the button.
    const realtime::Room* room = realtime::Network::Client().CurrentRoom();
    if (room != nullptr && room->GetPlayer(_kickingPlayerActorNum) != nullptr) return;
    FetchPlayers();
    if (kickButton) kickButton->SetInteractable(true);
    _checkingPlayer = false;
    _kickingPlayerActorNum = -1;
}
