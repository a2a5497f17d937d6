#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/PlayerJsonClass.h"
#include "app/ProfilePicture.h"
#include "app/SingletonPersistent.h"

// Holds the session user, the host's record of the signed-in user, for the
// whole session: the parsed record, the text exactly as the host sent it and
// the downloaded profile picture. After each accepted text it carries out
// three follow-ups, each once its target exists: presence connects as the
// user, the own player is refreshed, the profile picture is downloaded.
class SessionUserManager : public SingletonPersistent<SessionUserManager> {
public:
    // A sample session-user text for development and debug logins; data of
    // the development set-up, filled in by whoever builds the manager.
    std::string samplePlayerJson;

    // The accepted text as sent; "" when a test text was refused; none after logout.
    std::optional<std::string> sessionUserJson;
    // The parsed record; none after logout.
    std::optional<PlayerJsonClass> sessionUser = PlayerJsonClass();
    ProfilePicture sessionProfilePicture;

    bool _friendsManagerUpdateReady = false;
    bool _playerControllerMobileUpdateReady = false;
    bool _playerManagerUpdateReady = false;
    bool _didLoginToHomeWithTestUser = false;

    // From the host's "loginToHome"; the same as UpdateUser.
    void InitPlayer(std::string_view text);
    // From the host's "updateUser". A text that cannot be read changes nothing;
    // a test text outside the Debug build mode leaves a blank user.
    void UpdateUser(std::string_view text);
    void Logout();

    // The session user's id; 0 without a session user.
    int GetUserId() const;
    // The compact form of the session user for other players; "" without one.
    std::string GetPhotonUserJson() const;
    // Outside the Release build mode, logs in with the sample text.
    void SetTestUser();

    void Update() override;

private:
    void LoginToHomeWithTestData();
};
