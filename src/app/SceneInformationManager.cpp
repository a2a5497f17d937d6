#include "app/SceneInformationManager.h"

#include "app/DefaultSpawnPoint.h"
#include "app/NetworkManager.h"
#include "app/PlayerManager.h"
#include "app/SceneTypeManager.h"
#include "avatar/InventoryPanel.h"
#include "input/MyInputManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "presence/PublicSpacesManager.h"
#include "rooms/Pellmoor_Network.h"
#include "ui/PopupManager.h"
#include "voice/Agora_Manager.h"

const std::set<std::string, std::less<>>& SceneInformationManager::landsWithAdminPopup() {
    static const std::set<std::string, std::less<>> lands{SceneNames::NftLand, SceneNames::TolvaneLand,
                                                          SceneNames::VegasLand, SceneNames::PrivateV2Land};
    return lands;
}

void SceneInformationManager::Start() {
    // A duplicate waiting for its destruction starts nothing.
    if (Instance() != this) return;
    InitScene();
}

void SceneInformationManager::InitScene() {
    const SceneType type = sceneInformation.sceneType;

    if (PublicSpacesManager* publicSpaces = PublicSpacesManager::Instance()) publicSpaces->SetSceneMode(type);
    if (SceneTypeManager* switcher = SceneTypeManager::Instance()) switcher->SetMode(type);

    PopupManager* popups = PopupManager::Instance();
    // The onboarding guard of the home island stays up.
    if (popups != nullptr && !(type == SceneType::HomeIsland && popups->curPopup == "guard")) popups->ShowPopup();

    if (sceneInformation.roomType != TizmoRoomType::None) {
        if (Pellmoor_Network* room = Pellmoor_Network::Instance()) room->roomType = sceneInformation.roomType;
    }

    // Default entries are the spawn points not tied to an arrival from a
    // sub-scene; the last one found counts.
    bool spawnFound = false;
    engine::Vector3 spawnPosition{};
    for (DefaultSpawnPoint* point : engine::FindObjectsOfType<DefaultSpawnPoint>()) {
        if (!point->comingFromScene.empty()) continue;
        spawnFound = true;
        spawnPosition = point->transform().position();
    }

    switch (type) {
        case SceneType::HomeIsland:
            if (PlayerManager* players = PlayerManager::Instance()) players->SpawnOfflineSessionPlayer(spawnPosition);
            if (NetworkManager* network = NetworkManager::Instance()) network->unsetEnterTestSandbox = true;
            break;
        case SceneType::Regular:
            if (Agora_Manager::Instance() != nullptr && popups != nullptr) popups->ShowPopup("connecting");
            if (Pellmoor_Network* room = Pellmoor_Network::Instance()) room->EnterPellmoor();
            break;
        case SceneType::LoginScreen:
            break;
    }

    if (engine::Camera* camera = engine::Camera::main(); spawnFound && camera != nullptr) {
        // The camera keeps its depth in its parent's space.
        engine::Transform& placement = camera->transform();
        const float depth = placement.localPosition().z;
        placement.SetPosition(spawnPosition);
        const engine::Vector3 moved = placement.localPosition();
        placement.SetLocalPosition({moved.x, moved.y, depth});
    }

    if (MyInputManager* input = MyInputManager::Instance()) input->SetSceneMode(type);
    if (InventoryPanel* closet = InventoryPanel::Instance()) closet->SetSceneMode(type);

    // Land and event rooms carry "~NFT~" in their names; this overrides the
    // type the room layer took from the next-room state.
    if (NetworkManager* network = NetworkManager::Instance();
        network != nullptr && network->nextRoomToJoin.find("NFT") != std::string::npos) {
        if (Pellmoor_Network* room = Pellmoor_Network::Instance()) room->roomType = TizmoRoomType::NftLand;
    }
}
