#include "app/TapEvent.h"

const char* TapEventName(TapEvent event) {
    switch (event) {
        case TapEvent::TAP_PROFILE_IN_NFT_LAND:
            return "TAP_PROFILE_IN_NFT_LAND";
        case TapEvent::TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE:
            return "TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE";
        case TapEvent::VIEW_PROFILE_DEFAULT_TAP:
            return "VIEW_PROFILE_DEFAULT_TAP";
        case TapEvent::KICK_PROFILE_AFTER_BAN:
            return "KICK_PROFILE_AFTER_BAN";
        case TapEvent::CLOSE_KICK_BAN_VIEW:
            return "CLOSE_KICK_BAN_VIEW";
        case TapEvent::CLOSE_PHOTO_UPLOAD_POPUP:
            return "CLOSE_PHOTO_UPLOAD_POPUP";
        case TapEvent::OPEN_PHOTO_GALLERY:
            return "OPEN_PHOTO_GALLERY";
        case TapEvent::PLAYER_HOP_TO_SEAT:
            return "PLAYER_HOP_TO_SEAT";
    }
    return "";
}
