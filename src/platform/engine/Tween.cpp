/*
 * Changes values over time. A Tween or Sequence is a handle on a shared TweenNode; Run puts the
 * node in the manager's list, and a frame hook adds each frame's length to its elapsed time and
 * passes the sum to Goto. Goto waits out the delay, takes the start values once, writes values in
 * between and finally the end values, then runs the callbacks. A sequence is a node too: it takes
 * its members away from the manager and drives them along its own timeline, so they must be added
 * before it starts.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldState.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace engine {

namespace detail {

// Time comparisons allow for the float frame lengths adding up to a hair
// under a duration.
constexpr double kTimeSlack = 1e-6;

// A node goes from waiting to started and ends as complete or killed, after which Goto ignores it.
// The base class writes no values, so a bare node can serve as a pure callback.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    double TotalTime() const { return delay + duration; }

    // Moves the tween to a time since its start, delay included.
    void Goto(double t) {
        if (complete || killed) return;
        // Checked ahead of the delay, so a tween still waiting also ends with its object.
        if (LostTarget()) {
            Kill();
            return;
        }
        if (t + kTimeSlack < delay) return;
        if (!started) {
            started = true;
            // Start values are read when the delay is over, not when the tween is made, so changes
            // made in between count.
            Begin();
        }
        // A zero duration always ends here, which keeps the division below from dividing by zero.
        // With delay 0.5 and duration 2, a time of 1.5 gives progress 0.5 and 2.5 finishes.
        if (t - delay + kTimeSlack >= duration) {
            Finish();
            if (killed) return;  // a member's callback killed this sequence
            // Set before the callbacks run, so a callback that calls Kill or Goto on this tween
            // finds it ended and does nothing.
            complete = true;
            auto calls = onComplete;  // a callback may add callbacks
            for (auto& call : calls) Guarded("Tween callback", call);
        } else {
            Apply((t - delay) / duration);
        }
    }

    virtual void Kill() { killed = true; }

    float delay = 0;
    double duration = 0;
    EaseType ease = EaseType::Linear;
    std::vector<std::function<void()>> onComplete;
    // The user's target, and the object whose values the tween writes.
    Ref<Object> target, subject;
    // Tell a reference that was never set from one whose object has since been destroyed; only the
    // second ends the tween.
    bool hasTarget = false, hasSubject = false;
    bool unscaled = false;
    bool inSequence = false;
    long createdFrame = 0;
    double elapsed = 0;  // advanced by the manager, for tweens outside sequences
    bool started = false, complete = false, killed = false;

protected:
    // Takes the start values.
    virtual void Begin() {}
    // Writes the values at a progress between 0 and 1, before easing.
    virtual void Apply(double /*progress*/) {}
    // Writes the exact end values.
    virtual void Finish() {}

private:
    bool LostTarget() const { return (hasTarget && !target) || (hasSubject && !subject); }
};

namespace {

float Lerp(float a, float b, float e) {
    return a + (b - a) * e;
}
Vector3 Lerp(Vector3 a, Vector3 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}
Color Lerp(Color a, Color b, float e) {
    return {Lerp(a.r, b.r, e), Lerp(a.g, b.g, e), Lerp(a.b, b.b, e), Lerp(a.a, b.a, e)};
}

template <typename T>
class ValueTween : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : get_(std::move(getter)), set_(std::move(setter)), to_(end) {}

protected:
    void Begin() override {
        // Without a getter the tween starts from a default-constructed value.
        if (get_) from_ = get_();
    }
    void Apply(double progress) override {
        if (set_) set_(Lerp(from_, to_, Easing::Evaluate(ease, static_cast<float>(progress))));
    }
    void Finish() override {
        // Bypasses easing and Lerp, so the end value carries no rounding.
        if (set_) set_(to_);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
};

class SequenceNode : public TweenNode {
public:
    struct Item {
        std::shared_ptr<TweenNode> node;
        // Seconds on the sequence's own timeline, not counting the sequence's delay.
        double start;
    };

