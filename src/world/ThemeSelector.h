#pragma once

#include "app/Singleton.h"

// The home island's sky-theme picker. So far its visibility switch.
class ThemeSelector : public Singleton<ThemeSelector> {
public:
    // True keeps the picker's buttons hidden.
    bool stayHidden = false;
};
