/*
 * Checks the bridge between the game world and Android's dialogs through a recording host, so that
 * no device takes part. Part of the tests send text to a named game object and read it back from
 * LumoReceiveMessages. The others install a RecordingHost, call AndroidNativePicker and compare
 * the proxies, constructions and calls that were recorded. To play the user, a test invokes a
 * recorded proxy from a second thread, then runs frames until the callback has its values. The
 * recorder needs its field and classes arranged, and must be installed, before a picker call is
 * expected to open anything.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/AndroidNativePicker.h"
#include "bridge/LumoReceiveMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostMessages.h"
#include "support/EngineFixture.h"
#include "support/RecordingHost.h"
#include "support/RunFramesUntil.h"

namespace {

using host::Arg;
using host::ObjectRef;
using testsupport::RecordingHost;

class LumoReceiveMessagesTest : public testsupport::EngineTest {};

TEST_F(LumoReceiveMessagesTest, KeepsTheLastTextOfEachPickerMessageAsSentAndLogsNothing) {
    // The object's name is the address that SendMessageToWorld uses below, so the two strings must
    // stay the same.
    auto& receiver = engine::GameObject::Create("NativeMessages").AddComponent<LumoReceiveMessages>();
    RunFrames(1);
    // Drops whatever creation and the first frame logged, so that the emptiness check at the end
    // covers the messages alone.
    log->Clear();

    host::SendMessageToWorld("NativeMessages", "DateChanged", "2024-03-01");
    host::SendMessageToWorld("NativeMessages", "TimeChanged", " 9:05 pm ");
    // This text is no date, yet it must replace "2024-03-01": the receiver stores what it gets
    // without parsing, just as the blanks around the time survive.
    host::SendMessageToWorld("NativeMessages", "DateChanged", "not a date");
    RunFrames(1);

    EXPECT_EQ(receiver.CurrentDateGetter(), "not a date");
    EXPECT_EQ(receiver.CurrentTimeGetter(), " 9:05 pm ");
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(LumoReceiveMessagesTest, TheReceiverCreatedLastIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(LumoReceiveMessages::Instance(), nullptr);
    auto& first = engine::GameObject::Create("First").AddComponent<LumoReceiveMessages>();
    auto& second = engine::GameObject::Create("Second").AddComponent<LumoReceiveMessages>();
    RunFrames(1);
    EXPECT_EQ(LumoReceiveMessages::Instance(), &second);
    EXPECT_NE(LumoReceiveMessages::Instance(), &first);

    engine::Destroy(&second.gameObject());
    // The check waits for a frame, so it does not depend on Destroy acting at once.
    RunFrames(1);
    // The instance becomes null rather than falling back to first, which still exists: no earlier
    // receiver is remembered.
    EXPECT_EQ(LumoReceiveMessages::Instance(), nullptr);
}

// Fixture whose host offers all that a picker call looks up: an activity in the player class's
// field and the three classes it constructs.
class NativePickerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        activity = recording->SetField(AndroidNativePicker::kPlayerClass, AndroidNativePicker::kActivityField);
        for (const char* cls :
             {"android.app.DatePickerDialog", "android.app.TimePickerDialog", "android.content.Intent"})
            recording->AddClass(cls);
        host::Install(recording);
    }

    // Fires a method of the host object the world made, from a thread of its
    // own as the host's UI thread would.
    void FireFromOtherThread(ObjectRef proxy, const std::string& method, std::vector<Arg> args) {
        // The join keeps the captured references valid for the thread's whole life. It also means
        // that the proxy call has returned when this method does, so a test can check at once what
        // has or has not been delivered.
        std::thread ui([&] { recording->InvokeProxy(proxy, method, args); });
        ui.join();
    }

    // Replacing this pointer does not redirect the bridge; a test that makes a new recorder must
    // pass it to host::Install as well.
    std::shared_ptr<RecordingHost> recording = std::make_shared<RecordingHost>();
    // Belongs to the recorder that returned it, so a test that compares against it after replacing
    // the recorder must set it again.
    ObjectRef activity;
};

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would return a buffer shared by
    // the whole process.
    localtime_r(&now, &local);
    return local;
}

// One kind of dialog as data, so that date and time go through the same test body. Their callbacks
// differ in signature, so show flattens the values into a vector of ints.
struct DialogRow {
    const char* name;
    // Opens the dialog with a callback that records what it receives.
    std::function<void(std::function<void(std::vector<int>)>)> show;
    const char* dialogClass;
    const char* listenerInterface;
    // The dialog's arguments after the activity and the listener, at a time.
    std::function<std::vector<Arg>(const std::tm&)> initialValues;
    const char* listenerMethod;
    // What the host hands to the listener: the view first, here an empty reference, then the
    // numbers.
    std::vector<Arg> chosen;
    // What the callback must get: the numbers of chosen without the leading object and with
    // nothing shifted.
    std::vector<int> delivered;
};

const std::vector<DialogRow>& DialogRows() {
    // Built on the first call and kept until the program ends, which is what allows returning a
    // reference.
    static const std::vector<DialogRow> rows = {
        {"date, chosen in March",
         [](auto record) { AndroidNativePicker::ShowDatePicker([record](int y, int m, int d) {
                               record({y, m, d});
                           }); },
         "android.app.DatePickerDialog",
         "android.app.DatePickerDialog$OnDateSetListener",
         [](const std::tm& t) {
             // tm_year counts from 1900, while tm_mon counts from 0 just as the Android dialog
             // does, so only the year is shifted. For 1 March 2024, tm holds 124, 2, 1 and the
             // dialog gets 2024, 2, 1.
             return std::vector<Arg>{t.tm_year + 1900, t.tm_mon, t.tm_mday};
         },
         "onDateSet",
         {ObjectRef{}, 2025, 2, 14},
         {2025, 2, 14}},
        {"time",
         [](auto record) { AndroidNativePicker::ShowTimePicker([record](int h, int m) {
                               record({h, m});
                           }); },
         "android.app.TimePickerDialog",
         "android.app.TimePickerDialog$OnTimeSetListener",
         [](const std::tm& t) {
             // The last argument asks for the 24-hour view, so tm_hour goes in unchanged.
             return std::vector<Arg>{t.tm_hour, t.tm_min, true};
         },
         "onTimeSet",
         {ObjectRef{}, 23, 7},
         {23, 7}},
    };
    return rows;
}

TEST_F(NativePickerTest, DialogsOpenOnTheCurrentValuesAndDeliverTheChoiceOnTheMainThread) {
    // Frames are run by the test body, so its own thread is the one on which callbacks must
    // arrive.
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const DialogRow& row : DialogRows()) {
        SCOPED_TRACE(row.name);
        // A fresh recorder for each row keeps the expected counts of proxies, constructions and
        // calls at one.
        recording = std::make_shared<RecordingHost>();
        activity = recording->SetField(AndroidNativePicker::kPlayerClass, AndroidNativePicker::kActivityField);
        recording->AddClass(row.dialogClass);
        host::Install(recording);

        std::vector<std::vector<int>> received;
        std::vector<std::thread::id> threads;
        // The picker reads the clock itself somewhere between this reading and the one after the
        // call, so both are kept as possible answers.
        const std::tm before = LocalNow();
        row.show([&](std::vector<int> values) {
            received.push_back(std::move(values));
            threads.push_back(std::this_thread::get_id());
        });
        const std::tm after = LocalNow();

        const auto proxies = recording->proxies();
        // Fatal, because the next line indexes the list; the same holds for the other size
        // assertions here.
        ASSERT_EQ(proxies.size(), 1u);
        EXPECT_EQ(proxies[0].interfaceName, row.listenerInterface);
        ASSERT_EQ(recording->constructions().size(), 1u);
        const auto& dialog = recording->constructions()[0];
        EXPECT_EQ(dialog.className, row.dialogClass);
        std::vector<Arg> expectedBefore = {activity, proxies[0].object};
        std::vector<Arg> expectedAfter = expectedBefore;
        for (const Arg& arg : row.initialValues(before)) expectedBefore.push_back(arg);
        for (const Arg& arg : row.initialValues(after)) expectedAfter.push_back(arg);
        // If the clock goes from 10:59 to 11:00 during the call, either time is accepted.
        // Comparing whole lists still rejects a mix such as 10:00.
        EXPECT_TRUE(dialog.args == expectedBefore || dialog.args == expectedAfter);
        ASSERT_EQ(recording->calls().size(), 1u);
        EXPECT_EQ(recording->calls()[0].object, dialog.object);
        EXPECT_EQ(recording->calls()[0].method, "show");
        EXPECT_TRUE(recording->calls()[0].args.empty());

        FireFromOtherThread(proxies[0].object, row.listenerMethod, row.chosen);
        // The host's thread has already been joined, so a callback run directly on it would have
        // filled received by now.
        EXPECT_TRUE(received.empty()) << "ran on the host's thread";
        ASSERT_TRUE(testsupport::RunFramesUntil([&] { return !received.empty(); }));
        // Comparing with a list of one entry also catches a choice that is delivered twice.
        EXPECT_EQ(received, std::vector<std::vector<int>>{row.delivered});
        EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
    }
}

TEST_F(NativePickerTest, AChoiceFromAnotherThreadArrivesWhileFramesRun) {
    std::vector<int> picked;
    AndroidNativePicker::ShowDatePicker([&](int y, int m, int d) { picked = {y, m, d}; });
    const ObjectRef listener = recording->proxies().at(0).object;

    // Unlike the row test, this one does not join before running frames, so the choice can be
    // posted while the main loop is looking for it.
    std::thread ui([&] { recording->InvokeProxy(listener, "onDateSet", {ObjectRef{}, 2024, 11, 31}); });
    const bool arrived = testsupport::RunFramesUntil([&] { return !picked.empty(); });
    // Joined before the assertion: a fatal failure returns from the test, and destroying a thread
    // that is still joinable ends the whole program.
    ui.join();
    ASSERT_TRUE(arrived);
    // Month 11 is December, since months count from zero, and it must pass through without
    // correction.
    EXPECT_EQ(picked, (std::vector<int>{2024, 11, 31}));
}

TEST_F(NativePickerTest, ListenerCallsOfAnotherShapeDeliverNothing) {
    int dateCalls = 0;
    int timeCalls = 0;
    AndroidNativePicker::ShowDatePicker([&](int, int, int) { ++dateCalls; });
    AndroidNativePicker::ShowTimePicker([&](int, int) { ++timeCalls; });
    const auto proxies = recording->proxies();
    ASSERT_EQ(proxies.size(), 2u);

    // Too short: the view, year and month are there, but no day.
    FireFromOtherThread(proxies[0].object, "onDateSet", {ObjectRef{}, 2024, 1});
    // The right count, but the month is text and must not be converted.
    FireFromOtherThread(proxies[0].object, "onDateSet", {ObjectRef{}, 2024, std::string("1"), 2});
    // A Java proxy also receives methods of Object such as toString, which must not be taken for a
    // choice.
    FireFromOtherThread(proxies[0].object, "toString", {});
    // The right count again, but a bool stands where the minute belongs and must not pass as an
    // int.
    FireFromOtherThread(proxies[1].object, "onTimeSet", {ObjectRef{}, 12, true});
    // Gives a callback queued by mistake the chance to run before the counters are compared with
    // zero.
    RunFrames(2);

    EXPECT_EQ(dateCalls, 0);
    EXPECT_EQ(timeCalls, 0);
    // One for the short list and one for the text month; the toString call adds none.
    EXPECT_EQ(log->CountOf("onDateSet: unexpected arguments"), 2);
    EXPECT_EQ(log->CountOf("onTimeSet: unexpected arguments"), 1);
}

TEST_F(NativePickerTest, SaveEventHandsTheCalendarEditorANewYearlyEntry) {
    // Beyond 32 bits: the times must reach the host as longs.
    const std::int64_t begin = 1767261600000;
    // One hour after begin: the difference is 3,600,000 milliseconds.
    const std::int64_t end = 1767265200000;
    AndroidNativePicker::SaveEvent(begin, end, "Harbour island");

    ASSERT_EQ(recording->constructions().size(), 1u);
    const auto& intent = recording->constructions()[0];
    EXPECT_EQ(intent.className, "android.content.Intent");
    EXPECT_EQ(intent.args, std::vector<Arg>{std::string("android.intent.action.EDIT")});

    struct Expected {
        ObjectRef object;
        std::string method;
        std::vector<Arg> args;
    };
    // Compared index by index, so the order counts: startActivity comes last, when the intent
    // already holds its type and extras. The argument types count too, because Java picks the
    // putExtra overload by type: the times are 64-bit values and allDay is a bool, not text.
    const std::vector<Expected> expected = {
        {intent.object, "setType", {std::string("vnd.android.cursor.item/event")}},
        {intent.object, "putExtra", {std::string("beginTime"), begin}},
        {intent.object, "putExtra", {std::string("endTime"), end}},
        {intent.object, "putExtra", {std::string("allDay"), false}},
        {intent.object, "putExtra", {std::string("rrule"), std::string("FREQ=YEARLY")}},
        {intent.object, "putExtra", {std::string("title"), std::string(AndroidNativePicker::kEventTitle)}},
        {intent.object, "putExtra", {std::string("description"), std::string(AndroidNativePicker::kEventDescription)}},
        {intent.object, "putExtra", {std::string("eventLocation"), std::string("Harbour island")}},
        {activity, "startActivity", {intent.object}},
    };
    const auto& calls = recording->calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].method + " #" + std::to_string(i));
        EXPECT_EQ(calls[i].object, expected[i].object);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].args, expected[i].args);
    }
}

TEST_F(NativePickerTest, RunOnUiThreadRunsTheActionWhereTheActivityCallsIt) {
    std::thread::id ranOn;
    AndroidNativePicker::RunOnUiThread([&] { ranOn = std::this_thread::get_id(); });

    const auto proxies = recording->proxies();
    ASSERT_EQ(proxies.size(), 1u);
    EXPECT_EQ(proxies[0].interfaceName, "java.lang.Runnable");
    ASSERT_EQ(recording->calls().size(), 1u);
    EXPECT_EQ(recording->calls()[0].object, activity);
    EXPECT_EQ(recording->calls()[0].method, "runOnUiThread");
    EXPECT_EQ(recording->calls()[0].args, std::vector<Arg>{proxies[0].object});

    std::thread::id uiThread;
    std::thread ui([&] {
        uiThread = std::this_thread::get_id();
        // No frame is run in this test, so the action must execute inside this call rather than
        // wait in the main thread's queue.
        recording->InvokeProxy(proxies[0].object, "run", {});
    });
    // Both thread ids are written on the other thread, so they are read only after the join.
    ui.join();
    EXPECT_EQ(ranOn, uiThread);
}

TEST_F(NativePickerTest, WithoutAnActivityNothingIsOpened) {
    struct Row {
        const char* name;
        std::function<void(RecordingHost&)> arrange;
    };
    // Each row breaks one link on the way to the activity: the host, the player class, the field's
    // value, or the reading of it.
    const std::vector<Row> rows = {
        {"no host", [](RecordingHost&) { host::Install(nullptr); }},
        {"no player class", [](RecordingHost& h) { h.RemoveClass(AndroidNativePicker::kPlayerClass); }},
        {"activity field empty",
         [](RecordingHost& h) {
             h.SetField(AndroidNativePicker::kPlayerClass, AndroidNativePicker::kActivityField,
                        RecordingHost::Field::None);
         }},
        {"activity field unreadable",
         [](RecordingHost& h) {
             h.SetField(AndroidNativePicker::kPlayerClass, AndroidNativePicker::kActivityField,
                        RecordingHost::Field::Fails);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        recording = std::make_shared<RecordingHost>();
        // Everything is first arranged as for a working call, so the row's own change is the only
        // reason for nothing to open.
        recording->SetField(AndroidNativePicker::kPlayerClass, AndroidNativePicker::kActivityField);
        recording->AddClass("android.app.DatePickerDialog");
        recording->AddClass("android.app.TimePickerDialog");
        recording->AddClass("android.content.Intent");
        host::Install(recording);
        // Runs after Install because the first row takes the host away again.
        row.arrange(*recording);

        EXPECT_EQ(AndroidNativePicker::GetActivity(), std::nullopt);
        AndroidNativePicker::ShowDatePicker([](int, int, int) {});
        AndroidNativePicker::ShowTimePicker([](int, int) {});
        AndroidNativePicker::RunOnUiThread([] {});
        AndroidNativePicker::SaveEvent(0, 1, "anywhere");
        // Other calls are tolerated; only the three that would open or start something are ruled
        // out.
        for (const auto& call : recording->calls()) {
            EXPECT_NE(call.method, "show");
            EXPECT_NE(call.method, "startActivity");
            EXPECT_NE(call.method, "runOnUiThread");
        }
    }
}

}  // namespace
