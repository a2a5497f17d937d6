#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "platform/engine/Task.h"
#include "rest/core/ApiException.h"

namespace testsupport {

// The ApiException a blocking REST call raised; a test failure when it
// raised none.
template <typename F>
Com::Nortaq::ZDClient::Client::ApiException Raised(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const Com::Nortaq::ZDClient::Client::ApiException& error) {
        return error;
    }
    ADD_FAILURE() << "no ApiException";
    return {};
}

// The ApiException a non-blocking REST call's task ended with; a test
// failure when the task did not end within the bound or ended otherwise.
template <typename T>
Com::Nortaq::ZDClient::Client::ApiException Failed(engine::Task<T>& task,
                                                   std::chrono::seconds bound = std::chrono::seconds(10)) {
    EXPECT_TRUE(task.Wait(bound));
    EXPECT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const Com::Nortaq::ZDClient::Client::ApiException& error) {
        return error;
    }
    ADD_FAILURE() << "the task did not fail with an ApiException";
    return {};
}

}  // namespace testsupport
