#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/MultiTouchTapHandler.h"
#include "input/MultiTouchTapReceiver.h"
#include "input/MyTouch.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"

namespace touchtest {

using engine::GameObject;
using engine::Vector2;
using Trace = std::vector<std::string>;

// Screen points of the objects the tests place: 100 pixels are a world unit.
constexpr Vector2 kRock{500, 300};
constexpr Vector2 kTree{300, 300};
constexpr Vector2 kEmpty{400, 150};

// Writes every touch message its object gets as "<object> <message>
// <finger>", and keeps the last finger record it was handed.
class TouchLog : public engine::Component {
public:
    TouchLog() {
        for (const char* message : {"OnMyTouchDown", "OnMyTouchContinued", "OnMyTouchPressed", "OnMyTouchEnded"}) {
            Answer<std::shared_ptr<MyTouch>>(message, [this, message](std::shared_ptr<MyTouch>& touch) {
                kept = touch;
                Write(std::string(message) + " " + std::to_string(touch->touch.fingerId));
            });
        }
        Answer("OnThisClicked", [this] { Write("OnThisClicked"); });
        Answer<GameObject*>("OnObjectClicked",
                            [this](GameObject*& clicked) { Write("OnObjectClicked " + clicked->name()); });
    }

    Trace* trace = nullptr;
    std::shared_ptr<MyTouch> kept;

private:
    void Write(const std::string& what) {
        if (trace != nullptr) trace->push_back(gameObject().name() + " " + what);
    }
};

// A receiver that wants a finger or not, as set.
class Gate : public MultiTouchTapReceiver {
public:
    bool wants = true;
    bool WantsTouch(const std::shared_ptr<MyTouch>& /*touch*/) override { return wants; }
};

// An 800 x 600 screen and a main camera that shows 100 pixels to the world
// unit, with the screen's centre at the world's origin; the camera carries
// the dispatcher, which takes world objects on the touch layer only. An
// event system builds the canvases' pointer data.
class TouchTest : public testsupport::EngineTest {
protected:
    static constexpr int kTouchLayer = 8;

    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
        engine::Screen::SetResolution(800, 600);
        events = &GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        camera = &GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>().SetOrthographicSize(3);
        dispatcher = &camera->AddComponent<MultiTouchTapHandler>();
        dispatcher->layerMask = 1 << kTouchLayer;
    }

    // Starts a row of a table on a fresh world.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // A 100-pixel square world object centred on the screen point, writing
    // to the trace.
    GameObject& WorldObject(const std::string& name, Vector2 screenPoint, int layer = kTouchLayer) {
        GameObject& object = testsupport::BoxObject(name, ToWorld(screenPoint), {1, 1}, false, layer);
        Record(object);
        return object;
    }

    // A canvas drawn over the screen, listed with the dispatcher unless told
    // otherwise.
    engine::Canvas& OverlayCanvas(const std::string& name, int sortingOrder = 0, bool listed = true) {
        GameObject& object = GameObject::Create(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        auto& raycaster = object.AddComponent<engine::GraphicRaycaster>();
        if (listed) dispatcher->graphicRaycasters.emplace_back(&raycaster);
        return canvas;
    }

    // A 100-pixel square image on the canvas, centred on the screen point,
    // writing to the trace.
    GameObject& Element(engine::Component& canvas, const std::string& name, Vector2 screenPoint) {
        GameObject& object = GameObject::Create(name, &canvas.transform());
        auto& rect = engine::RectTransform::Of(object);
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition(screenPoint - kCentre);
        object.AddComponent<engine::Image>();
        Record(object);
        return object;
    }

    TouchLog& Record(GameObject& object) {
        TouchLog& log = object.AddComponent<TouchLog>();
        log.trace = &trace;
        return log;
    }

    static Vector2 ToWorld(Vector2 screenPoint) { return (screenPoint - kCentre) * 0.01f; }

    // A finger's whole tap: down, a frame, up, a frame.
    void Tap(int fingerId, Vector2 screenPoint) {
        engine::InputDevice::FingerDown(fingerId, screenPoint);
        RunFrames(1);
        engine::InputDevice::FingerUp(fingerId);
        RunFrames(1);
    }

    static void MakeDesktopDevelopmentRun() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
        engine::Application::SetDevelopmentRun(true);
    }

    static constexpr Vector2 kCentre{400, 300};
    engine::EventSystem* events = nullptr;
    GameObject* camera = nullptr;
    MultiTouchTapHandler* dispatcher = nullptr;
    Trace trace;
};

}  // namespace touchtest
