#include "scenes/Closet.h"

#include <span>
#include <string>
#include <vector>

#include "avatar/InventoryCell.h"
#include "avatar/InventoryColorPicker.h"
#include "avatar/InventoryColorSlider.h"
#include "avatar/InventoryPanel.h"
#include "avatar/InventoryRenderTextureDisplay.h"
#include "avatar/InventorySkinCameraScaleBugfix.h"
#include "avatar/InventoryZoomRenderTextureCamera.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/TextCategorySelector.h"
#include "input/AddGraphicRaycasterToMultiTouchHandler.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIGradient.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "scenes/Layers.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/FullScreenUIRenderTextureCamerasManager.h"
#include "ui/HideChildAboveTransform.h"
#include "world/RippleColorer.h"
#include "world/RippleLerper.h"
#include "world/SimpleColorLerp.h"

namespace scenes {

namespace {

constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;
// Above the on-screen controls and below the popups.
constexpr int kClosetSortingOrder = 10;
constexpr float kClosetFadeSeconds = 0.25f;

// The grids: four columns of item cells, two of full skins.
constexpr int kItemGrid = 0;
constexpr int kFullSkinGrid = 1;
constexpr float kItemCellSize = 250;
constexpr float kFullSkinCellSize = 510;
constexpr float kCellSpacing = 10;
constexpr int kGridSidePadding = 15;
constexpr float kHomeIslandGridBottom = 160;

constexpr float kTabSpacing = 4;
constexpr float kButtonHeight = 160;

// The colour area, above the tabs: a row of six swatches, and the shade
// slider above it with the white control at its right end.
constexpr float kColorsBottom = kClosetTabsBottom + kClosetTabsHeight + 20;
constexpr float kColorsHeight = 320;
constexpr float kSwatchSize = 110;
constexpr float kSwatchSpacing = 20;
constexpr int kSwatchColumns = 6;
constexpr float kSwatchesWidth = kSwatchColumns * kSwatchSize + (kSwatchColumns - 1) * kSwatchSpacing;
constexpr float kSwatchesLeft = (kScreenWidth - kSwatchesWidth) / 2;
constexpr float kSliderBottom = 230;
constexpr float kSliderHeight = 80;
// The name tab's swatches are a layout of their own.
constexpr int kNameSwatchLayout = 1;

// The cell skeleton's size in the cell: the catalogue's avatar is about two
// world units tall, drawn in the canvas's pixels.
constexpr float kCellSkeletonScale = 90;
constexpr float kFullSkinSkeletonScale = 160;

// The picture of the own avatar fills the space above the tabs, under the
// colour picker. Its camera stands a unit above the player's feet and sees
// a little more than the avatar's height; the display sizes its texture to
// the screen at its first showing.
constexpr float kPreviewBottom = kClosetTabsBottom + kClosetTabsHeight;
constexpr float kPreviewHeight = kScreenHeight - kPreviewBottom;
constexpr engine::Vector3 kPreviewCameraOffset{0, 1, -10};
constexpr float kPreviewCameraSize = 1.2f;

// One item tab.
struct TabRow {
    const char* name;
    std::string_view category;
    int colorSlotsIndex = -1;
    std::span<const engine::Color32> swatches{};
    int defaultToColorIndex = -1;
    BodyEditExitRequirement requirement = BodyEditExitRequirement::None;
    bool pickOne = false;
    int layoutIndex = kItemGrid;
    bool showAllSlots = false;
    // A hair cell shows the head it sits on.
    bool showBody = false;
};

constexpr const char* kHair = "Hair";
constexpr const char* kFullSkins = "Full Skins";

// The regular tabs; the closet opens on the second, the hair.
const TabRow kRegularTabs[] = {
    {.name = "NFT", .category = "NFT", .layoutIndex = kFullSkinGrid, .showAllSlots = true},
    {.name = "Hair", .category = kHair, .colorSlotsIndex = 1, .swatches = kHairSwatches, .showBody = true},
    {.name = "Tops", .category = "Tops"},
    {.name = "Bottoms", .category = "Bottoms"},
    {.name = "Shoes", .category = "Shoes"},
    {.name = "Onepieces", .category = "Onepieces"},
    {.name = "Hats", .category = "Hats", .showBody = true},
    {.name = "Glasses", .category = "Glasses", .showBody = true},
    {.name = "Sunglasses", .category = "Sunglasses", .showBody = true},
    {.name = "Neck", .category = "Neck"},
    {.name = "Sets", .category = "Sets"},
    {.name = "Full Skins", .category = kFullSkins, .layoutIndex = kFullSkinGrid, .showAllSlots = true},
    {.name = "SkinColor", .category = "", .colorSlotsIndex = 0, .swatches = kSkinSwatches},
};

// The first-avatar editor's tabs; it opens on the first. Every colour slot
// has a tab that puts its first swatch on, so a first avatar holds every
// colour.
const TabRow kBodyEditTabs[] = {
    {.name = "SkinColor",
     .category = "",
     .colorSlotsIndex = 0,
     .swatches = kSkinSwatches,
     .defaultToColorIndex = 0,
     .requirement = BodyEditExitRequirement::Equipped},
    {.name = "Hair",
     .category = kHair,
     .colorSlotsIndex = 1,
     .swatches = kHairSwatches,
     .defaultToColorIndex = 0,
     .requirement = BodyEditExitRequirement::Equipped,
     .pickOne = true,
     .showBody = true},
    {.name = "Tops", .category = "Tops", .requirement = BodyEditExitRequirement::Visited},
    {.name = "Bottoms", .category = "Bottoms", .requirement = BodyEditExitRequirement::Visited},
    {.name = "Shoes", .category = "Shoes"},
};

// The pictures of the tabs' faces, shared by every tab.
struct TabFaces {
    engine::Sprite* inactive;
    engine::Sprite* active;
    engine::Sprite* equipped;
    engine::Sprite* inactiveLight;
    engine::Sprite* required;
};

engine::Sprite* Picture(const std::string& name, engine::Vector2 size) {
    auto& sprite = engine::Asset::Create<engine::Sprite>(size);
    sprite.SetName(name);
    return &sprite;
}

TabFaces MakeTabFaces() {
    const engine::Vector2 size{128, 128};
    return {Picture("closet_tab_inactive", size), Picture("closet_tab_active", size),
            Picture("closet_tab_equipped", size), Picture("closet_tab_inactive_light", size),
            Picture("closet_tab_required", size)};
}

// An interface object placed between two anchors of its parent, with its
// pivot, size beyond the anchors' span and anchored position.
engine::GameObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size,
                          engine::Vector2 position) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// An object at a point of the panel's bottom-left, in canvas pixels.
engine::GameObject& PlaceAt(const std::string& name, engine::Transform& parent, engine::Vector2 bottomLeft,
                            engine::Vector2 size) {
    return Place(name, parent, {0, 0}, {0, 0}, {0, 0}, size, bottomLeft);
}

engine::GameObject& Label(const std::string& name, engine::Transform& parent, const std::string& text) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetRaycastTarget(false);
    return object;
}

