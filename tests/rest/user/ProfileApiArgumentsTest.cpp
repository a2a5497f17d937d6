/*
 * Calls the user REST classes with absent and with empty arguments, to pin down that the two are
 * treated differently. How far a call got is read from its outcome alone: an ApiException with
 * code 400 stopped at the argument check, while a response with status 0 went on to the
 * connection. Both tests keep their calls as lambdas in a table and run them one after another in
 * a loop, so a call happens in the loop and not where its row is written. The table of absent
 * arguments covers blocking and task-based calls, the table of empty values blocking ones only.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "rest/user/ZDRecommendationUserApi.h"
#include "rest/user/ZDUserApi.h"
#include "rest/user/ZDUserCodeApi.h"
#include "rest/user/ZDUserOnboardingApi.h"
#include "rest/user/ZDUsernameApi.h"
#include "rest/user/ZdUserVersionedApi.h"
#include "rest/user/ZdUtilityApi.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using testsupport::Failed;
using testsupport::Raised;

// The endpoints on an address where nothing listens: a call that got past
// its argument check would end with status 0 and no failure, so the 400
// below can only come from the check, before anything was sent.
class ProfileApiArgumentsTest : public testsupport::EngineTest {
protected:
    // Each call makes a new configuration, so the API objects below share none and a setting
    // changed on one could not leak into another.
    static std::shared_ptr<Client::Configuration> Nowhere() {
        auto configuration = std::make_shared<Client::Configuration>();
        configuration->SetBasePath(testsupport::LoopbackServer::RefusingUrl() + "/user-api");
        return configuration;
    }

    // GoogleTest builds a new fixture object for each TEST_F, so these clients are made anew for
    // each test. The lambdas in the tables reach them through the captured this pointer, which
    // stays valid while the test body runs.
    Api::ZDUserApi user{Nowhere()};
    Api::ZDUsernameApi username{Nowhere()};
    Api::ZDUserCodeApi userCode{Nowhere()};
    Api::ZdUserVersionedApi sessions{Nowhere()};
    Api::ZDUserOnboardingApi onboarding{Nowhere()};
    Api::ZDRecommendationUserApi recommendations{Nowhere()};
    Api::ZdUtilityApi utility{Nowhere()};
};

// The element type T is deduced from the task, so calls with different result types all come out
// as an ApiException and fit the one signature of Case::nonBlocking. The task is taken by value:
// the temporary an Async method returns becomes a named object that lives until Failed has
// finished with it.
template <typename T>
ApiException FailedTask(engine::Task<T> task) {
    return Failed(task);
}

// Each row runs a blocking and a task-based call that must fail with the same text. The rows mix
// the plain and the WithHttpInfo forms, and the text carries the bare operation name for both:
// DeleteUserWithHttpInfo reports ZDUserApi->DeleteUser. Where a call takes two required texts, an
// empty one counts as given, so FindGuestUserByUsernameAndCodeAsync("", none) gets past the code
// and names username.
TEST_F(ProfileApiArgumentsTest, AnAbsentRequiredArgumentFailsWith400BeforeAnythingIsSent) {
    struct Case {
        // The complete expected text, compared for equality, so a change of wording, parameter
        // name or class name in the message fails the row. It also labels the row in the other
        // checks.
        std::string message;
        // Returns nothing because the result of the call does not matter; only the exception that
        // leaves it does.
        std::function<void()> blocking;
        // The Async call is evaluated as the argument of FailedTask, before that function is
        // entered. An exception thrown directly by the Async method would therefore escape the
        // lambda and fail the test; the error has to arrive through the task.
        std::function<ApiException()> nonBlocking;
    };
    // A nullopt_t converts to an optional of whatever type a parameter has, so this one constant
    // serves for ids, lists, texts and request models alike.
    const std::nullopt_t none = std::nullopt;
    // The lambdas capture by reference, which holds because the table is used up inside this
    // function, while none and the fixture are alive.
    const std::vector<Case> cases = {
        {"Missing required parameter 'zDRequestByUserId' when calling ZDUserApi->ApproveUserProfile",
         [&] { user.ApproveUserProfile(none); }, [&] { return FailedTask(user.ApproveUserProfileAsync(none)); }},
        {"Missing required parameter 'zDRequestByUserId' when calling ZDUserApi->DeleteUser",
         [&] { user.DeleteUserWithHttpInfo(none); },
         [&] { return FailedTask(user.DeleteUserWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZDUserApi->GetApprovedUserIds",
         [&] { user.GetApprovedUserIds(none); }, [&] { return FailedTask(user.GetApprovedUserIdsAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZDUserApi->GetLiteProfilesByFirebaseIds",
         [&] { user.GetLiteProfilesByFirebaseIdsWithHttpInfo(none); },
         [&] { return FailedTask(user.GetLiteProfilesByFirebaseIdsWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZDUserApi->GetLiteProfilesByTizmoIds",
         [&] { user.GetLiteProfilesByTizmoIds(none); },
         [&] { return FailedTask(user.GetLiteProfilesByTizmoIdsAsync(none)); }},
        {"Missing required parameter 'zDRequestByUserId' when calling ZDUserApi->SetUserToNeedsReview",
         [&] { user.SetUserToNeedsReviewWithHttpInfo(none); },
         [&] { return FailedTask(user.SetUserToNeedsReviewWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'zDUpdateLocationRequest' when calling ZDUserApi->UpdateLocation",
         [&] { user.UpdateLocation(none); }, [&] { return FailedTask(user.UpdateLocationWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'zDFullSessionUserProfile' when calling ZDUserApi->UpdateProfile",
         [&] { user.UpdateProfileWithHttpInfo(none); }, [&] { return FailedTask(user.UpdateProfileAsync(none)); }},
        // Both texts absent: the code comes first and is the one named.
        {"Missing required parameter 'userCode' when calling ZDUsernameApi->FindGuestUserByUsernameAndCode",
         [&] { username.FindGuestUserByUsernameAndCode(none, none); },
         [&] { return FailedTask(username.FindGuestUserByUsernameAndCodeAsync(none, none)); }},
        {"Missing required parameter 'userCode' when calling ZDUsernameApi->FindGuestUserByUsernameAndCode",
         [&] { username.FindGuestUserByUsernameAndCodeWithHttpInfo(none, "ann"); },
         [&] { return FailedTask(username.FindGuestUserByUsernameAndCodeWithHttpInfoAsync(none, "ann")); }},
        {"Missing required parameter 'username' when calling ZDUsernameApi->FindGuestUserByUsernameAndCode",
         [&] { username.FindGuestUserByUsernameAndCode("1234", none); },
         [&] { return FailedTask(username.FindGuestUserByUsernameAndCodeAsync("", none)); }},
        {"Missing required parameter 'userCode' when calling ZDUsernameApi->FindUserByUsername",
         [&] { username.FindUserByUsernameWithHttpInfo(none, none); },
         [&] { return FailedTask(username.FindUserByUsernameWithHttpInfoAsync(none, none)); }},
        {"Missing required parameter 'username' when calling ZDUsernameApi->FindUserByUsername",
         [&] { username.FindUserByUsername("", none); },
         [&] { return FailedTask(username.FindUserByUsernameAsync("1234", none)); }},
        {"Missing required parameter 'zDUserUsernameUpdateRequest' when calling ZDUsernameApi->UpdateUsername",
         [&] { username.UpdateUsername(none); },
         [&] { return FailedTask(username.UpdateUsernameWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'username' when calling ZDUsernameApi->UsernameExists",
         [&] { username.UsernameExistsWithHttpInfo(none); },
         [&] { return FailedTask(username.UsernameExistsAsync(none)); }},
        {"Missing required parameter 'zDUserUserCodeUpdateRequest' when calling ZDUserCodeApi->UpdateUserCode",
         [&] { userCode.UpdateUserCode(none); },
         [&] { return FailedTask(userCode.UpdateUserCodeWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZdUserVersionedApi->InvalidateSessionUserProfileCache",
         [&] { sessions.InvalidateSessionUserProfileCache(none); },
         [&] { return FailedTask(sessions.InvalidateSessionUserProfileCacheWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZdUserVersionedApi->InvalidateSessionUserProfileCache",
         [&] { sessions.InvalidateSessionUserProfileCacheWithHttpInfo(none); },
         [&] { return FailedTask(sessions.InvalidateSessionUserProfileCacheAsync(none)); }},
        {"Missing required parameter 'zDUserRegistrationRequest' when calling ZDUserOnboardingApi->RegisterUser",
         [&] { onboarding.RegisterUser(none); },
         [&] { return FailedTask(onboarding.RegisterUserWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'zDUserRegistrationRequest' when calling ZDUserOnboardingApi->RegisterUser",
         [&] { onboarding.RegisterUserWithHttpInfo(none); },
         [&] { return FailedTask(onboarding.RegisterUserAsync(none)); }},
        // A requester given does not stand in for the missing list.
        {"Missing required parameter 'requestBody' when calling ZDRecommendationUserApi->GetUserProfile",
         [&] { recommendations.GetUserProfile(none, 7); },
         [&] { return FailedTask(recommendations.GetUserProfileWithHttpInfoAsync(none, none)); }},
        {"Missing required parameter 'requestBody' when calling ZDRecommendationUserApi->GetUserProfile",
         [&] { recommendations.GetUserProfileWithHttpInfo(none, none); },
         [&] { return FailedTask(recommendations.GetUserProfileAsync(none, 7)); }},
        {"Missing required parameter 'requestBody' when calling ZdUtilityApi->GetSignedUrls",
         [&] { utility.GetSignedUrls(none); },
         [&] { return FailedTask(utility.GetSignedUrlsWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZdUtilityApi->GetSignedUrls",
         [&] { utility.GetSignedUrlsWithHttpInfo(none); },
         [&] { return FailedTask(utility.GetSignedUrlsAsync(none)); }},
    };
    // The EXPECT checks do not stop the loop, so one wrong row still lets the later rows report.
    for (const Case& c : cases) {
        // Raised runs the call and hands back the ApiException that came out of it.
        ApiException blocking = Raised(c.blocking);
        EXPECT_EQ(blocking.ErrorCode(), 400) << c.message;
        EXPECT_EQ(blocking.Message(), c.message);
        // The error content is empty because no server answered: the failure was made on this
        // side, with only a code and a message.
        EXPECT_FALSE(blocking.ErrorContent()) << c.message;

        // Starts the task only now, after the blocking form of the same row has been checked.
        ApiException nonBlocking = c.nonBlocking();
        EXPECT_EQ(nonBlocking.ErrorCode(), 400) << c.message;
        EXPECT_EQ(nonBlocking.Message(), c.message);
    }
}

// The counterpart of the test above: an empty list, an empty text or a zero is a present value and
// must pass the argument check. Each row uses the WithHttpInfo form, since that returns a response
// whose status can be read.
TEST_F(ProfileApiArgumentsTest, AnEmptyTextOrListIsAnArgumentAndTheCallIsMade) {
    // Status 0 is the refused connection: the request was built and sent.
    struct Case {
        // Printed when a row fails, because a bare status would not tell which call it was.
        const char* name;
        // Makes the call when invoked and reduces its typed response to the status code, which
        // lets operations with different results share one table.
        std::function<int()> status;
    };
    // The rows differ in what is empty: the list or text itself, or a member inside a request that
    // is present, as in ZDRequestByUserId(0). The last row passes no argument at all, so no check
    // on one can stop it.
    const std::vector<Case> cases = {
        {"no user ids", [&] { return user.GetApprovedUserIdsWithHttpInfo(Api::UserIds{}).StatusCode(); }},
        {"no firebase ids",
         [&] { return user.GetLiteProfilesByFirebaseIdsWithHttpInfo(std::vector<std::string>{}).StatusCode(); }},
        {"an empty code and name", [&] { return username.FindUserByUsernameWithHttpInfo("", "").StatusCode(); }},
        {"an empty name", [&] { return username.UsernameExistsWithHttpInfo("").StatusCode(); }},
        {"a request for user 0",
         [&] { return user.ApproveUserProfileWithHttpInfo(Model::ZDRequestByUserId(0)).StatusCode(); }},
        {"an empty new code",
         [&] { return userCode.UpdateUserCodeWithHttpInfo(Model::ZDUserUserCodeUpdateRequest("")).StatusCode(); }},
        {"no ids to invalidate",
         [&] { return sessions.InvalidateSessionUserProfileCacheWithHttpInfo(Api::UserIds{}).StatusCode(); }},
        {"no keys to sign", [&] { return utility.GetSignedUrlsWithHttpInfo(std::vector<std::string>{}).StatusCode(); }},
        {"no users to recommend",
         [&] { return recommendations.GetUserProfileWithHttpInfo(Api::UserIds{}, std::nullopt).StatusCode(); }},
        {"a registration without photos",
         [&] {
             // Each constructor argument is given but empty or zero: no photos, 0, two empty texts
             // and a location at 0, 0. None of them is absent, so the request is accepted and the
             // call goes out.
             return onboarding
                 .RegisterUserWithHttpInfo(
                     Model::ZDUserRegistrationRequest(std::vector<std::string>{}, 0, "", "", Model::ZDLocation(0, 0)))
                 .StatusCode();
         }},
        {"the operations without arguments",
         [&] { return sessions.InvalidateAllSessionUserProfileCacheWithHttpInfo().StatusCode(); }},
    };
    // A call refused for its argument would throw out of status() instead of returning, which
    // fails the test and skips the rows after it.
    for (const Case& c : cases) EXPECT_EQ(c.status(), 0) << c.name;
}

}  // namespace
