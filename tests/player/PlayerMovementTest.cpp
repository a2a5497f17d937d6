#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/Camera_Sound.h"
#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "player/Player.h"
#include "player/Player_Alternate_Movements.h"
#include "player/Player_Collisions.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "scenes/Layers.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"
#include "support/SoundRecorder.h"

namespace {

using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vector2;
using Style = Player_Alternate_Movements::MovementStyle;

constexpr float kFixedStep = 0.02f;
// The gain that walks at maxSpeed at full deflection.
constexpr float kWalkAtMaxSpeed = 1 / 0.03f;

// A player as the template builds it: a body without gravity, a round
// collider, its movement, styles, colliders and hop, built inactive so the
// components wake up wired. The stick is the input manager's.
class PlayerMovementTest : public testsupport::EngineTest {
protected:
    struct Player {
        GameObject* object = nullptr;
        engine::Rigidbody2D* body = nullptr;
        engine::CircleCollider2D* collider = nullptr;
        Player_Movement* movement = nullptr;
        Player_Alternate_Movements* styles = nullptr;
        Player_Collisions* collisions = nullptr;
        Player_Hop* hop = nullptr;
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetFixedDeltaTime(kFixedStep);
        scenes::ApplyLayers();
        GameObject& inputObject = GameObject::Create("Input");
        input = &inputObject.AddComponent<MyInputManager>();
        input->joystick = &GameObject::Create("Stick", &inputObject.transform()).AddComponent<MyOnScreenStick>();
    }

    // Extra colliders come before the components wake, switched off, as the
    // styles' colliders are.
    Player MakePlayer(bool own, Vector2 at = {}, const std::function<void(Player&)>& wire = {}) {
        Player p;
        p.object = &GameObject::Create(own ? "Own" : "Other");
        p.object->SetActive(false);
        p.object->transform().SetPosition(at);
        p.body = &p.object->AddComponent<engine::Rigidbody2D>();
        p.body->SetGravityScale(0);
        p.collider = &p.object->AddComponent<engine::CircleCollider2D>();
        p.collider->SetRadius(0.25f);
        p.movement = &p.object->AddComponent<Player_Movement>();
        p.movement->speedFactor = kWalkAtMaxSpeed;
        p.styles = &p.object->AddComponent<Player_Alternate_Movements>();
        p.styles->playerMovement = p.movement;
        p.collisions = &p.object->AddComponent<Player_Collisions>();
        p.hop = &p.object->AddComponent<Player_Hop>();
        p.collisions->colliders = {p.collider};
        p.collisions->playerAlternateMovements = p.styles;
        p.collisions->playerHop = p.hop;
        if (wire) wire(p);
        p.object->SetActive(true);
        if (own) {
            // What the controller's set-up does for the own player.
            p.movement->isMine = true;
            p.collisions->isMine = true;
            p.movement->SetJoystickInput();
        }
        return p;
    }

    void Stick(Vector2 value) { input->joystick->onJoystickValues.Invoke(value); }

