#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Color32.h"

class InventoryPanel;

// The closet every content scene carries: the panel the user dresses the own
// avatar on, over the whole screen on a canvas of its own.
namespace scenes {

// Where the closet's parts sit, in screen pixels of its canvas (1080 wide;
// heights count from the bottom): the tab row, the scroll view of the grids
// below it, and the bottom row of controls. The space above the tabs is
// left to the avatar.
inline constexpr float kClosetTabsBottom = 1220;
inline constexpr float kClosetTabsHeight = 140;
inline constexpr float kClosetGridsBottom = 260;
inline constexpr float kClosetBottomPartHeight = 220;

// The swatches of the skin colour, the hair colour and the name colour.
inline constexpr std::array<engine::Color32, 6> kSkinSwatches{{{255, 224, 189, 255},
                                                               {241, 194, 125, 255},
                                                               {224, 172, 105, 255},
                                                               {198, 134, 66, 255},
                                                               {141, 85, 36, 255},
                                                               {92, 51, 23, 255}}};
inline constexpr std::array<engine::Color32, 6> kHairSwatches{{{40, 30, 20, 255},
                                                               {90, 56, 37, 255},
                                                               {183, 120, 60, 255},
                                                               {230, 200, 120, 255},
                                                               {170, 40, 30, 255},
                                                               {120, 120, 130, 255}}};
inline constexpr std::array<engine::Color32, 6> kNameSwatches{{{255, 255, 255, 255},
                                                               {255, 215, 0, 255},
                                                               {255, 105, 180, 255},
                                                               {0, 191, 255, 255},
                                                               {50, 205, 50, 255},
                                                               {255, 69, 0, 255}}};

// The closet "Closet": its canvas, which takes fingers before the world and
// the on-screen controls, and under it the panel "InventoryPanel" with
//   Tabs            the regular tabs: "NFT" (the wallet's outfits), "Hair",
//                   one per item category, "Full Skins", "SkinColor" (no
//                   cells, the skin colour slot) and the name tab "Name";
//   BodyEditTabs    the first-avatar editor's tabs: "SkinColor" (the skin
//                   colour, equipped once coloured), "Hair" (an item or a
//                   colour), "Tops" and "Bottoms" (visited) and "Shoes" (no
//                   requirement); each colour slot's tab puts its first
//                   swatch on while the live colour matches none;
//   ScrollView      the scroll view over the grids "ItemGrid" (four
//                   columns) and "FullSkinGrid" (two);
//   BottomPart      "Create" (body edit) with "CreateHighlighted" laid over
//                   it, both leaving the closet and sending the outfit,
//                   "Save", "ConnectWallet", "RefreshWallet" and
//                   "CancelCreate";
//   EditAvatarToggle and its popup "EditAvatarPopup" with "EditAvatar" and
//                   "Back"; the title "CreateTitle", "PickOneMessage",
//                   "TwitterDropMessage";
//   ColorPicker     the colour picker above the tabs: the swatch rows
//                   "Swatches" (the item tabs') and "NameSwatches" (the name
//                   tab's), and the shade slider "Shades" with its control
//                   "Slider" (its gradient halves "Left" and "Right" and the
//                   shade "CenterColor" in its middle) and the white control
//                   "White";
//   Ripple          the ripple under the avatar, and "LightOverlay", the
//                   flash over the whole panel;
//   AvatarPreview   under everything else, over the space above the tabs:
//                   the picture of the own avatar that the render-texture
//                   camera 0 "InventoryPreviewCamera" draws, following the
//                   own player, under the scene's cameras' manager
//                   "FullScreenUIRenderTextureCamerasManager", which the
//                   closet builds.
// The panel starts active, registers itself and hides. Its cells come from
// the templates "InventoryCell" and "EmptyInventoryCell".
InventoryPanel& BuildCloset();

}  // namespace scenes
