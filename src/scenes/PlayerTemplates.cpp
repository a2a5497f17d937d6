#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/ObservedComponent.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/SkeletonData.h"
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
#include "scenes/Emotes.h"
#include "scenes/Layers.h"
#include "scenes/Scenes.h"
#include "ui/DestroyAfterTime.h"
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

// The player's skeleton: its slots, each showing the attachment of its own
// name, and the skins the presentation puts on (the outfit's own skins come
// with the avatar's catalogue).
skeleton::SkeletonData& BuildSkeletonData() {
    using skeleton::Attachment;
    using Shape = Attachment::Shape;
    using engine::Color;
    using engine::Rect;
    std::vector<skeleton::SlotData> slots;
    for (const char* name : {"body", "top", "bottom", "shoes", "hat", "shadow"}) {
        slots.push_back({name, Color::White(), std::string(name)});
    }
    const auto slotIndex = [&](std::string_view name) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    const auto skin = [&](std::string_view name, std::vector<std::pair<const char*, Attachment>> entries) {
        auto made = std::make_shared<skeleton::Skin>(std::string(name));
        for (auto& [slot, attachment] : entries) {
            made->SetAttachment(slotIndex(slot), slot, std::make_shared<const Attachment>(attachment));
        }
        return std::shared_ptr<const skeleton::Skin>(std::move(made));
    };
    const Attachment tee{Shape::Rectangle, Rect(-0.35f, 0.9f, 0.7f, 0.6f), Color::White()};
    const Attachment denim{Shape::Rectangle, Rect(-0.3f, 0.3f, 0.6f, 0.6f), Color(0.1f, 0.1f, 0.15f)};
    const Attachment sneakers{Shape::Rectangle, Rect(-0.3f, 0, 0.6f, 0.3f), Color::White()};
    std::vector<std::shared_ptr<const skeleton::Skin>> skins = {
        skin("default", {{"body", {Shape::Rectangle, Rect(-0.3f, 0, 0.6f, 1.9f), Color(0.88f, 0.67f, 0.41f)}},
                         {"top", tee},
                         {"bottom", denim},
                         {"shoes", sneakers},
                         {"shadow", {Shape::Ellipse, Rect(-0.4f, -0.1f, 0.8f, 0.2f), Color(0, 0, 0, 0.3f)}}}),
        skin("Shoes/Ice Skates Pink",
             {{"top", tee},
              {"bottom", denim},
              {"shoes", {Shape::Rectangle, Rect(-0.3f, -0.1f, 0.6f, 0.4f), Color(1, 0.6f, 0.8f)}}}),
        skin("Activities/Swimming", {{"top", {Shape::Rectangle, Rect(-0.3f, 0.5f, 0.6f, 0.9f), Color(0, 0.4f, 0.9f)}}}),
        skin(kPartyHatSkin, {{"top", tee},
                             {"bottom", denim},
                             {"shoes", sneakers},
                             {"hat", {Shape::Ellipse, Rect(-0.2f, 1.9f, 0.4f, 0.5f), Color(1, 0.8f, 0)}}}),
    };
    auto& data = engine::Asset::Create<skeleton::SkeletonData>(std::move(slots), std::move(skins));
    data.SetName("PlayerSkeleton");
    return data;
}

// The looks at a changed outfit, on a layer of their own so the movement
// states go on beneath them: each trigger plays its look once.
constexpr const char* kOutfitCheckTrigger = "avatar_outfit_check";
constexpr const char* kHeadCheckTrigger = "avatar_head_check";
constexpr const char* kFeetCheckTrigger = "avatar_feet_check";

engine::AnimatorLayer OutfitCheckLayer(engine::AnimatorController& controller) {
    engine::AnimatorLayer layer{"OutfitCheck"};
    layer.states = {{"NoCheck", 1, true}};
    for (const char* trigger : {kOutfitCheckTrigger, kHeadCheckTrigger, kFeetCheckTrigger}) {
        controller.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
        layer.states.push_back({trigger, 1.2f});
        layer.transitions.push_back({"NoCheck", trigger, {engine::AnimatorCondition::Trigger(trigger)}});
        layer.transitions.push_back({trigger, "NoCheck", {}, 1.0f});
    }
    return layer;
}

