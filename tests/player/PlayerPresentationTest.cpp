#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Messenger.h"
#include "input/MyTouch.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/realtime/NetworkView.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Alternate_Movements.h"
#include "player/Player_Animations.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Emotes.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "player/Player_Sounds.h"
#include "player/Player_Tap_Area.h"
#include "player/SpeechBubble.h"
#include "scenes/Emotes.h"
#include "scenes/Layers.h"
#include "social/Emoji_Manager.h"
#include "support/HopRoomFixture.h"
#include "support/SoundRecorder.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using localservices::ScriptedPeer;
using realtime::RpcTarget;
using realtime::Value;

// Other users' players in the pair world as the world presents them, with
// the pair world's emote table.
class PlayerPresentationTest : public testsupport::HopRoomTest {
protected:
    void SetUp() override {
        HopRoomTest::SetUp();
        auto& manager = GameObject::Create("Emoji_Manager").AddComponent<Emoji_Manager>();
        manager.emojiSettings = &scenes::PairWorldEmojis();
    }

    static Player_Animations& Animations(const Player_Controller_Mobile& p) { return *p.playerAnimations; }
    static engine::Animator& Anim(const Player_Controller_Mobile& p) { return *p.playerAnimations->anim; }
    // The skin the player's skeleton wears; "" for none, as a player shows
    // until an outfit is put on.
    static std::string SkinOf(const Player_Controller_Mobile& p) {
        const skeleton::Skeleton* built = p.playerAnimations->skeletonMecanim->skeleton();
        return built != nullptr && built->skin() != nullptr ? built->skin()->name() : std::string();
    }
    static void Moving(const Player_Controller_Mobile& p, Vector2 velocity) {
        p.playerMovement->body()->SetVelocity(velocity);
    }
    static bool ShadowsOn(const Player_Controller_Mobile& p) {
        for (auto* renderer : p.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (renderer->gameObject().name().find("shadow") != std::string::npos && !renderer->enabled()) {
                return false;
            }
        }
        return true;
    }
    void Frame() { Frames(1.0 / 60, false); }
};

// "walking" comes from the body's speed, with a higher threshold on skates.
TEST_F(PlayerPresentationTest, WalkingFollowsTheSpeedWithTheSkatersThreshold) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    struct Case {
        bool skating;
        float speed;
        bool walking;
    };
    for (const Case& c :
         {Case{false, 0.3f, true}, Case{true, 0.3f, false}, Case{true, 0.6f, true}, Case{false, 0.005f, false}}) {
        Animations(*other).SetIceSkates(c.skating);
        Moving(*other, {c.speed, 0});
        Frame();
        EXPECT_EQ(Anim(*other).GetBool("walking"), c.walking) << c.skating << " at " << c.speed;
        EXPECT_EQ(Anim(*other).GetBool("skating"), c.skating);
    }
}

// Facing turns only beyond the dead band; the name label is kept unmirrored.
TEST_F(PlayerPresentationTest, FacingKeepsItsWayInsideTheDeadBand) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    struct Case {
        float vx;
        bool left;
    };
    for (const Case& c :
         {Case{-1, true}, Case{0.005f, true}, Case{1, false}, Case{-0.005f, false}, Case{-0.02f, true}}) {
        Moving(*other, {c.vx, 0});
        Frame();
        EXPECT_EQ(Animations(*other).horizontalFlip, c.left) << c.vx;
        const engine::Quaternion expected =
            c.left ? engine::Quaternion::Euler({0, 180, 0}) : engine::Quaternion::Identity();
        EXPECT_NEAR(other->gameObject().transform().localEulerAngles().y, expected.EulerAngles().y, 0.01f);
        EXPECT_NEAR(Animations(*other).dontFlip->transform().localEulerAngles().y, expected.EulerAngles().y, 0.01f);
    }
}

