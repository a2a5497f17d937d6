/*
 * Runs the first-avatar flow as flags polled in FixedUpdate on top of a state string kept in the
 * preferences. Start loads the state and, for a new user, puts up "guard" and switches objects
 * off; FixedUpdate then waits for the home island and a session user, prompts, and asks for
 * confirmation once the closet has closed. The answers bound in the constructor either finish,
 * which stores the end state, or open the closet and set the wait again. Popups, closet, input and
 * outfit are looked up on each use, and a missing one is skipped.
 */
#include "ui/OnboardingManager.h"

#include "app/SceneInformationManager.h"
#include "app/SessionUserManager.h"
#include "avatar/InventoryPanel.h"
#include "avatar/Spine_Player_Controller.h"
#include "input/MyInputManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "player/Player_Controller_Mobile.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PopupManager.h"

namespace {

// Tested for presence only; the value under it is not read here.
constexpr const char* kAvatarConfigKey = "AvatarConfig";

bool PopupUp() {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && !popups->curPopup.empty();
}

void ShowPopup(const std::string& name) {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(name);
}

// Not the exact opposite of ClosetClosed: an inactive closet that is fading in is neither open nor
// closed.
bool ClosetOpen() {
    const InventoryPanel* closet = InventoryPanel::Instance();
    return closet != nullptr && closet->gameObject().activeInHierarchy();
}

// A missing closet counts as closed; one still fading in counts as open.
bool ClosetClosed() {
    const InventoryPanel* closet = InventoryPanel::Instance();
    if (closet == nullptr) return true;
    const ShowHideTransition* transition = closet->transition.Get();
    return !closet->gameObject().activeInHierarchy() && (transition == nullptr || !transition->IsFadingIn());
}

// Null while there is no local player, so callers have to check.
Spine_Player_Controller* OwnOutfit() {
    Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    if (mine == nullptr) return nullptr;
    // Its object is switched off while the outline shows.
    return mine->gameObject().GetComponentInChildren<Spine_Player_Controller>(true);
}

// The outline stands in for the avatar while the user has none.
void ShowOutline(bool outline) {
    Spine_Player_Controller* outfit = OwnOutfit();
    if (outfit == nullptr) return;
    if (engine::GameObject* sprite = outfit->outlineSprite.Get()) sprite->SetActive(outline);
    outfit->gameObject().SetActive(!outline);
}

void SetNeedsAvatar(bool needs) {
    if (MyInputManager* input = MyInputManager::Instance()) input->SetNeedsAvatar(needs);
}

bool OnHomeIsland() {
    const SceneInformationManager* scene = SceneInformationManager::Instance();
    return scene != nullptr && scene->SceneInformation().sceneType == SceneType::HomeIsland;
}

bool SessionUserExists() {
    const SessionUserManager* session = SessionUserManager::Instance();
    return session != nullptr && session->sessionUser.has_value();
}

}  // namespace

OnboardingManager::OnboardingManager() {
    Answer("DoneWithFirstAvatar", [this] { DoneWithFirstAvatar(); });
    Answer("DoneWithFirstAvatarNoUpdate", [this] { DoneWithFirstAvatarNoUpdate(); });
    Answer("GotoBodyEditor", [this] { GotoBodyEditor(); });
    Answer("ResetAvatar", [this] { ResetAvatar(); });
}

// The preference and the member change together. HasAvatar and FixedUpdate read the member, so
// writing the preference alone would go unnoticed until Start runs again.
void OnboardingManager::SetOnboardingState(const std::string& value) {
    engine::Preferences::SetString(PREFERENCE_STATE_KEY, value);
    _onboardingState = value;
    engine::Log::Info("Setting onboardingState to " + value);
}

// Both halves are needed: a stored avatar with the state still "new" counts as none, and so does
// "finished" without the key.
bool OnboardingManager::HasAvatar() const {
    return engine::Preferences::HasKey(kAvatarConfigKey) && _onboardingState == STATE_FINISHED;
}

bool OnboardingManager::IsBusy() const {
    if (HasAvatar()) return false;
    // Without an avatar this turns false only when the prompt stage is over and no closet visit is
    // awaited, as after the branch of FixedUpdate that closes the popups.
    return !_showedYouNeedAvatarPopup || _waitingForInventoryPanelClose;
}

