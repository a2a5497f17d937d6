/*
 * Shared base for UI tests: it sets a fixed screen size, creates the event system and offers
 * helpers that build canvases, rectangles and images. The helpers nest, an image being a rectangle
 * with a picture added, and return references so that tests can adjust the result. Derived
 * fixtures call this SetUp before building anything of their own.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

using engine::Vector2;
using engine::Vector3;

// The tolerance applies to each coordinate separately, not to the distance between the points.
inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world with an 800 x 600 screen and an event system; canvases drawn over
// the screen, so screen pixels are canvas units.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(800, 600);
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    static engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0,
                                      engine::Transform* parent = nullptr) {
        // With no parent given, the canvas object is created at the root.
        auto& object = engine::GameObject::Create(name, parent);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        // The raycaster lets the event system find this canvas's elements under a pointer.
        object.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // An element with a rectangle centred on its parent's centre, offset by
    // position.
    static engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent, Vector2 position,
                                           Vector2 size) {
        auto& object = engine::GameObject::Create(name, &parent.transform());
        auto& rect = engine::RectTransform::Of(object);
        // The anchors are left at their defaults, which coincide, so sizeDelta is the element's
        // actual size.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    static engine::Image& MakeImage(const std::string& name, engine::Component& parent, Vector2 position = {},
                                    Vector2 size = {100, 100}) {
        return MakeRect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }

    // Keeps the order in which RaycastAll reports the hits, so a test can check stacking as well
    // as presence.
    std::vector<std::string> HitNames(Vector2 screenPoint) const {
        std::vector<std::string> names;
        for (const auto& hit : events->RaycastAll(screenPoint)) names.push_back(hit.gameObject->name());
        return names;
    }

    // Half of the 800 x 600 set in SetUp; the two must change together.
    static constexpr Vector2 kCentre{400, 300};
    // Replaced by each SetUp, so a copy of this pointer must not be kept across a new set-up.
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
