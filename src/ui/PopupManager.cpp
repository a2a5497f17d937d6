/*
 * Switches popups by name among the manager's child objects and runs the effects around them. Both
 * forms of ShowPopup end in Show, which swaps the objects and records the name in curPopup. Update
 * and FixedUpdate work from what Show left behind: the first holds transitions back while
 * something fades out, the second fades the background groups and cancels stick touches. Awake has
 * to run before them, since it finds the close panel and fills the transition list.
 */
#include "ui/PopupManager.h"

#include <algorithm>

#include "app/Messenger.h"
#include "app/MessengerEvents.h"
#include "avatar/InventoryPanel.h"
#include "input/MyInputManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "rooms/Pellmoor_Network.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PopupManagerDoesntControlTransition.h"

namespace {
// A popup without a window counts as blocking.
bool KeepsPlaying(const PopupWindow* window) {
    return window != nullptr && window->type == PopupWindow::Type::CanKeepPlaying;
}
}  // namespace

void PopupManager::Awake() {
    _closePanel = Child("close");
    // Begins one step above zero, so the groups fade in at scene start: a step of 0.02 s over 0.25
    // s gives 0.08.
    _canvasGroupsFadeState = engine::Time::fixedDeltaTime() / canvasGroupsFadeTime;
    _transitions.clear();
    // Inactive children are included because popups spend most of their time hidden. The list is
    // taken once, so a transition added later is not held back.
    for (ShowHideTransition* t : gameObject().GetComponentsInChildren<ShowHideTransition>(true)) {
        if (t->gameObject().GetComponent<PopupManagerDoesntControlTransition>() == nullptr) _transitions.push_back(t);
    }
    Singleton::Awake();
}

// Searches direct children only and returns the first live match, or null.
engine::GameObject* PopupManager::Child(const std::string& name) const {
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i).gameObject();
        if (child.IsAlive() && child.name() == name) return &child;
    }
    return nullptr;
}

void PopupManager::ShowPopup(const std::string& name) {
    Show(&name);
}

void PopupManager::ShowPopup() {
    Show(nullptr);
}

// Null and the empty name differ: with nothing shown, the empty name equals curPopup and returns
// early, while null goes on and hides everything again.
void PopupManager::Show(const std::string* requested) {
    if (!IsAlive()) return;
    if (requested != nullptr && *requested == curPopup) return;
    const std::string name = requested != nullptr ? *requested : std::string();

    const bool welcomeStandIn = name == "welcome" && welcomeObject;
    engine::GameObject* popup = name.empty() ? nullptr : welcomeStandIn ? welcomeObject.Get() : Child(name);
    // Returns before anything is hidden, so an unknown name leaves the current popup up.
    if (!name.empty() && popup == nullptr) {
        engine::Log::Error("PopupManager: no popup named " + name);
        return;
    }

    // Sent only when closing, not when another popup replaces "photo_upload".
    if (name.empty() && curPopup == "photo_upload") {
        Messenger::Broadcast(messenger_events::kClosePhotoUploadPopup, MessengerMode::REQUIRE_LISTENER);
    }
    if (curPopup == "welcome" && name != "welcome" && welcomeObject) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(welcomeObject.Get(), false);
        welcomeObject = nullptr;
    }
    // This also hides the close panel and the requested popup itself, so both have to be switched
    // on afterwards.
    for (int i = 0; i < transform().childCount(); ++i) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&transform().GetChild(i).gameObject(), false);
    }
    if (popup != nullptr) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(popup, true);
        PopupWindow* window = popup->GetComponent<PopupWindow>();
        // Becomes null for a popup without a window, which GetCurPopupType then reports as
        // TapOuttable.
        curPopupWindow = window;
        const bool noPanel = window != nullptr && (window->type == PopupWindow::Type::CanKeepPlaying ||
                                                   window->type == PopupWindow::Type::Welcome);
        if (_closePanel) _closePanel->SetActive(!noPanel);
    }
    // Showing a popup and closing them all both close the closet as well.
    if (InventoryPanel* closet = InventoryPanel::Instance()) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&closet->gameObject(), false);
    }
    // Comes last because the checks above compare with the previous name.
    curPopup = name;
}

