#include "bridge/PellmoorNativeCommands.h"

#include "bridge/HostReceivers.h"
#include "rooms/Pellmoor_Network.h"

void PellmoorNativeCommands::Awake() {
    hostreceivers::Answering::AnswerAll(*this, hostreceivers::kCommandsMessages);
}

void PellmoorNativeCommands::quitGame() {
    // Disconnecting from the room service comes with the room layer's
    // client; the leave request is what the room layer acts on.
    Pellmoor_Network::playerDidLeaveGame();
}
