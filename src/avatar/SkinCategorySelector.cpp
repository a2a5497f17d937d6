/*
 * Runs one closet tab: its background sprite, its icons and a small skeleton preview of the worn
 * item. The setters only store a value and mark it dirty; LateUpdate does that redrawing, at most
 * once per frame. A click is passed to the panel. Update records visits and counts down the flash,
 * during which the sprite is redrawn every frame, whatever the dirty flags say.
 */
#include "avatar/SkinCategorySelector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "avatar/InventoryPanel.h"
#include "avatar/PlayerSkinManager.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

void SkinCategorySelector::OnClicked() {
    InventoryPanel* panel = inventoryPanel.Get();
    if (panel == nullptr) {
        engine::Log::Warning(gameObject().name() + ": a closet tab without its panel");
        return;
    }
    panel->OnCategorySelected(*this);
}

void SkinCategorySelector::SetHighlighted(bool value) {
    if (value == _highlighted) return;
    _highlighted = value;
    _visualsDirty = true;
}

void SkinCategorySelector::SetSkinId(std::optional<std::string> value) {
    if (value == _skinId) return;
    _skinId = std::move(value);
    _visualsDirty = true;
}

void SkinCategorySelector::SetColor(engine::Color value) {
    if (value == _color) return;
    _color = value;
    _colorsDirty = true;
}

// Under Visited, a tab not yet visited can still pass with an item or a colour other than white.
// Remaining requirements need one of those two.
bool SkinCategorySelector::BodyEditExitRequirementSatisfied() const {
    if (bodyEditExitRequirement == BodyEditExitRequirement::None) return true;
    if (bodyEditExitRequirement == BodyEditExitRequirement::Visited && _wasEverVisited) return true;
    return !IsEmpty(_skinId) || !(_color == engine::Color::White());
}

void SkinCategorySelector::FlashRequired() {
    _requiredFlashCooldown = requiredFlashTime;
}

// LateUpdate restores this scale after a change of item, so it must be taken before the first
// shrink to zero.
void SkinCategorySelector::Start() {
    if (skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get()) {
        _originalSkeletonScale = preview->transform().localScale();
    }
}

void SkinCategorySelector::Update() {
    // Noted here and not in the setter, so a highlight taken back before the next update is no
    // visit.
    if (_highlighted) _wasEverVisited = true;
    if (_requiredFlashCooldown > 0) {
        _requiredFlashCooldown = std::max(0.0f, _requiredFlashCooldown - engine::Time::deltaTime());
        // Also runs in the frame the countdown reaches zero, which brings the usual sprite back.
        RefreshDisplaySprite();
    }
}

void SkinCategorySelector::LateUpdate() {
    // Comes before the refresh below, which may shrink the preview again. The other way round the
    // scale would return in the same step and the shrink would have no effect.
    if (_frameStutterBugfix) {
        _frameStutterBugfix = false;
        if (skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get()) {
            preview->transform().SetLocalScale(_originalSkeletonScale);
        }
    }
    if (_visualsDirty) {
        RefreshVisuals(false);
        _visualsDirty = false;
        // A full refresh sets the colours too.
        _colorsDirty = false;
    } else if (_colorsDirty) {
        RefreshVisuals(true);
        _colorsDirty = false;
    }
}

void SkinCategorySelector::RefreshDisplaySprite() {
    // The panel draws the wallet outfits' tab.
    if (category == PlayerNftSkinManager::kCategory) return;

    enum class Face { Active, Inactive, Equipped, InactiveLight, Required };
    const bool nothingWorn = IsEmpty(_skinId);
    Face face = _highlighted ? Face::Active : (nothingWorn ? Face::Inactive : Face::Equipped);
    if (engine::GameObject* plain = icon.Get()) plain->SetActive(nothingWorn);
    if (engine::Image* tinted = coloredIcon.Get()) {
        const bool coloured = !(_color == engine::Color::White());
        tinted->gameObject().SetActive(coloured);
        tinted->SetColor(_color);
        // The plain icon was switched on above for a tab with nothing worn; a tinted tab shows
        // only the coloured one. Such a tab counts as equipped, so the light-mode sprite below
        // does not apply to it.
        if (coloured) {
            if (engine::GameObject* plain = icon.Get()) plain->SetActive(false);
            if (face == Face::Inactive) face = Face::Equipped;
        }
    }
    if (face == Face::Inactive && lightMode) face = Face::InactiveLight;
    if (_requiredFlashCooldown > 0) {
        // With 2 seconds and 4 flashes the period is 0.5: at 1.9 left the remainder 0.4 is over
        // 0.25 and shows the required sprite, at 1.6 the remainder 0.1 does not. The last half
        // period shows the usual face.
        const float period = requiredFlashTime / requiredFlashes;
        if (period > 0 && std::fmod(_requiredFlashCooldown, period) > period / 2) face = Face::Required;
    }

    engine::Image* image = displayImage.Get();
    if (image == nullptr) return;
    switch (face) {
        case Face::Active:
            image->SetSprite(activeSprite.Get());
            break;
        case Face::Inactive:
            image->SetSprite(inactiveSprite.Get());
            break;
        case Face::Equipped:
            image->SetSprite(equippedSprite.Get());
            break;
        case Face::InactiveLight:
            image->SetSprite(inactiveLightSprite.Get());
            break;
        case Face::Required:
            image->SetSprite(requiredSprite.Get());
            break;
    }
}

void SkinCategorySelector::RefreshVisuals(bool colors_only) {
    RefreshDisplaySprite();

    skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get();
    if (preview == nullptr) return;
    // An id the catalogue does not know shows like none.
    PlayerSkinManager::SkinPtr skin;
    if (!IsEmpty(_skinId)) {
        if (const PlayerSkinManager* catalogue = PlayerSkinManager::Instance()) {
            if (auto found = catalogue->skinIdToSkin.find(*_skinId); found != catalogue->skinIdToSkin.end()) {
                skin = found->second;
            }
        }
    }
    if (!skin) {
        preview->gameObject().SetActive(false);
        return;
    }

    std::set<int> used;
    for (const skeleton::Skin::Entry& entry : skin->entries()) used.insert(entry.slotIndex);
    skeleton::Skeleton* rig = preview->skeleton();
    if (!colors_only) {
        if (rig != nullptr) rig->SetSkin(skin);
        preview->gameObject().SetActive(true);
        // Shrunk until the next late step, so the new item never shows half
        // put on.
        preview->transform().SetLocalScale(engine::Vector3::Zero());
        _frameStutterBugfix = true;
        if (rig != nullptr) {
            rig->SetToSetupPose();
            for (skeleton::Slot& slot : rig->slots()) {
                // Slots the skin has no entry for are emptied, so the preview shows the item
                // alone.
                if (!used.contains(slot.index())) slot.SetAttachment(nullptr);
            }
        }
    }
    if (rig == nullptr) return;
    std::vector<skeleton::Slot>& slots = rig->slots();
    for (const int index : used) {
        // The indices come from the skin's own skeleton data and the slots from the preview's rig,
        // so one past the end is skipped.
        if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) {
            slots[static_cast<std::size_t>(index)].SetColor(_color);
        }
    }
}
