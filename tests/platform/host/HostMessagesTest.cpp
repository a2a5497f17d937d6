/*
 * Sends messages to named game objects through the host entry point and checks which object
 * answers, when, and what is logged if none does. Receivers append to one list held by the
 * fixture, so the order of delivery across objects is visible. Sending only queues a message; the
 * tests must run a frame before they look for its effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/host/HostMessages.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Events = std::vector<std::string>;

// Answers "setMode" and "quitGame" with their text, writing "<tag>.<message> <text>".
class Receiver : public engine::Component {
public:
    Receiver(Events& events, std::string tag) : events_(events), tag_(std::move(tag)) {
        for (const char* name : {"setMode", "quitGame"}) {
            // The handler stores the name pointer itself, which stays valid because it points to a
            // string literal.
            Answer<std::string>(name,
                                [this, name](std::string& text) { events_.push_back(tag_ + "." + name + " " + text); });
        }
    }

private:
    Events& events_;
    std::string tag_;
};

class HostMessagesTest : public testsupport::EngineTest {
protected:
    // Without a tag the object's name is used. A separate tag tells apart two objects that share a
    // name.
    GameObject& WithReceiver(const std::string& name, const std::string& tag = {}) {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<Receiver>(events, tag.empty() ? name : tag);
        return o;
    }

    Events events;
};

TEST_F(HostMessagesTest, MessageFromAnotherThreadArrivesAtTheNextFrameInOrder) {
    WithReceiver("Bridge");
    WithReceiver("Commands");
    std::thread hostThread([] {
        host::SendMessageToWorld("Bridge", "setMode", "first");
        host::SendMessageToWorld("Commands", "quitGame", "");
        host::SendMessageToWorld("Bridge", "setMode", "second");
    });
    // Joining first guarantees that the three messages have been sent, so an empty list shows that
    // they wait for a frame and are not handled on the sending thread.
    hostThread.join();
    EXPECT_THAT(events, IsEmpty());

    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("Bridge.setMode first", "Commands.quitGame ", "Bridge.setMode second"));
    // A second frame must not deliver the same messages again.
    RunFrames(1);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(HostMessagesTest, GoesToTheActiveObjectOfThatName) {
    // The inactive object is created first, so a lookup that stopped at the first matching name
    // would pick the wrong one.
    WithReceiver("Bridge", "hidden").SetActive(false);
    WithReceiver("Bridge", "shown");
    host::SendMessageToWorld("Bridge", "setMode", "x");
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("shown.setMode x"));
    // Passing over the inactive namesake is not an error as long as an active one is found.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(HostMessagesTest, InactiveObjectGetsNothingAndTheDropIsLogged) {
    WithReceiver("Bridge").SetActive(false);
    host::SendMessageToWorld("Bridge", "setMode", "x");
    RunFrames(1);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(log->Has(LogLevel::Error, "Host message setMode: no active object named 'Bridge'"));
}

TEST_F(HostMessagesTest, UnansweredMessageIsLoggedWithoutItsArgument) {
    WithReceiver("Bridge");
    // Two different failures: Bridge exists but has no handler for this message, while no object
    // is called Nobody. They produce different log texts.
    host::SendMessageToWorld("Bridge", "refreshFirebaseToken", "secret-token");
    host::SendMessageToWorld("Nobody", "refreshFirebaseToken", "secret-token");
    RunFrames(1);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(log->Has(LogLevel::Error, "SendMessage refreshFirebaseToken has no receiver!"));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Host message refreshFirebaseToken: no active object named 'Nobody'"));
    // Searches the whole log, whatever the level, because the argument may be a credential and
    // must not appear in it.
    for (const auto& [level, text] : log->entries()) EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
}

}  // namespace
