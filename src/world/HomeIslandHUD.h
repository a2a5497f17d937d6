#pragma once

#include "platform/engine/Component.h"

// The home island's HUD buttons. The refreshes fill in with the HUD itself.
class HomeIslandHUD : public engine::Component {
public:
    virtual void RefreshChatButton() {}
    virtual void RefreshSwipeButton() {}
    virtual void RefreshProfilePic() {}
    // True fades the user button in, false hides it at once.
    virtual void SetProfilePic(bool /*show*/) {}
};