// A button with a picture that takes the finger and a caption; the panel
// wires some of its buttons itself.
engine::Button& AddButton(engine::GameObject& object, const std::string& caption) {
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    Label("Label", object.transform(), caption);
    return button;
}
engine::Button& AddButton(engine::GameObject& object, InventoryPanel* panel, void (InventoryPanel::*operation)(),
                          const std::string& caption) {
    engine::Button& button = AddButton(object, caption);
    button.onClick().AddListener(panel, operation);
    return button;
}
// Leaving the closet from its create control sends the outfit to the room.
engine::Button& AddCreateButton(engine::GameObject& object, InventoryPanel& panel, const std::string& caption) {
    engine::Button& button = AddButton(object, caption);
    engine::Ref<InventoryPanel> target(&panel);
    button.onClick().AddListener([target] {
        if (InventoryPanel* closet = target.Get()) closet->UserWantsExit(true);
    });
    return button;
}

// A skeleton of the catalogue's avatar on a child object, as the cells and
// tabs preview items on.
skeleton::AnimatedSkeleton& AddPreviewSkeleton(engine::GameObject& parent, engine::Vector2 offset, float scale) {
    engine::GameObject& object = engine::GameObject::Create("Skeleton", &parent.transform());
    // The skeleton is built when it wakes, from the data it has by then.
    object.SetActive(false);
    object.transform().SetLocalPosition({offset.x, offset.y, 0});
    object.transform().SetLocalScale({scale, scale, 1});
    auto& animated = object.AddComponent<skeleton::AnimatedSkeleton>();
    if (const PlayerSkinManager* catalogue = PlayerSkinManager::Instance()) {
        animated.skeletonDataAsset = catalogue->skeletonData;
    }
    object.AddComponent<engine::Animator>();
    object.AddComponent<engine::MeshRenderer>();
    object.SetActive(true);
    return animated;
}

