#pragma once

#include <string>

#include "app/Messenger.h"

struct NftExploreLandsDto;

// The world's events on the Messenger bus, each with its name there and the
// arguments its listeners take.
namespace messenger_events {

// The photo-upload popup closed.
inline constexpr MessengerEvent<void()> kClosePhotoUploadPopup{"CLOSE_PHOTO_UPLOAD_POPUP"};
// The user chose to pick a photo.
inline constexpr MessengerEvent<void()> kOpenPhotoGallery{"OPEN_PHOTO_GALLERY"};
// Enter the land.
inline constexpr MessengerEvent<void(NftExploreLandsDto)> kConnectNftLand{"CONNECT_NFT_LAND"};
// A picture of one of the wallet's outfits has arrived.
inline constexpr MessengerEvent<void()> kNftImageDownloaded{"nft_image_downloaded"};
// A wallet was linked; the argument is its address.
inline constexpr MessengerEvent<void(std::string)> kConnectWallet{"connect_wallet"};
// A land deep link for the lands' decoder.
inline constexpr MessengerEvent<void(std::string)> kDecodeLandDeepLink{"DECODE_LAND_DEEP_LINK"};

}  // namespace messenger_events