bool OnboardingManager::TryOpenDismissableCharacterCreationDialog() {
    if (HasAvatar()) return false;
    if (!PopupUp()) ShowPopup("you_need_avatar_dismissable");
    return true;
}

void OnboardingManager::Start() {
    // Falls back to "new" and writes the result straight back, so the key exists after the first
    // start.
    SetOnboardingState(engine::Preferences::GetString(PREFERENCE_STATE_KEY, STATE_NEW));
    if (_onboardingState != STATE_NEW) return;
    ShowPopup("guard");
    SetDeactivatedObjectsActive(false);
    // Tells FixedUpdate that the objects still have to be switched on again.
    _deactivatedObjects = true;
}

void OnboardingManager::FixedUpdate() {
    const bool isNew = _onboardingState == STATE_NEW;
    // ShowOutline does nothing while there is no outfit, so it is repeated until the prompt stage
    // is over.
    if (isNew && !_showedYouNeedAvatarPopup && !engine::Preferences::HasKey(kAvatarConfigKey)) ShowOutline(true);

    if (isNew && !_showedYouNeedAvatarPopup && OnHomeIsland() && SessionUserExists()) {
        // Both dereferences rely on SessionUserExists in the condition above.
        if (SessionUserManager::Instance()->sessionUser->createAvatar) {
            // Runs down only while the outer condition holds; at a fixed step of 0.02 s the
            // default 1.5 lasts about 75 steps.
            youNeedAvatarPopupDelay -= engine::Time::fixedDeltaTime();
            if (youNeedAvatarPopupDelay <= 0) {
                _showedYouNeedAvatarPopup = true;
                ShowPopup("you_need_avatar");
                _waitingForInventoryPanelClose = true;
            }
        } else {
            _showedYouNeedAvatarPopup = true;
            // Takes down the "guard" popup from Start.
            if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup();
            // Touching the ground asks for an avatar instead of walking.
            if (!HasAvatar()) SetNeedsAvatar(true);
        }
    } else if (_waitingForInventoryPanelClose && ClosetClosed() && !PopupUp()) {
        // The wait flag stays set, so the question returns if its popup closes without an answer
        // that finishes; PopupUp keeps it from being asked again while it is shown.
        ShowPopup("happy_with_avatar");
    }

    // Comes after the outline call above, so an open closet wins when both apply in one step.
    if (_waitingForInventoryPanelClose && ClosetOpen()) ShowOutline(false);

    // "guard" does not count as the end of the prompt: the shown flag is still false then, so only
    // an open closet can bring the objects back that early.
    if (_deactivatedObjects && (ClosetOpen() || (_showedYouNeedAvatarPopup && !PopupUp()))) {
        SetDeactivatedObjectsActive(true);
        _deactivatedObjects = false;
    }
}

void OnboardingManager::Finish() {
    // Left set, this would make FixedUpdate ask "happy_with_avatar" again as soon as no popup is
    // up.
    _waitingForInventoryPanelClose = false;
    SetOnboardingState(STATE_FINISHED);
}

void OnboardingManager::DoneWithFirstAvatar() {
    Finish();
    if (Spine_Player_Controller* outfit = OwnOutfit()) {
        outfit->SaveAvatarConfigToPreferences();
        outfit->SaveAvatarConfigToAssetService();
    }
    SetNeedsAvatar(false);
}

void OnboardingManager::DoneWithFirstAvatarNoUpdate() {
    Finish();
    SetNeedsAvatar(false);
}

void OnboardingManager::GotoBodyEditor() {
    if (InventoryPanel* closet = InventoryPanel::Instance()) {
        // Set before the closet is activated, so that code run by the activation already finds the
        // mode.
        closet->bodyEditMode = true;
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&closet->gameObject(), true);
    }
    ShowOutline(false);
    _waitingForInventoryPanelClose = true;
}

void OnboardingManager::ResetAvatar() {
    if (Spine_Player_Controller* outfit = OwnOutfit()) outfit->ResetSkin();
    GotoBodyEditor();
}

void OnboardingManager::SetDeactivatedObjectsActive(bool active) {
    for (const auto& object : deactivateAtStart) {
        if (engine::GameObject* o = object.Get()) o->SetActive(active);
    }
}
