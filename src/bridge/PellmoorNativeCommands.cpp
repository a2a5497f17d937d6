/*
 * Signs this component up for the kCommandsMessages list on waking, and passes quitGame on to the
 * network class.
 */
#include "bridge/PellmoorNativeCommands.h"

#include "bridge/HostReceivers.h"
#include "rooms/Pellmoor_Network.h"

void PellmoorNativeCommands::Awake() {
    hostreceivers::Answering::AnswerAll(*this, hostreceivers::kCommandsMessages);
}

void PellmoorNativeCommands::quitGame() {
    Pellmoor_Network::playerDidLeaveGame();
}
