#pragma once

#include "platform/engine/Component.h"

// Shows and hides its object over time instead of at once: a progress runs
// from 0 (hidden) to 1 (shown) and back along an easing curve, the object is
// switched on when showing starts and off when hiding ends. Subclasses decide
// what the eased value does (an alpha, say). Show and hide such elements only
// through CanvasGroupTransitionExtensions::SetActiveWithTransition.
class ShowHideTransition : public engine::Component {
public:
    float fadeInTime = 1;
    float fadeOutTime = 1;
    // Easing curves by their stored numbers (21 is linear). The hiding curve
    // is read at a falling progress, so it runs backwards.
    int fadeInEase = 21;
    int fadeOutEase = 21;

    // 1 is fully shown. progress and doFadeIn may be preset.
    float progress = 0;
    // The direction: true while showing or shown.
    bool doFadeIn = false;
    // Skip the next late step.
    bool holdForNextFrame = false;

    // Starts showing (true) or hiding (false) from the current progress.
    // Showing switches the object on; hiding leaves it on until the progress
    // has fallen to 0.
    virtual void SetTransitionActive(bool show);

    bool IsFadingIn() const { return doFadeIn && progress < 1; }
    bool IsFadingOut() const { return !doFadeIn && progress > 0; }

    // Keeps an element that is fading in invisible for one more frame; it
    // starts again from 0 a frame later.
    void HoldAtZero();

    // Applies the eased value of the current progress; at exactly 0 only
    // while hiding and at exactly 1 only while showing.
    void ApplyTransitionWithEase();

    // Runs after every update of the frame, so that a show or hide asked for
    // this frame moves this frame.
    void LateUpdate() override;

protected:
    // What the eased value does; the base does nothing.
    virtual void ApplyTransition(float /*value*/) {}

    // The eased value of the current progress in the current direction, 0
    // and 1 exactly at the ends.
    float EasedValue() const;
};
