#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/LumoReceiveMessages.h"
#include "bridge/NativeConnectionManager.h"
#include "bridge/PellmoorNativeCommands.h"

// The world's contract with the host: the objects the host addresses its
// messages to, and the messages each receives with the operation that
// handles it. The objects are kept across scene changes from the start scene
// on. Each receiver answers exactly the messages of its table.
namespace hostreceivers {

inline constexpr std::string_view kBridge = "NativeConnectionManager";
inline constexpr std::string_view kCommands = "PellmoorNativeCommands";
inline constexpr std::string_view kPickers = "LumoReceiveMessages";

// One message and the operation of the receiver R that handles it: with the
// message's text, or without an argument (one sent is then ignored).
template <typename R>
struct Message {
    using WithText = void (R::*)(const std::string&);
    using WithoutArgument = void (R::*)();

    constexpr Message(std::string_view name, WithText handler) : name(name), withText(handler) {}
    constexpr Message(std::string_view name, WithoutArgument handler) : name(name), withoutArgument(handler) {}

    std::string_view name;
    WithText withText = nullptr;
    WithoutArgument withoutArgument = nullptr;
};

using Bridge = NativeConnectionManager;
inline constexpr std::array<Message<Bridge>, 19> kBridgeMessages{{
    {"nativeInitialize", &Bridge::nativeInitialize},
    {"loginToHome", &Bridge::loginToHome},
    {"setDeepLink", &Bridge::setDeepLink},
    {"logout", &Bridge::logout},
    {"enterPellmoorAsPair", &Bridge::enterPellmoorAsPair},
    {"enterPellmoorAsSandbox", &Bridge::enterPellmoorAsSandbox},
    {"joinJubbSpace", &Bridge::joinJubbSpace},
    {"enterEventSpace", &Bridge::enterEventSpace},
    {"updateUser", &Bridge::updateUser},
    {"setChatButtonNewMessage", &Bridge::setChatButtonNewMessage},
    {"setRemainingDailyMatches", &Bridge::setRemainingDailyMatches},
    {"showPhotoNameLabel", &Bridge::showPhotoNameLabel},
    {"inviteCanceled", &Bridge::inviteCanceled},
    {"refreshFirebaseToken", &Bridge::refreshFirebaseToken},
    {"setWalletAddress", &Bridge::setWalletAddress},
    {"queryJubbSpaces", &Bridge::queryJubbSpaces},
    {"setPause", &Bridge::setPause},
    {"setUnpause", &Bridge::setUnpause},
    {"trackPublicSpaces", &Bridge::trackPublicSpaces},
}};
inline constexpr std::array<Message<PellmoorNativeCommands>, 1> kCommandsMessages{{
    {"quitGame", &PellmoorNativeCommands::quitGame},
}};
inline constexpr std::array<Message<LumoReceiveMessages>, 2> kPickersMessages{{
    {"TimeChanged", &LumoReceiveMessages::TimeChanged},
    {"DateChanged", &LumoReceiveMessages::DateChanged},
}};

// A message as the host sends it: the object's name and the message's.
struct Address {
    std::string_view object;
    std::string_view message;
};

namespace detail {
template <typename R, std::size_t N>
constexpr void Append(Address*& out, std::string_view object, const std::array<Message<R>, N>& messages) {
    for (const Message<R>& message : messages) *out++ = {object, message.name};
}
}  // namespace detail

// Every message the host may send, in the order of the tables.
inline constexpr auto kAllMessages = [] {
    std::array<Address, kBridgeMessages.size() + kCommandsMessages.size() + kPickersMessages.size()> all{};
    Address* out = all.data();
    detail::Append(out, kBridge, kBridgeMessages);
    detail::Append(out, kCommands, kCommandsMessages);
    detail::Append(out, kPickers, kPickersMessages);
    return all;
}();

// Makes the receiver answer each message of its table. A receiver befriends
// this, since answering is the receiver's own protected business.
struct Answering {
    template <typename R, std::size_t N>
    static void AnswerAll(R& receiver, const std::array<Message<R>, N>& messages) {
        for (const Message<R>& message : messages) {
            if (const auto handler = message.withText) {
                receiver.template Answer<std::string>(
                    std::string(message.name),
                    [&receiver, handler](const std::string& text) { (receiver.*handler)(text); });
            } else if (const auto bare = message.withoutArgument) {
                receiver.Answer(std::string(message.name), [&receiver, bare] { (receiver.*bare)(); });
            }
        }
    }
};

}  // namespace hostreceivers
