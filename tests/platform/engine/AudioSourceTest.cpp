#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"
#include "support/SoundRecorder.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using Lines = std::vector<std::string>;

// Frames a quarter of a second long keep the clip times exact in floats.
constexpr float kQuarter = 0.25f;

class AudioSourceTest : public testsupport::EngineTest {
protected:
    AudioSource& MakeSource(const std::string& name, float length, bool loop = false) {
        AudioSource& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(name + "Clip", length);
        source.loop = loop;
        return source;
    }
};

// A clip that does not loop plays its length at its pitch and then stops by
// itself; a looping one wraps and goes on.
TEST_F(AudioSourceTest, PlayingTimeRunsWithTheFramesAtThePitchUntilTheClipEnds) {
    struct Row {
        const char* name;
        float length;
        float pitch;
        bool loop;
        int framesToEnd;           // frames until the stop; 0: never stops
        std::vector<float> times;  // time() after each of the first frames
    };
    const std::vector<Row> rows = {
        {"a one-second clip at pitch 1", 1.0f, 1.0f, false, 4, {0.25f, 0.5f, 0.75f}},
        {"the same clip at pitch 2 ends in half the time", 1.0f, 2.0f, false, 2, {0.5f}},
        {"at half pitch it takes twice as long", 0.5f, 0.5f, false, 4, {0.125f, 0.25f, 0.375f}},
        {"a looping clip wraps past its end", 0.5f, 1.0f, true, 0, {0.25f, 0.0f, 0.25f, 0.0f, 0.25f}},
        {"a looping clip at pitch 1.5 wraps within the frame", 0.5f, 1.5f, true, 0, {0.375f, 0.25f, 0.125f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::SoundRecorder sounds;
        AudioSource& source = MakeSource("Beep", row.length, row.loop);
        source.pitch = row.pitch;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(sounds.TakeLines(), Lines{"Beep started"});
        for (float expected : row.times) {
            RunFrames(1, kQuarter);
            EXPECT_TRUE(source.isPlaying());
            EXPECT_FLOAT_EQ(source.time(), expected);
        }
        if (row.framesToEnd > 0) {
            RunFrames(row.framesToEnd - static_cast<int>(row.times.size()), kQuarter);
            EXPECT_FALSE(source.isPlaying());
            EXPECT_EQ(source.time(), 0);
        } else {
            RunFrames(8, kQuarter);
            EXPECT_TRUE(source.isPlaying());
        }
        EXPECT_EQ(sounds.TakeLines(), row.framesToEnd > 0 ? Lines{"Beep stopped"} : Lines{});
        engine::Destroy(&source.gameObject());
        RunFrames(1);
    }
}

// Sounds keep their speed whatever the game's time scale: a paused game
// still lets a sound finish.
TEST_F(AudioSourceTest, TheTimeScaleDoesNotSlowASound) {
    testsupport::SoundRecorder sounds;
    AudioSource& source = MakeSource("Beep", 0.5f);
    engine::Time::SetTimeScale(0);
    source.Play();
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    RunFrames(1, kQuarter);
    EXPECT_EQ(sounds.TakeLines(), (Lines{"Beep started", "Beep stopped"}));
}

// Play always starts from the beginning; a restart is reported as another
// start, and the source is advanced once per frame however often it was
// started and stopped.
TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    testsupport::SoundRecorder sounds;
    AudioSource& source = MakeSource("Beep", 1.0f);
    source.Play();
    RunFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);

    source.Play();
    EXPECT_EQ(source.time(), 0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    source.Play();
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    RunFrames(3, kQuarter);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(sounds.TakeLines(),
              (Lines{"Beep started", "Beep started", "Beep stopped", "Beep started", "Beep stopped"}));
}

// A start made during a frame's updates counts from the next frame: the
// frame that started it has no time to give it.
TEST_F(AudioSourceTest, ASoundStartedInAnUpdateRunsFromTheNextFrame) {
    struct Starter : engine::Component {
        AudioSource* source = nullptr;
        bool done = false;
        void Update() override {
            if (!done) source->Play();
            done = true;
        }
    };
    AudioSource& source = MakeSource("Beep", 1.0f);
    GameObject::Create("Caller").AddComponent<Starter>().source = &source;
    RunFrames(1, kQuarter);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

// A source that cannot be heard does not start, and says nothing.
TEST_F(AudioSourceTest, ASourceThatCannotPlayDoesNotStart) {
    struct Row {
        const char* name;
        std::function<void(AudioSource&)> prepare;
    };
    const std::vector<Row> rows = {
        {"a disabled source", [](AudioSource& s) { s.SetEnabled(false); }},
        {"a source on an inactive object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"a source under an inactive parent",
         [](AudioSource& s) {
             GameObject& parent = GameObject::Create("Parent");
             s.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"a source without a clip", [](AudioSource& s) { s.clip = nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::SoundRecorder sounds;
        AudioSource& source = MakeSource("Beep", 1.0f);
        row.prepare(source);
        source.Play();
        EXPECT_FALSE(source.isPlaying());
        RunFrames(2, kQuarter);
        EXPECT_EQ(source.time(), 0);
        source.Stop();
        EXPECT_EQ(sounds.lines, Lines{});
        engine::Destroy(&source.transform().root().gameObject());
        RunFrames(1);
    }
}

// Whatever takes a playing source out of the world stops it, reported once;
// enabled again it is silent until played, and then starts from the
// beginning.
TEST_F(AudioSourceTest, TakingAPlayingSourceAwayStopsIt) {
    struct Row {
        const char* name;
        std::function<void(AudioSource&)> takeAway;
        std::function<void(AudioSource&)> bringBack;  // none: destroyed
    };
    const std::vector<Row> rows = {
        {"disabling the source", [](AudioSource& s) { s.SetEnabled(false); },
         [](AudioSource& s) { s.SetEnabled(true); }},
        {"deactivating its object", [](AudioSource& s) { s.gameObject().SetActive(false); },
         [](AudioSource& s) { s.gameObject().SetActive(true); }},
        {"deactivating its parent", [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); },
         [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(true); }},
        {"stopping it", [](AudioSource& s) { s.Stop(); }, [](AudioSource&) {}},
        {"destroying its object", [](AudioSource& s) { engine::Destroy(&s.gameObject()); }, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::SoundRecorder sounds;
        GameObject& parent = GameObject::Create("Parent");
        AudioSource& source = MakeSource("Beep", 1.0f);
        source.transform().SetParent(&parent.transform());
        source.Play();
        RunFrames(1, kQuarter);
        row.takeAway(source);
        RunFrames(1, kQuarter);
        EXPECT_EQ(sounds.TakeLines(), (Lines{"Beep started", "Beep stopped"}));
        if (row.bringBack) {
            EXPECT_FALSE(source.isPlaying());
            EXPECT_EQ(source.time(), 0);
            row.bringBack(source);
            RunFrames(2, kQuarter);
            EXPECT_FALSE(source.isPlaying());
            source.Play();
            RunFrames(1, kQuarter);
            EXPECT_FLOAT_EQ(source.time(), 0.25f);
            EXPECT_EQ(sounds.TakeLines(), Lines{"Beep started"});
        }
        engine::Destroy(&parent);
        RunFrames(1);
    }
}

// Listeners hear every source until removed, and a fresh world starts with
// none.
TEST_F(AudioSourceTest, ListenersHearEverySourceUntilRemovedOrTheWorldIsReset) {
    AudioSource& beep = MakeSource("Beep", 0.5f);
    AudioSource& boop = MakeSource("Boop", 0.75f);
    testsupport::SoundRecorder first;
    auto second = std::make_unique<testsupport::SoundRecorder>();
    beep.Play();
    boop.Play();
    RunFrames(1, kQuarter);
    EXPECT_EQ(second->lines, (Lines{"Beep started", "Boop started"}));
    second.reset();
    RunFrames(2, kQuarter);
    EXPECT_EQ(first.lines, (Lines{"Beep started", "Boop started", "Beep stopped", "Boop stopped"}));

    std::vector<std::string> heard;
    AudioSource::AddListener(
        [&heard](const AudioSource& source, AudioSource::Change) { heard.push_back(source.gameObject().name()); });
    engine::World::Reset();
    AudioSource& after = MakeSource("After", 1.0f);
    after.Play();
    RunFrames(1, kQuarter);
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_EQ(first.lines.size(), 4U);
}

}  // namespace
