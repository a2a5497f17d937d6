#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneInformationManager.h"
#include "avatar/InventoryPanel.h"
#include "avatar/Spine_Player_Controller.h"
#include "debug/LogsManager.h"
#include "input/MyOnScreenStickTeleporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "presence/FriendsManager.h"
#include "rooms/KickPlayerManager.h"
#include "rooms/Pellmoor_Network.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/PopupManager.h"
#include "voice/AgoraPrivateRoom.h"
#include "voice/NftLandAgoraPrivateZone.h"
#include "world/HomeIslandHUD.h"
#include "world/SitPoint.h"

// Recording stand-ins of the subsystems that arrive later: each records every
// call made to it, in order, as "<Operation>(<arguments>)", and checks the
// contract its callers must keep as it records. Made where the real class
// would be (or before a scene, so that the single-instance rule keeps the
// recorder over the scene's own object).
namespace testsupport {

using Calls = std::vector<std::string>;

// The room layer. A room is entered by the start of a room scene, once per
// scene start.
class RoomRecorder : public Pellmoor_Network {
public:
    Calls calls;

    void EnterPellmoor() override {
        SceneInformationManager* start = SceneInformationManager::Instance();
        if (start == nullptr || start->SceneInformation().sceneType != SceneType::Regular) {
            ADD_FAILURE() << "EnterPellmoor outside a room scene's start";
        } else if (enteredFor_.Get() == start) {
            ADD_FAILURE() << "EnterPellmoor twice in one scene";
        }
        enteredFor_ = start;
        calls.push_back("EnterPellmoor()");
    }

private:
    engine::Ref<SceneInformationManager> enteredFor_;
};

// Presence. The host hears the friends' voice spaces only once presence is
// connected.
class FriendsRecorder : public FriendsManager {
public:
    Calls calls;

    void DoUpdateJubbSpaces() override {
        if (myConnectionState != MyConnectionState::Connected) ADD_FAILURE() << "DoUpdateJubbSpaces while offline";
        calls.push_back("DoUpdateJubbSpaces()");
    }
    void SetFakeFriendProfiles() override { calls.push_back("SetFakeFriendProfiles()"); }
};

// The admins' kick tool. It shows or hides its button once a room is joined.
class KickRecorder : public KickPlayerManager {
public:
    Calls calls;

    void KickButtonShow() override {
        if (!realtime::Network::Client().InRoom()) ADD_FAILURE() << "KickButtonShow outside a room";
        calls.push_back("KickButtonShow()");
    }
};

// The home island's HUD. Only the HUD the home-island interface shows is
// refreshed.
class HudRecorder : public HomeIslandHUD {
public:
    Calls calls;

    void RefreshChatButton() override { Note("RefreshChatButton()"); }
    void RefreshSwipeButton() override { Note("RefreshSwipeButton()"); }
    void RefreshProfilePic() override { Note("RefreshProfilePic()"); }
    void SetProfilePic(bool show) override { Note(std::string("SetProfilePic(") + (show ? "true" : "false") + ")"); }

private:
    void Note(std::string call) {
        HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
        if (gui == nullptr || (gui->HomeIslandHUD() != this && gui->hudHomeIsland.Get() != &gameObject())) {
            ADD_FAILURE() << call << " on a HUD the home-island interface does not show";
        }
        calls.push_back(std::move(call));
    }
};

// A player's outfit. The asset service is sent the outfit just stored on the
// device, so its save follows the device's.
class OutfitRecorder : public Spine_Player_Controller {
public:
    Calls calls;

    void SaveAvatarConfigToPreferences() override { calls.push_back("SaveAvatarConfigToPreferences()"); }
    void SaveAvatarConfigToAssetService() override {
        if (calls.empty() || calls.back() != "SaveAvatarConfigToPreferences()") {
            ADD_FAILURE() << "SaveAvatarConfigToAssetService without the device's save before it";
        }
        calls.push_back("SaveAvatarConfigToAssetService()");
    }
    void ResetSkin() override { calls.push_back("ResetSkin()"); }
};

// A player's movement. The stick is connected only to the own player's.
class MovementRecorder : public Player_Movement {
public:
    Calls calls;

    void SetJoystickInput() override {
        if (!isMine) ADD_FAILURE() << "SetJoystickInput on another player's movement";
        calls.push_back("SetJoystickInput()");
    }
};

// The touch area of the on-screen stick. Only the popup manager's own stick
// has its touch cancelled.
class StickRecorder : public MyOnScreenStickTeleporter {
public:
    Calls calls;

