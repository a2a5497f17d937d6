// The avatar's hot paths, with the catalogue and the item id map built from
// the shipped data as the start scene builds them:
//
// - the per-frame colour pass: every outfit's colours put on its skeleton for
//   200 skeletons, next to a plain loop writing the same float colours into
//   the same slots. Goal: at most 2 times the plain loop.
// - decoding a received compact outfit record, bytes in and record out, next
//   to plain nlohmann::json parsing the same text into its document. Goal: at
//   most 1.5 times the plain parse.
// - one outfit's skins assembled and put on a skeleton (top, bottom, shoes,
//   hair and a hat that squishes the hair); measured, with no goal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AvatarWorld.h"
#include "Baseline.h"
#include "app/PhotonSerializer.h"
#include "avatar/AvatarConfig.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/World.h"
#include "platform/skeleton/Skeleton.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;

constexpr int kSkeletons = 200;
constexpr double kColorGoal = 2.0;
constexpr double kDecodeGoal = 1.5;

// A received outfit: four pairs, the name label's colour, skin and hair.
constexpr const char* kRecord =
    R"({"S":[0,1,2,3],"I":[1,5,12,7],"P":{"Name":"#FF000080"},"C":[{"r":200,"g":150,"b":120},{"r":40,"g":30,"b":20}]})";

PlayerSkinManager* gCatalogue = nullptr;

// ---- the colour pass

// 200 skeletons of the shipped data, each with an outfit of its own skin and
// hair colours.
struct Crowd {
    std::vector<skeleton::Skeleton> skeletons;
    std::vector<AvatarConfig> outfits;

    Crowd() {
        skeletons.reserve(kSkeletons);
        outfits.resize(kSkeletons);
        for (int i = 0; i < kSkeletons; ++i) {
            skeletons.emplace_back(*gCatalogue->skeletonData);
            const auto step = static_cast<std::uint8_t>(i);
            outfits[i].colorSerializables = {
                {static_cast<std::uint8_t>(150 + step % 100), 110, 80},
                {static_cast<std::uint8_t>(step), 40, static_cast<std::uint8_t>(255 - step)}};
        }
    }
};

void ColorPass(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        for (int i = 0; i < kSkeletons; ++i) crowd.outfits[i].ApplyColorsToAnimatedSkeleton(crowd.skeletons[i]);
        benchmark::ClobberMemory();
    }
}

// The same work written by hand: each outfit's stored bytes turned into
// floats and written straight into slot indices worked out beforehand, with
// no catalogue lookup and no white for missing colours (every outfit here
// stores both).
void PlainColorLoop(benchmark::State& state) {
    Crowd crowd;
    const std::vector<std::vector<int>> indices = gCatalogue->colorSlotIndices;
    for (auto _ : state) {
        for (int i = 0; i < kSkeletons; ++i) {
            skeleton::Slot* slots = crowd.skeletons[i].slots().data();
            const AvatarConfig::ColorSerializable* stored = crowd.outfits[i].colorSerializables.data();
            for (std::size_t index = 0; index < indices.size(); ++index) {
                const engine::Color color{stored[index].r / 255.0f, stored[index].g / 255.0f, stored[index].b / 255.0f,
                                          1.0f};
                for (const int slot : indices[index]) slots[slot].SetColor(color);
            }
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(ColorPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainColorLoop)->Unit(benchmark::kMicrosecond);

// ---- decoding the compact record

const std::string& RecordText() {
    static const std::string text = kRecord;
    return text;
}

void DecodeCompact(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = PhotonSerializer::ToAscii(RecordText());
    try {
        if (Compact::Deserialize(bytes).S->size() != 4) state.SkipWithError("the record decodes wrong");
    } catch (const PhotonSerializer::ReadFailure& failure) {
        state.SkipWithError(failure.what());
    }
    for (auto _ : state) {
        Compact record = Compact::Deserialize(bytes);
        benchmark::DoNotOptimize(record);
    }
}

void PlainParse(benchmark::State& state) {
    const std::string& text = RecordText();
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
}

BENCHMARK(DecodeCompact)->Unit(benchmark::kNanosecond);
BENCHMARK(PlainParse)->Unit(benchmark::kNanosecond);

// ---- one outfit's skins

// Put on again and again on the same skeleton: each call assembles a new
// combined skin and the skeleton swaps its old one for it.
void ApplySkins(benchmark::State& state) {
    AvatarConfig outfit;
    outfit.SetSkin("Tops", "Tops/Hoodie Green");
    outfit.SetSkin("Bottoms", "Bottoms/Shorts Khaki");
    outfit.SetSkin("Shoes", "Shoes/Sneakers White");
    outfit.SetSkin("Hair", "Hair/Bob");
    // The beanie's "hat_squishesHair" attachment swaps the hair for its
    // squished variant.
    outfit.SetSkin("Hats", "Hats/Beanie");
    skeleton::Skeleton body(*gCatalogue->skeletonData);
    const auto squished = gCatalogue->skinsSquished.find("Hair/Bob__IS_HALF_SQUISH_HAIR");
    const int hair = body.FindSlotIndex("hair");
    const auto combined = outfit.ApplySkinsToAnimatedSkeleton(body);
    if (!combined || squished == gCatalogue->skinsSquished.end() ||
        combined->GetAttachment(hair, "hair") != squished->second->GetAttachment(hair, "hair")) {
        state.SkipWithError("the outfit is not put on with its hair squished");
    }
    for (auto _ : state) {
        auto skin = outfit.ApplySkinsToAnimatedSkeleton(body);
        benchmark::DoNotOptimize(skin);
    }
}

BENCHMARK(ApplySkins)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<std::string> problem = MakeAvatarWorld("avatar_bench")) {
        std::fprintf(stderr, "avatar_bench: %s\n", problem->c_str());
        return 1;
    }
    gCatalogue = PlayerSkinManager::Instance();
    PairReporter reporter({{.label = "Colour pass, 200 skeletons",
                            .measured = "ColorPass",
                            .floor = "PlainColorLoop",
                            .floorName = "the plain loop",
                            .goal = kColorGoal,
                            .unit = "frame",
                            .unitsPerIteration = 1},
                           {.label = "Compact record decode",
                            .measured = "DecodeCompact",
                            .floor = "PlainParse",
                            .floorName = "nlohmann::json::parse",
                            .goal = kDecodeGoal,
                            .unit = "record",
                            .unitsPerIteration = 1}});
    RunInterleaved(argc, argv, 15, reporter);
    engine::World::Reset();
    return 0;
}
