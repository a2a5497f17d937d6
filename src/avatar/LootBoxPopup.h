#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/skeleton/AnimatedSkeleton.h"

// The "loot_box" popup: shows a gift alone on an avatar skeleton. Each
// showing builds the popup's content afresh from its template and tears it
// down when hidden; the popup closes itself once the content switches its
// first object off.
class LootBoxPopup : public engine::Component {
public:
    // The animated content, holding an avatar skeleton somewhere inside.
    engine::TemplatePtr popupStartTemplate;
    // The skin id to show; set before the popup is shown.
    std::string itemId;

    bool _skeletonInit = false;
    engine::Ref<skeleton::AnimatedSkeleton> _animatedSkeleton;
    engine::Vector3 _oldAnimatedSkeletonScale{};

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // Puts the item alone on the built skeleton and shows it.
    void ShowItem(skeleton::Skeleton& target);
};
