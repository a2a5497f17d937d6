#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "input/MyOnScreenStickTeleporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "ui/PopupWindow.h"
#include "ui/ShowHideTransition.h"

// The scene's popups, one at a time: its child objects, addressed by name.
// While a popup that blocks play is up it fades the background groups out,
// holds new popups back until old ones have faded out, keeps the stick from
// walking on and puts the tap-out panel (the child "close") behind it.
class LootBoxPopup;

class PopupManager : public Singleton<PopupManager> {
public:
    // The countdown label of the partner-loss popup.
    engine::Ref<engine::Text> partnerDisconnectText;
    // The three texts of "generic_dialog".
    engine::Ref<engine::Text> genericHeader;
    engine::Ref<engine::Text> genericText;
    engine::Ref<engine::Text> genericButtonText;
    // Its touch is cancelled while a popup is up.
    engine::Ref<MyOnScreenStickTeleporter> myOnScreenStickTeleporter;
    // The text of "sign_read".
    engine::Ref<engine::Text> signText;
    // Faded out while a blocking popup is up.
    std::vector<engine::Ref<engine::CanvasGroup>> fadeTheseForPopups;
    float canvasGroupsFadeTime = 0.25f;

    // The name of the popup shown; empty while none is.
    std::string curPopup;
    // The window of the popup shown last; not cleared when every popup closes.
    engine::Ref<PopupWindow> curPopupWindow;
    // Shown in place of the child "welcome" the next time "welcome" is shown.
    engine::Ref<engine::GameObject> welcomeObject;
    // The gift popup "loot_box", in scenes that hand out gifts.
    engine::Ref<LootBoxPopup> lootBoxPopup;

    // Shows the child of that name and hides every other; the empty name
    // closes every popup. The name already shown does nothing.
    void ShowPopup(const std::string& name);
    // Closes every popup, also re-hiding any shown by other means.
    void ShowPopup();
    void ShowGenericDialog(const std::string& header, const std::string& text, const std::string& buttonText);
    // TapOuttable when the popup has no window.
    PopupWindow::Type GetCurPopupType() const;

    // Button targets.
    void OnTapBackground();
    void OnLeaveButton();
    void OnChoosePhotoClick();
    void ReenableJoystick();
    void TestHappyWithAvatar();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    engine::Ref<engine::GameObject> _closePanel;
    // The current alpha of the background groups.
    float _canvasGroupsFadeState = 0;
    std::vector<engine::Ref<ShowHideTransition>> _transitions;

private:
    void Show(const std::string* name);
    engine::GameObject* Child(const std::string& name) const;
};
