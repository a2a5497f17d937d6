#pragma once

#include "platform/engine/Component.h"

// The home island's HUD buttons. The refreshes fill in with the HUD itself.
class HomeIslandHUD : public engine::Component {
public:
    void RefreshChatButton() {}
    void RefreshSwipeButton() {}
    void RefreshProfilePic() { ++profilePicRefreshes; }
    // True fades the user button in, false hides it at once.
    void SetProfilePic(bool show) { profilePicShown = show; }

    int profilePicRefreshes = 0;
    bool profilePicShown = false;
};