void PopupManager::ShowGenericDialog(const std::string& header, const std::string& text,
                                     const std::string& buttonText) {
    if (genericHeader) genericHeader->SetText(header);
    if (genericText) genericText->SetText(text);
    if (genericButtonText) genericButtonText->SetText(buttonText);
    // With the dialog already up this does nothing, but the new texts are in place.
    ShowPopup("generic_dialog");
}

PopupWindow::Type PopupManager::GetCurPopupType() const {
    return curPopupWindow ? curPopupWindow->type : PopupWindow::Type::TapOuttable;
}

void PopupManager::OnTapBackground() {
    // After all popups have closed, the type is still that of the last window; the empty name then
    // equals curPopup and nothing happens.
    if (GetCurPopupType() == PopupWindow::Type::TapOuttable) ShowPopup("");
}

void PopupManager::OnLeaveButton() {
    Pellmoor_Network::playerDidLeaveGame();
}

void PopupManager::OnChoosePhotoClick() {
    // Closing comes first, so a "photo_upload" popup announces its end before the gallery is asked
    // for.
    ShowPopup("");
    Messenger::Broadcast(messenger_events::kOpenPhotoGallery, MessengerMode::REQUIRE_LISTENER);
}

void PopupManager::ReenableJoystick() {
    MyInputManager* input = MyInputManager::Instance();
    if (input == nullptr || !input->joystick) return;
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&input->joystick->gameObject(), true);
}

void PopupManager::TestHappyWithAvatar() {
    ShowPopup("happy_with_avatar");
}

void PopupManager::Update() {
    // A new popup starts to appear only once the old one has gone.
    ShowHideTransition* closetTransition = nullptr;
    if (InventoryPanel* closet = InventoryPanel::Instance()) closetTransition = closet->transition.Get();
    bool fadingOut = closetTransition != nullptr && closetTransition->IsFadingOut();
    for (const auto& t : _transitions) {
        // One fade-out is enough to hold everything, so a closet fading out skips the search.
        if (fadingOut) break;
        if (t && t->IsFadingOut() && !KeepsPlaying(t->gameObject().GetComponent<PopupWindow>())) fadingOut = true;
    }
    if (!fadingOut) return;
    for (const auto& t : _transitions) {
        if (t) t->HoldAtZero();
    }
    if (closetTransition != nullptr) closetTransition->HoldAtZero();
}

void PopupManager::FixedUpdate() {
    // Worked out anew each step, so a changed fade time takes effect at once. At 0.08 a step, a
    // full fade takes 13 steps.
    const float step = engine::Time::fixedDeltaTime() / canvasGroupsFadeTime;
    const bool popupUp = !curPopup.empty();
    const bool keepsPlaying = KeepsPlaying(curPopupWindow.Get());
    bool changed = false;
    // The window reference outlives its popup, so keepsPlaying counts only together with popupUp.
    if (popupUp && !keepsPlaying) {
        if (_canvasGroupsFadeState > 0) {
            _canvasGroupsFadeState = std::max(_canvasGroupsFadeState - step, 0.0f);
            changed = true;
        }
    } else if (_canvasGroupsFadeState < 1) {
        _canvasGroupsFadeState = std::min(_canvasGroupsFadeState + step, 1.0f);
        changed = true;
    }
    // Faded groups shrink to nothing so that they take no touches.
    const engine::Vector3 scale = _canvasGroupsFadeState >= 0.1f ? engine::Vector3::One() : engine::Vector3::Zero();
    for (const auto& group : fadeTheseForPopups) {
        if (!group) continue;
        // Alpha is written only on change, the scale on each step: at 0.08 a group has no size, at
        // 0.16 its full size.
        if (changed) group->SetAlpha(_canvasGroupsFadeState);
        group->transform().SetLocalScale(scale);
    }

    InventoryPanel* closet = InventoryPanel::Instance();
    const bool closetOpen = closet != nullptr && closet->gameObject().activeInHierarchy();
    // Repeated on each step, so a touch begun while the popup or closet is up is dropped too.
    if ((popupUp || closetOpen) && myOnScreenStickTeleporter) myOnScreenStickTeleporter->CancelTouch();
}
