/*
 * Picks one of two colours for each toggle value passed in; without an image it does nothing.
 */
#include "ui/ChangeImageColorFromToggle.h"

void ChangeImageColorFromToggle::OnToggle(bool on) {
    if (engine::Image* target = image.Get()) target->SetColor(on ? onColor : offColor);
}
