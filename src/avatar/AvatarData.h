#pragma once

#include <optional>
#include <string>

class PlayerSkinManager;

// The avatar's data, shipped in one folder (avatar/ under the world's data
// folder, engine::Application::shippedDataPath()):
//
//   settings.json         the catalogue's scene settings, JSON:
//     {"skeletonData": "skeleton.json",           the main skeleton data
//      "accessoryData": ["accessories.json"],     further skeleton data
//      "starterSkins": "starter_skins.txt",
//      "skinNameChange": "skin_name_change.txt",
//      "colorSlots": [{"comment": "skin colour", "slots": ["body"]}, ...],
//      "defaultSkinNames": ["default"],           body skins under every outfit
//      "outdateSkinNames": [...],                 retired ids the closet hides
//      "fullSkinCategoryName": "Full Skins"}
//     All members are required; the file names are relative to the folder.
//   skeleton.json, accessories.json
//                         skeleton data and accessory skeleton data, in the
//                         form SkeletonDataLoader.h describes; colour index 0
//                         tints the skin, 1 the hair.
//   starter_skins.txt     one skin id per line: the skins every user owns.
//   skin_name_change.txt  one renamed id per line: the old id, "-->" and the
//                         new id, or "removed" for a retired one.
//   item_ids.json         the codes skin ids travel under, in the form
//                         NetworkAvatarConfigManager.h describes.
//   inventory_categories.txt
//                         one category per line: the categories whose
//                         granted skins the asset-service client adds to the
//                         owned items after its fetch.
//   sample_outfit.json    an outfit in its stored JSON form (AvatarConfig's
//                         ToJson): "_skinCategories" and "_skinIds" paired
//                         by position, "avatarConfigTextAsset" null,
//                         "playerSettingsDictionary" ("Name": the name
//                         label's colour, "#" and eight hex digits),
//                         "colorSerializables" ({"r","g","b"} bytes; 0 skin,
//                         1 hair) and "fullSkin" (null for none). The world
//                         does not read it: the main job's scripted devices
//                         spawn their players in it.
// Lines of the two texts are trimmed; empty lines are left out.
namespace avatardata {

inline constexpr const char* kFolder = "avatar";
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* kItemIdsFile = "item_ids.json";
inline constexpr const char* kSampleOutfitFile = "sample_outfit.json";
inline constexpr const char* kInventoryCategoriesFile = "inventory_categories.txt";

// The avatar folder of the world's shipped data.
std::string Folder();

// Gives the catalogue its settings, skeleton data and texts from the folder,
// before it starts. A file that is missing or breaks its form gives an error
// naming the file and the entry, and the catalogue is left without skeleton
// data (so it stays empty).
std::optional<std::string> Configure(PlayerSkinManager& catalogue, const std::string& folder);

}  // namespace avatardata
