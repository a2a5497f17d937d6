#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// The kind of land scene a link preview is for. A query carries the member
// name (QUICKJOIN), a JSON body the wire value ("QUICK_JOIN").
enum class ZDWebGLSceneSubType { NFT = 1, TOLVANE = 2, QUICKJOIN = 3 };

constexpr auto WireValues(ZDWebGLSceneSubType) {
    return std::to_array<json::EnumValue<ZDWebGLSceneSubType>>(
        {{ZDWebGLSceneSubType::NFT, "NFT", "NFT"},
         {ZDWebGLSceneSubType::TOLVANE, "TOLVANE", "TOLVANE"},
         {ZDWebGLSceneSubType::QUICKJOIN, "QUICK_JOIN", "QUICKJOIN"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
