#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"

namespace testsupport {

// Records every callback of one room client as a line ("JoinedRoom",
// "PlayerEntered #2", "Event 7 from #1: 5") and checks the contract as it
// records: nothing of a room before connected-to-master, a joined room before
// anything in it, no player-left for a player never seen, nothing but a new
// connection after disconnected.
class RoomCallbackRecorder : public realtime::RoomCallbacks {
public:
    explicit RoomCallbackRecorder(realtime::RoomClient& client) : client_(client) { client_.AddCallbackTarget(this); }
    ~RoomCallbackRecorder() override { client_.RemoveCallbackTarget(this); }
    RoomCallbackRecorder(const RoomCallbackRecorder&) = delete;
    RoomCallbackRecorder& operator=(const RoomCallbackRecorder&) = delete;

    std::vector<std::string> lines;
    std::vector<realtime::EventData> events;
    std::vector<realtime::RoomInfo> roomList;
    std::vector<realtime::FriendInfo> friends;

    // The lines recorded since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> taken(lines.begin() + static_cast<long>(taken_), lines.end());
        taken_ = lines.size();
        return taken;
    }
    bool Heard(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }

    void OnConnectedToMaster() override {
        connected_ = true;
        inRoom_ = false;
        Note("ConnectedToMaster");
    }
    void OnDisconnected(realtime::DisconnectCause cause) override {
        if (inRoom_) ADD_FAILURE() << client_.Label() << ": disconnected without left-room first";
        connected_ = false;
        Note(std::string("Disconnected ") + realtime::ToString(cause));
    }
    void OnRoomListUpdate(const std::vector<realtime::RoomInfo>& rooms) override {
        ExpectConnected("RoomListUpdate");
        std::string line = "RoomList";
        for (const auto& r : rooms) {
            line += " " + r.name + ":" + std::to_string(r.playerCount) + (r.removedFromList ? "(removed)" : "");
        }
        roomList.insert(roomList.end(), rooms.begin(), rooms.end());
        Note(line);
    }
    void OnFriendListUpdate(const std::vector<realtime::FriendInfo>& list) override {
        ExpectConnected("FriendListUpdate");
        std::string line = "Friends";
        for (const auto& f : list) {
            line += " " + f.userId + ":" + (f.isOnline ? "online" : "offline") + (f.isInRoom ? "@" + f.room : "");
        }
        friends = list;
        Note(line);
    }
    void OnCreatedRoom() override {
        ExpectConnected("CreatedRoom");
        Note("CreatedRoom");
    }
    void OnCreateRoomFailed(short code, const std::string&) override {
        ExpectConnected("CreateRoomFailed");
        Note("CreateRoomFailed " + std::to_string(code));
    }
    void OnJoinedRoom() override {
        ExpectConnected("JoinedRoom");
        inRoom_ = true;
        seen_.clear();
        if (auto* room = client_.CurrentRoom()) {
            for (auto* p : room->Players()) seen_.insert(p->ActorNumber());
        }
        Note("JoinedRoom");
    }
    void OnJoinRoomFailed(short code, const std::string&) override {
        ExpectConnected("JoinRoomFailed");
        Note("JoinRoomFailed " + std::to_string(code));
    }
    void OnJoinRandomFailed(short code, const std::string&) override {
        ExpectConnected("JoinRandomFailed");
        Note("JoinRandomFailed " + std::to_string(code));
    }
    void OnLeftRoom() override {
        if (!inRoom_) ADD_FAILURE() << client_.Label() << ": left-room without a joined room";
        inRoom_ = false;
        Note("LeftRoom");
    }
    void OnPlayerEnteredRoom(const realtime::Player& p) override {
        ExpectInRoom("PlayerEntered");
        seen_.insert(p.ActorNumber());
        Note("PlayerEntered #" + std::to_string(p.ActorNumber()));
    }
    void OnPlayerLeftRoom(const realtime::Player& p) override {
        ExpectInRoom("PlayerLeft");
        if (!seen_.erase(p.ActorNumber())) {
            ADD_FAILURE() << client_.Label() << ": player-left for #" << p.ActorNumber() << ", never entered";
        }
        Note("PlayerLeft #" + std::to_string(p.ActorNumber()));
    }
    void OnRoomPropertiesUpdate(const realtime::Properties& changed) override {
        ExpectInRoom("RoomPropertiesUpdate");
        Note("RoomProperties " + realtime::ToString(changed));
    }
    void OnPlayerPropertiesUpdate(const realtime::Player& p, const realtime::Properties& changed) override {
        ExpectInRoom("PlayerPropertiesUpdate");
        Note("PlayerProperties #" + std::to_string(p.ActorNumber()) + " " + realtime::ToString(changed));
    }
    void OnMasterClientSwitched(const realtime::Player& p) override {
        ExpectInRoom("MasterClientSwitched");
        Note("MasterSwitched #" + std::to_string(p.ActorNumber()));
    }
    void OnErrorInfo(const realtime::ErrorInfo& info) override { Note("ErrorInfo " + info.info); }
    void OnRpc(const realtime::RpcData& call) override {
        ExpectInRoom("Rpc");
        Note("Rpc " + std::to_string(call.viewId) + " " + call.method + " " +
             realtime::Value(call.arguments).ToString() + " from #" + std::to_string(call.sender));
    }
    void OnInstantiate(const realtime::InstantiateData& made) override {
        ExpectInRoom("Instantiate");
        Note("Instantiate " + std::to_string(made.viewId) + " " + made.templateName + " " +
             realtime::Value(made.data).ToString() + " from #" + std::to_string(made.sender));
    }
    void OnStream(int viewId, const realtime::ValueArray& values, int sender) override {
        ExpectInRoom("Stream");
        Note("Stream " + std::to_string(viewId) + " " + realtime::Value(values).ToString() + " from #" +
             std::to_string(sender));
    }
    void OnEvent(const realtime::EventData& e) override {
        ExpectInRoom("Event");
        events.push_back(e);
        Note("Event " + std::to_string(e.code) + " from #" + std::to_string(e.sender) + ": " + e.content.ToString());
    }

private:
    void ExpectConnected(const char* what) {
        if (!connected_) ADD_FAILURE() << client_.Label() << ": " << what << " before connected-to-master";
    }
    void ExpectInRoom(const char* what) {
        if (!inRoom_) ADD_FAILURE() << client_.Label() << ": " << what << " outside a joined room";
    }
    void Note(std::string line) { lines.push_back(std::move(line)); }

    realtime::RoomClient& client_;
    bool connected_ = false;
    bool inRoom_ = false;
    std::set<int> seen_;
    std::size_t taken_ = 0;
};

}  // namespace testsupport
