#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/ObservedComponent.h"
#include "player/Player_Alternate_Movements.h"
#include "player/Player_Animations.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Emotes.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "player/Player_Partner.h"
#include "player/Player_Sounds.h"
#include "player/Player_Tap_Area.h"
#include "player/SpeechBubble.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// The components every player carries, wired to its controller at the root:
// movement, colliders, the partner highlight, the outfit (with the outline
// shown in its place while a new user has no avatar), the name label and the
// point the home island's cameras follow.
Player_Controller_Mobile& BuildPlayer(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // The world is seen from above: nothing falls.
    body.SetGravityScale(0);
    auto& player = root.AddComponent<Player_Controller_Mobile>();
    player.playerMovement = &root.AddComponent<Player_Movement>();
    player.playerAlternateMovements = &root.AddComponent<Player_Alternate_Movements>();
    player.playerCollisions = &root.AddComponent<Player_Collisions>();
    player.playerHop = &root.AddComponent<Player_Hop>();
    player.playerAnimations = &root.AddComponent<Player_Animations>();
    player.playerEmotes = &root.AddComponent<Player_Emotes>();
    player.playerSounds = &root.AddComponent<Player_Sounds>();
    root.AddComponent<Player_Tap_Area>();
    auto& partner = root.AddComponent<Player_Partner>();
    partner.playerControllerMobile = &player;
    player.playerPartner = &partner;

    engine::GameObject& follow = engine::GameObject::Create("HomeIslandCameraFollow", &root.transform());
    follow.transform().SetLocalPosition({0, 1, 0});
    player.homeIslandCameraFollow = &follow;

    engine::GameObject& skin = engine::GameObject::Create("Skin", &root.transform());
    auto& outfit = skin.AddComponent<Spine_Player_Controller>();
    player.spinePlayerController = &outfit;
    engine::GameObject& outline = engine::GameObject::Create("Outline", &root.transform());
    outline.SetActive(false);
    outfit.outlineSprite = &outline;

    engine::GameObject& name = engine::GameObject::Create("Name", &root.transform());
    name.transform().SetLocalPosition({0, 2, 0});
    player.playerName = &name.AddComponent<engine::Text>();
    player.speechBubble = &engine::GameObject::Create("SpeechBubble", &name.transform()).AddComponent<SpeechBubble>();
    return player;
}

}  // namespace

engine::TemplatePtr OfflinePlayerTemplate() {
    return engine::Templates::FindOrRegister("Player_Offline", [](engine::GameObject& root) { BuildPlayer(root); });
}

engine::TemplatePtr NetworkedPlayerTemplate() {
    return engine::Templates::FindOrRegister(kNetworkedPlayerTemplate, [](engine::GameObject& root) {
        auto& view = root.AddComponent<realtime::NetworkView>();
        BuildPlayer(root);
        // Remote copies follow the owner's body, position and velocity.
        view.observedComponents.push_back(&root.AddComponent<realtime::RigidbodyView>());
    });
}

}  // namespace scenes
