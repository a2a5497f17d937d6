/*
 * Shows how typed event constants and plain string names work together on the messenger. A
 * constant carries its signature in its type, so calls through it need no template arguments,
 * whereas calls by name spell them out. A listener in the fixture writes down what it hears, with
 * a prefix for the method called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Messenger.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// Since the type fixes std::string as the argument, a literal passed along with this constant
// arrives as a string.
constexpr MessengerEvent<void(std::string)> kLink{"LINK"};
constexpr MessengerEvent<void()> kPing{"PING"};

struct Listener {
    std::vector<std::string> heard;
    void Link(std::string link) { heard.push_back("link:" + link); }
    void Ping() { heard.push_back("ping"); }
};

class MessengerEventsTest : public testsupport::EngineTest {
protected:
    Listener listener;
};

// A typed event is the bus entry of its name: listeners and broadcasters of
// either form meet.
TEST_F(MessengerEventsTest, TypedEventAndItsNameAreOneEntry) {
    EXPECT_FALSE(Messenger::HasListener(kLink));
    Messenger::AddListener(kLink, &listener, &Listener::Link);
    EXPECT_TRUE(Messenger::HasListener(kLink));
    Messenger::Broadcast(kLink, "a");
    Messenger::Broadcast<std::string>("LINK", "b");
    Messenger::AddListener<std::string>("LINK", &listener, &Listener::Link);
    Messenger::Broadcast(kLink, "c", MessengerMode::REQUIRE_LISTENER);
    // "c" is heard twice because Link had by then been added through both forms; "a" and "b" were
    // sent while it was listed once.
    EXPECT_THAT(listener.heard, ElementsAre("link:a", "link:b", "link:c", "link:c"));

    // Each removal takes away one registration, so two are needed before the name counts as having
    // no listener.
    Messenger::RemoveListener(kLink, &listener, &Listener::Link);
    Messenger::RemoveListener<std::string>("LINK", &listener, &Listener::Link);
    EXPECT_FALSE(Messenger::HasListener(kLink));
}

TEST_F(MessengerEventsTest, TypedEventKeepsTheModes) {
    EXPECT_THROW(Messenger::Broadcast(kPing, MessengerMode::REQUIRE_LISTENER), MessengerInternal::BroadcastException);
    EXPECT_NO_THROW(Messenger::Broadcast(kPing, MessengerMode::DONT_REQUIRE_LISTENER));
    Messenger::AddListener(kPing, &listener, &Listener::Ping);
    Messenger::Broadcast(kPing);
    EXPECT_THAT(listener.heard, ElementsAre("ping"));
}

// Asking with another signature than the listeners' is the broadcaster's
// mismatch.
TEST_F(MessengerEventsTest, HasListenerOfAnotherSignatureFails) {
    Messenger::AddListener(kPing, &listener, &Listener::Ping);
    // A known name asked for with the wrong signature throws and does not answer false; false is
    // the answer for a name without listeners, as with kLink before its first registration.
    EXPECT_THROW(Messenger::HasListener(MessengerEvent<void(std::string)>{"PING"}),
                 MessengerInternal::BroadcastException);
}

}  // namespace
