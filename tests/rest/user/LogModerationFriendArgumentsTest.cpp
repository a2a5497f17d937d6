/*
 * Drives six log, moderation and friend calls with an absent argument, in their blocking,
 * HTTP-info and two task forms, and expects the same refusal from each form. A second test sends
 * calls whose argument is empty or not needed and expects them to reach the transport. The two are
 * told apart by status: 400 is set before sending, 0 means that the connection failed. Each test
 * builds its own endpoint objects, and the lambdas in its table refer to them, so the endpoints
 * are declared before the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rest/user/ZDFriendApi.h"
#include "rest/user/ZDUserLogApi.h"
#include "rest/user/ZDUserModerationApi.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using Ids = std::vector<std::int64_t>;
using testsupport::Failed;
using testsupport::Raised;

// The endpoints point where nothing listens: a call that got past its
// argument check would end as a transport failure (status 0), not as the
// 400 of a missing argument.
class LogModerationFriendArgumentsTest : public testsupport::EngineTest {
protected:
    // Each call returns a fresh configuration, so endpoint objects do not share one and a change
    // to one cannot reach another.
    static std::shared_ptr<Client::Configuration> Nowhere() {
        auto configuration = std::make_shared<Client::Configuration>();
        configuration->SetBasePath(testsupport::LoopbackServer::RefusingUrl());
        return configuration;
    }

    // The failure a non-blocking form's task ended with.
    template <typename Start>
    static std::function<ApiException()> ThroughTask(Start start) {
        // The start function is copied into the returned one, because that runs long after
        // ThroughTask has returned. No task exists until the loop calls it, and the task is held
        // in a local while Failed takes the failure from it.
        return [start] {
            auto task = start();
            return Failed(task);
        };
    }
};

TEST_F(LogModerationFriendArgumentsTest, AMissingArgumentFailsEveryFormBeforeAnythingIsSent) {
    Api::ZDUserLogApi log(Nowhere());
    Api::ZDUserModerationApi moderation(Nowhere());
    Api::ZDFriendApi friends(Nowhere());
    // The blocking forms throw, so they are kept as void functions for Raised to catch from. The
    // task forms already yield their ApiException through ThroughTask. The message serves both as
    // the wanted text and as the label of the case.
    struct Case {
        std::string message;
        std::function<void()> op;
        std::function<void()> withHttpInfo;
        std::function<ApiException()> opAsync;
        std::function<ApiException()> withHttpInfoAsync;
    };
    // The message names the plain operation even for the HTTP-info and task forms, so one text per
    // operation is enough for all four.
    const std::vector<Case> cases = {
        {"Missing required parameter 'photonRoomLog' when calling ZDUserLogApi->LogPhotonRoomJoinEvent",
         [&] { log.LogPhotonRoomJoinEvent(std::nullopt); },
         [&] { log.LogPhotonRoomJoinEventWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return log.LogPhotonRoomJoinEventAsync(std::nullopt); }),
         ThroughTask([&] { return log.LogPhotonRoomJoinEventWithHttpInfoAsync(std::nullopt); })},
        {"Missing required parameter 'photonRoomLog' when calling ZDUserLogApi->LogPhotonRoomLeaveEvent",
         [&] { log.LogPhotonRoomLeaveEvent(std::nullopt); },
         [&] { log.LogPhotonRoomLeaveEventWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return log.LogPhotonRoomLeaveEventAsync(std::nullopt); }),
         ThroughTask([&] { return log.LogPhotonRoomLeaveEventWithHttpInfoAsync(std::nullopt); })},
        {"Missing required parameter 'activityLog' when calling ZDUserLogApi->LogUserInfo",
         [&] { log.LogUserInfo(std::nullopt); }, [&] { log.LogUserInfoWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return log.LogUserInfoAsync(std::nullopt); }),
         ThroughTask([&] { return log.LogUserInfoWithHttpInfoAsync(std::nullopt); })},
        {"Missing required parameter 'zDIpAddressBanRequest' when calling ZDUserModerationApi->BanIpAddress",
         [&] { moderation.BanIpAddress(std::nullopt); }, [&] { moderation.BanIpAddressWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return moderation.BanIpAddressAsync(std::nullopt); }),
         ThroughTask([&] { return moderation.BanIpAddressWithHttpInfoAsync(std::nullopt); })},
        {"Missing required parameter 'requestBody' when calling ZDUserModerationApi->GetUserBanStatus",
         [&] { moderation.GetUserBanStatus(std::nullopt); },
         [&] { moderation.GetUserBanStatusWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return moderation.GetUserBanStatusAsync(std::nullopt); }),
         ThroughTask([&] { return moderation.GetUserBanStatusWithHttpInfoAsync(std::nullopt); })},
        {"Missing required parameter 'requestBody' when calling ZDFriendApi->GetFriendLiteProfilesByTizmoIds",
         [&] { friends.GetFriendLiteProfilesByTizmoIds(std::nullopt); },
         [&] { friends.GetFriendLiteProfilesByTizmoIdsWithHttpInfo(std::nullopt); },
         ThroughTask([&] { return friends.GetFriendLiteProfilesByTizmoIdsAsync(std::nullopt); }),
         ThroughTask([&] { return friends.GetFriendLiteProfilesByTizmoIdsWithHttpInfoAsync(std::nullopt); })},
    };
    for (const Case& c : cases) {
        // The trace lasts for one pass of the loop, so a failure below tells which operation it
        // belongs to, though not which of the four forms.
        SCOPED_TRACE(c.message);
        // The braced list is filled from left to right before the first check, so all four forms
        // have run by the time one is judged.
        for (const ApiException& error : {Raised(c.op), Raised(c.withHttpInfo), c.opAsync(), c.withHttpInfoAsync()}) {
            EXPECT_EQ(error.ErrorCode(), 400);
            EXPECT_EQ(error.Message(), c.message);
            // No reply came back, so the error has a code and a message but no content.
            EXPECT_FALSE(error.ErrorContent());
        }
    }
}

// Nothing to check for the two markers, and an empty list is a list: these
// calls go out, and here end as a transport failure without a failure raised.
TEST_F(LogModerationFriendArgumentsTest, NoArgumentsOrAnEmptyListAreNotMissing) {
    Api::ZDUserLogApi log(Nowhere());
    Api::ZDUserModerationApi moderation(Nowhere());
    Api::ZDFriendApi friends(Nowhere());
    // Here the status is returned, not thrown, which is why these functions give an int and use
    // the HTTP-info forms.
    struct Case {
        const char* name;
        std::function<int()> status;
    };
    // Ids{} is a present argument that holds no ids, unlike the std::nullopt of the test above, so
    // it passes the argument check.
    const std::vector<Case> cases = {
        {"entry marker", [&] { return log.LogZendriaEntryEventWithHttpInfo().StatusCode(); }},
        {"exit marker", [&] { return log.LogZendriaExitEventWithHttpInfo().StatusCode(); }},
        {"ban status of nobody", [&] { return moderation.GetUserBanStatusWithHttpInfo(Ids{}).StatusCode(); }},
        {"profiles of nobody", [&] { return friends.GetFriendLiteProfilesByTizmoIdsWithHttpInfo(Ids{}).StatusCode(); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status(), 0) << c.name;
    // The form without HTTP info has no status to show; after the same transport failure it gives
    // a result that tests false, and it does not throw.
    EXPECT_FALSE(log.LogZendriaEntryEvent());
}

}  // namespace
