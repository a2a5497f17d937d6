#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "world/HomeIslandHUD.h"

// The home-island interface's scene singleton; so far it only holds the HUD.
class HomeIslandGUIManager : public Singleton<HomeIslandGUIManager> {
public:
    engine::Ref<HomeIslandHUD> homeIslandHUD;
};
