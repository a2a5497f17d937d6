/*
 * Drives the two objects in opposite directions from the toggle's current value; either may be
 * missing without affecting the other.
 */
#include "ui/HideObjectIfToggleOn.h"

void HideObjectIfToggleOn::OnChange(const engine::Toggle& toggle) {
    if (engine::GameObject* hide = hideObject.Get()) hide->SetActive(!toggle.isOn());
    if (engine::GameObject* show = showObject.Get()) show->SetActive(toggle.isOn());
}
