/*
 * Places the camera once per frame in one of three modes: panning to a fixed point, easing back to
 * the own player, or plainly following. LateUpdate first picks a pan target from the areas and the
 * seat, then moves the camera and adjusts the zoom. _smoothCooldown links the modes: panning sets
 * it, easing back runs it down, and plain following starts at 0.
 */
#include "input/CameraPanning.h"

#include <algorithm>
#include <optional>

#include "input/CameraPanArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "world/SitPoint.h"

namespace {

struct PanTarget {
    engine::Vector2 point;
    float zoom = 1;
};

// Depth of the camera behind the player while plainly following.
constexpr float kFollowDepth = -10;

}  // namespace

void CameraPanning::Start() {
    if (engine::Camera* camera = engine::Camera::main()) _orthographicSizeOriginal = camera->orthographicSize();
}

void CameraPanning::LateUpdate() {
    Player_Controller_Mobile* player = Player_Controller_Mobile::mine().Get();
    if (player == nullptr) return;

    std::optional<PanTarget> target;
    for (const auto& ref : cameraPanAreas) {
        const CameraPanArea* area = ref.Get();
        if (area != nullptr && area->wantsPan) target = PanTarget{area->targetPosWorld, area->targetZoom};
    }
    const Player_Hop* hop = player->playerHop.Get();
    const SitPoint* seat = hop != nullptr ? hop->GetSitPoint() : nullptr;
    // Checked after the areas, so a seat's offset overrides any area that wants the pan.
    if (seat != nullptr && seat->useCameraOffset && !disableCameraPan) {
        target = PanTarget{seat->GetCameraOffsetWorld(), seat->cameraZoom};
    }

    engine::Transform& camera = transform();
    engine::Vector3 current = camera.position();
    engine::Vector3 own = player->transform().position();
    if (target) {
        float r = panningResponsivenessRatio;
        // Each frame closes a share of what is left, so the pan slows as it arrives: with a ratio
        // of 0.05 and 10 units to go, the camera stands at 0.5 after one frame and at 0.975 after
        // two.
        camera.SetPosition(
            {current.x + r * (target->point.x - current.x), current.y + r * (target->point.y - current.y), constZ});
        zoom += r * (target->zoom - zoom);
        _smoothCooldown = 1;
    } else if (_smoothCooldown > 0) {
        // From the pan's pace at 1 to a plain cut at 0.
        float k = 1 + std::min(_smoothCooldown, 1.0f) * (panningResponsivenessRatio - 1);
        // With a ratio of 0.05, k is 0.05 at cooldown 1 and 0.525 at 0.5, so the camera catches up
        // faster and faster and plain following takes over without a visible jump.
        camera.SetPosition({current.x + k * (own.x - current.x), current.y + k * (own.y - current.y), constZ});
        zoom += k * (1 - zoom);
        // Lowered by the fixed step's length once per frame, so the easing
        // back lasts a set number of frames.
        _smoothCooldown = std::max(0.0f, _smoothCooldown - engine::Time::fixedDeltaTime() / smoothCooldownTime);
    } else {
        engine::Vector3 desired = own + engine::Vector3{0, 0, kFollowDepth};
        if (useLerp) {
            float t = std::clamp(smoothTime, 0.0f, 1.0f);
            camera.SetPosition(current + (desired - current) * t);
        } else {
            // smoothDampVelocity carries the spring's speed from one frame to the next and must
            // not be reset in between.
            camera.SetPosition(engine::SmoothDamp(current, desired, smoothDampVelocity, smoothDampTime,
                                                  engine::kNoSpeedLimit, engine::Time::deltaTime()));
        }
    }

    // A zoom of 2 halves the size, so the view covers half the height and things look twice as
    // large.
    if (engine::Camera* main = engine::Camera::main()) main->SetOrthographicSize(_orthographicSizeOriginal / zoom);
}
