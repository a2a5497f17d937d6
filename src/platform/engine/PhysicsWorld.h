#pragma once

// The Box2D world behind the 2D physics components. Not for game code.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Collision2D.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

// One per engine world: created with the first physics component, gone with
// the next world reset. Each fixed step it brings the bodies up to date with
// their transforms, steps Box2D, writes the bodies back to the transforms and
// then delivers the contacts the step began, kept up or ended.
class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    // Creates the world on first use and hooks it into the fixed step.
    static PhysicsWorld& Get();
    static PhysicsWorld* Existing();

    static Collider2D* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }
    // The turn about z, in radians.
    static float AngleOf(Quaternion rotation);
    // Creation order in the world; orders colliders that stand at the same depth.
    static std::uint64_t OrderOf(const Collider2D& collider);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return *world_; }

    // Calls report(fixture) for every fixture whose box meets the given one,
    // until it returns false.
    template <typename F>
    void Query(const b2AABB& box, F report) {
        struct Adapter final : b2QueryCallback {
            explicit Adapter(F& f) : call(&f) {}
            bool ReportFixture(b2Fixture* fixture) override { return (*call)(fixture); }
            F* call;
        } adapter(report);
        world_->QueryAABB(&adapter, box);
    }

    void EnableBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    // Takes the collider out of the world; its contacts end (with an exit at
    // the next step when one was reported), unless it is being destroyed.
    void RemoveCollider(Collider2D& collider, bool reportExit);
    void RefilterAll() { refilterAll_ = true; }

    // Carries transforms moved by code and changed collider settings over to
    // Box2D. Runs before each step and before each query.
    void Sync();
    void Step();

    // Box2D callbacks (during its step, or when fixtures and bodies go away).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct Pair {
        Collider2D* a = nullptr;  // the one created first
        Collider2D* b = nullptr;
        Ref<Rigidbody2D> bodyA, bodyB;
        int touching = 0;  // touching Box2D contacts and scanned overlaps between their pieces
        bool began = false;
        bool reported = false;  // an enter was delivered and no exit yet
        bool reportedTrigger = false;
        std::vector<ContactPoint2D> contacts;  // at the last begin; normals from a toward b
        // A side taken out of the world stays in memory until its exit is delivered.
        std::vector<std::shared_ptr<const Object>> keep;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        Ref<Rigidbody2D> bodyA, bodyB;
        std::vector<ContactPoint2D> contacts;
        std::vector<std::shared_ptr<const Object>> keep;
    };

    Pair& PairOf(Collider2D& a, Collider2D& b);
    Pair* FindPair(Collider2D& a, Collider2D& b);
    void Touch(Collider2D& a, Collider2D& b, b2Contact* contact);
    void Untouch(Collider2D& a, Collider2D& b);
    void DetachFixtures(Collider2D& collider);
    void Rebuild(Collider2D& collider, Rigidbody2D* host);
    void PlacementKey(Collider2D& collider, Rigidbody2D* host, std::vector<float>& key) const;
    void ScanKinematicOverlaps();
    void WriteBack();
    void Deliver();
    void Dispatch(const Event& event);
    std::vector<ContactPoint2D> CurrentContacts(Collider2D& a, Collider2D& b);

    std::unique_ptr<b2World> world_;
    unsigned long serial_ = 0;
    std::uint64_t nextColliderId_ = 1;
    bool refilterAll_ = false;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::map<PairKey, Pair> pairs_;
    // Box2D makes no contacts between bodies that are not dynamic; overlaps
    // of triggers with kinematic bodies are found by a scan after each step.
    std::set<FixturePair> scanned_;
    std::vector<float> keyScratch_;
};

}  // namespace engine::detail
