/*
 * Keeps the chosen index within the option list and the caption in step with it. Value changes
 * pass through Set, while edits to the list adjust the index directly and never call the
 * listeners.
 */
#include "platform/engine/ui/Dropdown.h"

#include <algorithm>
#include <utility>

#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/Text.h"

namespace engine {

int Dropdown::Clamped(int value) const {
    // An empty list needs its own case, since std::clamp requires an upper bound not below the
    // lower one.
    if (options_.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Set(int value, bool sendCallback) {
    int clamped = Clamped(value);
    // Compares after limiting: with three options and value 2, setting 7 changes nothing and calls
    // no listener.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    // Called last, so listeners already see the new value and caption.
    if (sendCallback) onValueChanged_.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = Clamped(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* caption) {
    captionText_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText();
    if (caption == nullptr) return;
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::ChooseOption(int index) {
    SetValue(index);
    // Closes the list even when the same option is chosen again.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

}  // namespace engine
