/*
 * Drives an Animator through a two-layer state machine frame by frame and checks which state it is
 * in and how far along. The fixture gives each test a "Player" object with a newly built
 * controller; a test then writes parameters or calls Play, runs frames, and reads the result back
 * through State and Normalized. A parameter write shows in the state after the animator's next
 * step, while Play changes the state at once, so the order of write, frame and check matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using Condition = AnimatorCondition;
using Type = AnimatorParameterType;

// A small player-like machine: idle and walk loop; hop plays once from any
// state on a trigger and returns to idle at its end; a mood number and a pose
// float lead to further states.
AnimatorController& PlayerController() {
    auto& c = Asset::Create<AnimatorController>();
    // The defaults keep a fresh machine in Idle: mood 1 is neither above 2 nor below 0, and pose
    // starts at neither 1.5 nor a value between 2 and 3.
    c.parameters = {
        {.name = "walking", .type = Type::Bool},
        {.name = "hop", .type = Type::Trigger},
        {.name = "mood", .type = Type::Int, .defaultInt = 1},
        {.name = "pose", .type = Type::Float},
    };
    AnimatorLayer base{.name = "Base",
                       .states = {{.name = "Idle", .length = 1, .loop = true},
                                  {.name = "Walk", .length = 0.5f, .loop = true},
                                  {.name = "Hop", .length = 0.5f},
                                  {.name = "Happy", .length = 1},
                                  {.name = "Sad", .length = 1},
                                  {.name = "Pose", .length = 1},
                                  {.name = "Stretch", .length = 1}}};
    // A transition without a from state may be taken from any state, Hop itself included. Hop to
    // Idle has no condition and waits for its exit time, 1.0 being one full play of the state.
    // Where two conditions are listed, as for Stretch, both must hold.
    base.transitions = {
        {.to = "Hop", .conditions = {Condition::Trigger("hop")}},
        {.from = "Hop", .to = "Idle", .exitTime = 1.0f},
        {.from = "Idle", .to = "Walk", .conditions = {Condition::Bool("walking", true)}},
        {.from = "Walk", .to = "Idle", .conditions = {Condition::Bool("walking", false)}},
        {.from = "Idle", .to = "Happy", .conditions = {Condition::Greater("mood", 2)}},
        {.from = "Idle", .to = "Sad", .conditions = {Condition::Less("mood", 0)}},
        {.from = "Idle", .to = "Pose", .conditions = {Condition::Equals("pose", 1.5f)}},
        {.from = "Idle", .to = "Stretch", .conditions = {Condition::Greater("pose", 2), Condition::Less("pose", 3)}},
    };
    // The default is deliberately not the first state listed, so a test can tell a named default
    // from the fallback to the first state that the Base layer uses.
    AnimatorLayer face{.name = "Face",
                       .states = {{.name = "Blink", .length = 0.2f}, {.name = "Smile", .length = 2, .loop = true}},
                       .defaultState = "Smile"};
    // The order here gives the layer indexes used by the tests: 0 is Base, 1 is Face.
    c.layers = {base, face};
    return c;
}

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = &GameObject::Create("Player").AddComponent<Animator>();
        // Setting a controller puts each layer in its default state and the parameters at their
        // defaults; the parameter test sets the same one again for that effect.
        animator->SetController(&PlayerController());
    }
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    float Normalized(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    Animator* animator = nullptr;
};

// Base names no default and starts in its first state, Idle; Face starts in Smile although Blink
// comes first. The mood of 1 shows that parameter defaults are applied too.
TEST_F(AnimatorTest, LayersStartInTheirDefaultStates) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    auto face = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_EQ(face.name, "Smile");
    EXPECT_EQ(face.nameHash, Animator::StringToHash("Smile"));
    EXPECT_EQ(face.length, 2);
    EXPECT_TRUE(face.loop);
    EXPECT_EQ(animator->GetInteger("mood"), 1);
}

// One row: set is applied to a freshly reset animator, and expected is the Base state one frame
// later.
struct TransitionCase {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
};

TEST_F(AnimatorTest, ParametersChooseTheTransition) {
    // The rows sit on both sides of each limit. Greater and Less are strict, so mood 2 does not
    // pass "greater than 2". Equals on a float allows no slack that would cover 1.5001 against
    // 1.5. Pose 2.5 meets both Stretch conditions, while 3.5 passes the first and fails the
    // second.
    const TransitionCase cases[] = {
        {"bool true", [](Animator& a) { a.SetBool("walking", true); }, "Walk"},
        {"bool by id", [](Animator& a) { a.SetBool(Animator::StringToHash("walking"), true); }, "Walk"},
        {"int greater", [](Animator& a) { a.SetInteger("mood", 3); }, "Happy"},
        {"int not greater", [](Animator& a) { a.SetInteger("mood", 2); }, "Idle"},
        {"int less", [](Animator& a) { a.SetInteger("mood", -1); }, "Sad"},
        {"float equals", [](Animator& a) { a.SetFloat("pose", 1.5f); }, "Pose"},
        {"float near but not equal", [](Animator& a) { a.SetFloat("pose", 1.5001f); }, "Idle"},
        {"all conditions hold", [](Animator& a) { a.SetFloat("pose", 2.5f); }, "Stretch"},
        {"one condition fails", [](Animator& a) { a.SetFloat("pose", 3.5f); }, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("hop"); }, "Hop"},
        {"trigger reset before use", [](Animator& a) { a.SetTrigger("hop"), a.ResetTrigger("hop"); }, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animator->SetController(animator->runtimeAnimatorController());  // fresh parameters, default states
        c.set(*animator);
        EXPECT_EQ(State(), "Idle");  // nothing moves until the animator's step
        // One frame is enough because none of the transitions tried here has an exit time.
        RunFrames(1);
        EXPECT_EQ(State(), c.expected);
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator->SetTrigger("hop");
    RunFrames(1);
    EXPECT_EQ(State(), "Hop");
    // The frame that takes a transition gives the new state no time yet, so Hop still stands at 0.
    EXPECT_EQ(Normalized(), 0);
    RunFrames(3);  // an any-state trigger left set would restart the hop
    // Three frames of 1/60 s are 0.05 s, a tenth of Hop's 0.5 s. A restart in any of them would
    // give a smaller value.
    EXPECT_NEAR(Normalized(), 3 * kFrame / 0.5f, 1e-5f);
    RunFor(0.5);  // played to its end: back to idle by exit time
    EXPECT_EQ(State(), "Idle");
    // Further frames would show a trigger that had survived and fired again from Idle.
    RunFrames(5);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    animator->Play("Happy");  // no trigger transition leaves Happy... but any state reaches Hop
    animator->SetBool("walking", true);
    animator->SetTrigger("hop");
    RunFrames(1);
    EXPECT_EQ(State(), "Hop");
    // Hop needs 0.5 s; the remaining 0.1 s leaves frames for both steps, Hop to Idle and Idle to
    // Walk.
    RunFor(0.6);
    EXPECT_EQ(State(), "Walk");  // idle at the hop's end, then walking at once
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilReached) {
    // Play enters Hop without the trigger, so the exit time alone can end it. Unlike a state
    // entered by a transition, a played one already advances in the next frame: 15 frames give
    // exactly half.
    animator->Play("Hop");
    RunFrames(15);  // 0.25 s of 0.5
    EXPECT_EQ(State(), "Hop");
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5f);
    RunFrames(15);
    EXPECT_EQ(State(), "Idle");
}

// One row: expected is seconds x animatorSpeed / state length, held at 1 for a state that does not
// loop. Walk at speed 2 for 1.25 s gives 1.25 x 2 / 0.5 = 5.
struct TimeCase {
    const char* state;
    float animatorSpeed;
    double seconds;
    float expected;
};

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneOnlyForLoopingStates) {
    const TimeCase cases[] = {
        {"Idle", 1, 2.5, 2.5f},  // loops: whole loops included
        {"Walk", 1, 1.25, 2.5f}, {"Walk", 2, 1.25, 5.0f},
        {"Happy", 1, 0.5, 0.5f}, {"Happy", 1, 3, 1.0f},  // plays once: holds at its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " for " + std::to_string(c.seconds));
        // The same animator serves all rows, so the speed must be set in each one or the previous
        // row's would carry over.
        animator->SetSpeed(c.animatorSpeed);
        animator->SetBool("walking", c.state == std::string("Walk"));  // keeps a walk walking
        // Play also restarts a state that is already current. The second Walk and Happy rows
        // depend on this, as their time is counted from 0.
        animator->Play(c.state, 0);
        RunFor(c.seconds);
        EXPECT_EQ(State(), c.state);
        EXPECT_NEAR(Normalized(), c.expected, 1e-4f);
    }
}

TEST_F(AnimatorTest, StateSpeedScalesItsTime) {
    auto& c = Asset::Create<AnimatorController>();
    // At state speed 0.5 one second advances a one-second state by half its length.
    c.layers = {{.name = "Base", .states = {{.name = "Slow", .length = 1, .loop = true, .speed = 0.5f}}}};
    animator->SetController(&c);
    RunFor(1);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalizedTime) {
    RunFor(0.3);
    // Without this the Walk to Idle condition would hold and the next frame would leave the state
    // just played.
    animator->SetBool("walking", true);
    EXPECT_TRUE(animator->Play("Walk", 0, 0.25f));
    EXPECT_EQ(State(), "Walk");
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    // A quarter second is half of Walk's 0.5 s, which adds 0.5 to the starting 0.25.
    RunFor(0.25);
    EXPECT_NEAR(Normalized(), 0.75f, 1e-5f);

    // The current state again, from a point given by its hash (as a
    // synchronising peer does), in a layer found by the state.
    int current = animator->GetCurrentAnimatorStateInfo(0).nameHash;
    // Layer -1 means the layer is looked up from the state. The start time of 1.6 keeps its whole
    // loop and is not wrapped to 0.6.
    EXPECT_TRUE(animator->Play(current, -1, 1.6f));
    EXPECT_FLOAT_EQ(Normalized(), 1.6f);
    // Blink exists in Face alone, so layer 1 changes and layer 0 keeps walking.
    EXPECT_TRUE(animator->Play("Blink"));
    EXPECT_EQ(State(1), "Blink");
    EXPECT_EQ(State(0), "Walk");
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateWarnsAndKeepsTheCurrentOne) {
    RunFor(0.5);
    EXPECT_FALSE(animator->Play("Fly", 0, 0));
    EXPECT_FALSE(animator->Play("Blink", 0, 0));  // in another layer
    EXPECT_EQ(State(), "Idle");
    // The failed calls must not restart Idle either: its time is still the 0.5 s run before them.
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5f);
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Animator on Player: no state \"Fly\" in layer 0"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    RunFor(0.5);
    animator->SetEnabled(false);
    // A parameter written while disabled is kept, and the first step after enabling acts on it.
    animator->SetBool("walking", true);
    RunFor(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5f);
    animator->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    EXPECT_FALSE(animator->SetBool("running", true));
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Animator on Player: no parameter \"running\""));
    EXPECT_FALSE(animator->SetFloat("walking", 1));
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Animator on Player: parameter \"walking\" is a bool, not a float"));
    EXPECT_FALSE(animator->SetBool("hop", true));  // a trigger is set with SetTrigger
    EXPECT_FALSE(animator->SetTrigger("walking"));
    EXPECT_FALSE(animator->SetInteger(12345, 1));
    EXPECT_EQ(animator->GetInteger("missing"), 0);
    // One warning for each of the five refused writes and one for reading "missing", which gives
    // 0.
    EXPECT_EQ(log->Count(LogLevel::Warning), 6);
    // The refused SetFloat and SetTrigger on "walking" must have left the bool as it was.
    EXPECT_FALSE(animator->GetBool("walking"));
    RunFrames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ParametersWrittenInUpdateCountInTheSameFrame) {
    struct Driver : Component {
        Animator* animator = nullptr;
        void Update() override { animator->SetBool("walking", true); }
    };
    // Made after the animator, and yet the animator steps after it.
    auto& driver = GameObject::Create("Driver").AddComponent<Driver>();
    driver.animator = animator;
    // A single frame suffices only if the animator steps after the updates; stepping before them,
    // it would still be in Idle here.
    RunFrames(1);
    EXPECT_EQ(State(), "Walk");
}

}  // namespace
