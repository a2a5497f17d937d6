#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Event.h"

// Calls its listeners when a finger comes down on its object (the touch
// dispatcher's "OnMyTouchDown").
class MyClickable : public engine::Component {
public:
    MyClickable();

    engine::Event<> onClick;

    void OnMyTouchDown(const std::shared_ptr<MyTouch>& touch);
};
