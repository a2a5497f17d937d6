#pragma once

#include <array>
#include <string_view>

// The world's contract with the host: the objects the host addresses its
// messages to, and the messages each receives. The objects are kept across
// scene changes from the start scene on.
namespace hostreceivers {

inline constexpr std::string_view kBridge = "NativeConnectionManager";
inline constexpr std::string_view kCommands = "PellmoorNativeCommands";
inline constexpr std::string_view kPickers = "LumoReceiveMessages";

inline constexpr std::array<std::string_view, 19> kBridgeMessages{"nativeInitialize",
                                                                  "loginToHome",
                                                                  "setDeepLink",
                                                                  "logout",
                                                                  "enterPellmoorAsPair",
                                                                  "enterPellmoorAsSandbox",
                                                                  "joinJubbSpace",
                                                                  "enterEventSpace",
                                                                  "updateUser",
                                                                  "setChatButtonNewMessage",
                                                                  "setRemainingDailyMatches",
                                                                  "showPhotoNameLabel",
                                                                  "inviteCanceled",
                                                                  "refreshFirebaseToken",
                                                                  "setWalletAddress",
                                                                  "queryJubbSpaces",
                                                                  "setPause",
                                                                  "setUnpause",
                                                                  "trackPublicSpaces"};
inline constexpr std::array<std::string_view, 1> kCommandsMessages{"quitGame"};
inline constexpr std::array<std::string_view, 2> kPickersMessages{"TimeChanged", "DateChanged"};

}  // namespace hostreceivers
