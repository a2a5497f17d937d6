/*
 * Puts the own player into a shared room and gives tests the means to add seats, move players and
 * bring in scripted peers. SetUp signs in, enters the room and parks the own player; PeerPlayer()
 * then has a peer join the same room and spawn a player, and returns this world's copy of it.
 * Joining and spawning take virtual time, so each is followed by a Run() before its result is
 * used.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "avatar/AvatarConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "scenes/Scenes.h"
#include "support/RoomEntryFixture.h"
#include "world/SitPoint.h"

namespace testsupport {

// A seat at the point, left for returnTo; under the parent when given.
inline SitPoint& SeatAt(engine::Vector3 position, engine::Vector3 returnTo, const std::string& name = "Seat",
                        engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    object.transform().SetPosition(position);
    engine::GameObject& back = engine::GameObject::Create(name + " return", &object.transform());
    // Set after the seat is placed, because the return point is its child and moves along with it.
    back.transform().SetPosition(returnTo);
    auto& seat = object.AddComponent<SitPoint>();
    seat.returnTransform = &back;
    return seat;
}

// The world as user 43 in the room "plaza" of the pair world with the
// scene's players; its own player stands at (40, 40), clear of the grounds.
class HopRoomTest : public RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        SignIn(43);
        ASSERT_TRUE(EnterHandedOver("plaza", "us", scenes::kPellmoor));
        own = Player_Controller_Mobile::mine().Get();
        // Asserted because Place() dereferences the player.
        ASSERT_NE(own, nullptr);
        Place(*own, {40, 40});
        Run(0.2);
    }

    static void Place(Player_Controller_Mobile& player, engine::Vector2 at) {
        player.playerMovement->body()->SetPosition(at);
        // Clears the old velocity, which would otherwise carry the player away from the point.
        player.playerMovement->body()->SetVelocity({});
    }
    static engine::Vector3 At(const Player_Controller_Mobile& player) {
        return player.gameObject().transform().position();
    }
    static Player_Hop& Hop(const Player_Controller_Mobile& player) { return *player.playerHop; }
    static int ViewOf(const Player_Controller_Mobile& player) {
        return player.gameObject().GetComponent<realtime::NetworkView>()->ViewID();
    }

    // The world's copy of a peer's player, whose record names the user id.
    Player_Controller_Mobile* PeerPlayer(localservices::ScriptedPeer& peer, engine::Vector2 at,
                                         const std::string& recordId) {
        // The peer has to be in the room before it instantiates, and the copy is looked up by the
        // actor number it holds there. The result is null when no copy has appeared in time, so
        // callers check it.
        peer.JoinByName("plaza");
        Run(0.5);
        // recordId is pasted in without quotes, so it must be valid JSON by itself: "7" gives
        // {"user":{"id":7}}.
        const std::string json = R"({"user":{"id":)" + recordId + "}}";
        peer.Instantiate(scenes::kNetworkedPlayerTemplate, {at.x, at.y, 0},
                         {realtime::Value::Custom(AvatarConfig::AvatarConfigCompact{}), json, std::int32_t{0}});
        Run(0.3);
        const auto& players = Player_Controller_Mobile::fromActorNumber();
        const auto found = players.find(peer.client().LocalPlayer().ActorNumber());
        return found == players.end() ? nullptr : found->second.Get();
    }

    static std::optional<std::string> SeatOf(const realtime::Player& player) {
        // A missing property and one that is not a string both give nullopt; an empty string is
        // returned as a value.
        const auto found = player.CustomProperties().find("s");
        if (found == player.CustomProperties().end()) return std::nullopt;
        const std::string* uid = found->second.As<std::string>();
        return uid != nullptr ? std::optional<std::string>(*uid) : std::nullopt;
    }

    Player_Controller_Mobile* own = nullptr;
};

}  // namespace testsupport
