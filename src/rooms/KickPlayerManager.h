#pragma once

#include "app/Singleton.h"

// The admins' kick tool of a room scene. So far only what the room layer
// calls when a room is joined; the tool itself arrives with the kick tool.
class KickPlayerManager : public Singleton<KickPlayerManager, SingletonRule::FirstWinsSilent> {
public:
    // Shows the kick button exactly when the user is an admin.
    virtual void KickButtonShow() {}
};