// The player's state machine: idle, walking, skating, sitting and the hop,
// chosen by the five parameters, and the emotes, played by name and left
// when "emoting" ends. A hop's state runs its clip to the end before the
// player goes on, so a hop that follows at once finds it current.
engine::AnimatorController& BuildPlayerController() {
    using engine::AnimatorCondition;
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    controller.SetName("PlayerAnimator");
    for (const char* name : {"walking", "skating", "sitting", "hopping", "emoting"}) {
        controller.parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    engine::AnimatorLayer layer{"Base"};
    layer.states = {{"Idle", 1, true}, {"Walk", 0.8f, true}, {"Skate", 1, true}, {"Sit", 1, true}, {"Hop", 0.6f}};
    for (const EmoteClip& clip : kEmoteClips) layer.states.push_back({std::string(clip.state), clip.length});
    const auto grounded = [](std::vector<AnimatorCondition> more) {
        more.push_back(AnimatorCondition::Bool("hopping", false));
        return more;
    };
    const std::vector<std::pair<std::string, std::vector<AnimatorCondition>>> ground = {
        {"Sit", grounded({AnimatorCondition::Bool("sitting", true)})},
        {"Skate", grounded({AnimatorCondition::Bool("sitting", false), AnimatorCondition::Bool("skating", true),
                            AnimatorCondition::Bool("walking", true)})},
        {"Walk", grounded({AnimatorCondition::Bool("sitting", false), AnimatorCondition::Bool("skating", false),
                           AnimatorCondition::Bool("walking", true)})},
        {"Idle", grounded({AnimatorCondition::Bool("sitting", false), AnimatorCondition::Bool("walking", false)})},
    };
    for (const char* from : {"Idle", "Walk", "Skate", "Sit"}) {
        layer.transitions.push_back({from, "Hop", {AnimatorCondition::Bool("hopping", true)}});
        for (const auto& [to, conditions] : ground) {
            if (to != from) layer.transitions.push_back({from, to, conditions});
        }
    }
    for (const auto& [to, conditions] : ground) layer.transitions.push_back({"Hop", to, conditions, 1.0f});
    for (const EmoteClip& clip : kEmoteClips) {
        layer.transitions.push_back({std::string(clip.state), "Hop", {AnimatorCondition::Bool("hopping", true)}});
        layer.transitions.push_back({std::string(clip.state), "Idle", {AnimatorCondition::Bool("emoting", false)}});
    }
    controller.layers = {layer, OutfitCheckLayer(controller)};
    return controller;
}

// The emoji icon's animations, and the splashes at the feet.
engine::AnimatorController& BuildIconController() {
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    controller.SetName("EmojiIcon");
    engine::AnimatorLayer layer{"Base"};
    layer.states = {{"Still", 1, true}};
    for (const EmoteClip& clip : kEmojiIconClips) layer.states.push_back({std::string(clip.state), clip.length});
    controller.layers = {layer};
    return controller;
}

engine::AnimatorController& BuildSplashController() {
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    controller.SetName("SplashFeet");
    controller.layers = {{"Base", {{"Splash", 0.5f, true}}}};
    return controller;
}

// The definitions every player shares, made again for each new world.
template <typename T>
T& Shared(engine::ResettableStatic<engine::Ref<T>>& slot, T& (*build)()) {
    if (!*slot) *slot = &build();
    return *slot->Get();
}
engine::ResettableStatic<engine::Ref<skeleton::SkeletonData>> skeletonData;
engine::ResettableStatic<engine::Ref<engine::AnimatorController>> playerController;
engine::ResettableStatic<engine::Ref<engine::AnimatorController>> iconController;
engine::ResettableStatic<engine::Ref<engine::AnimatorController>> splashController;

// The catalogue's skeleton data, which the outfits are made for; the
// player's own where there is no catalogue with data.
skeleton::SkeletonData& PlayerSkeletonData() {
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    if (catalogue != nullptr && catalogue->skeletonData) return *catalogue->skeletonData.Get();
    return Shared(skeletonData, &BuildSkeletonData);
}

// A short-lived puff at the player's feet when the outfit changes.
engine::TemplatePtr OutfitEffect(std::string name) {
    return engine::Templates::FindOrRegister(std::move(name), [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<DestroyAfterTime>().destroyTime = 1.0f;
    });
}

// The outfit renderer's effects: a puff for a full change (and for a change
// no entry names), its own for putting on or taking off a head item or
// shoes with a look at them; a top, bottom or one-piece puffs without a look.
void BuildOutfitEffects(Spine_Player_Controller& outfit) {
    outfit.changeSkinEffectTemplate = OutfitEffect("ChangeSkinEffect");
    const engine::TemplatePtr on = OutfitEffect("PutOnEffect");
    const engine::TemplatePtr off = OutfitEffect("TakeOffEffect");
    outfit.categoryEffectTemplates = {
        {"Hats", on, off, kHeadCheckTrigger},
        {"Glasses", on, off, kHeadCheckTrigger},
        {"Sunglasses", on, off, kHeadCheckTrigger},
        {"Shoes", on, off, kFeetCheckTrigger},
        {"Tops", on, off, ""},
        {"Bottoms", on, off, ""},
        {"Onepieces", on, off, ""},
    };
}

engine::SpriteRenderer& HiddenSprite(const char* name, engine::Transform& parent) {
    auto& renderer = engine::GameObject::Create(name, &parent).AddComponent<engine::SpriteRenderer>();
    renderer.SetEnabled(false);
    return renderer;
}

// How others see the player: the skeleton on the outfit's object with its
// animator and renderer, the splashes at the feet, the shadow's sprites,
// the emoji bubble above the name (which is kept from mirroring), the voice
// bubble, the skating loop and the area on the touch layer that takes taps.
void BuildPresentation(engine::GameObject& root, Player_Controller_Mobile& player, engine::GameObject& skin,
                       engine::GameObject& name, engine::GameObject& bubble) {
    auto& animated = skin.AddComponent<skeleton::AnimatedSkeleton>();
    animated.skeletonDataAsset = &PlayerSkeletonData();
    auto& animator = skin.AddComponent<engine::Animator>();
    animator.SetController(&Shared(playerController, &BuildPlayerController));
    auto& mesh = skin.AddComponent<engine::MeshRenderer>();
    mesh.SetLocalBounds({{0, 1, 0}, {1, 2, 0}});
    Spine_Player_Controller& outfit = *player.spinePlayerController;
    outfit.animatedSkeleton = &animated;
    outfit.mesh = &mesh;
    outfit.animator = &animator;
    BuildOutfitEffects(outfit);

    Player_Animations& animations = *player.playerAnimations;
    animations.playerCollisions = player.playerCollisions;
    animations.playerMovement = player.playerMovement;
    animations.playerAlternateMovement = player.playerAlternateMovements;
    animations.playerHop = player.playerHop;
    animations.spinePlayerController = player.spinePlayerController;
    animations.skeletonMecanim = &animated;
    animations.anim = &animator;
    animations.meshRenderer = &mesh;
    animations.shadowParent = player.playerHop->shadowParent;
    animations.dontFlip = &name;

    engine::GameObject& splash = engine::GameObject::Create("SplashFeet", &root.transform());
    animations.splashFeetRenderer = &splash.AddComponent<engine::SpriteRenderer>();
    animations.splashFeetRenderer->SetEnabled(false);
    animations.splashFeetAnimator = &splash.AddComponent<engine::Animator>();
    animations.splashFeetAnimator->SetController(&Shared(splashController, &BuildSplashController));
    animations.splashFeetAnimator->SetEnabled(false);

    engine::GameObject& shadow = *player.playerHop->shadowParent;
    engine::GameObject::Create("shadow", &shadow.transform()).AddComponent<engine::SpriteRenderer>();
    engine::GameObject& highlight = player.playerHop->shadowHighlightIsoSpriteSorter->gameObject();
    engine::GameObject::Create("shadow_highlight", &highlight.transform()).AddComponent<engine::SpriteRenderer>();

    Player_Emotes& emotes = *player.playerEmotes;
    emotes.playerAnimations = &animations;
    engine::GameObject& emoji = engine::GameObject::Create("Emoji", &name.transform());
    emoji.transform().SetLocalPosition({0, 1, 0});
    emotes.emoji_bubble_player = &HiddenSprite("EmojiBubble", emoji.transform());
    emotes.emoji_icon_player = &HiddenSprite("EmojiIcon", emoji.transform());
    emotes.emoji_animator_player = &emotes.emoji_icon_player->gameObject().AddComponent<engine::Animator>();
    emotes.emoji_animator_player->SetController(&Shared(iconController, &BuildIconController));
    emotes.emoji_animator_player->SetEnabled(false);

    bubble.SetActive(false);
    player.speechBubble->speechBubble = &bubble;

    Player_Sounds& sounds = *player.playerSounds;
    sounds.playerAnimations = &animations;
    sounds.playerMovement = player.playerMovement;
    sounds.playerHop = player.playerHop;
    auto& loop = engine::GameObject::Create("SkatingSound", &root.transform()).AddComponent<engine::AudioSource>();
    loop.clip = std::make_shared<engine::AudioClip>("ice_skating", 1.5f);
    loop.loop = true;
    sounds.skatingSound = &loop;

    // Its own body keeps its touches out of the player's collisions.
    engine::GameObject& tap = engine::GameObject::Create("TapArea", &root.transform());
    tap.SetLayer(kTouchLayer);
    tap.transform().SetLocalPosition({0, 1, 0});
    tap.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& area = tap.AddComponent<engine::BoxCollider2D>();
    area.SetSize({1, 2});
    area.SetIsTrigger(true);
    tap.AddComponent<Player_Tap_Area>().playerControllerMobile = &player;
}

// The components every player carries, wired to its controller at the root:
// movement, colliders, the partner highlight, the outfit (with the outline
// shown in its place while a new user has no avatar), the name label, the
// point the home island's cameras follow and the presentation.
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
    player.speechBubble = &root.AddComponent<SpeechBubble>();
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
    engine::GameObject& bubble = engine::GameObject::Create("SpeechBubble", &name.transform());

    BuildMovement(root, player);
    BuildHopVisual(root, player, skin);
    BuildPresentation(root, player, skin, name, bubble);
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
