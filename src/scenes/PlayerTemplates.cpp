#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/CircleCollider2D.h"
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
#include "scenes/Layers.h"
#include "scenes/Scenes.h"
#include "world/sorting/IsoSpriteSorting.h"

namespace scenes {

namespace {

// Walking speed in world units a second at full deflection of the stick,
// sideways (up and down the screen at half of it).
constexpr float kWalkingSpeed = 5;
// The feet's round collider; a go-kart is wider, a swimmer a little.
constexpr float kFeetRadius = 0.25f;
constexpr float kGoKartRadius = 0.5f;
constexpr float kSwimmerRadius = 0.3f;

// Every collider sits on the root, where the zones and platforms find the
// player; a style switches its own on.
engine::CircleCollider2D& StyleCollider(engine::GameObject& root, float radius) {
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(radius);
    collider.SetEnabled(false);
    return collider;
}

// How the player moves and what it collides with: the stick drives the body
// at kWalkingSpeed; the go-kart accelerates and glides, the ice rink
// slides, the pool is slow. Each style brings its own collider; the feet's
// is the default's.
void BuildMovement(engine::GameObject& root, Player_Controller_Mobile& player) {
    // Players are seen by others' colliders under this tag and layer.
    root.SetTag("Player");
    root.SetLayer(kPlayerColliderLayer);
    auto& feet = root.AddComponent<engine::CircleCollider2D>();
    feet.SetRadius(kFeetRadius);

    Player_Movement& movement = *player.playerMovement;
    // Full deflection (a stick value of length 1) gives an input of 1.
    movement.speedFactor = 1 / movement.TimeDeltaTimeFactor;
    movement.maxSpeed = kWalkingSpeed;

    Player_Alternate_Movements& styles = *player.playerAlternateMovements;
    styles.playerMovement = &movement;
    auto& goKart = StyleCollider(root, kGoKartRadius);
    auto& ice = StyleCollider(root, kFeetRadius);
    auto& pool = StyleCollider(root, kSwimmerRadius);
    styles.otherMovementStyles = {
        {8, true, 12, 1, kPlayerColliderLayer, &goKart},
        {6, true, 4, 0.3f, kPlayerColliderLayer, &ice},
        {2.5f, false, 1, 0, kPlayerColliderLayer, &pool},
    };

    Player_Collisions& collisions = *player.playerCollisions;
    collisions.colliders = {&feet, &goKart, &ice, &pool};
    collisions.playerAlternateMovements = &styles;
    collisions.playerHop = player.playerHop;
}

// The hop lifts the outfit and its draw order by the pseudo-height; the
// shadow stays on the ground below, on whatever platform is under it.
void BuildHopVisual(engine::GameObject& root, Player_Controller_Mobile& player, engine::GameObject& skin) {
    Player_Hop& hop = *player.playerHop;
    hop.playerParent = &root;
    hop.playerVisual = &skin;
    hop.playerMovement = player.playerMovement;
    hop.playerCollisions = player.playerCollisions;
    hop.isoSpriteSorting = &skin.AddComponent<IsoSpriteSorting>();
    engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
    hop.shadowParent = &shadow;
    hop.shadowIsoSpriteSorter = &shadow.AddComponent<IsoSpriteSorting>();
    engine::GameObject& highlight = engine::GameObject::Create("ShadowHighlight", &shadow.transform());
    hop.shadowHighlightIsoSpriteSorter = &highlight.AddComponent<IsoSpriteSorting>();
}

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

    BuildMovement(root, player);
    BuildHopVisual(root, player, skin);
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
