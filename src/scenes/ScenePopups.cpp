#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "ui/ShowHideTransition.h"

namespace scenes {

namespace {

// One popup of the popup manager: a child found by its name, fading as a group.
engine::GameObject& Popup(engine::GameObject& manager, const char* name, PopupWindow::Type type) {
    engine::GameObject& popup = engine::GameObject::Create(name, &manager.transform());
    popup.AddComponent<engine::CanvasGroup>();
    popup.AddComponent<CanvasGroupFadeTransition>();
    popup.AddComponent<PopupWindow>().type = type;
    popup.SetActive(false);
    return popup;
}

}  // namespace

PopupManager& BuildPopups(const std::vector<const char*>& morePopups) {
    engine::GameObject& root = engine::GameObject::Create("Popups");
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
