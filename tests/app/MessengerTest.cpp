/*
 * Pins down the behaviour of a messenger that finds listeners by event name: call order, exact
 * signatures, required listeners, removal, and changes or exceptions during a broadcast. Listeners
 * write into one list owned by the fixture, so order and arguments are compared as text. Failures
 * are mostly compared by their full message, which makes the wording part of what is tested. The
 * static calls share one table, which is empty again after the engine world is reset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Messenger.h"
#include "app/TapEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

// Listeners that write what they were called with.
struct Probe {
    // Points at a list owned by the test, so several probes write one chronological record; the
    // list must outlive them.
    std::vector<std::string>* heard;
    std::string name;

    void Plain() { heard->push_back(name); }
    void Text(std::string text) { heard->push_back(name + ":" + text); }
    void Number(long value) { heard->push_back(name + ":" + std::to_string(value)); }
    void Three(int a, bool b, std::string c) {
        heard->push_back(name + ":" + std::to_string(a) + "," + (b ? "true" : "false") + "," + c);
    }
    // The units digit is the length of the name, so a result tells which probe answered, as long
    // as names stay below ten characters.
    int Answer(int question) { return question * 10 + static_cast<int>(name.size()); }
};

// Turns the outcome of a call into text that can be compared. A call that unexpectedly succeeds
// yields "(no failure)" and so shows up as a mismatch, while something thrown that does not derive
// from std::exception passes through.
template <typename F>
std::string FailureOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

class MessengerTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> heard;
    Probe a{&heard, "A"};
    Probe b{&heard, "B"};
};

TEST_F(MessengerTest, ListenersAreCalledInTheOrderAddedWithTheArguments) {
    Messenger::AddListener<std::string>("CONNECT_NFT_LAND", &a, &Probe::Text);
    Messenger::AddListener<std::string>("CONNECT_NFT_LAND", &b, &Probe::Text);
    // The argument type is spelled out because it is part of the signature; deduced from the
    // literal, it would not be std::string.
    Messenger::Broadcast<std::string>("CONNECT_NFT_LAND", "land-7");
    EXPECT_THAT(heard, ElementsAre("A:land-7", "B:land-7"));

    heard.clear();
    Messenger::AddListener<int, bool, std::string>("three", &a, &Probe::Three);
    Messenger::Broadcast<int, bool, std::string>("three", 4, true, "x", MessengerMode::REQUIRE_LISTENER);
    EXPECT_THAT(heard, ElementsAre("A:4,true,x"));
}

TEST_F(MessengerTest, ABroadcastNobodyListensToFailsOnlyWhenAListenerIsRequired) {
    // No mode is given, so the default applies, and that one requires a listener.
    EXPECT_EQ(FailureOf([] { Messenger::Broadcast("OPEN_PHOTO_GALLERY"); }),
              "Broadcasting message OPEN_PHOTO_GALLERY but no listener found.");
    EXPECT_THROW(Messenger::Broadcast("OPEN_PHOTO_GALLERY"), BroadcastException);
    EXPECT_NO_THROW(Messenger::Broadcast("OPEN_PHOTO_GALLERY", MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_NO_THROW(Messenger::Broadcast<long>("OPEN_PHOTO_GALLERY", 3, MessengerMode::DONT_REQUIRE_LISTENER));
}

TEST_F(MessengerTest, ANameWhoseLastListenerWentHasNoEntryAgain) {
    Messenger::AddListener("nft_land_update", &a, &Probe::Plain);
    Messenger::RemoveListener("nft_land_update", &a, &Probe::Plain);

    // The name itself leaves the table with its last listener. That is why the second removal
    // below reports an unknown event type and not a null listener.
    EXPECT_FALSE(MessengerInternal::eventTable().contains("nft_land_update"));
    EXPECT_EQ(FailureOf([] { Messenger::Broadcast("nft_land_update"); }),
              "Broadcasting message nft_land_update but no listener found.");
    EXPECT_EQ(FailureOf([&] { Messenger::RemoveListener("nft_land_update", &a, &Probe::Plain); }),
              "Attempting to remove listener for type nft_land_update but Messenger doesn't know about this event "
              "type.");
}

TEST_F(MessengerTest, SignaturesMustAgree) {
    Messenger::AddListener("LEAVE_SCENE", &a, &Probe::Plain);

    // A broadcast of another signature fails in either mode and calls nobody.
    for (MessengerMode mode : {MessengerMode::REQUIRE_LISTENER, MessengerMode::DONT_REQUIRE_LISTENER}) {
        EXPECT_EQ(FailureOf([&] { Messenger::Broadcast<std::string>("LEAVE_SCENE", "x", mode); }),
                  "Broadcasting message LEAVE_SCENE but listeners have a different signature than the broadcaster.");
    }
    EXPECT_THAT(heard, IsEmpty());

    // Adding a listener of another signature fails and leaves the others.
    EXPECT_EQ(FailureOf([&] { Messenger::AddListener<std::string>("LEAVE_SCENE", &b, &Probe::Text); }),
              "Attempting to add listener with inconsistent signature for event type LEAVE_SCENE. Current listeners "
              "have type Callback and listener being added has type Callback<string>");
    // B was never added, yet the complaint is about the types: the signature is checked before the
    // listener is looked for.
    EXPECT_EQ(FailureOf([&] { Messenger::RemoveListener<long>("LEAVE_SCENE", &b, &Probe::Number); }),
              "Attempting to remove listener with inconsistent signature for event type LEAVE_SCENE. Current "
              "listeners have type Callback and listener being removed has type Callback<long>");
    Messenger::Broadcast("LEAVE_SCENE");
    EXPECT_THAT(heard, ElementsAre("A"));
}

TEST_F(MessengerTest, ArgumentTypesAreEachTheirOwnSignature) {
    Messenger::AddListener<long>("id", &a, &Probe::Number);
    // No conversion takes place between argument types: 1 sent as an int is refused although a
    // long could hold it. Broadcaster and listener have to name the very same type.
    EXPECT_THROW(Messenger::Broadcast<int>("id", 1), BroadcastException);
    EXPECT_THROW(Messenger::Broadcast<bool>("id", true), BroadcastException);
    // The value is above 2147483647, so passing through a 32-bit integer on the way would change
    // the text that is heard.
    Messenger::Broadcast<long>("id", 9000000000L);
    EXPECT_THAT(heard, ElementsAre("A:9000000000"));
}

TEST_F(MessengerTest, RemovingTakesTheLastOccurrenceOfThatTargetsOperation) {
    Messenger::AddListener("e", &a, &Probe::Plain);
    Messenger::AddListener("e", &b, &Probe::Plain);
    Messenger::AddListener("e", &a, &Probe::Plain);
    Messenger::Broadcast("e");
    EXPECT_THAT(heard, ElementsAre("A", "B", "A"));

    heard.clear();
    // From A, B, A the last A goes, which leaves A, B; taking the first one would leave B, A.
    Messenger::RemoveListener("e", &a, &Probe::Plain);
    Messenger::Broadcast("e");
    EXPECT_THAT(heard, ElementsAre("A", "B"));

    // The same operation on another object is another callback; one that is
    // not listed leaves the entry as it is.
    Probe c{&heard, "C"};
    heard.clear();
    Messenger::RemoveListener("e", &c, &Probe::Plain);
    Messenger::Broadcast("e");
    EXPECT_THAT(heard, ElementsAre("A", "B"));
}

// Removes B while A is being called.
struct Remover {
    // Has to be registered after the remover, so that its removal comes before its turn in the
    // running broadcast.
    Probe* later;
    std::vector<std::string>* heard;
    void Run() {
        heard->push_back("remover");
        Messenger::RemoveListener("e", later, &Probe::Plain);
    }
};

TEST_F(MessengerTest, ChangesMadeDuringABroadcastTakeEffectFromTheNextOne) {
    Remover remover{&b, &heard};
    Messenger::AddListener("e", &remover, &Remover::Run);
    Messenger::AddListener("e", &b, &Probe::Plain);
    // B is removed before its turn and is called all the same, because the broadcast works through
    // the listeners as they stood when it began. An object that stops listening during a broadcast
    // can therefore still receive that one call and has to stay alive until the broadcast ends.
    Messenger::Broadcast("e");
    EXPECT_THAT(heard, ElementsAre("remover", "B"));

    // B is gone; removing it again (it is not listed) changes nothing and fails not.
    heard.clear();
    // The remover runs again and asks for B's removal once more. Its own registration keeps the
    // name in the table; without that entry the removal would throw for an unknown event type.
    Messenger::Broadcast("e");
    EXPECT_THAT(heard, ElementsAre("remover"));
}

TEST_F(MessengerTest, AnEmptyCallbackMakesAnEntryWithoutListeners) {
    // The cast gives the null pointer a function type, from which the listener's signature is
    // taken.
    Messenger::AddListener<std::string>("empty", static_cast<void (*)(std::string)>(nullptr));
    EXPECT_TRUE(MessengerInternal::eventTable().contains("empty"));
    // The default mode requires a listener, yet this passes: an existing entry satisfies the check
    // even when there is no callback in it to call.
    EXPECT_NO_THROW(Messenger::Broadcast<std::string>("empty", "x"));
    EXPECT_NO_THROW(Messenger::Broadcast("empty")) << "no listener, so no signature to differ from";
    EXPECT_EQ(FailureOf([&] { Messenger::RemoveListener<std::string>("empty", &a, &Probe::Text); }),
              "Attempting to remove listener with for event type empty but current listener is null.");
    // Any signature may then be the first real listener's.
    Messenger::AddListener("empty", &a, &Probe::Plain);
    Messenger::Broadcast("empty");
    EXPECT_THAT(heard, ElementsAre("A"));
}

TEST_F(MessengerTest, AFailingListenerEndsTheBroadcast) {
    struct Thrower {
        void Run() { throw std::runtime_error("listener failed"); }
    } thrower;
    Messenger::AddListener("e", &thrower, &Thrower::Run);
    Messenger::AddListener("e", &b, &Probe::Plain);
    // The exception leaves Broadcast with its own type, neither caught nor wrapped, and B, next in
    // order, is skipped.
    EXPECT_THROW(Messenger::Broadcast("e"), std::runtime_error);
    EXPECT_THAT(heard, IsEmpty());
}

// A broadcaster inside the frame loop: the engine's catch logs the failure
// and only the operation that broadcast ends.
class Broadcaster : public engine::Component {
public:
    // Grows only when Broadcast returns normally, so a value of 0 after two frames shows that
    // Update was left at the throw both times.
    int afterBroadcast = 0;
    void Update() override {
        Messenger::Broadcast("INIT_BANNER");
        ++afterBroadcast;
    }
};

TEST_F(MessengerTest, AThrowingBroadcastEndsOnlyTheBroadcastersOperation) {
    auto& broadcaster = engine::GameObject::Create("Banner").AddComponent<Broadcaster>();
    RunFrames(2);
    EXPECT_EQ(broadcaster.afterBroadcast, 0);
    // One exception is logged per frame: a failed Update does not keep the component from being
    // updated in the next frame.
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 2);
    EXPECT_TRUE(
        log->Has(engine::LogLevel::Exception, "Update: Broadcasting message INIT_BANNER but no listener found."));
}

TEST_F(MessengerTest, TheRequestFormHandsEachResultOnBeforeTheNextListener) {
    Probe longName{&heard, "Long"};
    Messenger::AddRequestListener<int, int>("ask", &a, &Probe::Answer);
    Messenger::AddRequestListener<int, int>("ask", &longName, &Probe::Answer);
    std::vector<int> results;
    // The broadcast returns no single value but passes each answer to this function: 4 * 10 + 1 =
    // 41 from "A", then 4 * 10 + 4 = 44 from "Long".
    Messenger::Broadcast<int, int>("ask", 4, std::function<void(int)>([&](int r) { results.push_back(r); }));
    EXPECT_THAT(results, ElementsAre(41, 44));
    // A value-returning listener is another signature than a plain one.
    EXPECT_THROW(Messenger::Broadcast<int>("ask", 4), BroadcastException);
}

TEST_F(MessengerTest, TapEventNamesAreTheMembersNames) {
    EXPECT_STREQ(TapEventName(TapEvent::TAP_PROFILE_IN_NFT_LAND), "TAP_PROFILE_IN_NFT_LAND");
    EXPECT_STREQ(TapEventName(TapEvent::CLOSE_PHOTO_UPLOAD_POPUP), "CLOSE_PHOTO_UPLOAD_POPUP");
    EXPECT_STREQ(TapEventName(TapEvent::PLAYER_HOP_TO_SEAT), "PLAYER_HOP_TO_SEAT");
    // Pins the number as well as the names, so a change to the enum that shifts this member fails
    // here.
    EXPECT_EQ(static_cast<int>(TapEvent::OPEN_PHOTO_GALLERY), 6);
}

TEST_F(MessengerTest, TheTableStartsEmptyInEveryWorld) {
    Messenger::AddListener("e", &a, &Probe::Plain);
    // The reset drops A's registration without a RemoveListener call, although the probe itself
    // lives on; whoever wants to hear events afterwards has to be added again.
    engine::World::Reset();
    EXPECT_TRUE(MessengerInternal::eventTable().empty());
    EXPECT_EQ(MessengerInternal::DEFAULT_MODE(), MessengerMode::REQUIRE_LISTENER);
}

}  // namespace
