/*
 * Verifies that calls on NativeProxy reach a dispatcher object, held in a field of a host class,
 * with the right method, argument types and log line. Each test arranges a RecordingHost or leaves
 * it out, makes calls, and compares what the recorder and the log then hold. A dispatcher that was
 * found is kept for later calls, while a failed or empty lookup is repeated on the next one. The
 * lookup happens on a call and not at install time, so a field set late is still picked up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/AndroidNativeProxy.h"
#include "bridge/NativeProxy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/host/Host.h"
#include "support/EngineFixture.h"
#include "support/RecordingHost.h"

namespace {

using engine::LogLevel;
using host::Arg;
using testsupport::RecordingHost;
using Strings = std::vector<std::string>;

constexpr const char* kClass = "com.nortaq.tizmo.app.lumo.LumoDispatcher";
constexpr const char* kField = "messageProxy";
// The class name is spelled out again here instead of being built from kClass, so a change of name
// has to be made in both places.
constexpr const char* kWarning =
    "Lumo Dispatcher Class not found. On Native check that LumoDispatcher class is located with package name: "
    "com.nortaq.tizmo.app.lumo.LumoDispatcher";
// Logged together with kWarning, so each failed lookup gives two warnings.
constexpr const char* kIsolationWarning = "Ignore warning if running in isolation.";

// Above 2^31: must reach the host as an int with the same bits.
constexpr std::uint32_t kBigId = 3000000000u;

// The recorder exists from the start but is not installed by this fixture, which lets tests run
// without a host or put another recorder in its place.
class NativeProxyTest : public testsupport::EngineTest {
protected:
    void Install() { host::Install(recording); }

    // Copies the entries from index first to the end. A first equal to the log's size gives an
    // empty list; a larger one would be out of range, so take it from the size before the call.
    // The cast is there because iterator offsets are signed.
    std::vector<std::pair<LogLevel, std::string>> LogSince(std::size_t first) const {
        const auto& all = log->entries();
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    std::shared_ptr<RecordingHost> recording = std::make_shared<RecordingHost>();
};

struct Row {
    const char* call;
    // May hold references to locals of the test, so a row must not outlive the test body that
    // built it.
    std::function<void()> invoke;
    const char* method;
    std::vector<Arg> args;
    // Without a value the call must log nothing at all; it does not mean that the log goes
    // unchecked.
    std::optional<std::string> logLine;
};

TEST_F(NativeProxyTest, EveryCallReachesTheDispatcherWithItsMethodArgumentsAndLogLine) {
    const std::string shortUser(40, 'u');
    // 16 characters before the name, 200 in it and 2 after make 218. The log line keeps the first
    // 128 and adds "...", while the host must still get all 218. The 40-character text above is
    // logged whole, yet it gets the dots too.
    const std::string longUser = "{\"id\":7,\"name\":\"" + std::string(200, 'n') + "\"}";
    const Strings players = {"{\"id\":1}", "{\"id\":2}"};
    // Java has no unsigned int, so ids are expected as the signed value with the same bits:
    // 0xFFFFFFFF becomes -1, and 3000000000 becomes 3000000000 - 4294967296 = -1294967296.
    // EnteredScene is the case where host and log differ in spelling: the host gets the path in
    // capitals, the log gets it as passed. ConnectWallet sends a real bool but logs it as the word
    // True or False.
    const std::vector<Row> rows = {
        {"LumoInitialized", [] { NativeProxy::LumoInitialized(); }, "lumoInitialized", {}, "Lumo initialized"},
        {"UpdatePlayersInRoom",
         [&] { NativeProxy::UpdatePlayersInRoom(players, 2); },
         "updatePlayersInRoom",
         {players, 2},
         std::nullopt},
        {"PlayerDidMute", [] { NativeProxy::PlayerDidMute(42); }, "playerDidMute", {42}, std::nullopt},
        {"PlayerDidUnmute",
         [] { NativeProxy::PlayerDidUnmute(kBigId); },
         "playerDidUnmute",
         {static_cast<int>(kBigId)},
         std::nullopt},
        {"PlayerStartedTalking",
         [] { NativeProxy::PlayerStartedTalking(0xFFFFFFFFu); },
         "playerStartedTalking",
         {-1},
         std::nullopt},
        {"PlayerEndedTalking", [] { NativeProxy::PlayerEndedTalking(7); }, "playerEndedTalking", {7}, std::nullopt},
        {"PlayerDidLeaveGame", [] { NativeProxy::PlayerDidLeaveGame(); }, "playerDidLeaveGame", {}, std::nullopt},
        {"FailureToConnect",
         [] { NativeProxy::FailureToConnect("timeout"); },
         "failureToConnect",
         {std::string("timeout")},
         std::nullopt},
        {"FailureToJoinRoom",
         [] { NativeProxy::FailureToJoinRoom("full"); },
         "failureToJoinRoom",
         {std::string("full")},
         std::nullopt},
        {"FailureToConnectAgora",
         [] { NativeProxy::FailureToConnectAgora("no voice"); },
         "failureToConnectAgora",
         {std::string("no voice")},
         std::nullopt},
        {"MissingMicPermission", [] { NativeProxy::MissingMicPermission(); }, "missingMicPermission", {}, std::nullopt},
        {"LaunchSettings", [] { NativeProxy::LaunchSettings(); }, "launchSettings", {}, "LaunchSettings clicked"},
        {"LaunchProfile", [] { NativeProxy::LaunchProfile(); }, "launchProfile", {}, "LaunchProfile clicked"},
        {"LaunchSwipe", [] { NativeProxy::LaunchSwipe(); }, "launchSwipe", {}, "LaunchSwipe clicked"},
        {"LaunchChat", [] { NativeProxy::LaunchChat(); }, "launchChat", {}, "LaunchChat clicked"},
        {"LaunchCreateUsername",
         [] { NativeProxy::LaunchCreateUsername(); },
         "launchCreateUsername",
         {},
         "LaunchCreateUsername clicked"},
        {"GotUserStatusMessage",
         [] { NativeProxy::GotUserStatusMessage("{\"online\":true}"); },
         "gotUserStatusMessage",
         {std::string("{\"online\":true}")},
         "GotUserStatusMessage: {\"online\":true}"},
        {"UpdateJubbSpaces",
         [] { NativeProxy::UpdateJubbSpaces("[{\"id\":\"a\"}]"); },
         "updateJubbSpaces",
         {std::string("[{\"id\":\"a\"}]")},
         "UpdateJubbSpaces: [{\"id\":\"a\"}]"},
        {"UpdatePublicSpaces",
         [] { NativeProxy::UpdatePublicSpaces("{\"spaces\":[]}"); },
         "updatePublicSpaces",
         {std::string("{\"spaces\":[]}")},
         "UpdatePublicSpaces: {\"spaces\":[]}"},
        {"TappedPlayer (short)",
         [&] { NativeProxy::TappedPlayer(shortUser); },
         "tappedPlayer",
         {shortUser},
         "TappedPlayer: " + shortUser + "..."},
        {"TappedPlayer (long)",
         [&] { NativeProxy::TappedPlayer(longUser); },
         "tappedPlayer",
         {longUser},
         "TappedPlayer: " + longUser.substr(0, 128) + "..."},
        {"EnteredScene",
         [] { NativeProxy::EnteredScene("Scenes/HomeIsland/Main"); },
         "enteredScene",
         {std::string("SCENES/HOMEISLAND/MAIN")},
         "EnteredScene: Scenes/HomeIsland/Main"},
        {"NextScene",
         [] { NativeProxy::NextScene("{\"scene\":\"HomeIsland\"}"); },
         "nextScene",
         {std::string("{\"scene\":\"HomeIsland\"}")},
         "EnteringScene Status: {\"scene\":\"HomeIsland\"}"},
        {"PlayerTwitterButtonTapped",
         [] { NativeProxy::PlayerTwitterButtonTapped(); },
         "playerTwitterButtonTapped",
         {},
         "Player tapped Twitter button"},
        {"LaunchAddFriend",
         [] { NativeProxy::LaunchAddFriend(); },
         "launchAddFriend",
         {},
         "Player tapped add friends button"},
        {"RequestFirebaseToken",
         [] { NativeProxy::RequestFirebaseToken(); },
         "requestFirebaseToken",
         {},
         "Player tapped request firebase token button"},
        {"ConnectWallet (silent)",
         [] { NativeProxy::ConnectWallet(true); },
         "connectWallet",
         {true},
         "Player tapped to getWalletAddress. IsSilentRequest: True"},
        {"ConnectWallet",
         [] { NativeProxy::ConnectWallet(false); },
         "connectWallet",
         {false},
         "Player tapped to getWalletAddress. IsSilentRequest: False"},
    };
    Install();
    // One object serves the whole loop, and each row checks that its call went to this id.
    const host::ObjectRef dispatcher = recording->SetField(kClass, kField);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        // The recorder and the log keep growing over the rows, so each row is measured against the
        // sizes just before its own call.
        const std::size_t callsBefore = recording->calls().size();
        const std::size_t logBefore = log->entries().size();
        row.invoke();

        // Exactly one new call; being fatal, it also guarantees that back() below has an element
        // to return.
        ASSERT_EQ(recording->calls().size(), callsBefore + 1);
        const RecordingHost::Call& call = recording->calls().back();
        EXPECT_EQ(call.object.id, dispatcher.id);
        EXPECT_EQ(call.method, row.method);
        // Comparing variants checks the Java type as well as the value.
        EXPECT_EQ(call.args, row.args);
        // Stays empty for a row without a log line, so a stray entry of whatever level, a lookup
        // warning included, fails the row.
        std::vector<std::pair<LogLevel, std::string>> expectedLog;
        if (row.logLine) expectedLog.emplace_back(LogLevel::Info, *row.logLine);
        EXPECT_EQ(LogSince(logBefore), expectedLog);
    }
}

TEST_F(NativeProxyTest, UserIdAboveTwoToThe31KeepsItsBits) {
    Install();
    recording->SetField(kClass, kField);
    NativeProxy::PlayerDidMute(kBigId);
    ASSERT_EQ(recording->calls().size(), 1u);
    const auto& args = recording->calls()[0].args;
    ASSERT_EQ(args.size(), 1u);
    // std::get throws when the variant holds another type, so the type is asserted before the
    // value is read.
    ASSERT_TRUE(std::holds_alternative<int>(args[0]));
    // The way back: -1294967296 converted to unsigned adds 4294967296 and gives 3000000000 again.
    EXPECT_EQ(static_cast<std::uint32_t>(std::get<int>(args[0])), kBigId);
}

TEST_F(NativeProxyTest, DispatcherIsLookedUpOnceAndKept) {
    Install();
    recording->SetField(kClass, kField);
    NativeProxy::LumoInitialized();
    NativeProxy::LaunchChat();
    NativeProxy::ConnectWallet(true);
    // Three calls through three different methods share one class lookup and one field read, so
    // the kept dispatcher belongs to the proxy and not to a single method.
    EXPECT_EQ(recording->classLookups(), Strings{kClass});
    EXPECT_EQ(recording->fieldReads(), Strings{kField});
    EXPECT_EQ(recording->calls().size(), 3u);
    EXPECT_TRUE(AndroidNativeProxy::messageProxy());
    // The cast gives null unless the object behind the base class reference really is an
    // AndroidNativeProxy.
    EXPECT_NE(dynamic_cast<AndroidNativeProxy*>(&NativeProxy::messageProxy()), nullptr);
}

// How the dispatcher lookup can fail; each call fails again and warns again.
struct LookupFailure {
    const char* name;
    std::function<void(RecordingHost&)> arrange;  // nullptr: no host installed
};

TEST_F(NativeProxyTest, FailedLookupWarnsOnEveryCallOnADeviceAndDoesNothing) {
    // Each row lets the lookup get a little further: no host to ask, a host without the class, a
    // class whose field has another name, and a field that exists but fails when read.
    const std::vector<LookupFailure> failures = {
        {"no host", nullptr},
        {"no class", [](RecordingHost&) {}},
        {"no field", [](RecordingHost& h) { h.SetField(kClass, "otherField"); }},
        {"read fails", [](RecordingHost& h) { h.SetField(kClass, kField, RecordingHost::Field::Fails); }},
    };
    for (const LookupFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        log->Clear();
        recording = std::make_shared<RecordingHost>();
        if (failure.arrange) failure.arrange(*recording);
        // An empty arrange means that no host is installed at all; the recorder then merely
        // confirms that no call reached it.
        host::Install(failure.arrange ? recording : nullptr);

        // One call that has no log line of its own and one that has, to show that both warn in the
        // same way.
        NativeProxy::PlayerDidMute(1);
        NativeProxy::LaunchSettings();
        EXPECT_EQ(log->CountOf(kWarning), 2);
        EXPECT_EQ(log->CountOf(kIsolationWarning), 2);
        // Two calls with two warnings each make four, so no warning of a third kind slipped in.
        EXPECT_EQ(log->Count(LogLevel::Warning), 4);
        EXPECT_TRUE(recording->calls().empty());
        EXPECT_FALSE(AndroidNativeProxy::messageProxy());
        if (failure.arrange) {
            // Two lookups for two calls: the failure is not remembered. Had the messageProxy()
            // check above started a lookup of its own, there would be three.
            EXPECT_EQ(recording->classLookups().size(), 2u);
        }
    }
}

TEST_F(NativeProxyTest, FailedLookupIsSilentInADevelopmentRun) {
    // Set before the first call, since Install is never called here and the lookup has nothing to
    // find.
    engine::Application::SetDevelopmentRun(true);
    NativeProxy::LaunchSwipe();
    NativeProxy::RequestFirebaseToken();
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    // Only the warnings are held back; the call's own log line is still written.
    EXPECT_TRUE(log->Has(LogLevel::Info, "LaunchSwipe clicked"));
}

TEST_F(NativeProxyTest, NoneFieldDoesNothingWithoutWarningAndIsReadAgain) {
    Install();
    // The field can be read but holds no object. This counts as a dispatcher that is not there
    // yet, not as a failed lookup, hence no warning.
    recording->SetField(kClass, kField, RecordingHost::Field::None);
    NativeProxy::LaunchProfile();
    NativeProxy::LaunchProfile();
    EXPECT_TRUE(recording->calls().empty());
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    // One read for each call: an empty result is not kept.
    EXPECT_EQ(recording->fieldReads().size(), 2u);

    // The host sets its dispatcher later: the next call finds and keeps it.
    const host::ObjectRef dispatcher = recording->SetField(kClass, kField);
    NativeProxy::LaunchProfile();
    NativeProxy::LaunchProfile();
    // Four calls were made but only two arrive: those made while the field was empty are dropped,
    // not queued for later.
    ASSERT_EQ(recording->calls().size(), 2u);
    EXPECT_EQ(recording->calls()[1].object.id, dispatcher.id);
    // Two reads that found nothing and one that found the dispatcher; the fourth call used the
    // kept object.
    EXPECT_EQ(recording->fieldReads().size(), 3u);
}

}  // namespace
