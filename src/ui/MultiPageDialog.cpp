/*
 * Start and taps both go through ShowPage, which records the page number and hides all pages
 * before showing one.
 */
#include "ui/MultiPageDialog.h"

#include "ui/CanvasGroupTransitionExtensions.h"

void MultiPageDialog::Start() {
    ShowPage(currentDialog);
}

void MultiPageDialog::ShowPage(int page) {
    currentDialog = page;
    for (const auto& ref : pages) CanvasGroupTransitionExtensions::SetActiveWithTransition(ref.Get(), false);
    if (page >= 0 && page < static_cast<int>(pages.size())) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(pages[page].Get(), true);
    }
}

void MultiPageDialog::DialogTapped() {
    // With three pages, a tap on page 2 does nothing, since 2 + 1 is not below 3.
    if (currentDialog + 1 < static_cast<int>(pages.size())) ShowPage(currentDialog + 1);
}
