#pragma once

#include "app/Singleton.h"

// The closet panel of the current scene. It is open while its object is
// active. Its behaviour arrives with the closet.
class InventoryPanel : public Singleton<InventoryPanel> {};