    MyInputManager* input = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// ---- speeds

// Without acceleration the stick sets the velocity outright: the gain times
// 0.03 times maxSpeed, the vertical half as fast; a released stick stops the
// player at once.
TEST_F(PlayerMovementTest, TheStickSetsTheVelocityWithVerticalMovementHalved) {
    struct Row {
        const char* name;
        float speedFactor;
        float maxSpeed;
        Vector2 stick;
        Vector2 velocity;
    };
    const std::vector<Row> rows = {
        {"full deflection sideways", 10, 5, {1, 0}, {1.5f, 0}},
        {"full deflection up is half as fast", 10, 5, {0, 1}, {0, 0.75f}},
        {"full deflection down", 10, 5, {0, -1}, {0, -0.75f}},
        {"a diagonal keeps x and halves y", 10, 5, {-0.6f, 0.8f}, {-0.9f, 0.6f}},
        {"half deflection is half the speed", 10, 4, {0.5f, 0}, {0.6f, 0}},
        {"the walking gain reaches maxSpeed", kWalkAtMaxSpeed, 5, {1, 0}, {5, 0}},
        {"a released stick stops the player", 10, 5, {0, 0}, {0, 0}},
    };
    Player p = MakePlayer(true);
    for (const Row& row : rows) {
        p.movement->speedFactor = row.speedFactor;
        p.movement->maxSpeed = row.maxSpeed;
        p.body->SetVelocity({3, 3});
        Stick(row.stick);
        RunFixedSteps(1);
        ExpectNear(p.body->velocity(), row.velocity, row.name);
        ExpectNear(p.movement->GetVelocity(), row.velocity, row.name);
        ExpectNear(p.movement->GetLastMovementInput(), row.stick * (row.speedFactor * 0.03f), row.name);
    }
}

// With acceleration a held stick speeds the body up but never past
// maxSpeed, also on the diagonal, where each axis alone would stay under it.
TEST_F(PlayerMovementTest, AcceleratingNeverPassesMaxSpeedInAnyDirection) {
    struct Row {
        const char* name;
        Vector2 stick;
    };
    const std::vector<Row> rows = {
        {"sideways", {1, 0}},
        {"up", {0, 1}},
        {"the diagonal", {0.70710678f, 0.70710678f}},
        {"the other diagonal", {-0.70710678f, -0.70710678f}},
    };
    for (const Row& row : rows) {
        Player p = MakePlayer(true);
        p.movement->useAcceleration = true;
        p.movement->acceleration = 40;
        p.movement->maxSpeed = 3;
        Stick(row.stick);
        float fastest = 0;
        for (int step = 0; step < 200; ++step) {
            RunFixedSteps(1);
            fastest = std::max(fastest, p.body->velocity().Magnitude());
        }
        EXPECT_LE(fastest, 3 * 1.0001f) << row.name;
        EXPECT_NEAR(p.body->velocity().Magnitude(), 3, 1e-3f) << row.name << " reaches the cap";
        engine::Destroy(p.object);
        RunFrames(1);
    }
}

// With acceleration a released stick leaves the body gliding, slowed only by
// the drag; without drag it keeps its speed.
TEST_F(PlayerMovementTest, AcceleratingBodiesGlideAfterTheStickIsReleased) {
    Player p = MakePlayer(true);
    p.movement->useAcceleration = true;
    p.movement->acceleration = 40;
    p.movement->maxSpeed = 3;
    Stick({1, 0});
    RunFixedSteps(100);
    Stick({0, 0});
    RunFixedSteps(10);
    EXPECT_NEAR(p.body->velocity().x, 3, 1e-3f);
    p.body->SetDrag(2);
    RunFixedSteps(10);
    EXPECT_GT(p.body->velocity().x, 0.5f);
    EXPECT_LT(p.body->velocity().x, 2.9f);
}

// ---- the one-step skip

// Switching movement off skips the next fixed step and turns it back on:
// written before every step the player stays still, written once it loses
// exactly one step; switching it off also stops the body at once.
TEST_F(PlayerMovementTest, SwitchingMovementOffSkipsExactlyOneFixedStep) {
    struct Row {
        const char* name;
        std::vector<bool> offBeforeStep;
        // The velocity after each step: moving or not.
        std::vector<bool> moving;
    };
    const std::vector<Row> rows = {
        {"off before every step keeps the player still", {true, true, true, true}, {false, false, false, false}},
        {"off once skips one step", {true, false, false, false}, {false, true, true, true}},
        {"off in the middle skips that step", {false, false, true, false}, {true, true, false, true}},
    };
    for (const Row& row : rows) {
        Player p = MakePlayer(true);
        Stick({1, 0});
        for (std::size_t step = 0; step < row.offBeforeStep.size(); ++step) {
            const Vector2 before = p.body->position();
            if (row.offBeforeStep[step]) {
                p.movement->SetMovementEnabled(false);
                EXPECT_EQ(p.body->velocity(), Vector2{}) << row.name << ": switching off stops the body";
            }
            RunFixedSteps(1);
            const bool moved = p.body->position().x > before.x + 1e-4f;
            EXPECT_EQ(moved, row.moving[step]) << row.name << ", step " << step;
            EXPECT_TRUE(p.movement->movementEnabled()) << row.name << ": back on after the step";
        }
        engine::Destroy(p.object);
        RunFrames(1);
    }
}

// ---- the own player's stick and the others' bodies

// Only the own player listens to the stick and has a dynamic body; another
// player's body stays kinematic, its input is read back from its velocity
// and its direction keeps the last motion while it stands still. A
// destroyed movement no longer listens.
TEST_F(PlayerMovementTest, OnlyTheOwnPlayerIsDrivenAndOthersAreReadFromTheirBodies) {
    Player own = MakePlayer(true);
    Player other = MakePlayer(false, {5, 0});
    other.movement->SetJoystickInput();
    EXPECT_EQ(own.body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(other.body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(input->joystick->onJoystickValues.listenerCount(), 1);

    Stick({0, -0.5f});
    RunFixedSteps(1);
    ExpectNear(own.movement->lastDirection, {0, -1}, "own direction of the input");
    EXPECT_EQ(other.movement->GetLastMovementInput(), Vector2{});
    ExpectNear(other.movement->lastDirection, {1, 1}, "no motion yet: the initial direction");

    other.body->SetVelocity({3, -4});
    RunFixedSteps(1);
    ExpectNear(other.movement->lastDirection, {0.6f, -0.8f}, "the direction of the motion");
    ExpectNear(other.movement->GetLastMovementInput(), {3 / 5.0f, -4 / 0.5f / 5.0f}, "velocity turned into input");
    other.body->SetVelocity({});
    RunFixedSteps(3);
    ExpectNear(other.movement->lastDirection, {0.6f, -0.8f}, "standing still keeps the last direction");
    EXPECT_FALSE(other.movement->IsWalking(0));

    engine::Destroy(own.movement);
    RunFrames(1);
    EXPECT_EQ(input->joystick->onJoystickValues.listenerCount(), 0);
}

// ---- movement styles

// Each style sets the speed, acceleration, drag, layer and collider as a
// whole, with every other style's collider off; -1 restores what the player
// had when it was made. An index without a style logs an error and changes
// nothing.
class MovementStyleTest : public PlayerMovementTest {
protected:
    void SetUp() override {
        PlayerMovementTest::SetUp();
        p = MakePlayer(true, {}, [this](Player& made) {
            made.movement->maxSpeed = 5;
            made.body->SetDrag(0.25f);
            made.object->SetLayer(3);
            for (const char* name : {"kart", "ice", "swim"}) {
                auto& box = made.object->AddComponent<engine::BoxCollider2D>();
                box.SetEnabled(false);
                named[name] = &box;
            }
            made.styles->otherMovementStyles = {
                Style(8, true, 4, 0.5f, 11, named["kart"]),
                Style(6, true, 2, 0.1f, 12, named["ice"]),
                Style(2, false, 1, 3, 13, named["swim"]),
            };
        });
        named["default"] = p.collider;
    }

    struct Seen {
        float maxSpeed;
        bool useAcceleration;
        float acceleration;
        float drag;
        int layer;
        std::string collider;
    };

    Seen Now() const {
        std::string on;
        for (const auto& [name, collider] : named) {
            if (collider->enabled()) on += (on.empty() ? "" : "+") + name;
        }
        if (p.styles->currentCollider() != named.at(on.empty() ? "default" : on)) on += " (not current)";
        return {p.movement->maxSpeed, p.movement->useAcceleration, p.movement->acceleration,
                p.body->drag(),       p.object->layer(),           on};
    }

    static void Expect(const Seen& seen, const Seen& want, const std::string& what) {
        EXPECT_EQ(seen.maxSpeed, want.maxSpeed) << what;
        EXPECT_EQ(seen.useAcceleration, want.useAcceleration) << what;
        EXPECT_EQ(seen.acceleration, want.acceleration) << what;
        EXPECT_EQ(seen.drag, want.drag) << what;
        EXPECT_EQ(seen.layer, want.layer) << what;
        EXPECT_EQ(seen.collider, want.collider) << what;
    }

    Player p;
    std::map<std::string, engine::Collider2D*> named;
};

TEST_F(MovementStyleTest, EachStyleAppliesWholeAndMinusOneRestoresTheDefault) {
    const Seen original{5, false, 1, 0.25f, 3, "default"};
    struct Row {
        const char* name;
        int index;
        Seen seen;
    };
    const std::vector<Row> rows = {
        {"the go-kart", 0, {8, true, 4, 0.5f, 11, "kart"}},
        {"the ice rink", 1, {6, true, 2, 0.1f, 12, "ice"}},
        {"the pool", 2, {2, false, 1, 3, 13, "swim"}},
    };
    Expect(Now(), original, "before any style");
    for (const Row& row : rows) {
        p.styles->SetCurrentMovement(row.index);
        EXPECT_EQ(p.styles->currentMovement(), row.index) << row.name;
        Expect(Now(), row.seen, row.name);
        p.styles->SetCurrentMovement(Player_Alternate_Movements::OriginalStyleIndex);
        EXPECT_EQ(p.styles->currentMovement(), -1) << row.name;
        Expect(Now(), original, std::string(row.name) + " left with -1");
    }
    // From one style straight into another.
    p.styles->SetCurrentMovement(0);
    p.styles->SetCurrentMovement(2);
    Expect(Now(), rows[2].seen, "the pool straight after the go-kart");
}

TEST_F(MovementStyleTest, AnIndexWithoutAStyleLogsAnErrorAndChangesNothing) {
    p.styles->SetCurrentMovement(1);
    const Seen ice = Now();
    for (const int index : {3, -2, 100}) {
        log->Clear();
        p.styles->SetCurrentMovement(index);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1) << index;
        EXPECT_EQ(p.styles->currentMovement(), 1) << index;
        Expect(Now(), ice, "after " + std::to_string(index));
    }
}

// The go-kart bounces audibly off what it drives into, each time at a pitch
// of its own between 0.75 and 1.25; no other style makes the sound.
TEST_F(MovementStyleTest, OnlyTheGoKartBouncesAudibly) {
    engine::Screen::SetResolution(1000, 1000);
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(5);
    auto& sounds = camera.AddComponent<Camera_Sound>();
    sounds.soundParent = &GameObject::Create("Sounds", &camera.transform());
    GameObject& bounce = GameObject::Create("gokart_bounce", &sounds.soundParent->transform());
    bounce.AddComponent<engine::AudioSource>().clip = std::make_shared<engine::AudioClip>("gokart_bounce", 0.01f);
    testsupport::BoxObject("Wall", {1.5f, 0}, {1, 4});
    testsupport::SoundRecorder recorder;

    struct Row {
        const char* name;
        int style;
        bool heard;
    };
    const std::vector<Row> rows = {
        {"default", -1, false}, {"go-kart", 0, true},       {"ice rink", 1, false},
        {"pool", 2, false},     {"go-kart again", 0, true},
    };
    for (const Row& row : rows) {
        p.styles->SetCurrentMovement(row.style);
        p.body->SetPosition({0, 0});
        p.body->SetVelocity({});
        Stick({1, 0});
        RunFixedSteps(60);
        EXPECT_LT(p.body->position().x, 1.0f) << row.name << " is stopped by the wall";
        const std::vector<std::string> lines = recorder.TakeLines();
        const auto starts = std::count(lines.begin(), lines.end(), "gokart_bounce started");
        EXPECT_EQ(starts, row.heard ? 1 : 0) << row.name;
        Stick({-1, 0});
        RunFixedSteps(30);
        recorder.TakeLines();
    }
    ASSERT_EQ(recorder.starts.size(), 2U);
    for (const auto& start : recorder.starts) {
        EXPECT_GE(start.pitch, 0.75f);
        EXPECT_LE(start.pitch, 1.25f);
    }
}

// ---- colliders and zones

// A zone seen in a physics step reaches the hop at the next fixed step and
// lasts one step after the player leaves; both flags can hold at once.
TEST_F(PlayerMovementTest, ZoneFlagsReachTheHopOneFixedStepLate) {
    struct Row {
        const char* name;
        std::vector<const char*> zones;
        bool high;
        bool noJump;
    };
    const std::vector<Row> rows = {
        {"a high-jump zone", {"high_jump_zone"}, true, false},
        {"a no-jump zone", {"no_jump_zone"}, false, true},
        {"inside both", {"high_jump_zone", "no_jump_zone"}, true, true},
        {"an untagged area", {"Untagged"}, false, false},
    };
    for (const bool own : {true, false}) {
        for (const Row& row : rows) {
            const std::string name = std::string(row.name) + (own ? " (own)" : " (other)");
            std::vector<GameObject*> zones;
            for (const char* tag : row.zones) {
                zones.push_back(&testsupport::BoxObject(tag, {10, 10}, {2, 2}, true));
                zones.back()->SetTag(tag);
            }
            Player p = MakePlayer(own, {10, 10});
            RunFixedSteps(1);
            EXPECT_FALSE(p.hop->nextJumpIsHighJump) << name << ": not in the step that saw it";
            EXPECT_FALSE(p.hop->noJumpAllowed) << name;
            RunFixedSteps(1);
            EXPECT_EQ(p.hop->nextJumpIsHighJump, row.high) << name;
            EXPECT_EQ(p.hop->noJumpAllowed, row.noJump) << name;
            RunFixedSteps(3);
            EXPECT_EQ(p.hop->nextJumpIsHighJump, row.high) << name << ": while inside";
            EXPECT_EQ(p.hop->noJumpAllowed, row.noJump) << name << ": while inside";
            p.body->SetPosition({-10, -10});
            RunFixedSteps(1);
            EXPECT_EQ(p.hop->nextJumpIsHighJump, row.high) << name << ": the step of leaving";
            RunFixedSteps(1);
            EXPECT_FALSE(p.hop->nextJumpIsHighJump) << name << ": gone after leaving";
            EXPECT_FALSE(p.hop->noJumpAllowed) << name << ": gone after leaving";
            engine::Destroy(p.object);
            for (GameObject* zone : zones) engine::Destroy(zone);
            RunFrames(1);
        }
    }
}

// Records the public voice area's messages to the player's object.
struct AgoraListener : engine::Component {
    std::vector<std::string> heard;
    AgoraListener() {
        Answer("JoinPublicAgora", [this] { heard.push_back("JoinPublicAgora"); });
        Answer("LeavePublicAgora", [this] { heard.push_back("LeavePublicAgora"); });
    }
};

// Any player knows when it is on the beach; only the own player tells its
// object that it enters and leaves the public voice area.
TEST_F(PlayerMovementTest, BeachAndPublicVoiceAreas) {
    testsupport::BoxObject("beach", {0, 10}, {2, 2}, true).SetTag("beach");
    testsupport::BoxObject("agora", {10, 0}, {2, 2}, true).SetTag("public_agora");
    for (const bool own : {true, false}) {
        Player p = MakePlayer(own, {-10, -10});
        auto& listener = p.object->AddComponent<AgoraListener>();
        p.body->SetPosition({0, 10});
        RunFixedSteps(2);
        EXPECT_TRUE(p.collisions->onBeach) << own;
        p.body->SetPosition({10, 0});
        RunFixedSteps(2);
        EXPECT_FALSE(p.collisions->onBeach) << own;
        p.body->SetPosition({-10, -10});
        RunFixedSteps(2);
        const std::vector<std::string> expected =
            own ? std::vector<std::string>{"JoinPublicAgora", "LeavePublicAgora"} : std::vector<std::string>{};
        EXPECT_EQ(listener.heard, expected) << own;
        engine::Destroy(p.object);
        RunFrames(1);
    }
}

// Switching the colliders off lasts one fixed step unless written again;
// otherwise only the current style's collider is on. The own player's
// colliders move to their own layer at its first step, the others' stay.
TEST_F(PlayerMovementTest, CollidersGoOffForOneFixedStepAndFollowTheStyle) {
    engine::BoxCollider2D* spare = nullptr;
    Player p = MakePlayer(true, {}, [&](Player& made) {
        spare = &made.object->AddComponent<engine::BoxCollider2D>();
        spare->SetEnabled(false);
        made.collisions->colliders.push_back(spare);
    });
    Player other = MakePlayer(false, {5, 5});
    RunFixedSteps(1);
    EXPECT_EQ(p.object->layer(), engine::LayerMask::NameToLayer("my_player_collider"));
    EXPECT_EQ(other.object->layer(), 0);
    EXPECT_EQ(p.collisions->GetEnabledCollider(), p.collider);

    struct Step {
        bool writeOff;
        bool on;
    };
    const std::vector<Step> steps = {{true, false}, {false, true}, {true, false}, {true, false}, {false, true}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].writeOff) p.collisions->EnableColliders(false);
        RunFixedSteps(1);
        EXPECT_EQ(p.collider->enabled(), steps[i].on) << "step " << i;
        EXPECT_EQ(p.collisions->_lastEnabled, steps[i].on) << "step " << i;
        EXPECT_FALSE(spare->enabled()) << "step " << i;
        EXPECT_EQ(p.collisions->GetEnabledCollider(), steps[i].on ? p.collider : nullptr) << "step " << i;
    }
}

}  // namespace

