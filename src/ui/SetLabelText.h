#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// Shows one of a list of texts on a label, chosen by index, every frame.
class SetLabelText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::vector<std::string> strings;
    int stringIndex = 0;

    // An index outside the list leaves the label as it is.
    void Update() override;
};
