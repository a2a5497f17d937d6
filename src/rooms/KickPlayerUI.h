#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

// Opens and closes the kick tool from its icon. Opening always shows a
// fresh list of the room's players; closing leaves the list as it is.
class KickPlayerUI : public engine::Component {
public:
    void ToggleMenu();

    engine::Ref<engine::GameObject> popupView;
    engine::Color menuOpenColor = engine::Color::White();
    engine::Ref<engine::Image> iconSprite;
    engine::Color _iconColorOriginal = engine::Color::White();
    bool isShown = false;

    void Start() override;
};
