#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class CanvasGroup;
class Transform;

namespace detail {
class TweenNode;
}

// A handle to a running tween: a value moving from where it is when the tween
// starts (after its delay) to an end value over a duration, along an easing
// curve (Linear unless set). Tweens advance once per frame on the virtual
// clock, from the frame after they are made; on completion the end value is
// written exactly and the on-complete callbacks run in the order they were
// added. A finished or killed tween does nothing more; copies of the handle
// all address the same tween, and an empty handle ignores every call.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(EaseType ease);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> call);
    // Ties the tween to an object: once the object is destroyed the tween is
    // killed without completing. Tweens of a transform are tied to its object
    // already.
    Tween& SetTarget(Object* target);
    // Advances on unscaled time, so that a paused or slowed world does not
    // hold the tween back. Only a tween that is not in a sequence reads it.
    Tween& SetUnscaledTime(bool unscaled = true);

    // Stops the tween. With complete, it first jumps to its end (the end value
    // written, on-complete callbacks run; for a sequence every remaining
    // member in order); without, it stays where it is and calls nothing.
    void Kill(bool complete = false);

    // Neither complete nor killed.
    bool IsActive() const;
    bool IsComplete() const;
    // Seconds from start to end, without the delay.
    float duration() const;

    explicit operator bool() const { return node_ != nullptr; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    std::shared_ptr<detail::TweenNode> node_;

    friend class Tweens;
    friend class Sequence;
};

// Tweens and callbacks laid out on one timeline, played as one tween. Members
// must be fresh tweens (not started, not in another sequence); they are then
// advanced only by the sequence, and a member's delay (set before it is
// added) counts from its place on the timeline. A member whose target is destroyed is
// dropped and the sequence goes on. Members are added before the sequence
// starts; later additions are refused with a warning.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Places the member at the end of the timeline.
    Sequence& Append(const Tween& member);
    // Places the member at the start of the previously added member, so both
    // play together.
    Sequence& Join(const Tween& member);
    // Lengthens the timeline by a pause.
    Sequence& AppendInterval(float seconds);
    // Calls at the end of the timeline as it is now.
    Sequence& AppendCallback(std::function<void()> call);

private:
    explicit Sequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
    bool Add(const Tween& member, bool join);
    friend class Tweens;
};

// Makes tweens. Each runs at once (from the next frame) unless it is added to
// a sequence before then.
class Tweens {
public:
    static Tween FloatTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // World position, local position and local scale of a transform.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveLocal(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    // The alpha of an interface group (kept within 0..1 by the group, so
    // overshooting eases flatten at the ends).
    static Tween Fade(CanvasGroup& group, float alpha, float duration);

    static Sequence NewSequence();
};

}  // namespace engine