    void CancelTouch() override {
        PopupManager* popups = PopupManager::Instance();
        if (popups == nullptr || popups->myOnScreenStickTeleporter.Get() != this) {
            ADD_FAILURE() << "CancelTouch on a stick the popup manager does not hold";
        }
        calls.push_back("CancelTouch()");
    }
};

// A player's hops. Only the own player is asked to hop from this device, and
// onto a seat only while it is not hopping.
class HopRecorder : public Player_Hop {
public:
    Calls calls;

    void HopInPlace() override { Note("HopInPlace()"); }
    void HopToSeat(SitPoint* seat) override { Note("HopToSeat(" + Seat(seat) + ")"); }
    void HopToSeatOffline(SitPoint* seat) override { Note("HopToSeatOffline(" + Seat(seat) + ")"); }

private:
    std::string Seat(SitPoint* seat) const {
        if (seat != nullptr && hopProgress > 0) ADD_FAILURE() << "a hop onto seat " << seat->uid() << " mid-hop";
        return seat != nullptr ? seat->uid() : "none";
    }
    void Note(std::string call) {
        Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
        if (own == nullptr || own->playerHop.Get() != this) ADD_FAILURE() << call << " on a player that is not mine";
        calls.push_back(std::move(call));
    }
};

// An own player made by hand, outside any room, whose hops are recorded.
// A room's own player has a network view; the home island's has none.
inline HopRecorder& OwnPlayerWithRecordedHops(bool networked = true) {
    engine::GameObject& player = engine::GameObject::Create("Me");
    if (networked) player.AddComponent<realtime::NetworkView>();
    auto& hop = player.AddComponent<HopRecorder>();
    auto& controller = player.AddComponent<Player_Controller_Mobile>();
    controller.playerHop = &hop;
    Player_Controller_Mobile::mine() = &controller;
    return hop;
}

// A private voice room above seats. It is left only after it was joined, and
// joined again only after it was left.
class PrivateRoomRecorder : public AgoraPrivateRoom {
public:
    Calls calls;

    void ConnectToAgoraPrivateRoom() override {
        if (joined_) ADD_FAILURE() << "ConnectToAgoraPrivateRoom while joined";
        joined_ = true;
        calls.push_back("ConnectToAgoraPrivateRoom()");
    }
    void DisconnectFromAgoraPrivateRoom() override {
        if (!joined_) ADD_FAILURE() << "DisconnectFromAgoraPrivateRoom without a join";
        joined_ = false;
        calls.push_back("DisconnectFromAgoraPrivateRoom()");
    }

private:
    bool joined_ = false;
};

// A land's voice coordinator. It is handed a room to join, never none.
class PrivateZoneRecorder : public NftLandAgoraPrivateZone {
public:
    Calls calls;

    void JoinPrivateRoom(AgoraPrivateRoom* room) override {
        if (room == nullptr) ADD_FAILURE() << "JoinPrivateRoom without a room";
        calls.push_back("JoinPrivateRoom(" + (room != nullptr ? room->gameObject().name() : std::string("none")) + ")");
    }
    void LeavePrivateRoom() override { calls.push_back("LeavePrivateRoom()"); }
};

// The closet. It is asked to close only while it is open.
class ClosetRecorder : public InventoryPanel {
public:
    Calls calls;

    void UserWantsExit(bool replicate) override {
        if (!gameObject().activeInHierarchy()) ADD_FAILURE() << "UserWantsExit on a closet that is not open";
        calls.push_back(std::string("UserWantsExit(") + (replicate ? "true" : "false") + ")");
    }
    void RefreshInventory() override { calls.push_back("RefreshInventory()"); }
};

// The log capture's hidden copy gesture. It is handed each finger once, as
// the finger comes down.
class LogsRecorder : public LogsManager {
public:
    Calls calls;

    void TrackTouchForCheatCode(const std::shared_ptr<MyTouch>& touch) override {
        if (touch == nullptr) {
            ADD_FAILURE() << "TrackTouchForCheatCode without a finger";
            return;
        }
        if (touch->touch.phase != engine::TouchPhase::Began) {
            ADD_FAILURE() << "TrackTouchForCheatCode with a finger that is not coming down";
        }
        calls.push_back("TrackTouchForCheatCode(" + std::to_string(touch->touch.fingerId) + ")");
    }
};

}  // namespace testsupport
