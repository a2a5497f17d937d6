/*
 * Each fixed step checks that the popup up is a connection notice and that player, network and
 * room are ready; only then does it run holdTime down and replace the notice.
 */
#include "ui/ConnectingPopup.h"

#include <array>
#include <string_view>

#include "app/NetworkManager.h"
#include "platform/engine/Time.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"

namespace {
// Popups with other keys are left alone, since the step returns early for them.
constexpr std::array<std::string_view, 5> kConnectionNotices = {"connecting", "reconnecting", "disconnected",
                                                                "waiting_for_partner", "partner_long_time"};
}  // namespace

void ConnectingPopup::FixedUpdate() {
    if (!popupManager) return;
    const std::string& shown = popupManager->curPopup;
    bool notice = false;
    for (std::string_view name : kConnectionNotices) notice = notice || shown == name;
    NetworkManager* network = NetworkManager::Instance();
    if (!notice || !Player_Controller_Mobile::mine() || network == nullptr || !network->Connected ||
        !Pellmoor_Network::initialized()) {
        return;
    }
    // Not refilled here, so later notices go without a wait. With 0.25 and steps of 0.02, 13 steps
    // count down and the 14th replaces the notice.
    if (holdTime > 0) {
        holdTime -= engine::Time::fixedDeltaTime();
        return;
    }
    Pellmoor_Network* room = NetworkManager::Pellmoor_Network();
    const bool welcomeRoom =
        room != nullptr && (room->roomType == TizmoRoomType::Dating || room->roomType == TizmoRoomType::NftLand);
    // The flag limits the welcome screen to one showing per component; later notices take the
    // other branch.
    if (!_didDisplayWelcome && welcomeRoom) {
        _didDisplayWelcome = true;
        popupManager->ShowPopup("welcome");
    } else {
        popupManager->ShowPopup();
    }
}
