#pragma once

#include <string>
#include <vector>

#include "app/SingletonPersistent.h"

// The skin catalogue. So far only its colour slots: for each colour index of
// an outfit, the names of the skeleton slots tinted with it.
class PlayerSkinManager : public SingletonPersistent<PlayerSkinManager> {
public:
    std::vector<std::vector<std::string>> colorSlots;
};
