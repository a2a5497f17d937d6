/*
 * Runs asynchronous HTTP requests against a loopback server and checks completion, cancellation,
 * the thread that awaiting code resumes on, and the use of separate connections. HeldRoute makes
 * the timing certain: a test waits until its request has reached the server, acts while the answer
 * is held back, then releases it. Tests that hold a task directly wait for it without running
 * frames, whereas the coroutine test has to run frames to be resumed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Task.h"
#include "platform/http/Client.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RunFramesUntil.h"

namespace {

using ::testing::IsEmpty;

// Upper limit for the blocking waits, so that a failure ends the test instead of hanging it.
constexpr std::chrono::seconds kBound{10};

// A route that tells the test when a request has arrived and answers only
// once the test releases it (or the bound passes, so no server thread is
// left blocked when a test fails).
class HeldRoute {
public:
    // Reads release_, so release_ must stay declared before released_: members are initialised in
    // declaration order.
    HeldRoute() : released_(release_.get_future().share()) {}
    ~HeldRoute() { Release(); }

    testsupport::LoopbackServer::Handler Handler() {
        // The handler captures this and runs on server threads, so the HeldRoute must outlive the
        // server that uses it.
        return [this](const httplib::Request&, httplib::Response& res) {
            {
                // The counter is changed under the mutex that WaitForArrivals holds while testing
                // it, so an arrival cannot slip between that test and the wait.
                std::lock_guard lock(mutex_);
                ++arrived_;
            }
            arrival_.notify_all();
            released_.wait_for(kBound);
            res.set_content("held", "text/plain");
        };
    }

    bool WaitForArrivals(int count) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before waiting, so requests that arrived earlier count as well.
        return arrival_.wait_for(lock, kBound, [&] { return arrived_ >= count; });
    }

    void Release() {
        // A test, TearDown and the destructor may all call this, and a second set_value on a
        // promise would throw.
        std::call_once(once_, [this] { release_.set_value(); });
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::once_flag once_;
    std::mutex mutex_;
    std::condition_variable arrival_;
    int arrived_ = 0;
};

class HttpAsyncTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // Frees handlers that are still waiting before the rest of the fixture is taken down, also
        // when an assertion ended the test early.
        held.Release();
        EngineTest::TearDown();
    }

    http::Request RequestTo(std::string_view path) const {
        http::Request request;
        request.url = http::Url(server.Url(path));
        return request;
    }

    // Declared before server and therefore destroyed after it, which keeps the object captured by
    // the route handler alive while the server shuts down.
    HeldRoute held;
    testsupport::LoopbackServer server;
};

// What the coroutine saw. The status stays empty until it has resumed with a response.
struct Outcome {
    std::optional<int> status;
    std::thread::id resumedOn;
};

// The request is taken by value so that it lives in the coroutine frame across the suspension. The
// outcome is only pointed to, so the caller must keep it alive until the task completes.
engine::Task<void> Fetch(http::Request request, Outcome* outcome) {
    http::Response response = co_await http::Client::SendAsync(std::move(request));
    // Read straight after the await, so it names the thread that resumed the coroutine.
    outcome->resumedOn = std::this_thread::get_id();
    outcome->status = response.status;
}

TEST_F(HttpAsyncTest, CompletesOnAWorkerWithoutTheFrameLoop) {
    server.Route("GET", "/held", held.Handler());
    server.Start();

    engine::Task<http::Response> task = http::Client::SendAsync(RequestTo("/held"));
    ASSERT_TRUE(held.WaitForArrivals(1));
    EXPECT_FALSE(task.IsCompleted());
    held.Release();

    // No frame runs here: only a worker can complete the task.
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_EQ(task.Result().status, 200);
    EXPECT_EQ(task.Result().text(), "held");
}

TEST_F(HttpAsyncTest, AwaitingCodeResumesOnTheMainThread) {
    server.Route("GET", "/fast",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
    server.Start();
    Outcome outcome;

    engine::Task<void> fetch = Fetch(RequestTo("/fast"), &outcome);

    // The continuation is run by the frame loop on this thread, so a plain blocking wait here
    // would keep it from running.
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return fetch.IsCompleted(); }));
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.resumedOn, std::this_thread::get_id());
}

TEST_F(HttpAsyncTest, CancellingAbortsATransferInProgress) {
    server.Route("GET", "/held", held.Handler());
    server.Start();
    engine::CancellationTokenSource cancel;
    http::Request request = RequestTo("/held");
    // Far longer than kBound, so the request's own time-out cannot be what ends the wait below.
    request.timeout = std::chrono::minutes(1);

    engine::Task<http::Response> task = http::Client::SendAsync(request, cancel.Token());
    ASSERT_TRUE(held.WaitForArrivals(1));
    cancel.Cancel();

    // The route still holds its answer: only the abort can end the task.
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(HttpAsyncTest, CancelledBeforeSendingSendsNothing) {
    server.Route("GET", "/any", [](const httplib::Request&, httplib::Response&) {});
    server.Start();
    engine::CancellationTokenSource cancel;
    // Cancelled before SendAsync is called: the task still completes, as cancelled, and the server
    // sees no request.
    cancel.Cancel();

    engine::Task<http::Response> task = http::Client::SendAsync(RequestTo("/any"), cancel.Token());

    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THAT(server.Received(), IsEmpty());
}

TEST_F(HttpAsyncTest, ConcurrentRequestsEachHaveAConnectionOfTheirOwn) {
    server.Route("GET", "/held", held.Handler());
    server.Start();

    engine::Task<http::Response> first = http::Client::SendAsync(RequestTo("/held"));
    engine::Task<http::Response> second = http::Client::SendAsync(RequestTo("/held"));
    // Both are in flight at once before either is answered.
    ASSERT_TRUE(held.WaitForArrivals(2));
    held.Release();

    ASSERT_TRUE(first.Wait(kBound));
    ASSERT_TRUE(second.Wait(kBound));
    EXPECT_EQ(first.Result().status, 200);
    EXPECT_EQ(second.Result().status, 200);
    std::set<int> ports;
    // Connections open at the same time from one address have different client ports, so two ports
    // mean two connections.
    for (const auto& received : server.Received()) ports.insert(received.remotePort);
    EXPECT_EQ(ports.size(), 2u);
}

}  // namespace
