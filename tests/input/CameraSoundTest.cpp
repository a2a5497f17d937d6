#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionUserManager.h"
#include "input/CameraSoundTrigger.h"
#include "input/Camera_Sound.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"
#include "support/SoundRecorder.h"
#include "voice/Agora_Manager.h"
#include "voice/MultiChannelManager.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector2;
using Lines = std::vector<std::string>;

// Runs the routines a caller of the sounds would.
struct Caller : engine::Component {};

// Where the user stands with voice: the room layer and its room type (none:
// the home island) and which voice channels are connected.
struct Voice {
    std::optional<TizmoRoomType> room;
    bool main = false;
    bool stage = false;
};

// A main camera at (10, 20) of orthographic size 5 on a screen of aspect 0.5,
// so the view is 5 wide and 10 high, and with the default margin 7.5 wide
// and 15 high. Its sounds: "hop", "land" and "refuse".
class CameraSoundTest : public testsupport::EngineTest {
protected:
    static constexpr Vector2 kCentre{10, 20};

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1000, 2000);
        cameraObject = &GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({10, 20, -10});
        cameraObject->AddComponent<engine::Camera>().SetOrthographicSize(5);
        sounds = &cameraObject->AddComponent<Camera_Sound>();
        GameObject& parent = GameObject::Create("Sounds", &cameraObject->transform());
        sounds->soundParent = &parent;
        for (const char* name : {"hop", "land", "refuse"}) AddSound(name);
        recorder = std::make_unique<testsupport::SoundRecorder>();
    }

    void TearDown() override {
        recorder.reset();
        EngineTest::TearDown();
    }

    AudioSource& AddSound(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object =
            GameObject::Create(name, &(parent != nullptr ? *parent : *sounds->soundParent).transform());
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(name, 1.0f);
        return source;
    }

    AudioSource& Sound(const std::string& name) {
        return *sounds->soundParent->transform().Find(name)->gameObject().GetComponent<AudioSource>();
    }

    // Makes the room layer and the voice managers of a row; Leave takes
    // them away again.
    void Enter(const Voice& voice) {
        if (voice.room) {
            made.push_back(&GameObject::Create("Pellmoor_Network"));
            made.back()->AddComponent<Pellmoor_Network>().roomType = *voice.room;
        }
        made.push_back(&GameObject::Create("Agora_Manager"));
        made.back()->AddComponent<Agora_Manager>().connectionState =
            voice.main ? VoiceConnectionState::Connected : VoiceConnectionState::Disconnected;
        made.push_back(&GameObject::Create("MultiChannelManager"));
        made.back()->AddComponent<MultiChannelManager>().stageConnectionState =
            voice.stage ? VoiceConnectionState::Connected : VoiceConnectionState::Disconnected;
    }
    void Leave() {
        for (GameObject* object : made) engine::Destroy(object);
        made.clear();
        RunFrames(1);
        // The sounds still playing are of no interest to the next row.
        for (AudioSource* source : sounds->soundParent->GetComponentsInChildren<AudioSource>()) source->Stop();
        recorder->TakeLines();
    }
    void SetVoice(bool main) {
        Agora_Manager::Instance()->connectionState =
            main ? VoiceConnectionState::Connected : VoiceConnectionState::Disconnected;
    }

    GameObject* cameraObject = nullptr;
    Camera_Sound* sounds = nullptr;
    std::unique_ptr<testsupport::SoundRecorder> recorder;
    std::vector<GameObject*> made;
};