// The pool's costume, style and shadows come and go with "Swimming", twice.
TEST_F(PlayerPresentationTest, ThePoolTwiceLeavesTheDefaultStyleWithShadows) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    const int view = ViewOf(*other);
    for (int round = 0; round < 2; ++round) {
        peer.Rpc(view, "Swimming", RpcTarget::All, {Value(true)});
        Run(0.1);
        EXPECT_EQ(SkinOf(*other), "Activities/Swimming");
        EXPECT_EQ(other->playerAlternateMovements->currentMovement(), 2);
        EXPECT_FALSE(ShadowsOn(*other));
        peer.Rpc(view, "Swimming", RpcTarget::All, {Value(false)});
        Run(0.1);
        EXPECT_EQ(SkinOf(*other), "default");
        EXPECT_EQ(other->playerAlternateMovements->currentMovement(), Player_Alternate_Movements::OriginalStyleIndex);
        EXPECT_TRUE(ShadowsOn(*other));
    }
}

// The skating loop: silent unless skating on the ground, in view, above the
// least speed; pitch and volume rise with the speed to 2 and 0.25.
TEST_F(PlayerPresentationTest, TheSkatingLoopFollowsTheSkatersSpeed) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    engine::AudioSource& loop = *other->playerSounds->skatingSound;
    const float full = other->playerMovement->maxSpeed;
    struct Case {
        const char* what;
        bool skating;
        float speed;
        Vector2 at;
        bool playing;
        // Pitch and volume follow the speed on the ground in view, also
        // while the loop is stopped.
        bool tuned;
        float pitch;
        float volume;
    };
    for (const Case& c : {Case{"standing", true, 0, {44, 40}, false, true, 0.5f, 0},
                          Case{"at the least speed", true, 0.5f, {44, 40}, false, true, 0.65f, 0.025f},
                          Case{"full speed", true, full, {44, 40}, true, true, 2, 0.25f},
                          Case{"half speed", true, full / 2, {44, 40}, true, true, 1.25f, 0.125f},
                          Case{"outside the view", true, full, {400, 400}, false, false, 0, 0},
                          Case{"not skating", false, full, {44, 40}, false, false, 0, 0}}) {
        Animations(*other).SetIceSkates(c.skating);
        Place(*other, c.at);
        Moving(*other, {c.speed, 0});
        Frame();
        EXPECT_EQ(loop.isPlaying(), c.playing) << c.what;
        if (c.tuned) {
            EXPECT_NEAR(loop.pitch, c.pitch, 1e-3f) << c.what;
            EXPECT_NEAR(loop.volume, c.volume, 1e-3f) << c.what;
        }
    }
    // A hop stops it.
    Animations(*other).SetIceSkates(true);
    Place(*other, {44, 40});
    Moving(*other, {full, 0});
    Frame();
    ASSERT_TRUE(loop.isPlaying());
    peer.Rpc(ViewOf(*other), "HopInPlaceRPC", RpcTarget::All, {});
    Frame();
    Moving(*other, {full, 0});
    Frame();
    EXPECT_GT(Hop(*other).hopProgress, 0);
    EXPECT_FALSE(loop.isPlaying());
}

// A hop that begins while the previous one's state is still current plays
// it again from its start.
TEST_F(PlayerPresentationTest, ANewHopRestartsTheHopState) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    peer.Rpc(ViewOf(*other), "HopInPlaceRPC", RpcTarget::All, {});
    Frame();
    ASSERT_GT(Hop(*other).hopProgress, 0);
    for (int i = 0; i < 120 && Hop(*other).hopProgress > 0; ++i) Frame();
    ASSERT_TRUE(Anim(*other).GetCurrentAnimatorStateInfo(0).IsName("Hop"));
    const float before = Anim(*other).GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(before, 0.5f);
    peer.Rpc(ViewOf(*other), "HopInPlaceRPC", RpcTarget::All, {});
    // The call may land after the frame's presentation: it sees the hop at
    // the next.
    Frame();
    Frame();
    ASSERT_GT(Hop(*other).hopProgress, 0);
    const engine::AnimatorStateInfo state = Anim(*other).GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Hop"));
    EXPECT_LT(state.normalizedTime, 0.1f);
}

