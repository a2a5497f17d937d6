#pragma once

#include "platform/engine/Component.h"

// The window of a popup object; popups need not have one.
class PopupWindow : public engine::Component {
public:
    enum class Type { TapOuttable = 0, NonTapOuttable = 1, CanKeepPlaying = 2, Welcome = 3 };

    Type type = Type::TapOuttable;
};
