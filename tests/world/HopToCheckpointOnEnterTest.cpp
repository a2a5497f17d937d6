/*
 * Puts a trigger with HopToCheckpointOnEnter on a walker's position in a running room and judges
 * the outcome only by the HopToPointRPC lines that a second device hears. The fixture brings the
 * own player into the room, then joins the watcher. Each table row builds its own parent, trigger
 * and checkpoint and compares what was heard after a mark. The room and the own player are shared
 * by the rows, so a row has to remove its objects and let its hop end before the next begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "support/PhysicsObjects.h"
#include "support/RoomEntryFixture.h"
#include "world/HopToCheckpointMarker.h"
#include "world/HopToCheckpointOnEnter.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using localservices::ScriptedPeer;

// The world as user 43 in a room with its own player, whose body carries a
// collider, and another device that hears the calls sent to the room.
class HopToCheckpointOnEnterTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        SignIn(43);
        ASSERT_TRUE(EnterHandedOver("plaza"));
        Run(0.5);
        // Mine() is dereferenced on the next line, and a failed ASSERT in SetUp also keeps the
        // test body from running.
        ASSERT_NE(Mine(), nullptr);
        Mine()->gameObject().AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        watcher = &Peer("6");
        watcher->JoinByName("plaza");
        Run(0.5);
        ASSERT_TRUE(watcher->client().InRoom());
    }

    static Player_Controller_Mobile* Mine() { return Player_Controller_Mobile::mine().Get(); }

    // Another player's body as this device shows it.
    static GameObject& OtherPlayer() {
        GameObject& other = testsupport::BoxObject("Other player", {20, 20}, {0.5f, 0.5f});
        other.AddComponent<Player_Collisions>();
        // Without gravity the body stays where the row reads its position and places the trigger.
        testsupport::AddBody(other, engine::RigidbodyType2D::Dynamic).SetGravityScale(0);
        return other;
    }

    // The hops to a point the watcher heard since the mark.
    std::vector<std::string> HopsHeard(std::size_t from) const {
        std::vector<std::string> calls;
        for (std::size_t i = from; i < watcher->heard().size(); ++i) {
            // The whole line is kept, so arguments, view id and sender are compared too.
            if (watcher->heard()[i].starts_with("rpc HopToPointRPC")) calls.push_back(watcher->heard()[i]);
        }
        return calls;
    }

    // Null until SetUp has joined the second device, so HopsHeard may only be called after that.
    ScriptedPeer* watcher = nullptr;
};

TEST_F(HopToCheckpointOnEnterTest, OnlyTheOwnPlayerWalkingInWhileNotHoppingIsSentToTheCheckpoint) {
    enum class Target { Own, Marker, None };
    struct Row {
        const char* name;
        bool ownCollider;
        float hopProgress;
        Target checkpoint;
        bool sent;
    };
    const std::vector<Row> rows = {
        {"the own player, standing", true, 0, Target::Own, true},
        {"the own player, to a marker above the trigger", true, 0, Target::Marker, true},
        {"the own player mid-hop", true, 0.3f, Target::Own, false},
        {"another player's collider", false, 0, Target::Own, false},
        {"no checkpoint and no marker", true, 0, Target::None, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mine()->playerHop->hopProgress = row.hopProgress;
        GameObject& walker = row.ownCollider ? Mine()->gameObject() : OtherPlayer();
        const engine::Vector3 at = walker.transform().position();

        // The trigger sits where the walker stands, under the marker's object
        // when there is one.
        GameObject& parent = GameObject::Create("Checkpoint area");
        // The parent and the checkpoint stand at different points, so the point heard tells which
        // of them was chosen as the target.
        parent.transform().SetPosition({7.5f, -2.25f, 0});
        if (row.checkpoint == Target::Marker) parent.AddComponent<HopToCheckpointMarker>();
        GameObject& trigger = testsupport::BoxObject("Checkpoint trigger", {at.x, at.y}, {1, 1}, true);
        trigger.transform().SetParent(&parent.transform());
        auto& hop = trigger.AddComponent<HopToCheckpointOnEnter>();
        GameObject& point = GameObject::Create("Checkpoint");
        point.transform().SetPosition({-3.5f, 4.75f, 0});
        // In the marker row checkpoint stays unset, which leaves the marker on the parent as the
        // only source of a target.
        if (row.checkpoint == Target::Own) hop.checkpoint = &point;

        // Taken before time runs, so hops heard in earlier rows are not counted.
        const std::size_t mark = watcher->heard().size();
        Run(0.3);

        std::vector<std::string> expected;
        if (row.sent) {
            const Vector2 to = row.checkpoint == Target::Marker ? Vector2{7.5f, -2.25f} : Vector2{-3.5f, 4.75f};
            // Comparing the full list means a second send for one entry would fail the row as
            // well.
            expected.push_back("rpc HopToPointRPC " + realtime::Value(realtime::ValueArray{to}).ToString() + " on " +
                               std::to_string(Mine()->photonView()->ViewID()) + " from #" +
                               std::to_string(World().LocalPlayer().ActorNumber()));
        }
        EXPECT_EQ(HopsHeard(mark), expected);

        engine::Destroy(&parent);
        engine::Destroy(&point);
        if (!row.ownCollider) engine::Destroy(&walker);
        // The hop sent lands before the next row.
        Run(0.7);
    }
}

}  // namespace
