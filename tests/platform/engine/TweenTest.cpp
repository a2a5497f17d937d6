/*
 * Checks tweens and sequences on a virtual clock whose frames last a sixtieth of a second, so
 * RunFor(0.25) is 15 frames. A tween reads its start through a getter and writes through a setter;
 * the returned Tween is a handle, and dropping it does not stop the motion. The tests advance
 * frames and compare the written values, the callbacks and the handle's state. Two endings are
 * kept apart: completion lands exactly on the end value and runs the callbacks, while a plain kill
 * or a destroyed target stops the tween without either.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

class TweenTest : public testsupport::EngineTest {
public:
    float value = 0;
    // Both lambdas work on the fixture's own value, so a test can also change it between frames
    // and see whether the tween picks that up. No target is attached; tests that need one add it
    // with SetTarget.
    Tween ValueTo(float end, float duration) {
        return Tweens::FloatTo([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// The start and end values are ones where start + (end - start) × 1 rounds
// away from the end in float arithmetic, and the eases overshoot on the way.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValue) {
    auto& object = GameObject::Create("Target");
    object.transform().SetPosition({0.7f, -1.3f, 3.7f});
    object.transform().SetLocalScale({3.7f, 0.7f, -1.3f});
    value = 0.7f;
    Color color{0.7f, 3.7f, -1.3f, 0.7f};

    Tween tweens[] = {
        ValueTo(0.1f, 0.3f).SetEase(EaseType::BackOut),
        Tweens::Move(object.transform(), {0.1f, 2.9f, 0.3f}, 0.3f).SetEase(EaseType::ElasticOut),
        Tweens::Scale(object.transform(), {0.3f, 0.1f, 2.9f}, 0.3f).SetEase(EaseType::Spring),
        Tweens::ColorTo([&] { return color; }, [&](Color c) { color = c; }, {0.1f, 0.3f, 2.9f, 0.1f}, 0.3f)
            .SetEase(EaseType::BounceOut),
    };
    // 17 frames are 0.283 s, one short of the end, so the tweens must still be active here.
    RunFrames(17);
    for (auto& t : tweens) EXPECT_TRUE(t.IsActive());
    EXPECT_NE(value, 0.1f);
    RunFrames(1);  // 18 frames of a 60th: 0.3 s
    for (auto& t : tweens) EXPECT_TRUE(t.IsComplete());
    // Exact comparison is the point of this test: a tolerance would hide an end value that is
    // computed from the ease instead of being written as given.
    EXPECT_EQ(value, 0.1f);
    EXPECT_EQ(object.transform().position(), Vector3(0.1f, 2.9f, 0.3f));
    EXPECT_EQ(object.transform().localScale(), Vector3(0.3f, 0.1f, 2.9f));
    EXPECT_EQ(color, Color(0.1f, 0.3f, 2.9f, 0.1f));
}

TEST_F(TweenTest, LocalMoveAndUniformScaleWriteTheLocalValues) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = GameObject::Create("Child", &parent.transform());
    // The parent stands at x = 10, so a local end of (1, 2, 0) must come out as (11, 2, 0) in
    // world space. A move that wrote the world position would fail both checks.
    Tweens::MoveLocal(child.transform(), {1, 2, 0}, 0.5f);
    Tweens::Scale(child.transform(), 2.0f, 0.5f);
    RunFor(0.25);
    EXPECT_NEAR(child.transform().localPosition().x, 0.5f, 1e-5f);
    RunFor(0.25);
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(child.transform().position(), Vector3(11, 2, 0));
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, FadesACanvasGroupAndEndsWithIt) {
    auto& group = GameObject::Create("Panel").AddComponent<CanvasGroup>();
    Tweens::Fade(group, 0.3f, 0.5f);
    RunFor(0.25);
    EXPECT_NEAR(group.alpha(), 0.65f, 1e-5f);
    RunFor(0.25);
    EXPECT_EQ(group.alpha(), 0.3f);

    // The handle outlives the group and can still be asked. Being neither active nor complete is
    // how it reports a tween that was cut short.
    Tween back = Tweens::Fade(group, 1, 0.5f);
    RunFor(0.25);
    Destroy(&group);
    RunFor(0.5);
    EXPECT_FALSE(back.IsActive());
    EXPECT_FALSE(back.IsComplete());
}

TEST_F(TweenTest, FollowsTheEaseOnTheVirtualClock) {
    // The quadratic ease squares the elapsed share: 0.5 gives 0.25 and 0.75 gives 0.5625.
    ValueTo(1, 1).SetEase(EaseType::QuadraticIn);
    RunFor(0.5);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    RunFor(0.25);
    EXPECT_NEAR(value, 0.5625f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    bool done = false;
    ValueTo(10, 0.5f).SetDelay(0.25f).OnComplete([&] { done = true; });
    RunFor(0.2);
    EXPECT_EQ(value, 0);
    value = 4;  // moved by someone else during the delay
    RunFor(0.05);
    EXPECT_EQ(value, 4);
    RunFor(0.25);
    EXPECT_NEAR(value, 7, 1e-4f);
    RunFrames(14);  // 0.7333 s in all
    EXPECT_FALSE(done);
    RunFrames(1);  // 0.75 s
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, StartsInTheFrameAfterItIsMade) {
    // Made during an Update: the time of that frame had passed before it.
    struct Starter : Component {
        TweenTest* test = nullptr;
        void Update() override {
            // Limited to frame 1, as a new tween in each Update would keep restarting the motion
            // from the current value.
            if (Time::frameCount() == 1) test->ValueTo(1, 1);
        }
    };
    GameObject::Create("Starter").AddComponent<Starter>().test = this;
    RunFrames(1);
    EXPECT_EQ(value, 0);
    RunFrames(1);
    EXPECT_NEAR(value, 1.0f / 60, 1e-6f);
}

TEST_F(TweenTest, CompletionCallbacksRunInOrder) {
    std::vector<std::string> order;
    float a = 0, b = 0;
    Tweens::FloatTo([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f).OnComplete([&] {
        order.push_back("slow " + std::to_string(a));
    });
    Tweens::FloatTo([&] { return b; }, [&](float v) { b = v; }, 1, 0.25f)
        .OnComplete([&] { order.push_back("fast first"); })
        .OnComplete([&] { order.push_back("fast second"); });
    ValueTo(1, 0.5f).OnComplete([&] { order.push_back("same frame, made later"); });
    RunFor(1);
    EXPECT_THAT(order, ElementsAre("fast first", "fast second", "slow 1.000000", "same frame, made later"));
}

// The timeline is: first move 0 to 0.5 s, joined float 0 to 0.25 s, pause until 0.75 s, callback,
// last move until 1.25 s. Join starts a member together with the one appended before it, so it
// adds nothing to the duration here. At 60 frames a second the events fall on frames 15, 45 and
// 75, and the last member reports before the sequence itself.
TEST_F(TweenTest, SequencePlacesAppendedAndJoinedMembers) {
    auto& object = GameObject::Create("Target");
    std::vector<std::string> events;
    float y = 0;
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::MoveLocal(object.transform(), {1, 0, 0}, 0.5f))
        .Join(Tweens::FloatTo([&] { return y; }, [&](float v) { y = v; }, 1, 0.25f).OnComplete([&] {
            events.push_back("joined done at " + std::to_string(Time::frameCount()));
        }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("callback at " + std::to_string(Time::frameCount())); })
        .Append(Tweens::MoveLocal(object.transform(), {2, 0, 0}, 0.5f).OnComplete([&] {
            events.push_back("last member at " + std::to_string(Time::frameCount()));
        }));
    sequence.OnComplete([&] { events.push_back("sequence at " + std::to_string(Time::frameCount())); });
    EXPECT_FLOAT_EQ(sequence.duration(), 1.25f);

    RunFor(0.25);  // the joined member started with the first one
    EXPECT_EQ(y, 1);
    EXPECT_NEAR(object.transform().localPosition().x, 0.5f, 1e-5f);
    RunFor(0.25);
    EXPECT_EQ(object.transform().localPosition().x, 1);
    RunFor(0.5);  // the last member started after the pause, from where the first ended
    EXPECT_NEAR(object.transform().localPosition().x, 1.5f, 1e-5f);
    RunFor(0.25);
    EXPECT_EQ(object.transform().localPosition().x, 2);
    EXPECT_THAT(events, ElementsAre("joined done at 15", "callback at 45", "last member at 75", "sequence at 75"));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, NestedSequencePlaysAlongsideAJoinedFade) {
    // A pop-in: the alpha rises over 0.25 s while the scale overshoots to
    // 1.03 in 0.15 s and settles back to 1 in another 0.15 s.
    auto& container = GameObject::Create("Container");
    container.transform().SetLocalScale(Vector3::One() * 0.95f);
    float alpha = 0;
    auto pop = Tweens::NewSequence();
    pop.Append(Tweens::Scale(container.transform(), 1.03f, 0.15f))
        .Append(Tweens::Scale(container.transform(), 1.0f, 0.15f).SetEase(EaseType::SineOut));
    auto show = Tweens::NewSequence();
    // The joined pop lasts 0.3 s and outlasts the 0.25 s fade, so it sets the length of show. That
    // is why show is still active at frame 15 with alpha already 1, and completes at frame 18
    // together with pop.
    show.Append(Tweens::FloatTo([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 0.25f)).Join(pop);

    RunFrames(9);  // 0.15 s
    EXPECT_EQ(container.transform().localScale().x, 1.03f);
    EXPECT_NEAR(alpha, 0.6f, 1e-5f);
    RunFrames(6);  // 0.25 s
    EXPECT_EQ(alpha, 1);
    EXPECT_TRUE(show.IsActive());
    RunFrames(3);  // 0.3 s
    EXPECT_EQ(container.transform().localScale(), Vector3::One());
    EXPECT_TRUE(show.IsComplete());
    EXPECT_TRUE(pop.IsComplete());
}

struct KillCase {
    bool complete;
    float value;
    int callbacks;
};

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    // Both kills come halfway from 0 to 10. The plain one leaves 5 and runs no callback; the
    // completing one jumps to 10 and runs it once.
    for (KillCase c : {KillCase{false, 5, 0}, KillCase{true, 10, 1}}) {
        SCOPED_TRACE(c.complete);
        // The round before leaves its own value behind, and the tween takes its start from here.
        value = 0;
        int callbacks = 0;
        Tween tween = ValueTo(10, 1).OnComplete([&] { ++callbacks; });
        RunFor(0.5);
        tween.Kill(c.complete);
        EXPECT_NEAR(value, c.value, 1e-4f);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), c.complete);
        float stopped = value;
        RunFor(1);
        EXPECT_EQ(value, stopped);
        EXPECT_EQ(callbacks, c.callbacks);
        tween.Kill(true);  // a second kill does nothing
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(TweenTest, KillDuringTheDelayLeavesTheValueAlone) {
    Tween tween = ValueTo(10, 1).SetDelay(1);
    value = 3;
    RunFor(0.5);
    tween.Kill();
    // Runs past 2 s in total, when the delay and the motion would both have ended.
    RunFor(2);
    EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, CompletingASequenceFinishesItsRemainingMembersInOrder) {
    std::vector<std::string> order;
    float a = 0, b = 0;
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::FloatTo([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f))
        .Append(Tweens::FloatTo([&] { return b; }, [&](float v) { b = v; }, 2, 0.5f).OnComplete([&] {
            order.push_back("second");
        }))
        .AppendCallback([&] { order.push_back("callback"); })
        .OnComplete([&] { order.push_back("sequence"); });
    // The first member is halfway and the second has not begun, so the kill has to finish one and
    // play the other from start to end, with its callback, before the sequence reports.
    RunFor(0.25);
    sequence.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_THAT(order, ElementsAre("second", "callback", "sequence"));
}

TEST_F(TweenTest, KillingASequenceWithoutCompletingStopsItsMembers) {
    auto sequence = Tweens::NewSequence();
    Tween member = ValueTo(10, 1);
    // The handle still refers to the tween inside the sequence, so it can show that the kill
    // reached the member.
    sequence.Append(member);
    RunFor(0.5);
    sequence.Kill();
    EXPECT_FALSE(member.IsActive());
    RunFor(1);
    EXPECT_NEAR(value, 5, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTween) {
    auto& holder = GameObject::Create("Holder");
    bool completed = false;
    Tween tween = ValueTo(10, 1).SetTarget(&holder).OnComplete([&] { completed = true; });
    RunFor(0.5);
    Destroy(&holder);
    RunFrames(1);  // destroyed at the end of this frame
    // Sampled after the destroying frame, since the tween may still have moved during it.
    float stopped = value;
    RunFor(1);
    EXPECT_EQ(value, stopped);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DestroyedTransformKillsItsTweens) {
    auto* object = &GameObject::Create("Moving");
    // No SetTarget is needed: tweens made for a transform are bound to its lifetime from the
    // start.
    Tween move = Tweens::Move(object->transform(), {5, 0, 0}, 1);
    Tween scale = Tweens::Scale(object->transform(), 3.0f, 1);
    RunFor(0.5);
    Destroy(object);
    RunFor(1);  // the sanitizers catch a write through the gone transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TweenTest, SequenceDropsAMemberWhoseTargetIsDestroyedAndGoesOn) {
    auto& holder = GameObject::Create("Holder");
    float other = 0;
    auto sequence = Tweens::NewSequence();
    // The holder goes at 0.25 s, halfway through the first member, so value stays short of 10. The
    // second member still plays in full, and losing a member does not keep the sequence from
    // counting as complete.
    sequence.Append(ValueTo(10, 0.5f).SetTarget(&holder))
        .Append(Tweens::FloatTo([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f));
    RunFor(0.25);
    Destroy(&holder);
    RunFor(1);
    EXPECT_LT(value, 10);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheWorldIsPaused) {
    float scaled = 0;
    Tween paused = Tweens::FloatTo([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f);
    Tween unscaled = ValueTo(1, 0.5f).SetUnscaledTime();
    // With a scale of 0 the frames go on but scaled time stands still, so the ordinary tween
    // waits, still active, and is not ended.
    Time::SetTimeScale(0);
    RunFor(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(unscaled.IsComplete());
}

// The warning count is cumulative and rises once per refusal: for a tween that already runs, for a
// sequence put inside its own member, and for an addition after the start. Appending b and joining
// the empty inner sequence are accepted without one, so the duration stays at b's 1 s.
TEST_F(TweenTest, SequenceRefusesMembersThatAreNotFresh) {
    float a = 0, b = 0, c = 0;
    auto to = [](float& v) { return Tweens::FloatTo([&v] { return v; }, [&v](float x) { v = x; }, 1, 1); };
    Tween running = to(a);
    RunFrames(1);
    auto sequence = Tweens::NewSequence();
    sequence.Append(running);
    sequence.Append(to(b));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    auto inner = Tweens::NewSequence();
    sequence.Join(inner);
    inner.Append(sequence);  // would hold itself
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    RunFrames(1);
    sequence.Append(to(c));  // the sequence has started
    EXPECT_EQ(log->Count(LogLevel::Warning), 3);
    EXPECT_EQ(sequence.duration(), 1);
    // The tween of c was made last, so these 60 frames are just enough for it to finish.
    RunFor(1);
    // The refused tweens run on their own.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(TweenTest, TweensRunAgainAfterTheWorldIsReset) {
    ValueTo(1, 0.5f);
    RunFor(1);
    World::Reset();
    // The value stands at 1 after the first tween, so it can reach 0 only if tweens are still
    // being advanced after the reset.
    Tween after = ValueTo(0, 0.5f);
    RunFor(1);
    EXPECT_TRUE(after.IsComplete());
    EXPECT_EQ(value, 0);
}

}  // namespace
