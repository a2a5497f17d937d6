#include "input/AddGraphicRaycasterToMultiTouchHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/Layers.h"
#include "scenes/Scenes.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "ui/ShowHideTransition.h"

namespace scenes {

namespace {

// Over the closet and the on-screen controls.
constexpr int kPopupsSortingOrder = 20;

// One popup of the popup manager: a child found by its name, fading as a group.
engine::GameObject& Popup(engine::GameObject& manager, const char* name, PopupWindow::Type type) {
    engine::GameObject& popup = engine::GameObject::Create(name, &manager.transform());
    // Over the whole screen, so that its controls are placed on it.
    engine::RectTransform& rect = engine::RectTransform::Of(popup);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    popup.AddComponent<engine::CanvasGroup>();
    popup.AddComponent<CanvasGroupFadeTransition>();
    popup.AddComponent<PopupWindow>().type = type;
    popup.SetActive(false);
    return popup;
}

}  // namespace

PopupManager& BuildPopups(const std::vector<const char*>& morePopups) {
    engine::GameObject& root = engine::GameObject::Create("Popups");
    // The popups' own controls take their fingers before anything below.
    root.SetLayer(kUiLayer);
    root.AddComponent<engine::Canvas>().SetSortingOrder(kPopupsSortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<AddGraphicRaycasterToMultiTouchHandler>().priority = true;
    engine::GameObject& close = engine::GameObject::Create("close", &root.transform());
    close.AddComponent<ShowHideTransition>();
    close.SetActive(false);

    engine::GameObject& dialog = Popup(root, "generic_dialog", PopupWindow::Type::NonTapOuttable);
    auto text = [&](const char* name) {
        return &engine::GameObject::Create(name, &dialog.transform()).AddComponent<engine::Text>();
    };
    engine::Text* header = text("Header");
    engine::Text* body = text("Text");
    engine::Text* button = text("ButtonText");
    for (const char* name : morePopups) Popup(root, name, PopupWindow::Type::NonTapOuttable);

    auto& popups = root.AddComponent<PopupManager>();
    popups.genericHeader = header;
    popups.genericText = body;
    popups.genericButtonText = button;
    return popups;
}

}  // namespace scenes
