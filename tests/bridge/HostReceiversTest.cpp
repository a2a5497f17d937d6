/*
 * Checks the table of host messages against the receiver objects in both directions. Each object's
 * handlers must be exactly the names listed for it, and each listed message must reach a handler
 * when sent the way the host sends it. Delivery is judged by the log, where a message that finds
 * no handler leaves an error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostReceivers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/host/HostMessages.h"
#include "support/HostedWorldTest.h"

namespace {

using engine::LogLevel;
using hostreceivers::Address;
using ::testing::UnorderedElementsAreArray;

constexpr std::string_view kReceivers[] = {hostreceivers::kBridge, hostreceivers::kCommands, hostreceivers::kPickers};

// The receivers as the start scene makes them.
class HostReceiversTest : public testsupport::HostedWorldTest {};

TEST_F(HostReceiversTest, EachReceiverAnswersExactlyTheMessagesOfItsTable) {
    for (std::string_view object : kReceivers) {
        SCOPED_TRACE(object);
        std::vector<std::string> listed;
        for (const Address& address : hostreceivers::kAllMessages) {
            if (address.object == object) listed.emplace_back(address.message);
        }
        // An empty list would let a receiver without handlers pass unnoticed.
        ASSERT_FALSE(listed.empty());

        engine::GameObject* receiver = engine::GameObject::Find(object);
        ASSERT_NE(receiver, nullptr);
        std::vector<std::string> answered;
        // Handlers are gathered over all components of the object, since a message is addressed to
        // the object and not to one component.
        for (engine::Component* component : receiver->GetComponents<engine::Component>()) {
            for (const engine::MessageHandler& handler : component->messageHandlers()) {
                answered.push_back(handler.name);
            }
        }
        // Once each: a name answered twice would run two handlers.
        EXPECT_THAT(answered, UnorderedElementsAreArray(listed));
    }
}

TEST_F(HostReceiversTest, EveryListedMessageSentByTheHostReachesAHandler) {
    for (const Address& address : hostreceivers::kAllMessages) {
        SCOPED_TRACE(std::string(address.object) + "." + std::string(address.message));
        log->Clear();
        // The text is empty because just the delivery matters. Handlers may log errors about it,
        // so the check below picks out errors by the opening words of the delivery messages.
        host::SendMessageToWorld(std::string(address.object), std::string(address.message), "");
        RunFixedStepsSettled(1);
        std::vector<std::string> undelivered;
        for (const auto& [level, text] : log->entries()) {
            if (level == LogLevel::Error && (text.starts_with("SendMessage ") || text.starts_with("Host message "))) {
                undelivered.push_back(text);
            }
        }
        EXPECT_THAT(undelivered, ::testing::IsEmpty());
        // A scene change a message started ends before the next message.
        RunForSettled(1);
    }
}

}  // namespace
