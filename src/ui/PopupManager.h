#pragma once

#include <string>

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "ui/PopupWindow.h"

// The scene's popups, one at a time. Showing and hiding arrive with the popup
// system; for now it is the state others read.
class PopupManager : public Singleton<PopupManager> {
public:
    // The name of the popup shown; empty while none is.
    std::string curPopup;
    // The window of the popup shown last; not cleared when every popup closes.
    engine::Ref<PopupWindow> curPopupWindow;
};
