/*
 * Defines the kinds of scene a land can have and the table that ties each kind to its texts for
 * JSON.
 */
#pragma once

#include <array>

#include "platform/json/Enum.h"

// The kind of a land's scene.
enum class SceneSubType {
    // The numbers are written out, so reordering the lines does not change them. A new kind also
    // needs a row in WireValues below.
    NFT = 0,
    TOLVANE = 1,
    VEGAS = 2,
    QUICK_JOIN = 3,
    PRIVATE_V2 = 4,
    ONE_TILE = 5,
    TWO_TILE = 6,
    THREE_TILE = 7,
    FOUR_TILE = 8
};

// The parameter has no name because only its type matters: it selects this table among overloads
// for other enums. The array's length follows from the rows.
constexpr auto WireValues(SceneSubType) {
    return std::to_array<json::EnumValue<SceneSubType>>({{SceneSubType::NFT, "NFT", "NFT"},
                                                         {SceneSubType::TOLVANE, "TOLVANE", "TOLVANE"},
                                                         {SceneSubType::VEGAS, "VEGAS", "VEGAS"},
                                                         {SceneSubType::QUICK_JOIN, "QUICK_JOIN", "QUICK_JOIN"},
                                                         {SceneSubType::PRIVATE_V2, "PRIVATE_V2", "PRIVATE_V2"},
                                                         {SceneSubType::ONE_TILE, "ONE_TILE", "ONE_TILE"},
                                                         {SceneSubType::TWO_TILE, "TWO_TILE", "TWO_TILE"},
                                                         {SceneSubType::THREE_TILE, "THREE_TILE", "THREE_TILE"},
                                                         {SceneSubType::FOUR_TILE, "FOUR_TILE", "FOUR_TILE"}});
}
