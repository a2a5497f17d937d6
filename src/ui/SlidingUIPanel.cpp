/*
 * Moves a panel between an off-screen and an on-screen anchored position by running a progress
 * between 0 and 1. SlideIn and SlideAway set the direction, fire the events and switch the stick;
 * Update does the moving and turns the object off once the panel is fully away.
 */
#include "ui/SlidingUIPanel.h"

#include <algorithm>

#include "input/MyInputManager.h"
#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/CanvasGroupTransitionExtensions.h"

namespace {
// The stick of the scene's input manager; null when there is none.
engine::GameObject* Stick() {
    MyInputManager* input = MyInputManager::Instance();
    if (input == nullptr) return nullptr;
    MyOnScreenStick* stick = input->joystick.Get();
    return stick != nullptr ? &stick->gameObject() : nullptr;
}
}  // namespace

void SlidingUIPanel::Awake() {
    _rectTransform = &engine::RectTransform::Of(gameObject());
}

void SlidingUIPanel::Start() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    // The position laid out in the scene is the on-screen one. It has to be recorded before the
    // panel is moved off, because Update computes each position from it.
    _anchoredPositionOriginal = rect->anchoredPosition();
    rect->SetAnchoredPosition(_anchoredPositionOriginal + slideDist);
}

void SlidingUIPanel::SlideIn() {
    // The event fires only on a change of direction, while the lines below run on every call.
    if (!doSlideIn) {
        doSlideIn = true;
        onSlideIn.Invoke();
    }
    _opened = true;
    gameObject().SetActive(true);
    if (engine::GameObject* stick = Stick()) CanvasGroupTransitionExtensions::SetActiveWithTransition(stick, false);
}

void SlidingUIPanel::SlideAway() {
    if (doSlideIn) {
        doSlideIn = false;
        onSlideAway.Invoke();
    }
    if (engine::GameObject* stick = Stick()) CanvasGroupTransitionExtensions::SetActiveWithTransition(stick, true);
}

void SlidingUIPanel::Update() {
    // Only a panel that is fully in rests here. One that is away goes on to the end of this method
    // and switches its object off.
    if (doSlideIn && _slideProgress >= 1) return;
    float share = slideTime > 0 ? engine::Time::deltaTime() / slideTime : 1.0f;
    _slideProgress = doSlideIn ? std::min(_slideProgress + share, 1.0f) : std::max(_slideProgress - share, 0.0f);
    // The clamp keeps a curve that overshoots from carrying the panel past either end.
    float eased =
        std::clamp(engine::Easing::Evaluate(engine::Easing::FromStored(slideEase), _slideProgress), 0.0f, 1.0f);
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        // With an original position of (0, 0) and a slideDist of (0, -300), an eased value of 0
        // gives (0, -300), 0.25 gives (0, -225) and 1 gives (0, 0).
        rect->SetAnchoredPosition((_anchoredPositionOriginal + slideDist) + slideDist * -eased);
    }
    if (!doSlideIn && _slideProgress <= 0) {
        gameObject().SetActive(false);
        _opened = false;
    }
}
