/*
 * Switches the on-screen controls on and off and sets the height at which the stick rests. The
 * fixed step compares whether play may go on with its last answer and touches the children when
 * that changes. The late step does the same for the scene type, so a type set several times within
 * a frame moves the stick once. Placement builds on the height that Awake reads, so Awake must run
 * before anything moves the stick.
 */
#include "input/MyInputManager.h"

#include <vector>

#include "avatar/InventoryPanel.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupManager.h"

namespace {

// No popup, or one that lets play go on, and the closet closed.
bool ControlsWanted() {
    // Stays true without a popup name; a name whose window is gone counts as blocking.
    bool popupAllowsPlay = true;
    if (PopupManager* popups = PopupManager::Instance(); popups != nullptr && !popups->curPopup.empty()) {
        PopupWindow* window = popups->curPopupWindow.Get();
        popupAllowsPlay = window != nullptr && window->type == PopupWindow::Type::CanKeepPlaying;
    }
    InventoryPanel* closet = InventoryPanel::Instance();
    const bool closetOpen = closet != nullptr && closet->gameObject().activeInHierarchy();
    return popupAllowsPlay && !closetOpen;
}

}  // namespace

void MyInputManager::Awake() {
    if (MyOnScreenStick* stick = joystick.Get()) _joystickYOriginal = stick->transform().localPosition().y;
    Singleton<MyInputManager>::Awake();
}

void MyInputManager::SetNeedsAvatar(bool needs) {
    if (MyOnScreenStickTeleporter* t = teleporter.Get()) t->SetEnabled(!needs);
    if (engine::Button* button = pressToNeedAvatar.Get()) button->SetEnabled(needs);
}

void MyInputManager::FixedUpdate() {
    const bool wanted = ControlsWanted();
    if (wanted == _lastActive) return;
    // Starts out true, so the children are taken to be active at first and a first step that wants
    // them changes nothing.
    _lastActive = wanted;
    // Collected first: switching a child may run code that reorders them.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < transform().childCount(); ++i) children.emplace_back(&transform().GetChild(i).gameObject());
    // The children are switched rather than this object, whose fixed step must keep running to
    // bring them back.
    for (auto& child : children) {
        if (engine::GameObject* object = child.Get()) object->SetActive(wanted);
    }
}

void MyInputManager::LateUpdate() {
    if (_newSceneType == _lastSceneType) return;
    _lastSceneType = _newSceneType;
    JoystickOffsetRefresh();
}

void MyInputManager::JoystickOffsetRefresh() {
    float offset = 0;
    if (_newSceneType == SceneType::HomeIsland) {
        if (engine::RectTransform* bar = homeIslandJoystickScootBottomReferenceAndroid.Get()) {
            const auto corners = bar->GetWorldCorners();
            // Corner 0 is the bottom left and corner 2 the top right, so this is the bar's height
            // in world units.
            offset = corners[2].y - corners[0].y;
        }
    }
    if (MyOnScreenStick* stick = joystick.Get()) PlaceAtOffset(stick->transform(), offset);
    if (MyOnScreenStickTeleporter* t = teleporter.Get()) {
        if (engine::GameObject* rest = t->returnPoint.Get()) PlaceAtOffset(rest->transform(), offset);
    }
}

// Local height back to the stick's original, raised by the offset in world
// space, with the local x and z kept.
void MyInputManager::PlaceAtOffset(engine::Transform& target, float offset) const {
    const engine::Vector3 before = target.localPosition();
    // Starting from the original height keeps repeated calls from adding up. With an original of
    // 100, an offset of 30 and an unrotated parent scaled by 2, the local height becomes 115, and
    // a second call gives 115 again.
    target.SetLocalPosition({before.x, _joystickYOriginal, before.z});
    target.SetPosition(target.position() + engine::Vector3{0, offset, 0});
    // Under a rotated parent the world move can also shift local x and z, so they are put back.
    target.SetLocalPosition({before.x, target.localPosition().y, before.z});
}
