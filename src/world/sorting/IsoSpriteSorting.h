#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A sprite's draw-order sorter. So far the vertical sorting points the hop
// shifts; the sorting itself comes with it.
class IsoSpriteSorting : public engine::Component {
public:
    engine::Vector3 SorterPositionOffset{};
    engine::Vector3 SorterPositionOffset2{};
};
