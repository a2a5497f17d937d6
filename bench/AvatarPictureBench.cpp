// One 256x256 picture of an avatar of the shipped skeleton data (top,
// shorts, shoes and hair, coloured), taken as the world takes it: a camera
// made to frame the avatar renders it into a temporary render texture, which
// is copied into a new texture. Next to it a plain loop filling the same
// number of pixels with one colour. Goal: at most 4 times the plain fill.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Baseline.h"
#include "avatar/AvatarData.h"
#include "avatar/AvatarPicture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/Skin.h"

namespace {

constexpr double kPictureGoal = 4.0;
constexpr int kPixels = AvatarPicture::kSize * AvatarPicture::kSize;

skeleton::AnimatedSkeleton* gAvatar = nullptr;

// The avatar, dressed from the shipped avatar folder; the problem when it
// cannot be made.
std::optional<std::string> MakeAvatar() {
    engine::World::Reset();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "avatar_picture_bench";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Application::SetShippedDataPath(WORLD_DATA_DIR);

    const std::string path = avatardata::Folder() + "/skeleton.json";
    auto read = skeleton::LoadSkeletonData(path);
    if (!read.ok()) return read.error();
    skeleton::SkeletonData* data = read.value();
    engine::GameObject& object = engine::GameObject::Create("Player");
    gAvatar = &object.AddComponent<skeleton::AnimatedSkeleton>();
    gAvatar->skeletonDataAsset = data;
    gAvatar->Initialize(true);
    object.AddComponent<engine::MeshRenderer>();
    auto outfit = std::make_shared<skeleton::Skin>("outfit");
    for (const char* name : {"Tops/Hoodie Green", "Bottoms/Shorts Khaki", "Shoes/Sneakers White", "Hair/Bob"}) {
        const auto& skin = data->FindSkin(name);
        if (skin == nullptr) return path + ": no skin " + name;
        outfit->AddSkin(*skin);
    }
    skeleton::Skeleton& bones = *gAvatar->skeleton();
    bones.SetSkin(outfit);
    bones.SetToSetupPose();
    bones.FindSlot("body")->SetColor({224 / 255.0f, 172 / 255.0f, 105 / 255.0f, 1});
    bones.FindSlot("hair")->SetColor({90 / 255.0f, 56 / 255.0f, 37 / 255.0f, 1});
    engine::World::Step(1.0f / 60);
    return std::nullopt;
}

void AvatarPictureTake(benchmark::State& state) {
    for (auto _ : state) {
        AvatarPicture picture = AvatarPicture::Take(*gAvatar);
        benchmark::DoNotOptimize(picture.texture->pixels().data());
        // The camera, its target and the picture go at the end of a frame,
        // which is not the picture's cost.
        state.PauseTiming();
        engine::Destroy(picture.texture);
        engine::World::Step(1.0f / 60);
        state.ResumeTiming();
    }
}

void PlainFill(benchmark::State& state) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPixels) * 4);
    const std::uint8_t rgba[4] = {46, 139, 87, 255};
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) pixels[i + c] = rgba[c];
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(AvatarPictureTake)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<std::string> problem = MakeAvatar()) {
        std::fprintf(stderr, "avatar_picture_bench: %s\n", problem->c_str());
        return 1;
    }
    PairReporter reporter({{.label = "Avatar picture, 256x256",
                            .measured = "AvatarPictureTake",
                            .floor = "PlainFill",
                            .floorName = "a plain fill",
                            .goal = kPictureGoal,
                            .unit = "picture",
                            .unitsPerIteration = 1}});
    RunInterleaved(argc, argv, 15, reporter);
    engine::World::Reset();
    return 0;
}
