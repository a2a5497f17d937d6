#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Walks a user without an avatar into the closet and out again on the home
// island, and keeps the outcome in the preference "onboarding". Other code
// asks it whether the user has an avatar before letting them leave.
class OnboardingManager : public Singleton<OnboardingManager> {
public:
    static constexpr const char* PREFERENCE_STATE_KEY = "onboarding";
    static constexpr const char* STATE_NEW = "new";
    static constexpr const char* STATE_FINISHED = "finished";

    // Seconds before "you_need_avatar" is shown; counts down.
    float youNeedAvatarPopupDelay = 1.5f;
    // Switched off while a new user's onboarding runs.
    std::vector<engine::Ref<engine::GameObject>> deactivateAtStart;

    OnboardingManager();

    const std::string& onboardingState() const { return _onboardingState; }
    // Stores the state under "onboarding" and logs it.
    void SetOnboardingState(const std::string& value);

    // An avatar is stored and onboarding has finished.
    bool HasAvatar() const;
    // Onboarding still has to prompt, or waits for the closet to close.
    bool IsBusy() const;
    // Shows "you_need_avatar_dismissable" when no popup is up; true whenever
    // the user has no avatar.
    bool TryOpenDismissableCharacterCreationDialog();

    // The user accepted the first avatar: stores it and lets them walk.
    void DoneWithFirstAvatar();
    // The same without storing: the avatar is stored already.
    void DoneWithFirstAvatarNoUpdate();
    // Button targets.
    void GotoBodyEditor();
    void ResetAvatar();

    void Start() override;
    void FixedUpdate() override;

    bool _showedYouNeedAvatarPopup = false;
    bool _deactivatedObjects = false;
    bool _waitingForInventoryPanelClose = false;
    std::string _onboardingState;

private:
    void Finish();
    void SetDeactivatedObjectsActive(bool active);
};
