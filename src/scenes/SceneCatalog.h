#pragma once

#include <array>
#include <string_view>

#include "app/SceneType.h"
#include "app/TizmoRoomType.h"

// The content scenes of the world: content id, the scene's name (also the
// name of its builder), what kind of scene it is and its room's type. The
// router's scene data, the content store's catalogue and the builders all
// read this one table.
namespace scenes {

struct ContentScene {
    std::string_view contentId;
    std::string_view name;
    SceneType sceneType;
    TizmoRoomType roomType;
    bool publicSpace;
};

// Voice spaces and event spaces are also reached by an identifier.
struct IdentifiedScene {
    std::string_view identifier;
    std::string_view contentId;
};

inline constexpr ContentScene kHomeIsland{"7d3a9f2e-41c6-4b8e-9a0f-1c2b3d4e5f60", "HomeIsland", SceneType::HomeIsland,
                                          TizmoRoomType::None, false};
inline constexpr ContentScene kPellmoor{"b2c4e6f8-0a1b-4c3d-8e5f-6a7b8c9d0e11", "Pellmoor", SceneType::Regular,
                                        TizmoRoomType::Dating, false};
inline constexpr ContentScene kZendria{"c3d5e7f9-1b2c-4d4e-9f60-7b8c9d0e1f22", "Zendria", SceneType::Regular,
                                       TizmoRoomType::JubbChat, false};
inline constexpr ContentScene kThornwick{"d4e6f80a-2c3d-4e5f-a071-8c9d0e1f2a33", "Thornwick", SceneType::Regular,
                                         TizmoRoomType::JubbChat, false};
inline constexpr ContentScene kVolleyball{"e5f7091b-3d4e-4f60-b182-9d0e1f2a3b44", "Volleyball", SceneType::Regular,
                                          TizmoRoomType::Dating, true};
inline constexpr ContentScene kSoccer{"f608a12c-4e5f-4071-c293-0e1f2a3b4c55", "Soccer", SceneType::Regular,
                                      TizmoRoomType::Dating, true};
inline constexpr ContentScene kIceSkating{"0719b23d-5f60-4182-d3a4-1f2a3b4c5d66", "IceSkating", SceneType::Regular,
                                          TizmoRoomType::Dating, true};
inline constexpr ContentScene kNftLand{"182ac34e-6071-4293-e4b5-2a3b4c5d6e77", "NftLandScene", SceneType::Regular,
                                       TizmoRoomType::NftLand, false};
inline constexpr ContentScene kTolvaneLand{"293bd45f-7182-43a4-f5c6-3b4c5d6e7f88", "TolvaneLandScene",
                                           SceneType::Regular, TizmoRoomType::NftLand, false};
inline constexpr ContentScene kVegasLand{"3a4ce560-8293-44b5-06d7-4c5d6e7f8099", "LandVegasScene", SceneType::Regular,
                                         TizmoRoomType::NftLand, false};
inline constexpr ContentScene kQuickJoin{"4b5df671-93a4-45c6-17e8-5d6e7f8091aa", "QuickJoinScene", SceneType::Regular,
                                         TizmoRoomType::NftLand, false};
inline constexpr ContentScene kPrivateV2Land{"5c6e0782-a4b5-46d7-28f9-6e7f8091a2bb", "Private Land V2",
                                             SceneType::Regular, TizmoRoomType::PRIVATE_V2, false};
inline constexpr ContentScene kOneTileLand{"6d7f1893-b5c6-47e8-390a-7f8091a2b3cc", "One Tile Land", SceneType::Regular,
                                           TizmoRoomType::NftLand, false};

inline constexpr std::array kContentScenes{kHomeIsland, kPellmoor,      kZendria,    kThornwick,   kVolleyball,
                                           kSoccer,     kIceSkating,    kNftLand,    kTolvaneLand, kVegasLand,
                                           kQuickJoin,  kPrivateV2Land, kOneTileLand};

// The voice spaces, picked at random or by identifier.
inline constexpr std::array kJubbChatScenes{IdentifiedScene{"~zendria", kZendria.contentId},
                                            IdentifiedScene{"~thornwick", kThornwick.contentId}};
// The event spaces, entered by the host's event message or as public spaces.
inline constexpr std::array kEventScenes{IdentifiedScene{"~volleyball", kVolleyball.contentId},
                                         IdentifiedScene{"~soccer", kSoccer.contentId},
                                         IdentifiedScene{"~iceskating", kIceSkating.contentId}};

}  // namespace scenes