// The table's kinds of emote, each as every client shows it.
TEST_F(PlayerPresentationTest, EmotesShowTheirIconBubbleAnimationAndSound) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    testsupport::SoundRecorder sounds;
    Player_Emotes& emotes = *other->playerEmotes;
    struct Case {
        int slot;
        const char* icon;  // nullptr: none
        bool iconShown;
        bool iconAnimated;
        bool bubble;
        const char* state;  // nullptr: no player animation
        const char* sound;
        const char* skin;  // "": none worn
    };
    for (const Case& c : {Case{0, "wave_animated", true, true, true, "Wave", "emoji_wave started", ""},
                          Case{1, "laugh", true, false, true, "Laugh", "emoji_laugh started", ""},
                          Case{2, nullptr, false, false, true, "Dance", "party_horn started", "Emotes/Party Hat"},
                          Case{3, "heart", true, false, true, nullptr, "emoji_none started", "Emotes/Party Hat"}}) {
        sounds.TakeLines();
        peer.Rpc(ViewOf(*other), "emoting", RpcTarget::All, {Value(std::int32_t{c.slot}), Value(true)});
        Frame();
        EXPECT_EQ(emotes.emojiSlot, c.slot);
        engine::Sprite* icon = emotes.emoji_icon_player->sprite();
        EXPECT_EQ(icon != nullptr ? icon->name() : std::string(), c.icon != nullptr ? c.icon : "") << c.slot;
        EXPECT_EQ(emotes.emoji_icon_player->enabled(), c.iconShown) << c.slot;
        EXPECT_EQ(emotes.emoji_animator_player->enabled(), c.iconAnimated) << c.slot;
        EXPECT_EQ(emotes.emoji_bubble_player->enabled(), c.bubble) << c.slot;
        EXPECT_EQ(Anim(*other).GetBool("emoting"), c.state != nullptr) << c.slot;
        if (c.state != nullptr) {
            EXPECT_TRUE(Anim(*other).GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.slot;
        }
        EXPECT_EQ(sounds.TakeLines(), std::vector<std::string>{c.sound}) << c.slot;
        EXPECT_EQ(SkinOf(*other), c.skin) << c.slot;
    }
}

// A new emote restarts the time shown and the player's animation.
TEST_F(PlayerPresentationTest, ANewEmoteRestartsTheTimer) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    Player_Emotes& emotes = *other->playerEmotes;
    peer.Rpc(ViewOf(*other), "emoting", RpcTarget::All, {Value(std::int32_t{0}), Value(true)});
    Run(1.0);
    peer.Rpc(ViewOf(*other), "emoting", RpcTarget::All, {Value(std::int32_t{1}), Value(true)});
    Run(0.9);
    // 1.9 s after the first: still shown for the second.
    EXPECT_TRUE(emotes.emoji_bubble_player->enabled());
    EXPECT_TRUE(Anim(*other).GetBool("emoting"));
    EXPECT_TRUE(Anim(*other).GetCurrentAnimatorStateInfo(0).IsName("Laugh"));
    Run(0.9);
    EXPECT_FALSE(emotes.emoji_bubble_player->enabled());
    EXPECT_FALSE(emotes.emoji_icon_player->enabled());
    EXPECT_FALSE(Anim(*other).GetBool("emoting"));
}

