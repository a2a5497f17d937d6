#include "ui/ShowHideTransition.h"

#include <algorithm>

#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
// The share of a transition one frame covers; a duration of zero or less
// finishes it at once.
float Share(float dt, float duration) {
    return duration > 0 ? dt / duration : 1.0f;
}
}  // namespace

void ShowHideTransition::SetTransitionActive(bool show) {
    if (show) gameObject().SetActive(true);
    if (show != doFadeIn) {
        doFadeIn = show;
        ApplyTransitionWithEase();
    }
}

void ShowHideTransition::HoldAtZero() {
    if (!IsFadingIn()) return;
    holdForNextFrame = true;
    progress = 0;
    ApplyTransition(0);
}

float ShowHideTransition::EasedValue() const {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    return engine::Easing::Evaluate(engine::Easing::FromStored(doFadeIn ? fadeInEase : fadeOutEase), progress);
}

void ShowHideTransition::ApplyTransitionWithEase() {
    if (progress == 0) {
        if (!doFadeIn) ApplyTransition(0);
        return;
    }
    if (progress == 1) {
        if (doFadeIn) ApplyTransition(1);
        return;
    }
    ApplyTransition(EasedValue());
}

void ShowHideTransition::LateUpdate() {
    if (holdForNextFrame) {
        holdForNextFrame = false;
        return;
    }
    float dt = engine::Time::deltaTime();
    if (doFadeIn) {
        if (progress < 1) {
            progress = std::min(progress + Share(dt, fadeInTime), 1.0f);
            ApplyTransitionWithEase();
        }
        return;
    }
    // Hiding applies the value before moving the progress, so the object
    // goes off without ever being shown at 0.
    ApplyTransitionWithEase();
    progress = std::max(progress - Share(dt, fadeOutTime), 0.0f);
    if (progress <= 0) gameObject().SetActive(false);
}
