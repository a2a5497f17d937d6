#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float value) const {
    float low = std::min(minValue_, maxValue_);
    float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    // Halves go to the even neighbour.
    if (wholeNumbers_) value = std::nearbyint(value);
    return value;
}

void Slider::Set(float value, bool sendCallback) {
    float clamped = Clamped(value);
    if (clamped == value_) return;
    value_ = clamped;
    if (sendCallback) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    if (minValue_ == value) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(std::lerp(minValue_, maxValue_, std::clamp(fraction, 0.0f, 1.0f)));
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    Vector2 local;
    if (!rectTransform().ScreenPointToLocalPoint(eventData.position, local)) return;
    Rect r = rectTransform().rect();
    bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    float fraction = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows the pointer from its first movement.
    eventData.useDragThreshold = false;
}

}  // namespace engine
