#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "scenes/Scenes.h"
#include "support/RoomEntryFixture.h"

namespace testsupport {

// The world as user 43 in the room "plaza" it made, so its master (actor
// 1), with two more devices there: users 44 (actor 2) and 45 (actor 3).
// Shared objects are scene views the test adds, as a scene builder would.
class SyncRoomTest : public RoomEntryTest {
protected:
    static constexpr int kView = 901;

    void SetUp() override {
        RoomEntryTest::SetUp();
        SignIn(43);
        ASSERT_TRUE(EnterHandedOver("plaza"));
        first = &Peer("44");
        second = &Peer("45");
        first->JoinByName("plaza");
        second->JoinByName("plaza");
        Run(0.5);
        ASSERT_EQ(WorldRoom().PlayerCount(), 3);
    }

    // A shared object with its scene view and the component.
    template <typename T>
    static T& Shared(const std::string& name = "Shared", int viewId = kView) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<realtime::NetworkView>().SetSceneViewID(viewId);
        return object.AddComponent<T>();
    }

    // An animator on the object playing "Spin", a loop of 4 seconds, with
    // triggers "a", "b", "c" leading to the states of those names.
    static engine::Animator& Spinning(engine::GameObject& object) {
        auto& controller = engine::Asset::Create<engine::AnimatorController>();
        engine::AnimatorLayer layer{"Base", {{"Spin", 4, true}, {"A", 1, true}, {"B", 1, true}, {"C", 1, true}}};
        for (const char* name : {"a", "b", "c"}) {
            controller.parameters.push_back({name, engine::AnimatorParameterType::Trigger});
            std::string state(1, static_cast<char>(name[0] - 'a' + 'A'));
            layer.transitions.push_back({"", state, {engine::AnimatorCondition::Trigger(name)}});
        }
        controller.layers.push_back(layer);
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(&controller);
        return animator;
    }

    static int Actor(localservices::ScriptedPeer& peer) { return peer.client().LocalPlayer().ActorNumber(); }
    static int OwnActor() { return World().LocalPlayer().ActorNumber(); }

    // The peer becomes master client: a view nobody owns is then its, and
    // the world follows.
    void MasterTo(localservices::ScriptedPeer& peer) {
        ASSERT_TRUE(World().SetMasterClient(*WorldRoom().GetPlayer(Actor(peer))));
        Run(0.1);
        ASSERT_EQ(WorldRoom().MasterClientId(), Actor(peer));
    }

    // The arguments of each call of that name the peer heard on the view,
    // as "[0.5]".
    static std::vector<std::string> Calls(const localservices::ScriptedPeer& peer, const std::string& method,
                                          int viewId = kView) {
        const std::string head = "rpc " + method + " ";
        const std::string tail = " on " + std::to_string(viewId) + " from";
        std::vector<std::string> calls;
        for (const std::string& line : peer.heard()) {
            const auto end = line.find(tail);
            if (line.rfind(head, 0) == 0 && end != std::string::npos) {
                calls.push_back(line.substr(head.size(), end - head.size()));
            }
        }
        return calls;
    }

    // The peer's call to the world alone; the world hears it in the next
    // frames.
    void Tell(localservices::ScriptedPeer& peer, const std::string& method, const realtime::ValueArray& args,
              int viewId = kView) {
        ASSERT_TRUE(peer.RpcTo(viewId, method, OwnActor(), args));
        Run(0.05);
    }

    localservices::ScriptedPeer* first = nullptr;
    localservices::ScriptedPeer* second = nullptr;
};

}  // namespace testsupport