// The bubble: "mp" for a player already there (of another type it counts
// as none), then the owner's calls; the own player starts with "mp" off.
TEST_F(PlayerPresentationTest, TheBubbleFollowsMpThenTheCalls) {
    ScriptedPeer& talker = Peer("44");
    talker.JoinByName("plaza");
    Run(0.5);
    talker.SetPlayerProperties({{"mp", Value(true)}});
    ScriptedPeer& odd = Peer("45");
    odd.JoinByName("plaza");
    Run(0.5);
    odd.SetPlayerProperties({{"mp", Value(std::string("yes"))}});
    Player_Controller_Mobile* talking = PeerPlayer(talker, {44, 40}, "44");
    Player_Controller_Mobile* other = PeerPlayer(odd, {46, 40}, "45");
    ASSERT_NE(talking, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(talking->speechBubble->speechBubble->activeSelf());
    EXPECT_FALSE(other->speechBubble->speechBubble->activeSelf());

    talker.Rpc(ViewOf(*talking), "switchBubbleRPC", RpcTarget::All, {Value(false)});
    odd.Rpc(ViewOf(*other), "switchBubbleRPC", RpcTarget::All, {Value(true)});
    Run(0.1);
    EXPECT_FALSE(talking->speechBubble->speechBubble->activeSelf());
    EXPECT_TRUE(other->speechBubble->speechBubble->activeSelf());

    const realtime::Player& me = World().LocalPlayer();
    ASSERT_NE(me.CustomProperties().find("mp"), me.CustomProperties().end());
    EXPECT_EQ(*me.CustomProperties().at("mp").As<bool>(), false);
    own->speechBubble->ConnectedToAgora();
    Run(0.1);
    EXPECT_EQ(*me.CustomProperties().at("mp").As<bool>(), true);
    EXPECT_TRUE(own->speechBubble->speechBubble->activeSelf());
}

// The players the profile events name, heard while it lives.
struct TapHeard {
    std::vector<std::string> heard;
    TapHeard() {
        Messenger::AddListener<Player_Controller_Mobile*>("TAP_PROFILE_IN_NFT_LAND", this, &TapHeard::Tapped);
        Messenger::AddListener<Player_Controller_Mobile*>("TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE", this,
                                                          &TapHeard::Shared);
    }
    ~TapHeard() {
        Messenger::RemoveListener<Player_Controller_Mobile*>("TAP_PROFILE_IN_NFT_LAND", this, &TapHeard::Tapped);
        Messenger::RemoveListener<Player_Controller_Mobile*>("TAP_PROFILE_IN_NFT_LAND_SHARE_PROFILE", this,
                                                             &TapHeard::Shared);
    }
    TapHeard(const TapHeard&) = delete;
    TapHeard& operator=(const TapHeard&) = delete;
    void Tapped(Player_Controller_Mobile* p) { heard.push_back("tap " + std::to_string(p->tizmoUserId)); }
    void Shared(Player_Controller_Mobile* p) { heard.push_back("share " + std::to_string(p->tizmoUserId)); }
};

GameObject& TapAreaOf(const Player_Controller_Mobile& player) {
    return player.gameObject().GetComponentInChildren<Player_Tap_Area>(true)->gameObject();
}

// A tap on another player raises both profile events in order; an
// unregistered player gives only the log line; the own one takes no taps.
TEST_F(PlayerPresentationTest, ATapRaisesTheProfileEventsInOrder) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    TapHeard heard;
    GameObject& area = TapAreaOf(*other);
    EXPECT_EQ(area.layer(), scenes::kTouchLayer);
    area.SendMessage("OnMyTouchPressed", std::make_shared<MyTouch>());
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"tap 44", "share 44"}));
    const std::string logged = "Tapped Player Compact JSON: " + other->playerJson;
    EXPECT_EQ(CountLogs(logged), 1);

    heard.heard.clear();
    Player_Controller_Mobile::playersByTizmoId().erase(44);
    area.SendMessage("OnMyTouchPressed", std::make_shared<MyTouch>());
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_EQ(CountLogs(logged), 2);

    EXPECT_FALSE(TapAreaOf(*own).activeSelf());
}

