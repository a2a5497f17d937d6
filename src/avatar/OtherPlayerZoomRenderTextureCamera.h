#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Controller_Mobile;

// The close-up camera that previews another player. So far only the player
// it follows, which the kick tool sets.
class OtherPlayerZoomRenderTextureCamera : public engine::Component {
public:
    engine::Ref<Player_Controller_Mobile> targetPlayer;
};
