/*
 * Exercises named messages sent to one object or broadcast down its subtree, checking who is
 * called, what happens to the argument, what is returned and what is logged. Listener components
 * append a line per handled message to a shared event list, so an expected list pins down both the
 * receivers and their order. The base fixture owns that list and builds objects carrying a
 * Listener, and a derived one adds a small tree with an inactive branch. A parameterised fixture
 * covers messages nobody answers, for sends and broadcasts alike.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::LogLevel;
using engine::SendMessageOptions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Events = std::vector<std::string>;

// Answers a few messages, writing "<tag>.<message>" for each call:
//   Ping        no argument
//   Add         an int, which it raises by `step` in the sender's variable
//   Say         a string
class Listener : public Component {
public:
    // The handlers capture `this`, so they hold good as long as the component does. `step` has no
    // field of its own and is captured by value.
    Listener(Events& events, std::string tag, int step = 1) : events_(events), tag_(std::move(tag)) {
        Answer("Ping", [this] { Note("Ping"); });
        // The value is noted before it is raised, so the event shows what this handler received,
        // not what it passed on.
        Answer<int>("Add", [this, step](int& value) {
            Note("Add " + std::to_string(value));
            value += step;
        });
        Answer<std::string>("Say", [this](std::string& text) { Note("Say " + text); });
    }

private:
    void Note(const std::string& what) { events_.push_back(tag_ + "." + what); }

    // A reference to the fixture's list: all listeners of a test write to the same one, which
    // makes the order between components visible.
    Events& events_;
    std::string tag_;
};

// Answers nothing; delivery must pass over it.
class Deaf : public Component {};

class MessagesTest : public testsupport::EngineTest {
protected:
    // The name doubles as the listener's tag, so events can be read as object names. Without a
    // parent the object becomes a root.
    GameObject& WithListener(const std::string& name, GameObject* parent = nullptr, int step = 1) {
        GameObject& o = GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        o.AddComponent<Listener>(events, name, step);
        return o;
    }

    Events events;
};

// The Deaf component sits between the two listeners to show that it does not stop delivery. The
// child and the bystander could answer too, so a message leaking out of the object would show up
// in the events.
TEST_F(MessagesTest, SendMessageCallsEveryAnsweringComponentOfTheObjectOnly) {
    GameObject& object = WithListener("object");
    object.AddComponent<Deaf>();
    object.AddComponent<Listener>(events, "second");
    WithListener("child", &object);
    WithListener("bystander");

    EXPECT_TRUE(object.SendMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("object.Ping", "second.Ping"));
    EXPECT_THAT(log->entries(), IsEmpty());
}

TEST_F(MessagesTest, TheArgumentIsTheSendersOwnValue) {
    GameObject& object = WithListener("object", nullptr, 10);
    object.AddComponent<Listener>(events, "second", 100);

    // Both handlers work on the one variable, in turn.
    int total = 1;
    // With steps 10 and 100 the variable goes 1, 11, 111, so the second handler already notes 11.
    EXPECT_TRUE(object.SendMessage("Add", total));
    EXPECT_EQ(total, 111);
    EXPECT_THAT(events, ElementsAre("object.Add 1", "second.Add 11"));

    // A temporary is copied, and the copy is shared the same way.
    events.clear();
    // Nothing is left to read afterwards, so the second event is the proof of sharing: it shows
    // 15, the 5 raised by the first handler's 10.
    EXPECT_TRUE(object.SendMessage("Add", 5));
    EXPECT_THAT(events, ElementsAre("object.Add 5", "second.Add 15"));

    // A text literal arrives as a string.
    events.clear();
    EXPECT_TRUE(object.SendMessage("Say", "hello"));
    EXPECT_THAT(events, ElementsAre("object.Say hello", "second.Say hello"));
    EXPECT_THAT(log->entries(), IsEmpty());
}

TEST_F(MessagesTest, AHandlerWithoutParameterIgnoresTheArgument) {
    GameObject& object = WithListener("object");
    int value = 3;
    EXPECT_TRUE(object.SendMessage("Ping", value));
    EXPECT_TRUE(object.SendMessage("Ping", std::string("ignored")));
    EXPECT_EQ(value, 3);
    EXPECT_THAT(events, ElementsAre("object.Ping", "object.Ping"));
    EXPECT_THAT(log->entries(), IsEmpty());
}

// The sends to a handler of the wrong type do not require a receiver, so the errors counted at the
// end come from the refused argument and not from a missing receiver.
TEST_F(MessagesTest, AnArgumentOfAnotherTypeIsRefusedWithAnError) {
    GameObject& object = WithListener("object");

    // No conversion is attempted, not even between numbers.
    EXPECT_FALSE(object.SendMessage("Add", 2.5, SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE(object.SendMessage("Add", std::string("2"), SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE(object.SendMessage("Say", 7, SendMessageOptions::DontRequireReceiver));
    // A handler that takes an argument gets nothing to work on without one.
    EXPECT_FALSE(object.SendMessage("Add", SendMessageOptions::DontRequireReceiver));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(log->Count(LogLevel::Error), 4);
    // Four refused sends give four entries in total, so nothing was logged at another level
    // either.
    EXPECT_EQ(log->entries().size(), 4u);
}

struct NoReceiverCase {
    const char* name;
    bool broadcast;
    SendMessageOptions options;
    // Counts both sends of the test, one without and one with an argument, hence 2 or 0.
    int expectedErrors;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const NoReceiverCase& c, std::ostream* os) {
    *os << c.name;
}

class NoReceiverTest : public MessagesTest, public ::testing::WithParamInterface<NoReceiverCase> {};

TEST_P(NoReceiverTest, OnlyARequiredReceiverIsMissed) {
    const NoReceiverCase& c = GetParam();
    GameObject& object = WithListener("object");
    object.AddComponent<Deaf>();
    WithListener("child", &object);

    auto send = [&](const char* name) {
        return c.broadcast ? object.BroadcastMessage(name, c.options) : object.SendMessage(name, c.options);
    };
    auto sendWithArg = [&](const char* name) {
        int arg = 1;
        return c.broadcast ? object.BroadcastMessage(name, arg, c.options) : object.SendMessage(name, arg, c.options);
    };
    EXPECT_FALSE(send("Nobody"));
    EXPECT_FALSE(sendWithArg("Nobody"));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(log->entries().size(), static_cast<std::size_t>(c.expectedErrors));
    // The text says SendMessage for broadcasts as well; comparing this count with the total above
    // shows that no other entry slipped in.
    EXPECT_EQ(log->CountOf("SendMessage Nobody has no receiver!"), c.expectedErrors);
    EXPECT_EQ(log->Count(LogLevel::Error), c.expectedErrors);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, NoReceiverTest,
    ::testing::Values(NoReceiverCase{"SendRequired", false, SendMessageOptions::RequireReceiver, 2},
                      NoReceiverCase{"SendNotRequired", false, SendMessageOptions::DontRequireReceiver, 0},
                      NoReceiverCase{"BroadcastRequired", true, SendMessageOptions::RequireReceiver, 2},
                      NoReceiverCase{"BroadcastNotRequired", true, SendMessageOptions::DontRequireReceiver, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// root
// ├── a
// │   └── a1
// ├── off (inactive)
// │   └── under off
// └── b
class BroadcastTest : public MessagesTest {
protected:
    // "off" is switched off last, once its child is attached. "under off" keeps its own switch on
    // and is inactive through its parent alone.
    void SetUp() override {
        MessagesTest::SetUp();
        root = &WithListener("root");
        GameObject& a = WithListener("a", root);
        WithListener("a1", &a);
        off = &WithListener("off", root);
        WithListener("under off", off);
        WithListener("b", root);
        off->SetActive(false);
    }

    GameObject* root = nullptr;
    GameObject* off = nullptr;
};

TEST_F(BroadcastTest, ReachesActiveDescendantsDepthFirst) {
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("root.Ping", "a.Ping", "a1.Ping", "b.Ping"));

    events.clear();
    int count = 0;
    // One variable travels through the whole broadcast and each listener adds 1, so 4 is the
    // number of active objects; with the inactive branch it would be 6.
    EXPECT_TRUE(root->BroadcastMessage("Add", count));
    EXPECT_EQ(count, 4);

    events.clear();
    off->SetActive(true);
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("root.Ping", "a.Ping", "a1.Ping", "off.Ping", "under off.Ping", "b.Ping"));
    EXPECT_THAT(log->entries(), IsEmpty());
}

// Neither top nor middle has a component that answers, so the result has to come from two levels
// down.
TEST_F(MessagesTest, ABroadcastReceiverAnywhereBelowIsEnough) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = GameObject::Create("middle", &top.transform());
    WithListener("bottom", &middle);
    EXPECT_TRUE(top.BroadcastMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("bottom.Ping"));
    EXPECT_THAT(log->entries(), IsEmpty());
}

TEST_F(BroadcastTest, AnInactiveObjectReceivesNothing) {
    EXPECT_FALSE(off->SendMessage("Ping"));
    EXPECT_FALSE(off->BroadcastMessage("Ping"));
    GameObject& underOff = off->transform().GetChild(0).gameObject();
    EXPECT_TRUE(underOff.activeSelf());
    EXPECT_FALSE(underOff.SendMessage("Ping"));
    EXPECT_THAT(events, IsEmpty());
    // One error for each of the three sends above, which also shows that a receiver is required
    // when no option is given.
    EXPECT_EQ(log->CountOf("SendMessage Ping has no receiver!"), 3);
}

// No frame is run after Destroy, so the object is still waiting to be removed when the message is
// sent.
TEST_F(MessagesTest, ADestroyedObjectStillReceivesUntilTheEndOfTheFrame) {
    GameObject& object = WithListener("object");
    engine::Destroy(&object);
    EXPECT_TRUE(object.SendMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("object.Ping"));
}

}  // namespace