// An item cell: its picture (a wallet outfit's shows there) under a colour
// gradient, the skeleton preview, the selection mark and the button. The
// panel gives the hiding its target.
engine::TemplatePtr CellTemplate(const char* name, float skeletonScale) {
    return engine::Templates::FindOrRegister(name, [skeletonScale](engine::GameObject& root) {
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::UIGradient>();
        auto& cell = root.AddComponent<InventoryCell>();
        cell.animatedSkeleton = &AddPreviewSkeleton(root, {0, 20}, skeletonScale);
        engine::GameObject& selected = engine::GameObject::Create("Selected", &root.transform());
        engine::RectTransform& mark = engine::RectTransform::Of(selected);
        mark.SetAnchorMin({0, 0});
        mark.SetAnchorMax({1, 1});
        mark.SetSizeDelta({0, 0});
        selected.AddComponent<engine::Image>().SetRaycastTarget(false);
        selected.SetActive(false);
        cell.selectedVisual = &selected;
        root.AddComponent<engine::Button>().onClick().AddListener(&cell, &InventoryCell::TappedMe);
        // The preview leaves the view with the cell when the grid scrolls up
        // under the tabs.
        root.AddComponent<HideChildAboveTransform>().objectToHide = &cell.animatedSkeleton->gameObject();
    });
}

engine::TemplatePtr EmptyCellTemplate() {
    return engine::Templates::FindOrRegister("EmptyInventoryCell", [](engine::GameObject& root) {
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0.4f));
    });
}

