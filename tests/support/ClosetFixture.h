#pragma once

#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "support/EngineFixture.h"

class InventoryPanel;
class PlayerSkinManager;
class Player_Controller_Mobile;
class Spine_Player_Controller;

namespace engine {
class GameObject;
}

namespace testsupport {

// The closet as every content scene builds it, with what it works on: the
// shipped skin catalogue, the own player (its outfit renderer on the
// catalogue's skeleton and its name label) dressed in Outfit0(), the main
// camera with the world sound "no_can_do", and the interface event system,
// so that taps at screen points reach the closet's controls as a user's do.
class ClosetTest : public EngineTest {
protected:
    // The own player's first outfit: the default items, the starter hair
    // "Hair/Bob", a skin colour of the closet's swatches and a hair colour
    // that is none of them.
    static AvatarConfig Outfit0();

    void SetUp() override;

    // Shows the closet as its callers do (body edit when asked, as the
    // onboarding and the edit-avatar popup ask for it) and runs until it is
    // fully shown and takes taps.
    void Open(bool bodyEdit = false);
    // Hides it as a popup does, and runs until it is gone.
    void Close();

    // The object at the path below the panel ("Tabs/Hair",
    // "ScrollView/ItemGrid"); fails the test and gives the panel itself when
    // there is none.
    engine::GameObject& At(const std::string& path) const;
    // Taps the centre of the object at the path through the event system;
    // whether a control took the tap.
    bool Tap(const std::string& path);
    // Taps the drawn cell of the skin id; whether a control took it.
    bool TapCell(const std::string& skinId);
    // Drags a finger from one screen point to another over a few frames.
    void Drag(engine::Vector2 from, engine::Vector2 to);

    // The live outfit of the own player.
    AvatarConfig& Live() const;
    // The skin ids of the drawn cells, in drawing order.
    std::vector<std::string> CellIds() const;

    PlayerSkinManager* catalogue = nullptr;
    InventoryPanel* panel = nullptr;
    Player_Controller_Mobile* mine = nullptr;
    Spine_Player_Controller* renderer = nullptr;
};

}  // namespace testsupport