    void Add(std::shared_ptr<TweenNode> node, double start) {
        // Appending tweens of 1 and 2 seconds gives starts 0 and 1 and a duration of 3; joining
        // one of 4 seconds then starts it at 1 and stretches the duration to 5. The member's total
        // is read just this once, so its delay must not change afterwards.
        duration = std::max(duration, start + node->TotalTime());
        lastStart_ = start;
        node->inSequence = true;
        items_.push_back({std::move(node), start});
    }
    void AddInterval(double seconds) {
        // A Join after an interval starts together with the interval: at duration 3, adding 1
        // second puts the next Join at 3 and the next Append at 4.
        lastStart_ = duration;
        duration += std::max(0.0, seconds);
    }
    double lastStart() const { return lastStart_; }
    // Searches nested sequences as well, so that Sequence::Add can refuse a cycle, in which Goto
    // would call itself without end.
    bool Contains(const TweenNode* node) const {
        return std::any_of(items_.begin(), items_.end(), [node](const Item& item) {
            auto* inner = dynamic_cast<const SequenceNode*>(item.node.get());
            return item.node.get() == node || (inner && inner->Contains(node));
        });
    }

    void Kill() override {
        TweenNode::Kill();
        // The manager no longer steps members, so they end with their sequence.
        for (auto& item : items_) item.node->Kill();
    }

protected:
    // Members start in the order they were added, which is also the order of
    // their start times, so a member's start values see the end values of
    // the members before it even when one frame passes several of them.
    void Apply(double progress) override {
        // Linear keeps the timeline in double precision, so members of a long
        // sequence still end in the frame their time is reached.
        double eased = ease == EaseType::Linear ? progress : Easing::Evaluate(ease, static_cast<float>(progress));
        double local = eased * duration;
        for (auto& item : items_) {
            if (killed) return;
            // With members starting at 0 and 1, a local time of 1.5 sends the first to 1.5 and the
            // second to 0.5. Members already complete ignore the call.
            if (local + kTimeSlack >= item.start) item.node->Goto(local - item.start);
        }
    }
    void Finish() override {
        for (auto& item : items_) {
            if (killed) return;
            // Takes each member to its own end, including those not yet started, so their end
            // values and callbacks are not skipped.
            item.node->Goto(item.node->TotalTime());
        }
    }

private:
    std::vector<Item> items_;
    double lastStart_ = 0;
};

struct Manager {
    std::vector<std::shared_ptr<TweenNode>> running;
    int hook = 0;
};

Manager& TheManager() {
    // A reset of the statics empties the list and clears the hook id together.
    static ResettableStatic<Manager> manager;
    return *manager;
}

void StepAll() {
    Manager& m = TheManager();
    long frame = Time::frameCount();
    // A copy: callbacks may start or kill tweens.
    auto running = m.running;
    for (auto& node : running) {
        // A tween made this frame waits for the next one, so it is not charged for time that
        // passed before it existed. Sequence members are moved by their sequence alone.
        if (node->complete || node->killed || node->inSequence || node->createdFrame == frame) continue;
        node->elapsed += node->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        Guarded("Tween", [&node] { node->Goto(node->elapsed); });
    }
    // Works on the live list rather than the copy, so tweens started by callbacks stay in it.
    // Nodes that have become members leave it here.
    std::erase_if(m.running, [](const auto& n) { return n->complete || n->killed || n->inSequence; });
}

template <typename N>
std::shared_ptr<N> Run(std::shared_ptr<N> node) {
    Manager& m = TheManager();
    // The hook goes with the world on a reset; the manager's state too, so a
    // zero id means the current world has none yet.
    if (m.hook == 0) m.hook = World::AddFrameHook(StepAll);
    // Tweens meant for a sequence come through here as well; Sequence::Add marks them later,
    // before their first step.
    node->createdFrame = Time::frameCount();
    m.running.push_back(node);
    return node;
}

template <typename T>
std::shared_ptr<TweenNode> Value(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto node = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    // A negative duration becomes zero, and the tween then writes its end value at its first step.
    node->duration = std::max(0.0f, duration);
    return Run(std::move(node));
}

// Ties a tween to the object it writes to, so that it ends with the object.
std::shared_ptr<TweenNode> WritingTo(std::shared_ptr<TweenNode> node, Ref<Object> subject) {
    node->subject = subject;
    node->hasSubject = true;
    return node;
}

std::shared_ptr<TweenNode> OfTransform(Transform& transform, std::function<Vector3(Transform&)> get,
                                       std::function<void(Transform&, Vector3)> set, Vector3 end, float duration) {
    // The callbacks hold a Ref and ask for the transform on each call, so nothing dangles if the
    // object is destroyed while the tween is alive.
    Ref<GameObject> owner(&transform.gameObject());
    auto node = Value<Vector3>([owner, get] { return owner ? get(owner->transform()) : Vector3{}; },
                               [owner, set](Vector3 v) {
                                   if (owner) set(owner->transform(), v);
                               },
                               end, duration);
    return WritingTo(std::move(node), owner);
}

}  // namespace
}  // namespace detail

