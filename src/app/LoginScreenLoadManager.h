#pragma once

#include "app/Singleton.h"

// The start scene's starter: begins the home-island download early and moves
// to the home island once the host has logged the user in.
class LoginScreenLoadManager : public Singleton<LoginScreenLoadManager> {
public:
    // Set by the bridge's login message while the start scene is loaded.
    void LoginToHome() { _goToHomeIsland = true; }

    void Start() override;
    void FixedUpdate() override;

private:
    bool _goToHomeIsland = false;
};
