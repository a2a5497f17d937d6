#pragma once

// Names of tap and photo-popup events on the event bus: the event name is the
// member's name as text (TapEventName).
enum class TapEvent {
    TAP_PROFILE_IN_NFT_LAND = 0,
    TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE = 1,
    VIEW_PROFILE_DEFAULT_TAP = 2,
    KICK_PROFILE_AFTER_BAN = 3,
    CLOSE_KICK_BAN_VIEW = 4,
    CLOSE_PHOTO_UPLOAD_POPUP = 5,
    OPEN_PHOTO_GALLERY = 6,
    PLAYER_HOP_TO_SEAT = 7,
};

const char* TapEventName(TapEvent event);