// A player whose view nobody controls (one made from the room's template
// while out of any room) gives only the log line, though it is registered.
TEST_F(PlayerPresentationTest, ATapOnAPlayerNobodyControlsOnlyLogs) {
    World().LeaveRoom();
    Run(0.5);
    ASSERT_FALSE(World().InRoom());
    GameObject& made = engine::Instantiate(scenes::NetworkedPlayerTemplate());
    Run(0.1);
    auto* player = made.GetComponent<Player_Controller_Mobile>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(made.GetComponent<realtime::NetworkView>()->ControllerActorNr(), -1);
    player->tizmoUserId = 44;
    player->playerJson = R"({"user":{"id":44}})";
    Player_Controller_Mobile::playersByTizmoId()[44] = player;
    GameObject& area = TapAreaOf(*player);
    ASSERT_TRUE(area.activeInHierarchy());
    TapHeard heard;
    area.SendMessage("OnMyTouchPressed", std::make_shared<MyTouch>());
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_EQ(CountLogs(R"(Tapped Player Compact JSON: {"user":{"id":44}})"), 1);
}

// While the hop onto a seat runs the player faces the way it moves; once
// it has landed it faces the seat's way whatever its body says. The pair
// world's seats all face right; this player comes from the right, moving
// left.
TEST_F(PlayerPresentationTest, ASeatedPlayerFacesTheSeatsWayOnceItsHopHasEnded) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {3, 3.5f}, "44");
    ASSERT_NE(other, nullptr);
    SitPoint* seat = SitPoint::ByUidOrNull("200,350");
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(seat->faceRight);
    Moving(*other, {-1, 0});
    Frame();
    ASSERT_TRUE(Animations(*other).horizontalFlip);
    peer.Rpc(ViewOf(*other), "HopToSeatRPC", RpcTarget::AllViaServer, {Value(seat->uid())});
    // A seated body is stopped at each fixed step: only some frames see the
    // velocity, in both phases.
    int hopFrames = 0;
    int seatedFrames = 0;
    for (int i = 0; i < 60 && seatedFrames < 12; ++i) {
        Moving(*other, {-1, 0});
        Frame();
        const bool hopping = Hop(*other).hopProgress > 0;
        ASSERT_EQ(Hop(*other).GetSitPoint(), seat) << i;
        EXPECT_EQ(Animations(*other).horizontalFlip, hopping) << i;
        if (hopping) {
            ++hopFrames;
        } else {
            ++seatedFrames;
        }
    }
    EXPECT_GT(hopFrames, 20);
    EXPECT_EQ(seatedFrames, 12);
    EXPECT_NEAR(other->gameObject().transform().localEulerAngles().y, 0, 0.01f);
}