Tween& Tween::SetEase(EaseType ease) {
    if (node_) node_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once the tween is started or a member, because the elapsed time or the sequence's
    // length already counts on it.
    if (node_ && !node_->started && !node_->inSequence) node_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    // Goto runs the callbacks once, at completion; one added after that is not called.
    if (node_ && call) node_->onComplete.push_back(std::move(call));
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (node_) {
        node_->target = Ref<Object>(target);
        // Passing null unties the tween from its earlier target.
        node_->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (node_) node_->unscaled = unscaled;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!node_ || node_->complete || node_->killed) return;
    // Jumps to the end, taking start values first if needed, and runs the completion callbacks.
    if (complete) node_->Goto(node_->TotalTime());
    // Reached without completion when none was asked for, or when the jump found the target gone.
    if (!node_->complete) node_->Kill();
}

bool Tween::IsActive() const {
    return node_ && !node_->complete && !node_->killed;
}

bool Tween::IsComplete() const {
    return node_ && node_->complete;
}

float Tween::duration() const {
    return node_ ? static_cast<float>(node_->duration) : 0.0f;
}

bool Sequence::Add(const Tween& member, bool join) {
    auto* sequence = static_cast<detail::SequenceNode*>(node_.get());
    if (!sequence || !member.node_) return false;
    // Progress is measured against the total duration, so a late member would shift the whole
    // timeline.
    if (sequence->started || sequence->complete || sequence->killed) {
        Log::Warning("Sequence: members must be added before the sequence starts");
        return false;
    }
    const auto& node = member.node_;
    auto* inner = dynamic_cast<const detail::SequenceNode*>(node.get());
    // A member must not have run or belong to another sequence, or two drivers would move it or
    // its start would already be past. The sequence itself, or one that contains it, would form a
    // cycle.
    if (node == node_ || node->inSequence || node->started || node->complete || node->killed ||
        (inner && inner->Contains(sequence))) {
        Log::Warning("Sequence: only a fresh tween can become a member");
        return false;
    }
    // After a single 2-second tween, a joined member starts at 0 and an appended one at 2.
    sequence->Add(node, join ? sequence->lastStart() : sequence->duration);
    return true;
}

Sequence& Sequence::Append(const Tween& member) {
    Add(member, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& member) {
    Add(member, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* sequence = static_cast<detail::SequenceNode*>(node_.get()); sequence && !sequence->started) {
        sequence->AddInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // A bare node of zero duration completes as soon as its start time is reached. It skips Run,
    // so the sequence alone holds it, and if Add refuses it the callback goes with it.
    auto node = std::make_shared<detail::TweenNode>();
    if (call) node->onComplete.push_back(std::move(call));
    Add(Tween(std::move(node)), false);
    return *this;
}

Tween Tweens::FloatTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // No object is tied to this tween, so whatever the callbacks capture must outlive it unless
    // SetTarget names an object to end with.
    return Tween(detail::Value<float>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Tween(detail::Value<Color>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
    return Tween(detail::OfTransform(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); }, end,
        duration));
}

Tween Tweens::MoveLocal(Transform& transform, Vector3 end, float duration) {
    return Tween(detail::OfTransform(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, end, duration));
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    return Tween(detail::OfTransform(
        transform, [](Transform& t) { return t.localScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); },
        end, duration));
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    auto node = detail::Value<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                     [ref](float a) {
                                         if (ref) ref->SetAlpha(a);
                                     },
                                     alpha, duration);
    // Tied to the group itself, so the fade ends when that component is destroyed.
    return Tween(detail::WritingTo(std::move(node), ref));
}

Sequence Tweens::NewSequence() {
    // Running from the start, but first stepped in a later frame, which leaves the rest of this
    // one to add members. Left empty and without a delay, it completes at that first step.
    return Sequence(detail::Run(std::make_shared<detail::SequenceNode>()));
}

}  // namespace engine
