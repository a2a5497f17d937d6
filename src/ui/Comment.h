#pragma once

#include <string>

#include "platform/engine/Component.h"

// A note for scene designers; it does nothing.
class Comment : public engine::Component {
public:
    std::string comment;
};
