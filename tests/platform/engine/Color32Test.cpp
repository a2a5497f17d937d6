#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/engine/Math.h"

namespace {

using engine::Color;
using engine::Color32;

// A channel whose value times 255 is exactly the byte plus a half.
float HalfAbove(int byte) {
    return (static_cast<float>(byte) + 0.5f) / 255.0f;
}

TEST(Color32Test, ChannelsAreLimitedScaledAndRoundedHalvesToEven) {
    struct Row {
        const char* name;
        float channel;
        std::uint8_t byte;
    };
    const std::vector<Row> rows = {
        {"0.5 of 255 is 127.5, to the even 128", 0.5f, 128},
        {"a half above 0 goes down to 0", HalfAbove(0), 0},
        {"a half above 1 goes up to 2", HalfAbove(1), 2},
        {"a half above 2 goes down to 2", HalfAbove(2), 2},
        {"a half above 254 goes down to 254", HalfAbove(254), 254},
        {"a little past the half goes up", HalfAbove(2) + 1e-4f, 3},
        {"a little short of the half goes down", HalfAbove(3) - 1e-4f, 3},
        {"below 0 is 0", -0.2f, 0},
        {"above 1 is 255", 1.7f, 255},
        {"1 is 255", 1.0f, 255},
        {"NaN is 0", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Color32::FromColor({row.channel, 0, 0, 0}).r, row.byte);
        // Every channel follows the same rule.
        EXPECT_EQ(Color32::FromColor({0, 0, 0, row.channel}).a, row.byte);
    }
    EXPECT_EQ(Color32::FromColor({0.2f, 0.4f, 0.6f, 0.8f}), (Color32{51, 102, 153, 204}));
}

TEST(Color32Test, EveryByteComesBackFromItsChannel) {
    for (int byte = 0; byte <= 255; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const Color channel = Color32{b, b, b, b}.ToColor();
        EXPECT_FLOAT_EQ(channel.r, static_cast<float>(byte) / 255.0f);
        EXPECT_EQ(Color32::FromColor(channel), (Color32{b, b, b, b})) << byte;
    }
}

TEST(ColorEqualityTest, ColoursAreEqualWhileTheirSquaredDifferencesAddUpToLessThanTheThreshold) {
    struct Row {
        const char* name;
        Color a;
        Color b;
        bool equal;
    };
    const float tiny = 9e-6f;  // squared, 8.1e-11: just below the threshold
    const std::vector<Row> rows = {
        {"the same", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, true},
        {"one channel a little apart", {0, 0, 0, 1}, {tiny, 0, 0, 1}, true},
        {"alpha alone a little apart", {0, 0, 0, 1}, {0, 0, 0, 1 - tiny}, true},
        {"one channel just too far apart", {0, 0, 0, 1}, {1.1e-5f, 0, 0, 1}, false},
        {"four channels each a little apart add up past it", {0, 0, 0, 0}, {6e-6f, 6e-6f, 6e-6f, 6e-6f}, false},
        {"a byte turned back into a channel and the channel written out",
         Color32{51, 0, 0, 255}.ToColor(),
         {0.2f, 0, 0, 1},
         true},
        {"transparent and opaque black", Color::Clear(), Color::Black(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.b == row.a, row.equal);
        EXPECT_EQ(row.a != row.b, !row.equal);
    }
}

TEST(HtmlColorTest, ParsesTheHexadecimalFormsAndNothingElse) {
    struct Row {
        const char* text;
        std::optional<Color32> color;
    };
    const std::vector<Row> rows = {
        {"#FF000080", Color32{255, 0, 0, 128}},
        {"#e0ac69ff", Color32{224, 172, 105, 255}},
        {"#E0ac69", Color32{224, 172, 105, 255}},
        {"#F80", Color32{255, 136, 0, 255}},
        {"#F808", Color32{255, 136, 0, 136}},
        {"#00000000", Color32{0, 0, 0, 0}},
        {"FF000080", std::nullopt},
        {"#FF00008", std::nullopt},
        {"#FF0000800", std::nullopt},
        {"#FF", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"#GG000080", std::nullopt},
        {"#FF0000 0", std::nullopt},
        {" #FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"red", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(engine::ParseHtmlColor(row.text), row.color) << '"' << row.text << '"';
    }
}

TEST(HtmlColorTest, RgbaTextIsEightUpperCaseDigitsThatParseBackToTheSameBytes) {
    EXPECT_EQ(engine::ToHtmlStringRGBA({1, 0, 0, 128 / 255.0f}), "FF000080");
    EXPECT_EQ(engine::ToHtmlStringRGBA(Color32{0xAB, 0xCD, 0xEF, 0x12}.ToColor()), "ABCDEF12");
    // Channels are turned into bytes by the rounding rule: limited, halves to even.
    EXPECT_EQ(engine::ToHtmlStringRGBA({1.5f, -1, HalfAbove(2), HalfAbove(3)}), "FF000204");
    for (const Color color : {Color::White(), Color::Clear(), Color(0.2f, 0.4f, 0.6f, 0.8f),
                              Color(HalfAbove(9), HalfAbove(10), 0.999f, 0.001f)}) {
        const std::string text = engine::ToHtmlStringRGBA(color);
        EXPECT_EQ(engine::ParseHtmlColor("#" + text), Color32::FromColor(color)) << text;
    }
}

}  // namespace
