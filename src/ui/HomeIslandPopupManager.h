#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/PopupBase.h"
#include "ui/PopupDescriptor.h"

struct PopupKeyTemplatePair {
    std::string key;
    engine::Ref<PopupDescriptor> data;
};

// The home island's popups: made from templates listed under keys, one at a
// time, with a fade-and-pop animation.
class HomeIslandPopupManager : public engine::Component {
public:
    // A later row with the same key wins.
    std::vector<PopupKeyTemplatePair> popups;
    engine::Ref<engine::RectTransform> popupContainer;
    engine::Ref<engine::CanvasGroup> popupCanvasGroup;
    engine::Ref<PopupBase> activePopup;
    engine::Sequence animatingPopupTween;

    // Replaces the popup up, if any, at once with the one of that key.
    void ShowPopup(const std::string& key);
    // Fades the popup out and then destroys it.
    void ClosePopup();

    engine::Sequence ShowPopupTween();
    engine::Sequence ClosePopupTween();
    engine::Tween ScalePopUp(float scale, float duration);
};
