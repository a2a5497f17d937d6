#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/AnimatedSkeleton.h"

// One cell of the closet's item grid. So far what a wallet outfit's cell
// needs: the skeleton preview (a child object of the cell) that a picture
// replaces. The picture goes to the cell's own image, and the cell's colour
// gradient, when it has one, goes off. Its behaviour arrives with the closet.
class InventoryCell : public engine::Component {
public:
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
};
