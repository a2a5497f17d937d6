// The closet drawing a tab of N items (16, 64 and 256): the cells of the old
// drawing destroyed and every cell made anew from its template, set up on
// its skeleton and padded to whole rows, as a tab change does. Goal: a cell
// of the 256-item tab costs at most 1.5 times a cell of the 16-item tab, so
// drawing stays linear in the items. Beside it one frame of the world with
// the closet open on 64 cells.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AvatarWorld.h"
#include "Baseline.h"
#include "avatar/AvatarConfig.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryConfig.h"
#include "avatar/InventoryPanel.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/World.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Closet.h"
#include "ui/CanvasGroupTransitionExtensions.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kPerCellGoal = 1.5;
constexpr int kSizes[] = {16, 64, 256};
constexpr int kCellsPerIteration = 256;
constexpr int kFrameCells = 64;
// The bench's own category, filled with copies of a shipped top.
constexpr const char* kCategory = "Tops";
constexpr const char* kModel = "Tops/Hoodie Green";

std::string ItemId(int i) {
    return std::string(kCategory) + "/Bench Item " + std::to_string(i);
}

// The own player, dressed, whose outfit the closet edits.
void MakeOwnPlayer() {
    const PlayerSkinManager& catalogue = *PlayerSkinManager::Instance();
    engine::GameObject& player = engine::GameObject::Create("Player");
    auto& mine = player.AddComponent<Player_Controller_Mobile>();
    Player_Controller_Mobile::mine() = &mine;
    engine::GameObject& skin = engine::GameObject::Create("Skin", &player.transform());
    auto& animated = skin.AddComponent<skeleton::AnimatedSkeleton>();
    animated.skeletonDataAsset = catalogue.skeletonData;
    animated.Initialize();
    auto& renderer = skin.AddComponent<Spine_Player_Controller>();
    mine.spinePlayerController = &renderer;
    AvatarConfig outfit;
    AvatarConfig::SetDefault(outfit, "");
    outfit.SetSkin("Hair", "Hair/Bob");
    outfit.colorSerializables = {{224, 172, 105}, {90, 56, 37}};
    renderer.SetAvatarConfig(outfit, false, false);
}

// Copies of one shipped top under the bench's ids, all owned by the user;
// the user owns nothing else (the folder keeps an earlier run's inventory).
void OwnItems() {
    engine::Preferences::DeleteKey(InventoryConfig::kPreferenceKey);
    PlayerSkinManager& catalogue = *PlayerSkinManager::Instance();
    const PlayerSkinManager::SkinPtr model = catalogue.skinIdToSkin.at(kModel);
    for (int i = 0; i < kSizes[std::size(kSizes) - 1]; ++i) {
        catalogue.skinIdToSkin[ItemId(i)] = model;
        PlayerInventoryManager::AddInventoryItem(kCategory, ItemId(i));
    }
}

// The catalogue's tab offers the first `count` of them.
void OfferItems(int count) {
    std::vector<std::string>& offered = PlayerSkinManager::Instance()->skinsByCategory[kCategory];
    offered.clear();
    for (int i = 0; i < count; ++i) offered.push_back(ItemId(i));
}

// The closet open in the regular mode on the bench's tab.
class OpenCloset {
public:
    explicit OpenCloset(int items) : panel_(&scenes::BuildCloset()) {
        OfferItems(items);
        engine::World::Step(kFrameSeconds);
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&panel_->gameObject(), true);
        tab_ = FindTab();
        if (tab_ != nullptr) panel_->OnCategorySelected(*tab_);
        // Fully shown, past the cells' hidden frames.
        for (int i = 0; i < 30; ++i) engine::World::Step(kFrameSeconds);
    }
    ~OpenCloset() {
        engine::Destroy(&panel_->gameObject().transform().parent()->gameObject());
        engine::World::Step(kFrameSeconds);
    }
    OpenCloset(const OpenCloset&) = delete;
    OpenCloset& operator=(const OpenCloset&) = delete;

    InventoryPanel& panel() { return *panel_; }
    SkinCategorySelector* tab() { return tab_; }

    // The problem when the closet does not show one cell per item.
    std::optional<std::string> Check(int items) const {
        if (tab_ == nullptr) return std::string("the closet has no tab of ") + kCategory;
        if (static_cast<int>(panel_->InventoryCells.size()) != items) {
            return "the closet shows " + std::to_string(panel_->InventoryCells.size()) + " cells for " +
                   std::to_string(items) + " items";
        }
        return std::nullopt;
    }

private:
    SkinCategorySelector* FindTab() const {
        for (const auto& ref : panel_->skinTypeButtons) {
            if (ref && ref->category == kCategory) return ref.Get();
        }
        return nullptr;
    }

    InventoryPanel* panel_;
    SkinCategorySelector* tab_ = nullptr;
};

// Each iteration draws kCellsPerIteration cells: the tab as often as that
// takes.
void DrawTab(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    OpenCloset closet(items);
    if (std::optional<std::string> problem = closet.Check(items)) state.SkipWithError(problem->c_str());
    for (auto _ : state) {
        for (int drawn = 0; drawn < kCellsPerIteration; drawn += items) {
            closet.panel().RefreshInventory(*closet.tab());
            // The old cells leave at the end of the frame, as they do in the
            // world; the frame itself is not timed.
            state.PauseTiming();
            engine::World::Step(kFrameSeconds);
            state.ResumeTiming();
        }
    }
}

void ClosetFrame(benchmark::State& state) {
    OpenCloset closet(kFrameCells);
    if (std::optional<std::string> problem = closet.Check(kFrameCells)) state.SkipWithError(problem->c_str());
    for (auto _ : state) engine::World::Step(kFrameSeconds);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("items");
    for (const int size : kSizes) bench->Arg(size);
}

BENCHMARK(DrawTab)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<std::string> problem = MakeAvatarWorld("closet_bench")) {
        std::fprintf(stderr, "closet_bench: %s\n", problem->c_str());
        return 1;
    }
    MakeOwnPlayer();
    OwnItems();
    const std::string smallest = "DrawTab/items:" + std::to_string(kSizes[0]);
    std::vector<Pair> pairs;
    for (const int size : kSizes) {
        if (size == kSizes[0]) continue;
        pairs.push_back({.label = "Tab of " + std::to_string(size) + " items, per cell",
                         .measured = "DrawTab/items:" + std::to_string(size),
                         .floor = smallest,
                         .floorName = "a cell of the " + std::to_string(kSizes[0]) + "-item tab",
                         .goal = kPerCellGoal,
                         .unit = "cell",
                         .unitsPerIteration = kCellsPerIteration});
    }
    PairReporter reporter(std::move(pairs));
    RunInterleaved(argc, argv, 15, reporter);
    engine::World::Reset();
    return 0;
}
