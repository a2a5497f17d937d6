/*
 * Chooses a label's text from the room type and, failing that, the voice chat mode, reading both
 * at the moment of enabling; a later change shows at the next enabling.
 */
#include "rooms/ChangeTextByRoomType.h"

#include "app/PlayerManager.h"
#include "rooms/Pellmoor_Network.h"

void ChangeTextByRoomType::OnEnable() {
    Pellmoor_Network* network = Pellmoor_Network::Instance();
    PlayerManager* players = PlayerManager::Instance();
    engine::Text* label = text.Get();
    // A missing manager or label leaves the text as it was.
    if (network == nullptr || players == nullptr || label == nullptr) return;
    if (network->roomType == TizmoRoomType::JubbChat) {
        label->SetText(jubb);
        return;
    }
    switch (players->voiceChatMode) {
        case PlayerManager::VoiceChatMode::Sandbox:
            label->SetText(sandbox);
            break;
        case PlayerManager::VoiceChatMode::Pair:
            label->SetText(dating);
            break;
        case PlayerManager::VoiceChatMode::Solo:
            label->SetText(solo);
            break;
        case PlayerManager::VoiceChatMode::Private:
            break;
    }
}
