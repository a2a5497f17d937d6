#pragma once

#include <functional>
#include <set>
#include <string>

#include "app/SceneType.h"
#include "app/Singleton.h"
#include "app/TizmoRoomType.h"

// The per-scene record from the scene data.
struct SceneDescriptor {
    // The scene itself in the content store: its content id.
    std::string sceneAssetReference;
    SceneType sceneType = SceneType::Regular;
    // The type of the scene's room; any value but None is given to the room
    // layer at scene start.
    TizmoRoomType roomType = TizmoRoomType::None;
    // The scene's room is a public space, listed in the public-spaces lobby.
    // The room layer also sets it in the global space's room and clears it
    // when it leaves.
    bool publicSpace = false;
    // The record's own name; a land scene's holds "nft".
    std::string name;
};

// The scene's holder of its descriptor. Before its first frame it starts the
// scene: it tells the scene type to whoever switches by it, closes left-over
// popups, gives the room layer its room type, spawns the offline player on
// the home island or enters the room elsewhere, and puts the camera on the
// default spawn point.
class SceneInformationManager : public Singleton<SceneInformationManager> {
public:
    // The names of the scenes as loaded, which others compare with the
    // active scene's name.
    struct SceneNames {
        static constexpr const char* PellMoor = "Pellmoor";
        static constexpr const char* Zendria = "Zendria";
        static constexpr const char* NftLand = "NftLandScene";
        static constexpr const char* TolvaneLand = "TolvaneLandScene";
        static constexpr const char* VegasLand = "LandVegasScene";
        static constexpr const char* PrivateV2Land = "Private Land V2";
        static constexpr const char* OneTileLand = "One Tile Land";
        static constexpr const char* QuickJoin = "QuickJoinScene";
        static constexpr const char* HomeIsland = "HomeIsland";
        static constexpr const char* Volleyball = "Volleyball";
        static constexpr const char* Soccer = "Soccer";
        static constexpr const char* IceSkating = "IceSkating";
        static constexpr const char* Thornwick = "Thornwick";
    };

    // The display name of the public arcade space.
    static constexpr const char* TizmoArcadeRoomName = "Tizmo Arcade";

    // The land scenes whose tapped profiles offer the admin popup.
    static const std::set<std::string, std::less<>>& landsWithAdminPopup();

    SceneDescriptor sceneInformation;

    const SceneDescriptor& SceneInformation() const { return sceneInformation; }

    // The scene start; each step whose target is missing is skipped.
    void InitScene();

    void Start() override;
};
