/*
 * Passes a tap on another player to whoever listens for profile events. The constructor subscribes
 * to the touch message, and the handler broadcasts two events with the same player pointer,
 * provided the player is networked and registered. The fixed step switches the object off once its
 * player proves to be the own one.
 */
#include "player/Player_Tap_Area.h"

#include "app/Messenger.h"
#include "app/TapEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"

Player_Tap_Area::Player_Tap_Area() {
    Answer<std::shared_ptr<MyTouch>>("OnMyTouchPressed",
                                     [this](std::shared_ptr<MyTouch>& touch) { OnMyTouchPressed(touch); });
}

void Player_Tap_Area::FixedUpdate() {
    if (playerControllerMobile && playerControllerMobile->IsMine()) gameObject().SetActive(false);
}

void Player_Tap_Area::OnMyTouchPressed(const std::shared_ptr<MyTouch>&) {
    Player_Controller_Mobile* player = playerControllerMobile.Get();
    if (player == nullptr) return;
    // Logged before the checks, so a tap that raises no event still shows in the log.
    engine::Log::Info("Tapped Player Compact JSON: " + player->playerJson);
    const realtime::NetworkView* view = player->gameObject().GetComponent<realtime::NetworkView>();
    // A controller number of -1 counts as nobody controlling the view, and the tap is dropped.
    if (view == nullptr || view->ControllerActorNr() == -1) return;
    if (!Player_Controller_Mobile::playersByTizmoId().contains(player->tizmoUserId)) return;
    Messenger::Broadcast<Player_Controller_Mobile*>(TapEventName(TapEvent::TAP_PROFILE_IN_NFT_LAND), player,
                                                    MessengerMode::DONT_REQUIRE_LISTENER);
    Messenger::Broadcast<Player_Controller_Mobile*>(TapEventName(TapEvent::TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE),
                                                    player, MessengerMode::DONT_REQUIRE_LISTENER);
}
