/*
 * Leaves the game first, then closes the popup that asked.
 */
#include "ui/PopupLeaveTizmoArcade.h"

#include "rooms/Pellmoor_Network.h"

void PopupLeaveTizmoArcade::Clicked() {
    Pellmoor_Network::playerDidLeaveGame();
    Close();
}
