#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Collision2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace testsupport {

// The number of fixed steps run so far; during a step, that step's number.
inline long FixedStepNumber() {
    return std::lround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime());
}

// Records every contact callback as "<Callback> <other object>@<fixed step>"
// and checks the contract as it records: per other collider, one enter, then
// stays, then one exit; never a stay or exit without an enter before it.
class ContactRecorder : public engine::Component {
public:
    std::vector<std::string> events;
    // Lets a test act from inside a callback: called with the callback's name.
    std::function<void(const std::string&, engine::Collider2D&)> onContact;
    // The last Collision2D received.
    engine::Collision2D lastCollision;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other, true, false); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other, true, true); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other, false, true); }
    void OnCollisionEnter2D(engine::Collision2D& collision) override {
        lastCollision = collision;
        Note("CollisionEnter", *collision.collider, true, false);
    }
    void OnCollisionExit2D(engine::Collision2D& collision) override {
        lastCollision = collision;
        Note("CollisionExit", *collision.collider, false, true);
    }

    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void Note(const std::string& what, engine::Collider2D& other, bool inside, bool wasInside) {
        const engine::Collider2D* key = &other;
        bool trigger = what.rfind("Trigger", 0) == 0;
        auto& state = trigger ? triggers_ : collisions_;
        bool was = state[key];
        if (was != wasInside) ADD_FAILURE() << what << " from " << other.gameObject().name() << " out of order";
        state[key] = inside;
        events.push_back(what + " " + other.gameObject().name() + "@" + std::to_string(FixedStepNumber()));
        if (onContact) onContact(what, other);
    }

    std::map<const engine::Collider2D*, bool> triggers_, collisions_;
};

}  // namespace testsupport
