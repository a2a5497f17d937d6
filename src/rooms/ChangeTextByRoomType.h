#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// Names the kind of room on a label when enabled: a voice space, or by the
// visit's voice mode a sandbox, pair or solo room. A private visit keeps the
// label's own text.
class ChangeTextByRoomType : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string dating;
    std::string sandbox;
    std::string solo;
    std::string jubb;

    void OnEnable() override;
};
