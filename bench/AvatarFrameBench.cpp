// One frame of the world with N player renderers (50, 200 and 400), dressed
// from the shipped avatar data, half of them in the main camera's view and
// half outside it: each player an object with its skeleton, mesh renderer
// and outfit renderer (Spine_Player_Controller), and nothing else, so that
// the frame holds the renderers' own per-frame work (the visibility asked
// of the mesh, the skeleton's update mode and box, the colour pass) and the
// engine's walk of it. Next to it the bare colour pass of the same players:
// each outfit's colours put on its skeleton, without the frame around it.
// Goal: at most 2 times the bare pass, at every size, so the frame stays
// linear in players.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AvatarWorld.h"
#include "Baseline.h"
#include "avatar/AvatarConfig.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/skeleton/AnimatedSkeleton.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kFrameGoal = 2.0;
constexpr int kSizes[] = {50, 200, 400};
// The players in view stand on a grid inside the camera's view, this far
// from its edges, those outside it on the same grid this far to the right.
constexpr float kSpacing = 0.25f;
constexpr float kMargin = 0.5f;
constexpr float kOutside = 100;

// The worn items, taken in turn per category; none leaves it empty.
const std::vector<std::pair<const char*, std::vector<AvatarConfig::SkinText>>>& Wardrobe() {
    static const std::vector<std::pair<const char*, std::vector<AvatarConfig::SkinText>>> items = {
        {"Tops", {"Tops/Tee V Neck White", "Tops/Hoodie Green", "Tops/Tee Retro"}},
        {"Bottoms", {"Bottoms/Pants Denim Black", "Bottoms/Shorts Khaki"}},
        {"Shoes", {"Shoes/Sneakers White", "Shoes/Ice Skates Pink"}},
        {"Hair", {"Hair/Bob", "Hair/Long", "Hair/Mohawk__NO_HALF_SQUISH_HAIR"}},
        {"Hats", {std::nullopt, "Hats/Beanie", "Hats/Cap", std::nullopt}},
    };
    return items;
}

// The outfit of the i-th player: its items, its own skin and hair colours.
AvatarConfig OutfitOf(int i) {
    AvatarConfig outfit;
    for (const auto& [category, ids] : Wardrobe()) outfit.SetSkin(category, ids[i % ids.size()]);
    const auto step = static_cast<std::uint8_t>(i);
    outfit.colorSerializables = {{static_cast<std::uint8_t>(150 + step % 100), 110, 80},
                                 {step, 40, static_cast<std::uint8_t>(255 - step)}};
    return outfit;
}

// N players in the world, every other one outside the camera's view, each
// dressed and through its first frame; taken away again at the end.
class Players {
public:
    explicit Players(int count) {
        const PlayerSkinManager& catalogue = *PlayerSkinManager::Instance();
        const engine::ViewPlanes view = engine::Camera::main()->viewPlanes().Widened(-kMargin);
        const int perRow = static_cast<int>((view.right - view.left) / kSpacing);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Player " + std::to_string(i));
            const int place = i / 2;
            const float x = view.left + static_cast<float>(place % perRow) * kSpacing + (i % 2 == 1 ? kOutside : 0);
            const float y = view.bottom + static_cast<float>(place / perRow) * kSpacing;
            object.transform().SetPosition({x, y, 0});
            auto& animated = object.AddComponent<skeleton::AnimatedSkeleton>();
            animated.skeletonDataAsset = catalogue.skeletonData;
            animated.Initialize();
            object.AddComponent<engine::MeshRenderer>();
            renderers_.push_back(&object.AddComponent<Spine_Player_Controller>());
        }
        engine::World::Step(kFrameSeconds);
        for (int i = 0; i < count; ++i) renderers_[i]->SetAvatarConfig(OutfitOf(i), false, false);
        engine::World::Step(kFrameSeconds);
    }
    ~Players() {
        for (Spine_Player_Controller* renderer : renderers_) engine::Destroy(&renderer->gameObject());
        engine::World::Step(kFrameSeconds);
    }
    Players(const Players&) = delete;
    Players& operator=(const Players&) = delete;

    const std::vector<Spine_Player_Controller*>& renderers() const { return renderers_; }

    // The players the main camera sees now; the problem when that is not
    // every other one, each dressed.
    std::optional<std::string> Check() const {
        const engine::Camera& camera = *engine::Camera::main();
        for (std::size_t i = 0; i < renderers_.size(); ++i) {
            const Spine_Player_Controller& renderer = *renderers_[i];
            if (!renderer.avatarConfig || renderer.animatedSkeleton->skeleton() == nullptr) {
                return "player " + std::to_string(i) + " is not dressed";
            }
            if (renderer.mesh->IsSeenBy(camera) != (i % 2 == 0)) {
                return "player " + std::to_string(i) + (i % 2 == 0 ? " is out of view" : " is in view");
            }
        }
        return std::nullopt;
    }

private:
    std::vector<Spine_Player_Controller*> renderers_;
};

// The timed frame, apart so that a profiler can tell it from the set-up's.
[[gnu::noinline]] void TimedStep() {
    engine::World::Step(kFrameSeconds);
}

void PlayerFrame(benchmark::State& state) {
    Players players(static_cast<int>(state.range(0)));
    if (std::optional<std::string> problem = players.Check()) state.SkipWithError(problem->c_str());
    for (auto _ : state) TimedStep();
}

void BareColorPass(benchmark::State& state) {
    Players players(static_cast<int>(state.range(0)));
    if (std::optional<std::string> problem = players.Check()) state.SkipWithError(problem->c_str());
    for (auto _ : state) {
        for (Spine_Player_Controller* renderer : players.renderers()) {
            renderer->avatarConfig->ApplyColorsToAnimatedSkeleton(*renderer->animatedSkeleton->skeleton());
        }
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("players");
    for (const int size : kSizes) bench->Arg(size);
}

BENCHMARK(PlayerFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareColorPass)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The main camera of a scene, at its depth over the ground.
void MakeCamera() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
}

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<std::string> problem = MakeAvatarWorld("avatar_frame_bench")) {
        std::fprintf(stderr, "avatar_frame_bench: %s\n", problem->c_str());
        return 1;
    }
    MakeCamera();
    std::vector<Pair> pairs;
    for (const int size : kSizes) {
        const std::string args = "/players:" + std::to_string(size);
        pairs.push_back({.label = "Player frame, " + std::to_string(size) + " players",
                         .measured = "PlayerFrame" + args,
                         .floor = "BareColorPass" + args,
                         .floorName = "the bare colour pass",
                         .goal = kFrameGoal,
                         .unit = "player",
                         .unitsPerIteration = static_cast<double>(size)});
    }
    PairReporter reporter(std::move(pairs));
    RunInterleaved(argc, argv, 15, reporter);
    engine::World::Reset();
    return 0;
}
