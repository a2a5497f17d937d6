#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

// One piece of a wallet outfit: the skin it puts on in its category.
struct NftSkinDto {
    AvatarConfig::SkinCategory SkinCategory = AvatarConfig::SkinCategory::Tops;
    std::string SkinName;
};

// One outfit NFT of the wallet: its pieces in trait order, the name of its
// closet cell's background picture, and its own picture once downloaded.
struct NftOutfitDto {
    std::optional<std::string> CellBackgroundName;
    engine::Ref<engine::Sprite> NftSprite;
    std::vector<NftSkinDto> Skins;
};
