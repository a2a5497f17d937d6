#pragma once

#include "platform/engine/Component.h"

// The home island's HUD buttons. The refreshes fill in with the HUD itself.
class HomeIslandHUD : public engine::Component {
public:
    void RefreshChatButton() {}
    void RefreshSwipeButton() {}
    void RefreshProfilePic() {}
};
