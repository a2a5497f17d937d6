/*
 * Passes its own object and the flag on to the shared transition helper.
 */
#include "ui/ShowHideTransitionWrapper.h"

#include "ui/CanvasGroupTransitionExtensions.h"

void ShowHideTransitionWrapper::setActiveWithTransition(bool show) {
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&gameObject(), show);
}