// In a room, either voice channel silences the world's sounds, by name, by
// the "PlaySound" message and at a place, and for sources of their own;
// voice spaces and the home island keep them on.
TEST_F(CameraSoundTest, VoiceSilencesSoundsInRoomsButNotInVoiceSpacesOrAtHome) {
    struct Row {
        const char* name;
        Voice voice;
        bool heard;
    };
    const std::vector<Row> rows = {
        {"a pair room without voice", {TizmoRoomType::Dating}, true},
        {"a pair room on the main channel", {TizmoRoomType::Dating, true, false}, false},
        {"a pair room on the stage channel", {TizmoRoomType::Dating, false, true}, false},
        {"a land on the main channel", {TizmoRoomType::NftLand, true, false}, false},
        {"a private land on both channels", {TizmoRoomType::PRIVATE_V2, true, true}, false},
        {"a room of no type on the stage channel", {TizmoRoomType::None, false, true}, false},
        {"a voice space on the main channel", {TizmoRoomType::JubbChat, true, false}, true},
        {"a voice space on the stage channel", {TizmoRoomType::JubbChat, false, true}, true},
        {"the home island on the main channel", {std::nullopt, true, false}, true},
        {"the home island on both channels", {std::nullopt, true, true}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Enter(row.voice);
        EXPECT_EQ(Camera_Sound::IsSoundDisabled(), !row.heard);
        sounds->PlaySound("hop");
        cameraObject->SendMessage("PlaySound", std::string("land"));
        sounds->PlaySoundAtPosition("refuse", kCentre, 1);
        EXPECT_EQ(sounds->CanPlaySoundAtPosition(kCentre, false, 0), row.heard);
        EXPECT_EQ(recorder->TakeLines(),
                  (row.heard ? Lines{"hop started", "land started", "refuse started"} : Lines{}));
        Leave();
    }
}

// A voice channel still connecting does not count as connected.
TEST_F(CameraSoundTest, AChannelStillConnectingDoesNotSilence) {
    Enter({TizmoRoomType::Dating});
    Agora_Manager::Instance()->connectionState = VoiceConnectionState::Connecting;
    MultiChannelManager::Instance()->stageConnectionState = VoiceConnectionState::Connecting;
    sounds->PlaySound("hop");
    EXPECT_EQ(recorder->TakeLines(), Lines{"hop started"});
}

// With the default margin a place up to a quarter of the view's width beyond
// its left or right edge, or a quarter of its height beyond the top or
// bottom, is heard; the edge itself counts as inside.
TEST_F(CameraSoundTest, PlacedSoundsAreHeardWithinAQuarterOfTheViewBeyondEachEdge) {
    struct Row {
        const char* name;
        int screenWidth;
        Vector2 at;
        bool heard;
    };
    // Half of the widened view: 3.75 by 7.5 at aspect 0.5, 7.5 by 7.5 at 1.
    const std::vector<Row> rows = {
        {"just inside the left margin", 1000, {6.26f, 20}, true},
        {"just outside the left margin", 1000, {6.24f, 20}, false},
        {"just inside the right margin", 1000, {13.74f, 20}, true},
        {"just outside the right margin", 1000, {13.76f, 20}, false},
        {"just inside the bottom margin", 1000, {10, 12.51f}, true},
        {"just outside the bottom margin", 1000, {10, 12.49f}, false},
        {"just inside the top margin", 1000, {10, 27.49f}, true},
        {"just outside the top margin", 1000, {10, 27.51f}, false},
        {"on the corner of the margin", 1000, {13.75f, 27.5f}, true},
        {"on a square screen, just inside the right margin", 2000, {17.49f, 20}, true},
        {"on a square screen, just outside the right margin", 2000, {17.51f, 20}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Screen::SetResolution(row.screenWidth, 2000);
        sounds->PlaySoundAtPosition("hop", row.at, 1);
        EXPECT_EQ(sounds->CanPlaySoundAtPosition(row.at, false, 0), row.heard);
        EXPECT_EQ(recorder->TakeLines(), row.heard ? Lines{"hop started"} : Lines{});
    }
}

// A party-only sound is heard when the user or the partner set it off, voice
// or not, and never from anyone else; it still has to be in view.
TEST_F(CameraSoundTest, PartyOnlySoundsAreHeardFromTheUserAndThePartnerOnly) {
    constexpr int kUser = 7, kPartner = 8, kThird = 9;
    GameObject::Create("Session").AddComponent<SessionUserManager>().sessionUser->user.id = kUser;
    Pellmoor_Network::partnerPlayer() = kPartner;
    struct Row {
        const char* name;
        int setOffBy;
        bool inVoice;
        bool partyOnly;
        Vector2 at;
        bool heard;
    };
    const Vector2 outOfView{10, 40};
    const std::vector<Row> rows = {
        {"set off by the user", kUser, false, true, kCentre, true},
        {"set off by the user while in voice", kUser, true, true, kCentre, true},
        {"set off by the partner", kPartner, false, true, kCentre, true},
        {"set off by the partner while in voice", kPartner, true, true, kCentre, true},
        {"set off by a third player", kThird, false, true, kCentre, false},
        {"set off by a third player while in voice", kThird, true, true, kCentre, false},
        {"set off by the partner out of view", kPartner, false, true, outOfView, false},
        {"any player's sound that is not party-only", kThird, false, false, kCentre, true},
        {"the partner's sound that is not party-only, in voice", kPartner, true, false, kCentre, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Enter({TizmoRoomType::Dating, row.inVoice, false});
        EXPECT_EQ(sounds->CanPlaySoundAtPosition(row.at, row.partyOnly, row.setOffBy), row.heard);
        Leave();
    }
}

// The pitched form plays at its pitch in voice as well; the plain form plays
// at pitch 1 whatever the last pitch was.
TEST_F(CameraSoundTest, ThePitchedFormPlaysWithoutTheVoiceCheck) {
    Enter({TizmoRoomType::Dating, true, false});
    sounds->PlaySound("hop");
    sounds->PlaySoundPitched("hop", 1.5f);
    EXPECT_EQ(recorder->TakeLines(), Lines{"hop started"});
    EXPECT_FLOAT_EQ(recorder->starts.back().pitch, 1.5f);
    Leave();

    sounds->PlaySound("hop");
    EXPECT_FLOAT_EQ(recorder->starts.back().pitch, 1.0f);
}

// The delayed form decides when the delay is over, by the state of that
// moment.
TEST_F(CameraSoundTest, TheDelayedSoundIsCheckedWhenItPlays) {
    struct Row {
        const char* name;
        bool voiceAtStart;
        std::function<void()> duringDelay;
        bool heard;
    };
    const std::vector<Row> rows = {
        {"nothing changes", false, [] {}, true},
        {"voice connects during the delay", false, [this] { SetVoice(true); }, false},
        {"voice drops during the delay", true, [this] { SetVoice(false); }, true},
        {"the camera moves away during the delay", false,
         [this] {
             cameraObject->transform().SetPosition({10, 40, -10});
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cameraObject->transform().SetPosition({10, 20, -10});
        Enter({TizmoRoomType::Dating, row.voiceAtStart, false});
        GameObject& caller = GameObject::Create("Caller");
        caller.AddComponent<Caller>().StartRoutine(sounds->PlaySoundAtPositionAfterDelay(0.5f, "hop", kCentre, 1.25f));
        RunFor(0.25);
        row.duringDelay();
        RunFor(0.2);
        EXPECT_EQ(recorder->TakeLines(), Lines{});
        RunFor(0.1);
        EXPECT_EQ(recorder->TakeLines(), row.heard ? Lines{"hop started"} : Lines{});
        if (row.heard) {
            EXPECT_FLOAT_EQ(recorder->starts.back().pitch, 1.25f);
        }
        made.push_back(&caller);
        Leave();
    }
}

// Before the first frame the factor scales the sounds that can play and are
// not playing yet, once; then it is 1.
TEST_F(CameraSoundTest, TheVolumeFactorIsAppliedOnceBeforeTheFirstFrame) {
    Sound("hop").volume = 0.5f;
    AudioSource& playing = AddSound("music");
    playing.volume = 0.8f;
    playing.loop = true;
    playing.Play();
    AudioSource& inactive = AddSound("off");
    inactive.gameObject().SetActive(false);
    AudioSource& disabled = AddSound("mute");
    disabled.SetEnabled(false);
    sounds->doMultiplyVolumes = 0.5f;

    RunFrames(2);
    EXPECT_FLOAT_EQ(Sound("hop").volume, 0.25f);
    EXPECT_FLOAT_EQ(Sound("land").volume, 0.5f);
    EXPECT_FLOAT_EQ(playing.volume, 0.8f);
    EXPECT_FLOAT_EQ(inactive.volume, 1.0f);
    EXPECT_FLOAT_EQ(disabled.volume, 1.0f);
    EXPECT_EQ(sounds->doMultiplyVolumes, 1);
}

// A source of its own takes the volume of the camera's sound named like its
// clip; one whose clip names no sound keeps its own.
TEST_F(CameraSoundTest, ASourceOfItsOwnTakesTheVolumeOfTheSoundNamedLikeItsClip) {
    Sound("hop").volume = 0.3f;
    AudioSource& kart = GameObject::Create("Kart").AddComponent<AudioSource>();
    kart.clip = std::make_shared<AudioClip>("hop", 2.0f);
    AudioSource& flower = GameObject::Create("Flower").AddComponent<AudioSource>();
    flower.clip = std::make_shared<AudioClip>("bloom", 2.0f);
    flower.volume = 0.9f;

    sounds->CopyAudioSourceSettings(kart);
    sounds->CopyAudioSourceSettings(flower);
    EXPECT_FLOAT_EQ(kart.volume, 0.3f);
    EXPECT_FLOAT_EQ(flower.volume, 0.9f);
    EXPECT_EQ(log->CountOf("TBD: Add sound \"bloom\""), 1);

    kart.volume = 1;
    sounds->PlayAudioSource(kart, 1.2f);
    EXPECT_EQ(recorder->TakeLines(), Lines{"Kart started"});
    EXPECT_FLOAT_EQ(recorder->starts.back().volume, 0.3f);
    EXPECT_FLOAT_EQ(recorder->starts.back().pitch, 1.2f);
}

// Only a direct child of the sound parent is a sound; a missing one is
// warned about at every request and plays nothing, a found one is looked
// up once.
TEST_F(CameraSoundTest, AMissingSoundIsWarnedAboutAtEveryRequest) {
    AddSound("deep", &Sound("land").gameObject());
    sounds->PlaySound("splash");
    sounds->PlaySoundPitched("splash", 2);
    sounds->PlaySound("deep");
    sounds->PlaySound("hop");
    sounds->PlaySound("hop");
    EXPECT_EQ(log->CountOf("TBD: Add sound \"splash\""), 2);
    EXPECT_TRUE(log->Has(engine::LogLevel::Warning, "TBD: Add sound \"deep\""));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(recorder->TakeLines(), (Lines{"hop started", "hop started"}));
}

// A trigger plays at its own place unless told to ignore it; the voice check
// holds either way.
TEST_F(CameraSoundTest, ATriggerPlaysAtItsOwnPlaceUnlessItIgnoresIt) {
    struct Row {
        const char* name;
        bool ignorePosition;
        engine::Vector3 at;
        bool inVoice;
        bool heard;
    };
    const std::vector<Row> rows = {
        {"in view", false, {12, 22, 0}, false, true},
        {"out of view", false, {30, 20, 0}, false, false},
        {"out of view, ignoring its place", true, {30, 20, 0}, false, true},
        {"ignoring its place, in voice", true, {12, 22, 0}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Enter({TizmoRoomType::Dating, row.inVoice, false});
        Sound("refuse").pitch = 3;
        GameObject& object = GameObject::Create("Bell");
        object.transform().SetPosition(row.at);
        auto& trigger = object.AddComponent<CameraSoundTrigger>();
        trigger.ignorePosition = row.ignorePosition;
        trigger.PlaySound("refuse");
        EXPECT_EQ(recorder->TakeLines(), row.heard ? Lines{"refuse started"} : Lines{});
        if (row.heard) {
            EXPECT_FLOAT_EQ(recorder->starts.back().pitch, 1.0f);
        }
        made.push_back(&object);
        Leave();
    }
}

}  // namespace
