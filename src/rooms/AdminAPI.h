#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

class Player_Controller_Mobile;

// The admins' ban check: every 3 seconds, while this client is the master
// client, asks the user service which of the room's users are banned and
// removes those (forced leave, then the connection closed). Runs on an
// admin's client only, for as long as the component exists. A pass that
// fails is logged as an error and the next pass asks again.
class AdminAPI : public Singleton<AdminAPI> {
public:
    static constexpr double kPassInterval = 3.0;  // seconds

    // Starts a ban-check loop.
    void KickUsers();

    // Whether the session user's id is on the remote configuration's admin
    // list (nobody is an admin without a list).
    static bool CheckIfUserIsAdmin();

    std::vector<engine::Ref<Player_Controller_Mobile>> PCMs;
    std::map<std::int64_t, int> userToActorNum;
    bool playerIsAdmin = false;

    void Start() override;

private:
    // Each step after an await first checks that the component still lives.
    static engine::Task<void> BanCheckLoop(engine::Ref<AdminAPI> self);
    // One pass; a failure comes out as an exception.
    static engine::Task<void> BanCheckPass(engine::Ref<AdminAPI> self);
};
