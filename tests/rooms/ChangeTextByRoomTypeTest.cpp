/*
 * Checks the label text that ChangeTextByRoomType chooses, with one table-driven test. Each row
 * builds its own room layer and player manager, or omits one, then enables a label object and
 * compares its text. The objects are destroyed before the next row, so no row sees another's
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "rooms/ChangeTextByRoomType.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"

namespace {

using VoiceChatMode = PlayerManager::VoiceChatMode;

using ChangeTextByRoomTypeTest = testsupport::EngineTest;

// When enabled the label names the room: a voice space whatever the voice
// mode, otherwise the visit's voice mode; a private visit, or a missing room
// layer or player manager, leaves the label's own text.
TEST_F(ChangeTextByRoomTypeTest, TheLabelNamesTheRoomByItsTypeAndTheVoiceMode) {
    struct Row {
        const char* name;
        bool hasRoomLayer;
        bool hasPlayerManager;
        // Used only when hasRoomLayer is true, as mode is only with hasPlayerManager; otherwise
        // the row's value is never applied.
        TizmoRoomType roomType;
        VoiceChatMode mode;
        std::string label;
    };
    // The last two rows carry JubbChat and Pair, which give "jubb" when both objects exist, so "as
    // built" there can only come from the missing one.
    const std::vector<Row> rows = {
        {"a voice space", true, true, TizmoRoomType::JubbChat, VoiceChatMode::Pair, "jubb"},
        {"a voice space in a private visit", true, true, TizmoRoomType::JubbChat, VoiceChatMode::Private, "jubb"},
        {"a pair visit", true, true, TizmoRoomType::Dating, VoiceChatMode::Pair, "dating"},
        {"a sandbox visit", true, true, TizmoRoomType::Dating, VoiceChatMode::Sandbox, "sandbox"},
        {"a solo visit", true, true, TizmoRoomType::Dating, VoiceChatMode::Solo, "solo"},
        {"a land in a solo visit", true, true, TizmoRoomType::NftLand, VoiceChatMode::Solo, "solo"},
        {"a private visit", true, true, TizmoRoomType::Dating, VoiceChatMode::Private, "as built"},
        {"no room layer", false, true, TizmoRoomType::JubbChat, VoiceChatMode::Pair, "as built"},
        {"no player manager", true, false, TizmoRoomType::JubbChat, VoiceChatMode::Pair, "as built"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::GameObject*> made;
        if (row.hasRoomLayer) {
            made.push_back(&engine::GameObject::Create("Pellmoor_Network"));
            made.back()->AddComponent<Pellmoor_Network>().roomType = row.roomType;
        }
        if (row.hasPlayerManager) {
            made.push_back(&engine::GameObject::Create("PlayerManager"));
            made.back()->AddComponent<PlayerManager>().voiceChatMode = row.mode;
        }
        engine::GameObject& object = engine::GameObject::Create("RoomLabel");
        made.push_back(&object);
        // Kept inactive while it is wired up, so that the component is first enabled with its text
        // target and all four words already set.
        object.SetActive(false);
        auto& label = object.AddComponent<engine::Text>();
        // A text unlike the four words, so an untouched label can be told from a changed one.
        label.SetText("as built");
        auto& change = object.AddComponent<ChangeTextByRoomType>();
        change.text = &label;
        change.dating = "dating";
        change.sandbox = "sandbox";
        change.solo = "solo";
        change.jubb = "jubb";

        object.SetActive(true);
        EXPECT_EQ(label.text(), row.label);

        for (engine::GameObject* o : made) engine::Destroy(o);
        // Gives the destruction a frame before the next row creates objects of the same kinds.
        RunFrames(1);
    }
}

}  // namespace
