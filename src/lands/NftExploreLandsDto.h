#pragma once

#include <cstdint>
#include <string>

#include "lands/SceneSubType.h"

// A land, event or hangout to enter.
struct NftExploreLandsDto {
    std::string id;
    std::string name;
    std::string imageName;
    std::string landImagePhoto;
    std::string tileImageName;
    std::int64_t landOwnerId = 0;
    SceneSubType sceneSubType = SceneSubType::NFT;
    std::string landUrl;
};
