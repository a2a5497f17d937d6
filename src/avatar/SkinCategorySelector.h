#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/AnimatedSkeleton.h"

class InventoryPanel;

// What a body-edit tab needs before the first-avatar editor may be left.
enum class BodyEditExitRequirement : std::int32_t {
    None = 0,
    // The tab has been selected at least once.
    Visited = 1,
    // The category wears an item, or its colour is not white.
    Equipped = 2,
};

// One item tab of the closet: the settings of its category (grid, cell
// templates, the slots a cell shows, the colour slot and its swatches, what
// body edit asks of it) and the category's state on the tab's face: whether
// it is selected, the worn item on the tab's own skeleton, the category
// colour, and a flash when the user tries to leave with it unmet. The tab is
// redrawn in the late step after its properties change.
class SkinCategorySelector : public engine::Component {
public:
    // References.
    engine::Ref<InventoryPanel> inventoryPanel;
    // The tab's face.
    engine::Ref<engine::Image> displayImage;
    // Nothing equipped and not selected.
    engine::Ref<engine::Sprite> inactiveSprite;
    // Selected.
    engine::Ref<engine::Sprite> activeSprite;
    // Not selected, something equipped.
    engine::Ref<engine::Sprite> equippedSprite;
    // inactiveSprite's stand-in in light mode (body edit).
    engine::Ref<engine::Sprite> inactiveLightSprite;
    // Shown while the tab flashes as required.
    engine::Ref<engine::Sprite> requiredSprite;
    // Shows the category's worn item on the tab.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    // The category's icon, shown while nothing is equipped.
    engine::Ref<engine::GameObject> icon;
    // Shown in the category colour while that colour is not white (the
    // skin-colour tab); none on most tabs.
    engine::Ref<engine::Image> coloredIcon;

    // Settings.
    // The skin category (a skin id's part before "/"), "NFT" for the
    // wallet's outfits, empty for a tab without cells.
    std::string category;
    // Skeleton slots a cell never hides (the head on the hair tab).
    std::vector<std::string> slotsToAlwaysShow;
    // Cells show the whole avatar wearing the item (full skins).
    bool showAllSlots = false;
    engine::Vector2 cellSkeletonTranslation{};
    float cellSkeletonScale = 1;
    // A cell's skeleton keeps animating; otherwise its animator is off.
    bool cellDoesAnimation = false;
    // The outfit colour slot of the category (0 skin, 1 hair, ...); -1 for
    // none.
    int colorSlotsIndex = -1;
    std::vector<engine::Color32> availableColors;
    // The swatch applied when the live colour matches none; -1 for none.
    int defaultToColorIndex = -1;
    // The picker's swatch layout for this tab.
    int colorPickerLayoutIndex = 0;
    bool showPickOneMessageInBodyEdit = false;
    // Set by the panel: true in body edit.
    bool lightMode = false;
    // The required flash: its length in seconds and how many periods fit in
    // it.
    float requiredFlashTime = 0.5f;
    float requiredFlashes = 5;
    // The panel grid the cells go into.
    int layoutIndex = 0;
    // This tab's cell templates; none takes the panel's.
    engine::TemplatePtr cellTemplateOverride;
    engine::TemplatePtr emptyCellTemplateOverride;
    // At least this many cells, empty ones included, rounded up to whole
    // rows of rowSize.
    int minimumCells = 16;
    int rowSize = 4;
    BodyEditExitRequirement bodyEditExitRequirement = BodyEditExitRequirement::None;

    // The tab's button.
    void OnClicked();

    bool highlighted() const { return _highlighted; }
    void SetHighlighted(bool value);
    // The worn item the tab shows; none and empty text differ.
    const std::optional<std::string>& skinId() const { return _skinId; }
    void SetSkinId(std::optional<std::string> value);
    engine::Color color() const { return _color; }
    // An equal colour (by Color's equality) changes nothing.
    void SetColor(engine::Color value);

    bool BodyEditExitRequirementSatisfied() const;
    void FlashRequired();

    void RefreshDisplaySprite();
    void RefreshVisuals(bool colors_only);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool _highlighted = false;
    // Kept with the scene.
    std::optional<std::string> _skinId;
    engine::Color _color = engine::Color::White();
    bool _visualsDirty = true;
    bool _colorsDirty = false;
    bool _wasEverVisited = false;
    float _requiredFlashCooldown = 0;
    bool _frameStutterBugfix = false;
    engine::Vector3 _originalSkeletonScale{1, 1, 1};
};
