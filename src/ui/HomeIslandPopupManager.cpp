/*
 * Creates popups from templates and animates the one container and canvas group they share.
 * ShowPopup finds the row, destroys the old popup, resets scale and alpha, makes the new popup and
 * starts the opening sequence. ClosePopup plays the way back and destroys the popup at its end.
 */
#include "ui/HomeIslandPopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void HomeIslandPopupManager::ShowPopup(const std::string& key) {
    const PopupKeyTemplatePair* row = nullptr;
    for (const auto& pair : popups) {
        // The loop runs on after a match, which is what lets a later row win; stopping early would
        // reverse that.
        if (pair.key == key) row = &pair;
    }
    // Checked before anything is touched, so an unknown key leaves the current popup up.
    if (row == nullptr || !row->data) {
        engine::Log::Error("PopupName " + key + " not available in popups Dictionary.");
        return;
    }
    if (activePopup) engine::Destroy(&activePopup->gameObject());
    // Start values of the opening animation, which grows the container from 0.95 to 1.03 and
    // settles it at 1.
    if (popupContainer) popupContainer->transform().SetLocalScale(engine::Vector3::One() * 0.95f);
    if (popupCanvasGroup) popupCanvasGroup->SetAlpha(0);
    engine::Transform* parent = popupContainer ? &popupContainer->transform() : nullptr;
    engine::GameObject& popup = engine::Instantiate(row->data->template_, parent);
    activePopup = popup.GetComponent<PopupBase>();
    animatingPopupTween = ShowPopupTween();
}

void HomeIslandPopupManager::ClosePopup() {
    animatingPopupTween = ClosePopupTween();
}

engine::Sequence HomeIslandPopupManager::ShowPopupTween() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (popupCanvasGroup) sequence.Append(engine::Tweens::Fade(*popupCanvasGroup, 1, 0.25f));
    engine::Sequence pop = engine::Tweens::NewSequence();
    pop.Append(ScalePopUp(1.03f, 0.15f));
    pop.Append(ScalePopUp(1, 0.15f).SetEase(engine::EaseType::SineOut));
    // Joined so that fade and scaling start together: 0.25 s of fade beside 0.15 + 0.15 = 0.3 s of
    // scaling.
    sequence.Join(pop);
    return sequence;
}

engine::Sequence HomeIslandPopupManager::ClosePopupTween() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (popupCanvasGroup) sequence.Append(engine::Tweens::Fade(*popupCanvasGroup, 0, 0.25f));
    sequence.Join(ScalePopUp(0.95f, 0.25f));
    // Appended, not joined, so the popup is destroyed only after the fade and the shrinking have
    // ended.
    sequence.AppendCallback([this] {
        if (activePopup) engine::Destroy(&activePopup->gameObject());
    });
    // The callback reads this manager.
    sequence.SetTarget(this);
    return sequence;
}

engine::Tween HomeIslandPopupManager::ScalePopUp(float scale, float duration) {
    if (!popupContainer) return {};
    return engine::Tweens::Scale(popupContainer->transform(), scale, duration);
}
