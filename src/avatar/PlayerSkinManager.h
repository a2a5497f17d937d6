#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/SingletonPersistent.h"
#include "avatar/InventoryConfig.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"

class AvatarConfig;

// The catalogue of everything an avatar can wear, built from the avatar's
// skeleton data: the skins per category, the hair-squish variants kept
// apart, the colour slots as slot indices, the starter skins every user owns
// and the table of renamed and retired skin ids.
//
// A skin id is the name of a skin in the skeleton data: a category, "/" and
// the item (which may hold further "/"), then optional tags, each after
// "__". The base name is the id before its first "__". Tags:
//   "DOES_" + m  wearing the skin switches the modifier m on;
//   "IS_" + m    the skin is the variant of its base name shown while m is on
//                (never offered; filed under base + "__IS_" + m);
//   "NO_" + m    the skin is hidden while m is on.
// Other tags are ignored. The modifier "HALF_SQUISH_HAIR" is also on while a
// worn skin has an attachment "hat_squishesHair" in the slot of that name.
// A name without "/" (the data's default skin) is no catalogue skin.
class PlayerSkinManager : public SingletonPersistent<PlayerSkinManager> {
public:
    using SkinPtr = std::shared_ptr<const skeleton::Skin>;
    using SkinText = std::optional<std::string>;

    struct SkinTags {
        static constexpr const char* HairHalfSquish = "HALF_SQUISH_HAIR";

        std::string baseName;
        std::vector<std::string> doesModifiers;
        std::vector<std::string> isModifiers;
        std::vector<std::string> noModifiers;
    };

    // The slots one colour index tints; the comment is a note for whoever
    // edits the settings.
    struct ColorSlots {
        std::string comment;
        std::vector<std::string> slots;
    };

    // The two steps of GetSkinsRoutine: the first computes the offered
    // skins and holds them as its value, the second ends it. It does not
    // start over.
    class SkinsRoutine {
    public:
        // False once the routine has ended.
        bool MoveNext();
        const std::vector<std::string>& Current() const { return current_; }

    private:
        friend class PlayerSkinManager;
        SkinsRoutine(PlayerSkinManager& manager, std::string category)
            : manager_(&manager), category_(std::move(category)) {}

        engine::Ref<PlayerSkinManager> manager_;
        std::string category_;
        int step_ = 0;
        std::vector<std::string> current_;
    };

    // The text of a retired id in the rename table.
    static constexpr const char* kRemoved = "removed";

    // Settings, from the scene.
    engine::Ref<skeleton::SkeletonData> skeletonData;
    // Skeleton data rigged to the same attachments, drawn with other art.
    std::vector<engine::Ref<skeleton::SkeletonData>> accessoryData;
    // One skin id per line.
    engine::Ref<engine::TextAsset> starterSkinsTextAsset;
    // One line per renamed id: the old id, "-->" and the new id ("removed"
    // for a retired one).
    engine::Ref<engine::TextAsset> skinNameChangeTextAsset;
    // Slot names per colour index: 0 skin, 1 hair, further tints.
    std::vector<ColorSlots> colorSlotsInspector;
    // Skins always on the body, under every outfit.
    std::vector<std::string> defaultSkinNames;
    std::string fullSkinCategoryName;
    std::string fullSkinNFTCategoryName = "NFT";
    // Retired ids the closet never shows.
    std::vector<std::string> outdateSkinNames;

    // Built at start.
    std::map<std::string, std::vector<std::string>> skinsByCategory;
    std::map<std::string, SkinPtr, std::less<>> skinIdToSkin;
    std::map<std::string, SkinPtr, std::less<>> skinsSquished;
    std::vector<std::vector<std::string>> colorSlots;
    std::vector<std::vector<int>> colorSlotIndices;

    // Resolves the colour slots (every start) and fills the skin maps (once
    // per instance). A colour slot missing from the main data, or no main
    // data, is logged and leaves the skin maps empty.
    void Start() override;

    // The skins the user may pick in the category, in catalogue order: the
    // owned ones, and the starter and worn ones, which are granted into the
    // inventory on the way. For the wallet's category with outfits in the
    // wallet, the wallet's outfit keys instead.
    std::vector<std::string> GetSkins(std::string_view category);
    SkinsRoutine GetSkinsRoutine(std::string category) { return SkinsRoutine(*this, std::move(category)); }

    static SkinTags GetTagsFor(std::string_view skin_id);

    // A catalogue skin, or an outfit key of the wallet.
    bool ContainsSkin(std::string_view skinId) const;

    // Renames the ids the rename table holds, in place ("removed" gives
    // none), then drops repeats, first ones kept, repeated nones included.
    void CleanUpSkins(std::vector<SkinText>& skinIds);
    // The same for an outfit, keeping its categories paired with its ids: a
    // renamed id keeps its place, and a repeat leaves with its category.
    void CleanUpSkins(AvatarConfig& config);
    // For an inventory map: drops an unnamed category; in each list a
    // renamed id leaves its place and its new id (unless retired) comes at
    // the end; then repeats are dropped.
    void CleanUpSkins(InventoryConfig::CategoryMap& inventory);

    // Read from the texts on first use and kept.
    const std::set<std::string>& starterSkins();
    const std::map<std::string, std::string, std::less<>>& skinNameChange();

private:
    std::optional<std::set<std::string>> _starterSkins;
    std::optional<std::map<std::string, std::string, std::less<>>> _skinNameChange;
};
