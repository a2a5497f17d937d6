/*
 * The constructor registers the handler for the touch message; the handler fires onClick without
 * passing the touch on.
 */
#include "ui/MyClickable.h"

MyClickable::MyClickable() {
    Answer<std::shared_ptr<MyTouch>>("OnMyTouchDown",
                                     [this](std::shared_ptr<MyTouch>& touch) { OnMyTouchDown(touch); });
}

void MyClickable::OnMyTouchDown(const std::shared_ptr<MyTouch>& /*touch*/) {
    onClick.Invoke();
}
