#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "support/EngineFixture.h"
#include "ui/HierarchyUtil.h"
#include "ui/LayerUtility.h"
#include "ui/MyMath.h"
#include "ui/StringUtil.h"

namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(StringUtilTest, TokenizeNewlineSeparatedSplitsAtEveryLineEndAndDropsBlankLines) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a\r\n\r\n  b \rc\n", {"a", "b", "c"}},
        {"", {}},
        {"\n\r\r\n \t \n", {}},
        {"\tone  line\t", {"one  line"}},
        {"x\n\ny", {"x", "y"}},
        {"\xC2\xA0"
         "nbsp\xE3\x80\x80",
         {"nbsp"}},  // Unicode spaces are white space too
        {"caf\xC3\xA9\r\n", {"caf\xC3\xA9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::TokenizeNewlineSeparated(c.text), c.pieces) << c.text;
}

TEST(MyMathTest, ConvertRangeMapsLinearly) {
    struct Case {
        float start, end, newStart, newEnd, value;
        bool notBelowZero;
        float expected;
    };
    const Case cases[] = {
        {0, 10, 100, 200, 5, false, 150},
        {0, 10, 0, -100, 15, false, -150},
        {0, 10, 0, -100, 15, true, 0},
        {10, 0, 0, 1, 2.5f, false, 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MyMath::ConvertRange(c.start, c.end, c.newStart, c.newEnd, c.value, c.notBelowZero),
                        c.expected);
        EXPECT_EQ(MyMath::ConvertRange(static_cast<int>(c.start), static_cast<int>(c.end), static_cast<int>(c.newStart),
                                       static_cast<int>(c.newEnd), static_cast<int>(c.value), c.notBelowZero),
                  static_cast<int>(c.expected))
            << c.value;
    }
}

TEST(MyMathTest, IntegerConvertRangeTruncatesTowardZeroAndMarksAnEmptyRange) {
    struct Case {
        int start, end, newStart, newEnd, value;
        bool notBelowZero;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 0, 10, 1, false, 3},              // 3.33
        {0, 3, 0, -10, 1, false, -3},            // -3.33
        {0, 3, 0, -10, 1, true, 0},              //
        {5, 5, 0, 10, 7, false, INT_MIN},        // infinite
        {5, 5, 0, 10, 3, true, 0},               // infinite, negative
        {5, 5, 0, 10, 5, false, INT_MIN},        // 0 x infinity
        {INT_MIN, INT_MAX, 0, 10, 0, false, 5},  // no overflow on the way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyMath::ConvertRange(c.start, c.end, c.newStart, c.newEnd, c.value, c.notBelowZero), c.expected)
            << c.start << ".." << c.end << " " << c.value;
    }
}

TEST(MyMathTest, PulseStartsHalfWayAndRepeatsFrequencyTimes) {
    for (float frequency : {0.0f, 1.0f, 2.5f, -3.0f}) EXPECT_FLOAT_EQ(MyMath::Pulse(0, frequency), 0.5f);
    // A quarter of a period with the factor 6.28.
    EXPECT_NEAR(MyMath::Pulse(0.25f, 1), 1, 1e-6f);
    EXPECT_NEAR(MyMath::Pulse(0.125f, 2), 1, 1e-6f);
    EXPECT_FLOAT_EQ(MyMath::TAU, 6.2831855f);
}

class LayerUtilityTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::LayerMask::SetLayerName(8, "Water");
        engine::LayerMask::SetLayerName(9, "Ground");
    }
};

TEST_F(LayerUtilityTest, MasksFromNames) {
    EXPECT_EQ(LayerUtility::Get("Water"), 8);
    EXPECT_EQ(LayerUtility::Get("Nowhere"), -1);
    EXPECT_EQ(LayerUtility::Only({"Water", "Ground"}).value, (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerUtility::Only({"Nowhere"}).value, INT_MIN) << "a name that is no layer sets bit 31";
    EXPECT_EQ(LayerUtility::Only({}).value, 0);
    EXPECT_EQ(LayerUtility::AllBut({"Default"}).value, ~1);
    EXPECT_EQ(LayerUtility::Shift(8).value, 256);
    EXPECT_EQ(LayerUtility::Shift(-1).value, INT_MIN);
    EXPECT_EQ(LayerUtility::Shift(40).value, 256);
    EXPECT_EQ(LayerUtility::Add(1, 4).value, 5);
    EXPECT_EQ(LayerUtility::Invert(0).value, -1);
}

// Marks the objects whose components the helpers should find.
class Marker : public engine::Component {};

class HierarchyUtilTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = &GameObject::Create("Parent");
        parent->AddComponent<Marker>();
        auto& first = GameObject::Create("First", &parent->transform());
        firstMarker = &first.AddComponent<Marker>();
        first.AddComponent<Marker>();
        GameObject::Create("Plain", &parent->transform());
        auto& third = GameObject::Create("Third", &parent->transform());
        third.SetActive(false);
        thirdMarker = &third.AddComponent<Marker>();
        grandchild = &GameObject::Create("Grandchild", &first.transform());
        grandchild->AddComponent<Marker>();
    }

    GameObject* parent = nullptr;
    GameObject* grandchild = nullptr;
    Marker* firstMarker = nullptr;
    Marker* thirdMarker = nullptr;
};

TEST_F(HierarchyUtilTest, GetComponentsInChildrenOnlyTakesTheFirstOfEachDirectChild) {
    EXPECT_THAT(HierarchyUtil::GetComponentsInChildrenOnly<Marker>(*parent), ElementsAre(firstMarker, thirdMarker));
    auto& component = *parent->GetComponent<Marker>();
    EXPECT_EQ(ComponentUtil::GetComponentsInChildrenOnly<Marker>(component),
              HierarchyUtil::GetComponentsInChildrenOnly<Marker>(*parent));
    EXPECT_EQ(ChildComponentUtil::GetComponentsInChildrenOnly<Marker>(component),
              HierarchyUtil::GetComponentsInChildrenOnly<Marker>(*parent));
    EXPECT_THAT(HierarchyUtil::GetComponentsInChildrenOnly<Marker>(*grandchild), IsEmpty());
}

TEST_F(HierarchyUtilTest, SetChildrenActiveSwitchesDirectChildrenOnly) {
    HierarchyUtil::SetChildrenActive(*parent, false);
    for (int i = 0; i < parent->transform().childCount(); ++i) {
        EXPECT_FALSE(parent->transform().GetChild(i).gameObject().activeSelf());
    }
    EXPECT_TRUE(grandchild->activeSelf());
    HierarchyUtil::SetChildrenActive(*parent, true);
    EXPECT_TRUE(parent->transform().GetChild(2).gameObject().activeSelf());
}

}  // namespace
