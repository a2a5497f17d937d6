/*
 * Builds a closet around a player of its own and drives it through simulated touches. SetUp leaves
 * the closet hidden, so a test calls Open() before it taps or drags. Input travels through the
 * engine's input and event system, while Live(), CellIds() and Grid() read the outcome straight
 * from the renderer and the panel. The pointers filled by SetUp are shared by the helpers, which
 * use them without a null check.
 */
#include "support/ClosetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "avatar/AvatarData.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryPanel.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "input/Camera_Sound.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Closet.h"
#include "support/UiTap.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/ShowHideTransition.h"

namespace testsupport {

// The defaults go in first and the hair and colours are laid over them. Entry 0 of
// colorSerializables is the skin colour, entry 1 the hair colour.
AvatarConfig ClosetTest::Outfit0() {
    AvatarConfig outfit;
    AvatarConfig::SetDefault(outfit, "");
    outfit.SetSkin("Hair", "Hair/Bob");
    const engine::Color32 skin = scenes::kSkinSwatches[2];
    outfit.colorSerializables = {{skin.r, skin.g, skin.b}, {200, 30, 60}};
    return outfit;
}

void ClosetTest::SetUp() {
    // Resets the world, so it has to run before the first object is created.
    EngineTest::SetUp();
    catalogue = &engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    const std::optional<std::string> problem = avatardata::Configure(*catalogue, avatardata::Folder());
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
    // closet.
    ASSERT_FALSE(problem) << *problem;

    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    engine::GameObject& sounds = engine::GameObject::Create("Sounds", &camera.transform());
    engine::GameObject& refused = engine::GameObject::Create("no_can_do", &sounds.transform());
    refused.AddComponent<engine::AudioSource>().clip = std::make_shared<engine::AudioClip>("no_can_do", 0.4f);
    camera.AddComponent<Camera_Sound>().soundParent = &sounds;
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();

    engine::GameObject& player = engine::GameObject::Create("Player");
    mine = &player.AddComponent<Player_Controller_Mobile>();
    Player_Controller_Mobile::mine() = mine;
    mine->thisPlayer.user.name = "Ann";
    mine->playerName = &engine::GameObject::Create("Name", &player.transform()).AddComponent<engine::Text>();
    engine::GameObject& skin = engine::GameObject::Create("Skin", &player.transform());
    auto& animated = skin.AddComponent<skeleton::AnimatedSkeleton>();
    // The asset has to be in place before Initialize(), which builds the skeleton from it.
    animated.skeletonDataAsset = catalogue->skeletonData;
    animated.Initialize();
    skin.AddComponent<engine::MeshRenderer>();
    renderer = &skin.AddComponent<Spine_Player_Controller>();
    // Player and renderer point at each other, and both links are set by hand here.
    renderer->playerControllerMobile = mine;
    mine->spinePlayerController = renderer;

    panel = &scenes::BuildCloset();
    // The catalogue and the renderer start in the first frame.
    RunFrames(1);
    ASSERT_FALSE(catalogue->skinIdToSkin.empty());
    // Applied only after the frame in which the renderer starts, then given a frame of its own to
    // take effect.
    renderer->SetAvatarConfig(Outfit0(), false, false);
    RunFrames(1);
    ASSERT_FALSE(panel->gameObject().activeSelf()) << "the closet hides on its first activation";
}

void ClosetTest::Open(bool bodyEdit) {
    if (bodyEdit) panel->EnableBodyEditMode();
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&panel->gameObject(), true);
    // Fully shown, past the cells' hidden frames.
    RunFor(0.5);
}

void ClosetTest::Close() {
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&panel->gameObject(), false);
    // Half a virtual second is 30 frames of a 60th each, enough for the transition to end.
    RunFor(0.5);
}

// The missing path is reported with EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value. The test therefore goes on with the panel, and what Tap() or
// IsShown() then returns describes the panel, not the path.
engine::GameObject& ClosetTest::At(const std::string& path) const {
    engine::Transform* found = panel->transform().Find(path);
    EXPECT_NE(found, nullptr) << "no " << path << " in the closet";
    return found != nullptr ? found->gameObject() : panel->gameObject();
}

bool ClosetTest::Tap(const std::string& path) {
    return TapCentre(At(path)) != nullptr;
}

// False has two meanings: with a test failure, no drawn cell has the id; without one, the cell is
// there but no control took the tap.
bool ClosetTest::TapCell(const std::string& skinId) {
    for (const auto& cell : panel->InventoryCells) {
        if (cell && cell->skinName == skinId) return TapCentre(cell->gameObject()) != nullptr;
    }
    ADD_FAILURE() << "no cell of " << skinId << " is drawn";
    return false;
}

void ClosetTest::Drag(engine::Vector2 from, engine::Vector2 to) {
    constexpr int kSteps = 8;
    engine::InputDevice::FingerDown(0, from);
    RunFrames(1);
    // Starts at 1, since step 0 would repeat the touch-down point, and ends at t = 1, on the
    // target. A drag from x = 0 to x = 80 moves to 10, 20 and so on up to 80, with a frame after
    // each move so that the engine sees every position.
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        engine::InputDevice::FingerMove(0, from + (to - from) * t);
        RunFrames(1);
    }
    engine::InputDevice::FingerUp(0);
    RunFrames(1);
}

bool ClosetTest::IsShown(const std::string& path) const {
    return At(path).activeInHierarchy();
}

void ClosetTest::Offer(const std::string& category, const std::vector<std::string>& ids) {
    PlayerSkinManager::SkinPtr look;
    for (const auto& [id, skin] : catalogue->skinIdToSkin) {
        // The slash keeps a category from matching a longer one that starts with the same letters:
        // "Hair/" does not match an id beginning "Hairband/".
        if (id.starts_with(category + "/")) {
            look = skin;
            break;
        }
    }
    ASSERT_TRUE(look) << "the catalogue has no skin of " << category;
    // Replaces the whole list, so earlier ids of the category are no longer offered, though they
    // stay in skinIdToSkin and in the inventory.
    catalogue->skinsByCategory[category] = ids;
    for (const std::string& id : ids) {
        // An id the catalogue already knows keeps its own look; only an unknown one borrows.
        if (!catalogue->skinIdToSkin.contains(id)) catalogue->skinIdToSkin[id] = look;
        PlayerInventoryManager::AddInventoryItem(category, id);
    }
}

// Gives a reference, so a change made through it changes the worn outfit itself.
AvatarConfig& ClosetTest::Live() const {
    return *renderer->avatarConfig;
}

std::vector<std::string> ClosetTest::CellIds() const {
    std::vector<std::string> ids;
    for (const auto& cell : panel->InventoryCells) {
        if (cell) ids.push_back(cell->skinName);
    }
    return ids;
}

ClosetTest::GridCells ClosetTest::Grid() const {
    GridCells cells;
    for (const auto& ref : panel->cellLayouts) {
        const engine::RectTransform* grid = ref.Get();
        // Hidden layouts add nothing; if several were active, their cells would be summed.
        if (grid == nullptr || !grid->gameObject().activeInHierarchy()) continue;
        const engine::Transform& parent = grid->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            const engine::GameObject& child = parent.GetChild(i).gameObject();
            if (child.IsDestroyRequested()) continue;
            // The conditional picks the counter itself, which is then incremented. Three children
            // with an InventoryCell and two without give {3, 2}.
            ++(child.GetComponent<InventoryCell>() != nullptr ? cells.items : cells.empty);
        }
    }
    return cells;
}

}  // namespace testsupport
