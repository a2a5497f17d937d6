#pragma once

#include <string>

#include "platform/engine/Task.h"
#include "platform/realtime/RoomCallbacks.h"
#include "rest/user/PhotonRoomLog.h"

// Reports each room join and leave of the user to the user service's
// activity log, with the room's name and the user ids then in the room.
// Nothing waits for a report, and a failed one is dropped without a word.
// A visit that leaves its room and then unloads the scene reports two
// leaves: one for the room left, one for the component destroyed.
class PhotonAnalytics : public realtime::CallbackComponent {
public:
    // The last room joined; leave reports carry it.
    std::string _roomName;

    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnDestroy() override;

    // Sends the join (entry) or leave report; the task is for no one to await.
    engine::Task<void> PostLog(bool entry);

private:
    // Holds everything by value: the component may be gone when it resumes.
    static engine::Task<void> Send(bool entry, Com::Nortaq::ZDClient::Model::PhotonRoomLog record);
};
