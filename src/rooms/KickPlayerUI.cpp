/*
 * Flips the kick popup between open and closed, refetching the players just before it opens and
 * restoring the icon colour saved by Start when it closes.
 */
#include "rooms/KickPlayerUI.h"

#include "rooms/KickPlayerManager.h"
#include "ui/CanvasGroupTransitionExtensions.h"

void KickPlayerUI::Start() {
    if (iconSprite) _iconColorOriginal = iconSprite->color();
}

void KickPlayerUI::ToggleMenu() {
    if (!isShown) {
        if (KickPlayerManager* kick = KickPlayerManager::Instance()) kick->FetchPlayers();
    }
    isShown = !isShown;
    CanvasGroupTransitionExtensions::SetActiveWithTransition(popupView.Get(), isShown);
    if (iconSprite) iconSprite->SetColor(isShown ? menuOpenColor : _iconColorOriginal);
}
