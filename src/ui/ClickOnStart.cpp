/*
 * Invokes the button's click event directly in Start; an object without a button is left alone.
 */
#include "ui/ClickOnStart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

void ClickOnStart::Start() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) button->onClick().Invoke();
}