// "sitting" is false while the hop onto the seat runs and true once
// seated; the own player's goes false as soon as it asks to stand up, before
// the room has carried the request out.
TEST_F(PlayerPresentationTest, SittingWaitsForTheHopAndEndsWithTheOwnStandUpRequest) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {0.5f, 1}, "44");
    ASSERT_NE(other, nullptr);
    Place(*own, {-0.5f, 1});
    Run(0.1);
    struct Case {
        const char* who;
        Player_Controller_Mobile* player;
        const char* seat;
    };
    for (const Case& c : {Case{"own", own, "-50,200"}, Case{"other", other, "50,200"}}) {
        SitPoint* seat = SitPoint::ByUidOrNull(c.seat);
        ASSERT_NE(seat, nullptr) << c.who;
        if (c.player == own) {
            Hop(*own).HopToSeat(seat);
        } else {
            peer.Rpc(ViewOf(*other), "HopToSeatRPC", RpcTarget::AllViaServer, {Value(seat->uid())});
        }
        int hopFrames = 0;
        for (int i = 0; i < 60 && (i == 0 || Hop(*c.player).hopProgress > 0); ++i) {
            Frame();
            if (Hop(*c.player).hopProgress <= 0) continue;
            ++hopFrames;
            ASSERT_EQ(Hop(*c.player).GetSitPoint(), seat) << c.who;
            EXPECT_FALSE(Anim(*c.player).GetBool("sitting")) << c.who << " " << i;
        }
        EXPECT_GT(hopFrames, 20) << c.who;
        ASSERT_EQ(Hop(*c.player).GetSitPoint(), seat) << c.who;
        EXPECT_TRUE(Anim(*c.player).GetBool("sitting")) << c.who;
    }

    // The own stand-up, held up on its way: still seated, no hop, yet not
    // sitting.
    service->Cut(World());
    Hop(*own).HopToSeat(nullptr);
    Frame();
    Frame();
    EXPECT_NE(Hop(*own).GetSitPoint(), nullptr);
    EXPECT_EQ(Hop(*own).hopProgress, 0);
    EXPECT_TRUE(Hop(*own).stayOnGround());
    EXPECT_FALSE(Anim(*own).GetBool("sitting"));
    service->Heal(World());
    Run(1);
    EXPECT_EQ(Hop(*own).GetSitPoint(), nullptr);
    EXPECT_FALSE(Anim(*own).GetBool("sitting"));
    EXPECT_TRUE(Anim(*other).GetBool("sitting"));
}

// Bad input: an emote slot outside the table and a body value that is not
// finite change nothing.
TEST_F(PlayerPresentationTest, BadInputChangesNothing) {
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(peer, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    testsupport::SoundRecorder sounds;
    for (const std::int32_t slot : {-1, 4, 1000}) {
        peer.Rpc(ViewOf(*other), "emoting", RpcTarget::All, {Value(slot), Value(true)});
        Frame();
        EXPECT_EQ(other->playerEmotes->emojiSlot, -1) << slot;
    }
    EXPECT_TRUE(sounds.lines.empty());

    Moving(*other, {1, 0});
    Frame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    peer.Stream(ViewOf(*other), {Value(Vector2{44, 40}), Value(Vector2{nan, 0})});
    Run(0.1);
    EXPECT_TRUE(LogMentions("dropped: not finite"));
    const Vector2 velocity = other->playerMovement->GetVelocity();
    EXPECT_TRUE(std::isfinite(velocity.x));
}

// Only the player's own user is obeyed by "Swimming", "emoting" and
// "switchBubbleRPC"; the sender's id must read as the player's number.
TEST_F(PlayerPresentationTest, ThePlayersCallsObeyOnlyItsOwnUser) {
    ScriptedPeer& owner = Peer("44");
    Player_Controller_Mobile* other = PeerPlayer(owner, {44, 40}, "44");
    ASSERT_NE(other, nullptr);
    ScriptedPeer& foreign = Peer("45");
    foreign.JoinByName("plaza");
    ScriptedPeer& lookalike = Peer("44abc");
    lookalike.JoinByName("plaza");
    Run(0.5);
    struct Case {
        const char* who;
        ScriptedPeer* sender;
        bool obeyed;
    };
    for (const Case& c :
         {Case{"foreign", &foreign, false}, Case{"non-numeric", &lookalike, false}, Case{"own", &owner, true}}) {
        const int view = ViewOf(*other);
        c.sender->Rpc(view, "Swimming", RpcTarget::All, {Value(true)});
        c.sender->Rpc(view, "emoting", RpcTarget::All, {Value(std::int32_t{1}), Value(true)});
        c.sender->Rpc(view, "switchBubbleRPC", RpcTarget::All, {Value(true)});
        Run(0.1);
        EXPECT_EQ(SkinOf(*other) == "Activities/Swimming", c.obeyed) << c.who;
        EXPECT_EQ(other->playerEmotes->emojiSlot == 1, c.obeyed) << c.who;
        EXPECT_EQ(other->speechBubble->speechBubble->activeSelf(), c.obeyed) << c.who;
    }
}

}  // namespace
