/*
 * Turns a click on an object tagged "sky" into one of two actions: closing the closet if it is
 * showing, otherwise making the player's own character hop in place.
 */
#include "input/CameraClickHandler.h"

#include "avatar/InventoryPanel.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"

CameraClickHandler::CameraClickHandler() {
    Answer<engine::GameObject*>("OnObjectClicked", [this](engine::GameObject*& clicked) { OnObjectClicked(clicked); });
}

void CameraClickHandler::OnObjectClicked(engine::GameObject* clicked) {
    if (clicked == nullptr || !clicked->CompareTag("sky")) return;
    InventoryPanel* closet = InventoryPanel::Instance();
    // A closet that exists but is hidden lets the click through to the hop.
    if (closet != nullptr && closet->gameObject().activeInHierarchy()) {
        // The replicated outfit goes to the room as the closet closes.
        closet->UserWantsExit(true);
        // The click that closes the closet must not also cause a hop.
        return;
    }
    if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
        if (Player_Hop* hop = own->playerHop.Get()) hop->HopInPlace();
    }
}
