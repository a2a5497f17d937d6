#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/RectTransform.h"

// A panel that slides in from off-screen and back. While it is in (from
// SlideIn until it has slid fully away) the on-screen stick is hidden.
class SlidingUIPanel : public engine::Component {
public:
    // Seconds each way.
    float slideTime = 0;
    // The easing curve by its stored number, used both ways.
    int slideEase = 0;
    // Added to the on-screen anchored position to put the panel off-screen.
    engine::Vector2 slideDist{};
    // Called when the direction changes to in, or away.
    engine::Event<> onSlideIn;
    engine::Event<> onSlideAway;

    bool _opened = false;
    // The direction; may be preset or set at run time.
    bool doSlideIn = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _anchoredPositionOriginal{};
    // 1 is fully in.
    float _slideProgress = 0;

    bool Opened() const { return _opened; }
    void SlideIn();
    void SlideAway();

    void Awake() override;
    void Start() override;
    void Update() override;
};
