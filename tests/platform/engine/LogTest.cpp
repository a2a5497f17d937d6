/*
 * Tests the engine's static log: what listeners receive, how the on/off switch gates it, and how
 * delivery behaves when listeners change the list, log, throw or run on several threads. Tests
 * register callbacks through the fixture, write messages and compare what was collected. Since
 * listeners, switch and console setting are shared by the whole process, the fixture keeps the
 * listener ids and undoes the registrations before the base fixture tears down. The threaded tests
 * first drop the base fixture's own recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Entry = std::pair<LogLevel, std::string>;

class LogTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The callbacks refer to locals of the test body, which are gone by now, so they have to
        // be removed before the base TearDown, where a message could still reach them. Ids a test
        // has already removed may come up again here.
        for (int id : listeners_) Log::RemoveListener(id);
        Log::SetConsoleOutput(true);
        testsupport::EngineTest::TearDown();
    }

    // A listener recording into the given list; removed after the test.
    int Record(std::vector<Entry>& into) {
        int id = Log::AddListener([&into](LogLevel level, const std::string& text) { into.emplace_back(level, text); });
        listeners_.push_back(id);
        return id;
    }

    // For callbacks that do more than record. The id is returned for tests that remove the
    // listener themselves.
    int Listen(Log::Listener listener) {
        int id = Log::AddListener(std::move(listener));
        listeners_.push_back(id);
        return id;
    }

    // Listeners on several threads would race on the fixture's recorder.
    void DropFixtureRecorder() {
        delete log;
        // Cleared so that a later delete through the same pointer does nothing.
        log = nullptr;
    }

private:
    std::vector<int> listeners_;
};

TEST_F(LogTest, EveryListenerGetsEachLevelWithTheExactText) {
    std::vector<Entry> first, second;
    Record(first);
    Record(second);

    Log::Info("plain info");
    // The percent sign must come through untouched, as it would not if the text were used as a
    // format string.
    Log::Warning("a warning: 50% done");
    Log::Error("line one\nline two\twith tab");
    Log::Exception("unicode \u00e9\u65e5 \U0001F389");
    Log::Write(LogLevel::Warning, "through Write");
    Log::Info("");

    const std::vector<Entry> expected = {
        {LogLevel::Info, "plain info"},
        {LogLevel::Warning, "a warning: 50% done"},
        {LogLevel::Error, "line one\nline two\twith tab"},
        {LogLevel::Exception, "unicode \u00e9\u65e5 \U0001F389"},
        {LogLevel::Warning, "through Write"},
        {LogLevel::Info, ""},
    };
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST_F(LogTest, ConsoleOutputDoesNotAffectListeners) {
    std::vector<Entry> got;
    Record(got);
    // Switched off only after the listener was added, so the entry below shows that the two
    // outputs are independent.
    Log::SetConsoleOutput(false);
    Log::Info("quiet");
    EXPECT_EQ(got, (std::vector<Entry>{{LogLevel::Info, "quiet"}}));
}

TEST_F(LogTest, WhileDisabledNothingIsDelivered) {
    std::vector<Entry> got;
    Record(got);

    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    Log::Exception("d");
    Log::Write(LogLevel::Error, "e");
    EXPECT_TRUE(got.empty());

    Log::SetEnabled(true);
    Log::Info("back");
    // "back" is the only entry: what was logged while disabled has been dropped, not kept for
    // later delivery.
    EXPECT_EQ(got, (std::vector<Entry>{{LogLevel::Info, "back"}}));
}

// It passes the switch without opening it for what follows.
TEST_F(LogTest, AnErrorDespiteTheSwitchIsDeliveredWhileDisabled) {
    std::vector<Entry> got;
    Record(got);

    Log::SetEnabled(false);
    Log::ErrorDespiteSwitch("settings failed");
    // Must be lost: the call before it got through without turning the log back on.
    Log::Error("after");
    EXPECT_FALSE(Log::IsEnabled());
    Log::SetEnabled(true);
    Log::ErrorDespiteSwitch("again");
    EXPECT_EQ(got, (std::vector<Entry>{{LogLevel::Error, "settings failed"}, {LogLevel::Error, "again"}}));
}

// One test switching the log off must not silence the next world.
TEST_F(LogTest, AWorldResetSwitchesTheLogBackOn) {
    Log::SetEnabled(false);
    engine::World::Reset();
    EXPECT_TRUE(Log::IsEnabled());
}

TEST_F(LogTest, ARemovedListenerGetsNothingMore) {
    std::vector<Entry> removed, kept;
    int id = Record(removed);
    Record(kept);

    Log::Info("before");
    Log::RemoveListener(id);
    Log::RemoveListener(id);     // twice is harmless
    Log::RemoveListener(99999);  // as is an id never handed out
    Log::Info("after");

    EXPECT_EQ(removed, (std::vector<Entry>{{LogLevel::Info, "before"}}));
    EXPECT_EQ(kept, (std::vector<Entry>{{LogLevel::Info, "before"}, {LogLevel::Info, "after"}}));
}

// A listener may change the listener list while a message is being delivered.
TEST_F(LogTest, AListenerCanRemoveItselfAndAddOthersWhileDelivering) {
    std::vector<Entry> once, added;
    // Declared ahead of the listener because the callback reads it by reference. It is still 0
    // while Listen runs and holds the real id by the time a message arrives.
    int selfId = 0;
    selfId = Listen([&](LogLevel level, const std::string& text) {
        once.emplace_back(level, text);
        Log::RemoveListener(selfId);
        Record(added);
    });

    Log::Info("first");
    Log::Info("second");

    EXPECT_EQ(once, (std::vector<Entry>{{LogLevel::Info, "first"}}));
    // The listener added during "first" does not receive that message, only the next one.
    EXPECT_EQ(added, (std::vector<Entry>{{LogLevel::Info, "second"}}));
}

// What a listener logs is delivered to everyone once the current message has
// reached every listener, in the order it was logged, on the same thread and
// never from inside another listener.
TEST_F(LogTest, AMessageLoggedByAListenerFollowsTheCurrentDelivery) {
    std::vector<Entry> echoing, after;
    // Counts how many calls of this listener are under way at once. Delivering an echo straight
    // from inside the logging call would raise it to 2.
    int depth = 0;
    int deepest = 0;
    Listen([&](LogLevel level, const std::string& text) {
        ++depth;
        deepest = std::max(deepest, depth);
        echoing.emplace_back(level, text);
        // This listener receives its own echoes as well, so it answers only two particular texts;
        // answering each message would never end.
        if (text == "original") {
            Log::Warning("echo one");
            Log::Error("echo two");
        } else if (text == "echo one") {
            Log::Info("echo of an echo");
        }
        --depth;
    });
    Record(after);

    Log::Info("original");

    // Waiting messages leave in the order they came. "echo of an echo" is logged while "echo one"
    // is being delivered, when "echo two" is already waiting, and so comes last.
    const std::vector<Entry> expected = {
        {LogLevel::Info, "original"},
        {LogLevel::Warning, "echo one"},
        {LogLevel::Error, "echo two"},
        {LogLevel::Info, "echo of an echo"},
    };
    EXPECT_EQ(echoing, expected);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(deepest, 1);

    // The log is usable as normal afterwards.
    Log::Info("later");
    EXPECT_EQ(after.back(), (Entry{LogLevel::Info, "later"}));
}

TEST_F(LogTest, AThrowingListenerDoesNotStopTheOthers) {
    // Registered first, so it throws before the recording listener has had its turn. The second
    // message shows that the log still delivers after a failure.
    Listen([](LogLevel, const std::string&) { throw std::runtime_error("listener failed"); });
    std::vector<Entry> got;
    Record(got);

    Log::Info("one");
    Log::Info("two");

    EXPECT_EQ(got, (std::vector<Entry>{{LogLevel::Info, "one"}, {LogLevel::Info, "two"}}));
}

// Together 8 * 200 = 1600 messages, which each listener has to receive.
constexpr int kThreads = 8;
constexpr int kMessagesPerThread = 200;

// Gives each pair its own text, such as "thread 3 message 17", so lost and doubled messages can be
// told apart. The echo test also reads the thread number back out of it.
std::string MessageText(int thread, int index) {
    return "thread " + std::to_string(thread) + " message " + std::to_string(index);
}

// Counts every delivered text; called from many threads at once.
struct Tally {
    std::mutex mutex;
    std::map<std::string, int> counts;
    int total = 0;

    void Add(const std::string& text) {
        std::lock_guard lock(mutex);
        ++counts[text];
        ++total;
    }
};

TEST_F(LogTest, MessagesFromSeveralThreadsAreEachDeliveredOnce) {
    DropFixtureRecorder();
    Log::SetConsoleOutput(false);
    Tally first, second;
    Listen([&](LogLevel, const std::string& text) { first.Add(text); });
    Listen([&](LogLevel, const std::string& text) { second.Add(text); });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value, since the loop variable moves on while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kMessagesPerThread; ++i) Log::Info(MessageText(t, i));
        });
    }
    // After the joins nobody writes to the tallies any more, so they can be read without the lock.
    for (auto& thread : threads) thread.join();

    for (Tally* tally : {&first, &second}) {
        EXPECT_EQ(tally->total, kThreads * kMessagesPerThread);
        for (int t = 0; t < kThreads; ++t) {
            for (int i = 0; i < kMessagesPerThread; ++i) {
                // A missing text is inserted with count 0 and fails the same way as one counted
                // twice. The total above also catches texts nobody was expected to log.
                ASSERT_EQ(tally->counts[MessageText(t, i)], 1) << MessageText(t, i);
            }
        }
    }
}

// Messages a listener logs wait per thread: no thread's echo may be lost,
// doubled or delivered by another thread's delivery.
TEST_F(LogTest, ListenersLoggingOnSeveralThreadsAtOnce) {
    DropFixtureRecorder();
    Log::SetConsoleOutput(false);
    Tally tally;
    std::mutex wrongThreadMutex;
    std::vector<std::string> wrongThread;
    Listen([&](LogLevel, const std::string& text) {
        // Only texts that begin with "thread " are echoed. An echo begins with "echo " and so is
        // not echoed again.
        if (text.rfind("thread ", 0) == 0) Log::Warning("echo " + text);
    });
    Listen([&](LogLevel, const std::string& text) {
        tally.Add(text);
        // An echo arrives on the thread that logged its original.
        thread_local int thisThread = -1;
        // Skips the 7 characters of "thread " and reads up to the next blank: "thread 3 message
        // 17" gives 3. The original reaches this listener before its echo, so the number is set by
        // the time the echo is checked, 12 characters in.
        if (text.rfind("thread ", 0) == 0) thisThread = std::stoi(text.substr(7));
        if (text.rfind("echo thread ", 0) == 0 && std::stoi(text.substr(12)) != thisThread) {
            std::lock_guard lock(wrongThreadMutex);
            wrongThread.push_back(text);
        }
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kMessagesPerThread; ++i) Log::Info(MessageText(t, i));
        });
    }
    for (auto& thread : threads) thread.join();

    // Each message brings one echo: 2 * 8 * 200 = 3200.
    EXPECT_EQ(tally.total, 2 * kThreads * kMessagesPerThread);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kMessagesPerThread; ++i) {
            ASSERT_EQ(tally.counts[MessageText(t, i)], 1) << MessageText(t, i);
            ASSERT_EQ(tally.counts["echo " + MessageText(t, i)], 1) << MessageText(t, i);
        }
    }
    // Compared as a list rather than by size, so that a failure prints the misplaced echoes.
    EXPECT_EQ(wrongThread, std::vector<std::string>{});
}

}  // namespace
