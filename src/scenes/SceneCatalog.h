#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/SceneLoadManager.h"
#include "app/SceneType.h"
#include "app/TizmoRoomType.h"
#include "lands/SceneSubType.h"
#include "platform/engine/Math.h"

namespace engine {
class Scene;
}

// The content scenes of the world, one row each. The router's scene data,
// the content store's catalogue and the scene builders all read this one
// table: a scene whose start is the common one needs its row alone.
namespace scenes {

struct ContentScene {
    std::string_view contentId;
    // The scene's name, under which its builder is registered.
    std::string_view name;
    SceneType sceneType;
    TizmoRoomType roomType;
    bool publicSpace = false;
    // Where the user arrives.
    engine::Vector3 spawn{};
    // The router's field that holds the scene's content id, if it has one.
    std::string SceneLoadManager::*routerPath = nullptr;
    // The land sub-type the router enters this scene for.
    std::optional<SceneSubType> landSubType{};
    // A voice space's or event space's identifier: voice spaces (room type
    // JubbChat) are picked from the router's jubbChatScenes, the others are
    // its eventScenes.
    std::string_view identifier{};
    // The builder of a scene with content of its own; the others get the
    // common content-scene start.
    void (*ownBuilder)(engine::Scene&) = nullptr;
    // The name of the scene's record in the content store when it is not
    // the scene's own; every land's holds "nft".
    std::string_view recordName{};
    // What the scene's descriptor names it.
    constexpr std::string_view RecordName() const { return recordName.empty() ? name : recordName; }
};

void BuildHomeIsland(engine::Scene& scene);
void BuildPellmoor(engine::Scene& scene);

inline constexpr ContentScene kHomeIsland{.contentId = "7d3a9f2e-41c6-4b8e-9a0f-1c2b3d4e5f60",
                                          .name = "HomeIsland",
                                          .sceneType = SceneType::HomeIsland,
                                          .roomType = TizmoRoomType::None,
                                          // In front of the house.
                                          .spawn = {1.5f, -2, 0},
                                          .routerPath = &SceneLoadManager::homeIslandScenePath,
                                          .ownBuilder = BuildHomeIsland};
inline constexpr ContentScene kPellmoor{.contentId = "b2c4e6f8-0a1b-4c3d-8e5f-6a7b8c9d0e11",
                                        .name = "Pellmoor",
                                        .sceneType = SceneType::Regular,
                                        .roomType = TizmoRoomType::Dating,
                                        .spawn = {0, -2, 0},
                                        .routerPath = &SceneLoadManager::pellmoorScenePath,
                                        .ownBuilder = BuildPellmoor};
inline constexpr ContentScene kZendria{.contentId = "c3d5e7f9-1b2c-4d4e-9f60-7b8c9d0e1f22",
                                       .name = "Zendria",
                                       .sceneType = SceneType::Regular,
                                       .roomType = TizmoRoomType::JubbChat,
                                       .identifier = "~zendria"};
inline constexpr ContentScene kThornwick{.contentId = "d4e6f80a-2c3d-4e5f-a071-8c9d0e1f2a33",
                                         .name = "Thornwick",
                                         .sceneType = SceneType::Regular,
                                         .roomType = TizmoRoomType::JubbChat,
                                         .identifier = "~thornwick"};
inline constexpr ContentScene kVolleyball{.contentId = "e5f7091b-3d4e-4f60-b182-9d0e1f2a3b44",
                                          .name = "Volleyball",
                                          .sceneType = SceneType::Regular,
                                          .roomType = TizmoRoomType::Dating,
                                          .publicSpace = true,
                                          .spawn = {0, -3, 0},
                                          .identifier = "~volleyball"};
inline constexpr ContentScene kSoccer{.contentId = "f608a12c-4e5f-4071-c293-0e1f2a3b4c55",
                                      .name = "Soccer",
                                      .sceneType = SceneType::Regular,
                                      .roomType = TizmoRoomType::Dating,
                                      .publicSpace = true,
                                      .spawn = {0, -3, 0},
                                      .identifier = "~soccer"};
inline constexpr ContentScene kIceSkating{.contentId = "0719b23d-5f60-4182-d3a4-1f2a3b4c5d66",
                                          .name = "IceSkating",
                                          .sceneType = SceneType::Regular,
                                          .roomType = TizmoRoomType::Dating,
                                          .publicSpace = true,
                                          .spawn = {0, -3, 0},
                                          .identifier = "~iceskating"};

// A user-owned land's scene, entered for its sub-type.
constexpr ContentScene Land(std::string_view contentId, std::string_view name, std::string_view recordName,
                            SceneSubType subType, std::string SceneLoadManager::*routerPath = nullptr,
                            TizmoRoomType roomType = TizmoRoomType::NftLand) {
    return {.contentId = contentId,
            .name = name,
            .sceneType = SceneType::Regular,
            .roomType = roomType,
            .routerPath = routerPath,
            .landSubType = subType,
            .recordName = recordName};
}

inline constexpr ContentScene kNftLand = Land("182ac34e-6071-4293-e4b5-2a3b4c5d6e77", "NftLandScene", "NftLand",
                                              SceneSubType::NFT, &SceneLoadManager::nftScenePath);
inline constexpr ContentScene kTolvaneLand =
    Land("293bd45f-7182-43a4-f5c6-3b4c5d6e7f88", "TolvaneLandScene", "NftLand Tolvane", SceneSubType::TOLVANE,
         &SceneLoadManager::tolvaneScenePath);
inline constexpr ContentScene kVegasLand =
    Land("3a4ce560-8293-44b5-06d7-4c5d6e7f8099", "LandVegasScene", "NftLand Vegas", SceneSubType::VEGAS,
         &SceneLoadManager::vegasScenePath);
inline constexpr ContentScene kQuickJoin =
    Land("4b5df671-93a4-45c6-17e8-5d6e7f8091aa", "QuickJoinScene", "NftLand Quick Join", SceneSubType::QUICK_JOIN,
         &SceneLoadManager::quickJoinScenePath);
inline constexpr ContentScene kPrivateV2Land =
    Land("5c6e0782-a4b5-46d7-28f9-6e7f8091a2bb", "Private Land V2", "NftLand Private V2", SceneSubType::PRIVATE_V2,
         &SceneLoadManager::privateV2ScenePath, TizmoRoomType::PRIVATE_V2);
inline constexpr ContentScene kOneTileLand =
    Land("6d7f1893-b5c6-47e8-390a-7f8091a2b3cc", "One Tile Land", "NftLand One Tile", SceneSubType::ONE_TILE,
         &SceneLoadManager::oneTileScenePath);

inline constexpr std::array kContentScenes{kHomeIsland, kPellmoor,      kZendria,    kThornwick,   kVolleyball,
                                           kSoccer,     kIceSkating,    kNftLand,    kTolvaneLand, kVegasLand,
                                           kQuickJoin,  kPrivateV2Land, kOneTileLand};

}  // namespace scenes
