#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"

// The touch dispatcher, on the main camera. It keeps a record per finger,
// finds the object under each finger every frame (the listed canvases first,
// in list order, then the 2D world on layerMask) and tells that object, by
// name message with the finger's record and no receiver required:
//   "OnMyTouchDown"       the object under a new finger
//   "OnMyTouchContinued"  the object under a held finger, every later frame
//   "OnMyTouchPressed"    at the end, the object first touched, if the finger
//                         never left it (a tap has no time or distance limit)
//   "OnMyTouchEnded"      at the end, the object under the finger, after that
// An object whose MultiTouchTapReceiver does not want the finger is passed
// over: on a canvas the next raycaster is asked, in the world it is none.
// A finger that leaves the device's list without an end keeps its last state
// and goes on as held. Main thread only.
class MultiTouchTapHandler : public engine::Component {
public:
    // The 2D physics layers whose objects take touches.
    engine::LayerMask layerMask = engine::Physics2D::kAllLayers;
    // Canvas raycasters asked before the world; the order is the priority.
    std::vector<engine::Ref<engine::GraphicRaycaster>> graphicRaycasters;
    // Canvas objects (not part of the camera's own template) whose
    // raycasters are put in front of the list at start.
    std::vector<std::string> graphicRaycastersByName;
    // The event system the canvas raycasts are made for; the scene's first
    // at start when empty.
    engine::Ref<engine::EventSystem> eventSystem;
    // A debug marker moved to the world point of every world hit test.
    engine::Ref<engine::GameObject> screenToWorldPointHelper;

    // The tracked fingers by finger id.
    std::map<int, std::shared_ptr<MyTouch>> myTouches;
    // In a desktop development run the fingers are played with the mouse:
    // touch 0 follows the left button and the pointer, touch 1 the P key and
    // stays where it began.
    std::array<engine::Touch, 2> fakeTouches;

    // Desktop development runs play fingers with the mouse and the P key.
    static bool IsDesktopDevelopmentRun();

    void Start() override;
    void Update() override;

private:
    void AdvanceFakeTouches();
    void ProcessNew(const engine::Touch& touch);
    void ProcessContinued(const std::shared_ptr<MyTouch>& record);
    void ProcessEnded(const std::shared_ptr<MyTouch>& record);
    engine::GameObject* ObjectUnder(const std::shared_ptr<MyTouch>& record);
    engine::GameObject* CanvasObjectUnder(const std::shared_ptr<MyTouch>& record);
    engine::GameObject* WorldObjectUnder(const std::shared_ptr<MyTouch>& record);
};
