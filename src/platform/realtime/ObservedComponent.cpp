/*
 * Streams a 2D body's position and velocity, in that order, and checks what arrives before handing
 * it to the physics.
 */
#include "platform/realtime/ObservedComponent.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody2D.h"

namespace realtime {

namespace {
// A value that is not finite would spread through the physics; it is logged
// and dropped.
bool Finite(const engine::Vector2& v, const char* what, const engine::GameObject& object) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    engine::Log::Warning(std::string("Realtime: ") + what + " of " + object.name() + " dropped: not finite");
    return false;
}
}  // namespace

void RigidbodyView::OnPhotonSerializeView(Stream& stream, const MessageInfo&) {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    if (stream.IsWriting()) {
        stream.SendNext(body->position());
        stream.SendNext(body->velocity());
        return;
    }
    // Both values are taken before either is judged, so that a dropped position does not shift
    // what the next component reads.
    const Value position = stream.ReceiveNext();
    const Value velocity = stream.ReceiveNext();
    // A missing value or one of another type gives a null pointer here and leaves the body's
    // position as it was. Velocity is judged separately, so a NaN position does not hold back a
    // good velocity.
    if (auto* p = position.As<engine::Vector2>(); p != nullptr && Finite(*p, "position", gameObject())) {
        body->SetPosition(*p);
    }
    if (auto* v = velocity.As<engine::Vector2>(); v != nullptr && Finite(*v, "velocity", gameObject())) {
        body->SetVelocity(*v);
    }
}

}  // namespace realtime