// A grid in the scroll view, hanging from its top edge; the panel shows the
// one the selected tab names.
engine::RectTransform& Grid(const char* name, engine::Transform& scrollView, float cellSize, int columns) {
    engine::GameObject& grid = Place(name, scrollView, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({cellSize, cellSize});
    layout.SetSpacing({kCellSpacing, kCellSpacing});
    layout.SetConstraintCount(columns);
    layout.SetPadding({.left = kGridSidePadding, .right = kGridSidePadding, .top = 10, .bottom = 2});
    return engine::RectTransform::Of(grid);
}

SkinCategorySelector& Tab(const TabRow& row, engine::Transform& parent, int index, float width, InventoryPanel& panel,
                          const TabFaces& faces) {
    engine::GameObject& object =
        PlaceAt(row.name, parent, {static_cast<float>(index) * (width + kTabSpacing), 0}, {width, kClosetTabsHeight});
    auto& face = object.AddComponent<engine::Image>();
    auto& tab = object.AddComponent<SkinCategorySelector>();
    tab.inventoryPanel = &panel;
    tab.displayImage = &face;
    tab.inactiveSprite = faces.inactive;
    tab.activeSprite = faces.active;
    tab.equippedSprite = faces.equipped;
    tab.inactiveLightSprite = faces.inactiveLight;
    tab.requiredSprite = faces.required;
    tab.category = std::string(row.category);
    tab.colorSlotsIndex = row.colorSlotsIndex;
    tab.availableColors.assign(row.swatches.begin(), row.swatches.end());
    tab.defaultToColorIndex = row.defaultToColorIndex;
    tab.bodyEditExitRequirement = row.requirement;
    tab.showPickOneMessageInBodyEdit = row.pickOne;
    tab.layoutIndex = row.layoutIndex;
    tab.showAllSlots = row.showAllSlots;
    if (row.showBody) tab.slotsToAlwaysShow = {"body"};
    if (row.layoutIndex == kFullSkinGrid) {
        tab.minimumCells = 4;
        tab.rowSize = 2;
        tab.cellTemplateOverride = CellTemplate("FullSkinCell", kFullSkinSkeletonScale);
        tab.cellSkeletonTranslation = {0, -40};
    }
    tab.animatedSkeleton = &AddPreviewSkeleton(object, {0, 10}, kCellSkeletonScale * 0.5f);

    engine::GameObject& icon = engine::GameObject::Create("Icon", &object.transform());
    icon.AddComponent<engine::Image>().SetRaycastTarget(false);
    tab.icon = &icon;
    if (row.colorSlotsIndex >= 0 && row.category.empty()) {
        // The skin-colour tab shows its colour on a swatch of its own.
        engine::GameObject& colored = engine::GameObject::Create("ColoredIcon", &object.transform());
        auto& image = colored.AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        tab.coloredIcon = &image;
    }
    object.AddComponent<engine::Button>().onClick().AddListener(&tab, &SkinCategorySelector::OnClicked);
    return tab;
}

// The name tab: the user's name in the chosen colour.
TextCategorySelector& NameTab(engine::Transform& parent, int index, float width, InventoryPanel& panel) {
    engine::GameObject& object =
        PlaceAt("Name", parent, {static_cast<float>(index) * (width + kTabSpacing), 0}, {width, kClosetTabsHeight});
    object.AddComponent<engine::Image>();
    auto& tab = object.AddComponent<TextCategorySelector>();
    tab.inventoryPanel = &panel;
    tab.availableColors.assign(kNameSwatches.begin(), kNameSwatches.end());
    tab.colorPickerLayoutIndex = kNameSwatchLayout;
    tab.activeSprite = Picture("closet_name_tab_active", {128, 128});
    tab.inactiveSprite = Picture("closet_name_tab_inactive", {128, 128});
    tab.colorName = Label("NameLabel", object.transform(), "").GetComponent<engine::Text>();
    object.AddComponent<engine::Button>().onClick().AddListener(&tab, &TextCategorySelector::OnClicked);
    return tab;
}

// A row of tabs along the panel's tab strip.
engine::GameObject& TabStrip(const char* name, engine::Transform& panel) {
    return Place(name, panel, {0, 0}, {1, 0}, {0, 0}, {0, kClosetTabsHeight}, {0, kClosetTabsBottom});
}

// One colour swatch; the picker gives it its colour, face and tap.
engine::TemplatePtr SwatchTemplate() {
    return engine::Templates::FindOrRegister("ColorSwatch", [](engine::GameObject& root) {
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
    });
}

// A row of swatches over the picker's bottom edge.
engine::RectTransform& SwatchLayout(const char* name, engine::Transform& picker) {
    engine::GameObject& object = PlaceAt(name, picker, {kSwatchesLeft, 0}, {kSwatchesWidth, kSwatchSize});
    auto& layout = object.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({kSwatchSize, kSwatchSize});
    layout.SetSpacing({kSwatchSpacing, kSwatchSpacing});
    layout.SetConstraintCount(kSwatchColumns);
    object.SetActive(false);
    return engine::RectTransform::Of(object);
}

// One half of the shade slider's background, carrying its gradient.
engine::UIGradient& SliderHalf(const char* name, engine::Transform& slider, float from, float to) {
    engine::GameObject& object = Place(name, slider, {from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    object.AddComponent<engine::Image>().SetRaycastTarget(false);
    return object.AddComponent<engine::UIGradient>();
}

// The shade slider "Shades": the control "Slider" with its two gradient
// halves under the shade in its middle, taking the finger over its whole
// length, and the white control "White" at its right end.
InventoryColorSlider& ShadeSlider(engine::Transform& picker, InventoryPanel& panel, RippleLerper& lerper,
                                  RippleColorer& colorer) {
    engine::GameObject& object = PlaceAt("Shades", picker, {kSwatchesLeft, kSliderBottom},
                                         {kSwatchesWidth + kSwatchSpacing + kSliderHeight, kSliderHeight});
    auto& shades = object.AddComponent<InventoryColorSlider>();
    shades.inventoryPanel = &panel;
    shades.rippleLerper = &lerper;
    shades.rippleColorer = &colorer;

    engine::GameObject& bar = PlaceAt("Slider", object.transform(), {0, 0}, {kSwatchesWidth, kSliderHeight});
    bar.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    auto& control = bar.AddComponent<engine::Slider>();
    control.SetValueWithoutNotify(0.5f);
    shades.slider = &control;
    shades.uiGradientLeft = &SliderHalf("Left", bar.transform(), 0, 0.5f);
    shades.uiGradientRight = &SliderHalf("Right", bar.transform(), 0.5f, 1);
    engine::GameObject& centre = Place("CenterColor", bar.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {kSliderHeight, kSliderHeight}, {0, 0});
    auto& centreImage = centre.AddComponent<engine::Image>();
    centreImage.SetRaycastTarget(false);
    shades.sliderCenterColor = &centreImage;
    control.onValueChanged().AddListener(&shades, &InventoryColorSlider::OnSliderValueChanged);

    engine::GameObject& white =
        PlaceAt("White", object.transform(), {kSwatchesWidth + kSwatchSpacing, 0}, {kSliderHeight, kSliderHeight});
    AddButton(white, "").onClick().AddListener(&shades, &InventoryColorSlider::ForceWhite);
    object.SetActive(false);
    return shades;
}

// The colour picker over the avatar's space above the tabs: the swatch rows
// of the item tabs and of the name tab at one place, the shade slider above
// them with the white control at its end; the ripple under the avatar and the
// light overlay over the whole panel, which takes no fingers.
InventoryColorPicker& ColorPicker(engine::Transform& space, InventoryPanel& panel) {
    engine::GameObject& ripple = PlaceAt("Ripple", space, {kScreenWidth / 2 - 200, kColorsBottom}, {400, 400});
    auto& lerper = ripple.AddComponent<RippleLerper>();
    auto& colorer = ripple.AddComponent<RippleColorer>();

    engine::GameObject& object = PlaceAt("ColorPicker", space, {0, kColorsBottom}, {kScreenWidth, kColorsHeight});
    auto& picker = object.AddComponent<InventoryColorPicker>();
    picker.inventoryPanel = &panel;
    picker.colorButtonTemplate = SwatchTemplate();
    engine::RectTransform& items = SwatchLayout("Swatches", object.transform());
    engine::RectTransform& names = SwatchLayout("NameSwatches", object.transform());
    picker.layouts = {&items, &names};
    picker.layoutParents = {&items, &names};
    picker.rippleLerper = &lerper;
    picker.rippleColorer = &colorer;
    picker.colorSprite = Picture("closet_swatch", {kSwatchSize, kSwatchSize});
    picker.colorSpriteSelected = Picture("closet_swatch_selected", {kSwatchSize, kSwatchSize});
    InventoryColorSlider& shades = ShadeSlider(object.transform(), panel, lerper, colorer);
    picker.inventoryColorSlider = &shades;

    engine::GameObject& overlay = Place("LightOverlay", space, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& overlayImage = overlay.AddComponent<engine::Image>();
    overlayImage.SetColor(engine::Color::Clear());
    overlayImage.SetRaycastTarget(false);
    picker.lightOverlayColorLerp = &overlay.AddComponent<SimpleColorLerp>();
    return picker;
}

// The avatar's picture: the render-texture camera 0 of the scene's
// full-screen cameras, which the open closet keeps on, follows the own
// player and draws the world but the interface into the texture that the
// display over the avatar's space shows. Each showing restarts the camera.
void AvatarPreview(engine::Transform& space) {
    // One texture serves every closet of a world, one scene's after
    // another's: a texture made per closet would keep its pixels after its
    // scene is gone.
    static engine::ResettableStatic<engine::Ref<engine::RenderTexture>> shared;
    if (!*shared) {
        auto& made = engine::Asset::Create<engine::RenderTexture>(static_cast<int>(kScreenWidth),
                                                                  static_cast<int>(kPreviewHeight), 24);
        made.SetName("InventoryPreview");
        *shared = &made;
    }
    engine::RenderTexture& texture = **shared;

    engine::GameObject& cameras = engine::GameObject::Create("FullScreenUIRenderTextureCamerasManager");
    cameras.AddComponent<FullScreenUIRenderTextureCamerasManager>();
    engine::GameObject& object = engine::GameObject::Create("InventoryPreviewCamera", &cameras.transform());
    // On only while the closet asks for it.
    object.SetActive(false);
    object.transform().SetLocalPosition(kPreviewCameraOffset);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kPreviewCameraSize);
    camera.SetBackgroundColor(engine::Color::Clear());
    camera.SetCullingMask(~(1 << kUiLayer));
    camera.SetTargetTexture(&texture);
    object.AddComponent<InventoryZoomRenderTextureCamera>();

    engine::GameObject& display = PlaceAt("AvatarPreview", space, {0, kPreviewBottom}, {kScreenWidth, kPreviewHeight});
    auto& picture = display.AddComponent<engine::RawImage>();
    picture.SetTexture(&texture);
    picture.SetRaycastTarget(false);
    display.AddComponent<InventoryRenderTextureDisplay>().renderTexture = &texture;
    // On the display rather than the camera: the cameras' manager switches
    // the camera's object off and on again every frame.
    display.AddComponent<InventorySkinCameraScaleBugfix>().myCamera = &camera;
}

}  // namespace

InventoryPanel& BuildCloset() {
    engine::GameObject& root = engine::GameObject::Create("Closet");
    root.SetLayer(kUiLayer);
    root.AddComponent<engine::Canvas>().SetSortingOrder(kClosetSortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    // The closet covers the controls: its canvas is asked first.
    root.AddComponent<AddGraphicRaycasterToMultiTouchHandler>().priority = true;

    // The panel's own position is the top of the grids: a cell's preview
    // hides once the cell is scrolled above it.
    engine::GameObject& object = Place("InventoryPanel", root.transform(), {0, 0}, {1, 1},
                                       {0.5f, kClosetTabsBottom / kScreenHeight}, {0, 0}, {0, 0});
    // Made whole before the panel wakes (outside a scene's build a component
    // wakes when it is added to an active object).
    object.SetActive(false);
    // Takes the fingers that land between its controls.
    object.AddComponent<engine::Image>().SetColor(engine::Color(0.2f, 0.2f, 0.3f, 0.9f));
    object.AddComponent<engine::CanvasGroup>();
    auto& transition = object.AddComponent<CanvasGroupFadeTransition>();
    transition.fadeInTime = kClosetFadeSeconds;
    transition.fadeOutTime = kClosetFadeSeconds;
    auto& panel = object.AddComponent<InventoryPanel>();
    panel.transition = &transition;
    panel.inventoryCellTemplate = CellTemplate("InventoryCell", kCellSkeletonScale);
    panel.emptyInventoryCellTemplate = EmptyCellTemplate();
    panel.categoriesImmuneToFullSkinClear = {kHair};
    engine::Transform& space = object.transform();
    // Under everything else on the panel.
    AvatarPreview(space);

    // The grids in their scroll view, which scrolls up and down only.
    engine::GameObject& view = Place("ScrollView", space, {0, 0}, {1, 0}, {0.5f, 1},
                                     {0, kClosetTabsBottom - kClosetGridsBottom}, {0, kClosetTabsBottom});
    view.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0.1f));
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    panel.scrollRect = &scroll;
    panel.cellLayouts = {&Grid("ItemGrid", view.transform(), kItemCellSize, 4),
                         &Grid("FullSkinGrid", view.transform(), kFullSkinCellSize, 2)};
    // On the home island the grids keep the height of the island's bottom
    // bar free below their last row.
    engine::GameObject& islandBottom =
        Place("HomeIslandGridBottom", view.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, kHomeIslandGridBottom}, {0, 0});
    panel.homeIslandGridLayoutBottomReferenceAndroid = &engine::RectTransform::Of(islandBottom);

    const TabFaces faces = MakeTabFaces();
    engine::GameObject& tabs = TabStrip("Tabs", space);
    constexpr int kRegularCount = static_cast<int>(std::size(kRegularTabs));
    const float regularWidth = (kScreenWidth - kTabSpacing * kRegularCount) / (kRegularCount + 1);
    for (int i = 0; i < kRegularCount; ++i) {
        panel.skinTypeButtons.push_back(&Tab(kRegularTabs[i], tabs.transform(), i, regularWidth, panel, faces));
    }
    panel.TextCategorySelectors = {&NameTab(tabs.transform(), kRegularCount, regularWidth, panel)};
    engine::GameObject& bodyEditTabs = TabStrip("BodyEditTabs", space);
    constexpr int kBodyEditCount = static_cast<int>(std::size(kBodyEditTabs));
    const float bodyEditWidth = (kScreenWidth - kTabSpacing * kBodyEditCount) / kBodyEditCount;
    for (int i = 0; i < kBodyEditCount; ++i) {
        panel.skinTypeButtonsBodyEditMode.push_back(
            &Tab(kBodyEditTabs[i], bodyEditTabs.transform(), i, bodyEditWidth, panel, faces));
    }

    // The title and messages above the tabs.
    const float aboveTabs = kClosetTabsBottom + kClosetTabsHeight + 20;
    engine::GameObject& title = PlaceAt("CreateTitle", space, {0, aboveTabs + 120}, {kScreenWidth, 100});
    title.AddComponent<engine::Text>().SetText("Create your avatar");
    panel.m_createTitle = &title;
    engine::GameObject& pickOne = PlaceAt("PickOneMessage", space, {0, aboveTabs}, {kScreenWidth, 100});
    pickOne.AddComponent<engine::Text>().SetText("Pick one");
    panel.pickOneMessage = &pickOne;
    engine::GameObject& drop = PlaceAt("TwitterDropMessage", space, {0, aboveTabs}, {kScreenWidth, 100});
    drop.AddComponent<engine::Text>().SetText("New drops coming soon");
    panel.twitterDropMessage = &drop;

    // The controls under the grids.
    engine::GameObject& bottom =
        Place("BottomPart", space, {0, 0}, {1, 0}, {0.5f, 0}, {0, kClosetBottomPartHeight}, {0, 0});
    panel.bottomPart = &bottom;
    const float buttonY = (kClosetBottomPartHeight - kButtonHeight) / 2;
    const engine::Vector2 wide{300, kButtonHeight};
    const engine::Vector2 narrow{220, kButtonHeight};
    engine::GameObject& create = PlaceAt("Create", bottom.transform(), {760, buttonY}, wide);
    AddCreateButton(create, panel, "Create");
    engine::GameObject& highlighted = PlaceAt("CreateHighlighted", bottom.transform(), {760, buttonY}, wide);
    AddCreateButton(highlighted, panel, "Done");
    panel.bodyEditHighlightedCreateButton = &highlighted;
    panel.activateInBodyEditMode = {&create};
    engine::GameObject& save = PlaceAt("Save", bottom.transform(), {520, buttonY}, narrow);
    AddButton(save, &panel, &InventoryPanel::SaveAvatarConfigToAssetService, "Save");
    panel.saveButton = &save;
    engine::GameObject& connect = PlaceAt("ConnectWallet", bottom.transform(), {20, buttonY}, wide);
    AddButton(connect, &panel, &InventoryPanel::ConnectWallet, "Connect wallet");
    panel.connectWalletButton = &connect;
    engine::GameObject& refresh = PlaceAt("RefreshWallet", bottom.transform(), {20, buttonY}, wide);
    AddButton(refresh, &panel, &InventoryPanel::ConnectWallet, "Refresh wallet");
    panel.refreshWalletButton = &refresh;
    engine::GameObject& cancel = PlaceAt("CancelCreate", bottom.transform(), {20, buttonY}, wide);
    panel.m_cancelCreateAvatar = &AddButton(cancel, "Cancel");

    // The edit-avatar toggle in the top corner, and its popup over the
    // panel's middle.
    engine::GameObject& toggleObject =
        PlaceAt("EditAvatarToggle", space, {kScreenWidth - 200, kScreenHeight - 200}, {160, 160});
    toggleObject.AddComponent<engine::Image>();
    panel.m_editAvatarToggle = &toggleObject.AddComponent<engine::Toggle>();
    panel.activateInRegularMode = {&toggleObject};
    engine::GameObject& popup = PlaceAt("EditAvatarPopup", space, {140, 700}, {800, 500});
    popup.AddComponent<engine::Image>();
    popup.AddComponent<engine::CanvasGroup>();
    auto& popupFade = popup.AddComponent<CanvasGroupFadeTransition>();
    popupFade.fadeInTime = kClosetFadeSeconds;
    popupFade.fadeOutTime = kClosetFadeSeconds;
    Label("Text", popup.transform(), "Start over with a new avatar?");
    engine::GameObject& edit = PlaceAt("EditAvatar", popup.transform(), {60, 60}, {320, kButtonHeight});
    panel.m_editAvatarButton = &AddButton(edit, "Edit avatar");
    engine::GameObject& back = PlaceAt("Back", popup.transform(), {420, 60}, {320, kButtonHeight});
    panel.m_backButton = &AddButton(back, "Back");
    popup.SetActive(false);
    panel.m_editAvatarPopup = &popup;

    panel.colorPicker = &ColorPicker(space, panel);
    // It registers itself and hides.
    object.SetActive(true);
    return panel;
}

}  // namespace scenes