namespace {

// On the desktop in a development run the developer's keys walk the own
// player too, faster with the left shift key; elsewhere they do nothing.
TEST_F(PlayerMovementTest, OnTheDesktopInADevelopmentRunTheKeysWalkTheOwnPlayer) {
    using engine::KeyCode;
    struct Row {
        const char* name;
        bool desktop, development;
        std::vector<KeyCode> keys;
        Vector2 velocity;
    };
    const std::vector<Row> rows = {
        {"right", true, true, {KeyCode::D}, {5, 0}},
        {"up by the arrow, at half speed", true, true, {KeyCode::UpArrow}, {0, 2.5f}},
        {"a diagonal, at unit length", true, true, {KeyCode::A, KeyCode::S}, {-5 * 0.70710677f, -2.5f * 0.70710677f}},
        {"left and right cancel", true, true, {KeyCode::LeftArrow, KeyCode::D}, {0, 0}},
        {"with the shift key", true, true, {KeyCode::D, KeyCode::LeftShift}, {20, 0}},
        {"not a development run", true, false, {KeyCode::D}, {0, 0}},
        {"on a phone", false, true, {KeyCode::D}, {0, 0}},
    };
    Player own = MakePlayer(true);
    for (const Row& row : rows) {
        engine::Application::SetPlatform(row.desktop ? engine::RuntimePlatform::Desktop
                                                     : engine::RuntimePlatform::Android);
        engine::Application::SetDevelopmentRun(row.development);
        for (KeyCode key : row.keys) engine::InputDevice::SetKey(key, true);
        RunFrames(3);
        ExpectNear(own.body->velocity(), row.velocity, row.name);
        for (KeyCode key : row.keys) engine::InputDevice::SetKey(key, false);
        RunFrames(3);
    }
}

// The bare keyboard mover: one axis at a time, down first, at 100 units a
// frame-second, never turning.
TEST_F(PlayerMovementTest, TheKeyboardMoverMovesOneAxisAtATime) {
    using engine::KeyCode;
    GameObject& object = GameObject::Create("Mover");
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    object.AddComponent<::Player>();
    const float step = ::Player::speed * kFrame;
    struct Row {
        const char* name;
        std::vector<KeyCode> keys;
        Vector2 velocity;
    };
    const std::vector<Row> rows = {
        {"down", {KeyCode::S}, {0, -step}},
        {"down wins over up", {KeyCode::DownArrow, KeyCode::W}, {0, -step}},
        {"up wins over left", {KeyCode::UpArrow, KeyCode::A}, {0, step}},
        {"left wins over right", {KeyCode::LeftArrow, KeyCode::RightArrow}, {-step, 0}},
        {"right", {KeyCode::D}, {step, 0}},
        {"no key", {}, {0, 0}},
    };
    for (const Row& row : rows) {
        for (KeyCode key : row.keys) engine::InputDevice::SetKey(key, true);
        body.SetAngularVelocity(90);
        RunFrames(1);
        ExpectNear(body.velocity(), row.velocity, row.name);
        EXPECT_EQ(body.angularVelocity(), 0) << row.name;
        EXPECT_EQ(body.rotation(), 0) << row.name;
        for (KeyCode key : row.keys) engine::InputDevice::SetKey(key, false);
        RunFrames(1);
    }
}

}  // namespace
