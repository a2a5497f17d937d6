#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"

class MultiTouchTapReceiver : public engine::Component {
public:
    virtual bool WantsTouch(const std::shared_ptr<MyTouch>& /*touch*/) { return false; }
};
