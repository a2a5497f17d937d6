#pragma once

#include <ostream>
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

    // Shows the closet as its callers do (asking for body edit first when
    // asked, as the onboarding does; otherwise leaving bodyEditMode as it
    // is) and runs until it is fully shown and takes taps.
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
    // Whether the object at the path shows (is active in the hierarchy).
    bool IsShown(const std::string& path) const;

    // Makes the category offer exactly these ids, in this order: they become
    // the catalogue's list of the category, each granted into the stored
    // inventory; an id the catalogue lacks gets the look of the category's
    // first skin, so its cell can be drawn and it can be worn.
    void Offer(const std::string& category, const std::vector<std::string>& ids);

    // The live outfit of the own player.
    AvatarConfig& Live() const;
    // The skin ids of the drawn cells, in drawing order.
    std::vector<std::string> CellIds() const;
    // What the shown grid holds: item cells and empty padding cells (those
    // a redraw is taking away left out); zeros while no grid shows.
    struct GridCells {
        int items = 0;
        int empty = 0;
        bool operator==(const GridCells&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const GridCells& cells) {
            return out << cells.items << " item cells and " << cells.empty << " empty ones";
        }
    };
    GridCells Grid() const;

    PlayerSkinManager* catalogue = nullptr;
    InventoryPanel* panel = nullptr;
    Player_Controller_Mobile* mine = nullptr;
    Spine_Player_Controller* renderer = nullptr;
};

}  // namespace testsupport
