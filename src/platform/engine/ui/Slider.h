#pragma once

#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, set in code or by pressing and
// dragging along the slider's rectangle in its direction. The value is kept
// inside the range and, with wholeNumbers, rounded to a whole number;
// onValueChanged gets the new value whenever it changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction) { direction_ = direction; }

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool sendCallback);
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    Event<float> onValueChanged_;
};

}  // namespace engine
