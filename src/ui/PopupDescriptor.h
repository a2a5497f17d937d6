#pragma once

#include "platform/engine/Asset.h"
#include "platform/engine/Template.h"

// The record of one home-island popup.
class PopupDescriptor : public engine::Asset {
public:
    // The popup's template object.
    engine::TemplatePtr template_;
};
