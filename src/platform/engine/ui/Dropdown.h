#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Text;

// A choice among a list of texts. value is the index of the chosen option,
// kept inside the list; onValueChanged gets the new index whenever it
// changes, and the caption label shows the chosen text. A click while
// usable opens the list (nothing is drawn: it is only marked expanded) or
// closes it again; choosing an option closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const std::vector<std::string>& options() const { return options_; }
    // The value is kept where it is, limited to the new list.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Event<int>& onValueChanged() { return onValueChanged_; }

    // Null when none is set, or once it is destroyed.
    Text* captionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* caption);
    // Writes the chosen option's text (empty without options) to the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // What a click on an option of the open list does.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(int value, bool sendCallback);
    int Clamped(int value) const;

    std::vector<std::string> options_;
    int value_ = 0;
    Event<int> onValueChanged_;
    Ref<Text> captionText_;
    bool expanded_ = false;
};

}  // namespace engine
