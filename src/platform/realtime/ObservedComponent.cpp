#include "platform/realtime/ObservedComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"

namespace realtime {

void RigidbodyView::OnPhotonSerializeView(Stream& stream, const MessageInfo&) {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    if (stream.IsWriting()) {
        stream.SendNext(body->position());
        stream.SendNext(body->velocity());
        return;
    }
    const Value position = stream.ReceiveNext();
    const Value velocity = stream.ReceiveNext();
    if (auto* p = position.As<engine::Vector2>()) body->SetPosition(*p);
    if (auto* v = velocity.As<engine::Vector2>()) body->SetVelocity(*v);
}

}  // namespace realtime
