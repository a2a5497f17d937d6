/*
 * Connects the engine's colliders and rigidbodies to a Box2D world. Components register here, and
 * Sync brings bodies and fixtures up to date with their transforms, both before a step and before
 * a query. Step then simulates, writes the new poses back to the transforms and delivers
 * callbacks. Box2D's contact events and a separate scan for kinematic overlaps both feed one touch
 * count per pair of colliders. Deliver compares that count with what was last reported and makes
 * the enter, stay and exit events, so component callbacks run after the simulation and not in the
 * middle of it.
 */
#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <numbers>

#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/ShapeBuilder.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldState.h"

namespace engine::detail {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Read without touching the holder, which may already be gone at exit.
PhysicsWorld* gCurrent = nullptr;
// Numbers the worlds, so that a step hook can tell its own world from a later one.
unsigned long gSerial = 0;
ResettableStatic<std::unique_ptr<PhysicsWorld>> gHolder;

// Reduces a transform to the plane: x, y and the turn about z. Depth and scale are left out.
b2Transform Pose(const Transform& t) {
    Vector3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(PhysicsWorld::AngleOf(t.rotation())));
}

// Compares exactly, so the smallest change counts. A quaternion and its negation describe the same
// rotation but differ here, which costs no more than a needless update.
bool Same(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool Receives(const Component& c) {
    return c.IsAlive() && c.isActiveAndEnabled();
}

// The collider's components and, when its body is on an ancestor, that object's too.
std::vector<GameObject*> ReceiversOf(Collider2D& collider, Rigidbody2D* body) {
    std::vector<GameObject*> objects{&collider.gameObject()};
    // A body on the collider's own object is not added again, or its components would get the
    // callback twice.
    if (body != nullptr && &body->gameObject() != &collider.gameObject()) objects.push_back(&body->gameObject());
    return objects;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // The constructor sets gCurrent, which is why the return below can rely on it.
    if (gCurrent == nullptr) *gHolder = std::make_unique<PhysicsWorld>();
    return *gCurrent;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return gCurrent;
}

float PhysicsWorld::AngleOf(Quaternion rotation) {
    // The result is in radians, as Box2D expects: a z angle of 90 degrees gives about 1.571.
    return rotation.EulerAngles().z * kDegToRad;
}

std::uint64_t PhysicsWorld::OrderOf(const Collider2D& collider) {
    return collider.id_;
}

// The zero gravity is a placeholder that Step replaces with the current setting before it
// simulates.
PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))), serial_(++gSerial) {
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    // A resting body must still notice a trigger that appears on it.
    world_->SetAllowSleeping(false);
    gCurrent = this;
    unsigned long serial = serial_;
    // The hook can outlive this world, so it captures the serial and not the object. It does
    // nothing once there is no world or another one has taken over.
    World::AddFixedStepHook([serial] {
        if (gCurrent != nullptr && gCurrent->serial_ == serial) gCurrent->Step();
    });
}

// Clears gCurrent first, so that code run during teardown finds no world. The components' raw
// Box2D pointers are then cut, as they would dangle once world_ is released. Marking shapes dirty
// makes colliders build new fixtures if they are registered again.
PhysicsWorld::~PhysicsWorld() {
    if (gCurrent == this) gCurrent = nullptr;
    for (Rigidbody2D* body : bodies_) {
        body->body_ = nullptr;
        body->registered_ = false;
    }
    for (Collider2D* collider : colliders_) {
        collider->fixtures_.clear();
        collider->ownBody_ = nullptr;
        collider->host_ = nullptr;
        collider->registered_ = false;
        collider->shapeDirty_ = true;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // Released last: what they keep alive may run destructors that look for this world.
    auto pairs = std::move(pairs_);
    world_.reset();
    pairs.clear();
}

// ---- Registration ----------------------------------------------------------

void PhysicsWorld::EnableBody(Rigidbody2D& body) {
    // May be called repeatedly: a body is listed once, and an existing Box2D body is switched on
    // again with its fixtures instead of being created anew.
    if (!body.registered_) {
        body.registered_ = true;
        bodies_.push_back(&body);
    }
    if (body.body_ == nullptr) {
        body.CreateBody();
    } else {
        body.body_->SetEnabled(true);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    // Fixtures go before their body. DestroyBody would free them too, but leave stale pointers in
    // fixtures_ and scanned_. The colliders stay registered, so the next Sync finds them another
    // body.
    for (Collider2D* collider : colliders_) {
        if (collider->host_ == &body) DetachFixtures(*collider);
    }
    if (body.body_ != nullptr) {
        world_->DestroyBody(body.body_);
        body.body_ = nullptr;
    }
    std::erase(bodies_, &body);
    body.registered_ = false;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.registered_) return;
    // The id is kept when a collider is registered again, so its place in the query order
    // survives.
    if (collider.id_ == 0) collider.id_ = nextColliderId_++;
    collider.registered_ = true;
    // No fixtures are made here; the dirty flag makes the next Sync build them.
    collider.shapeDirty_ = true;
    colliders_.push_back(&collider);
}

// Removes the fixtures at once, though an exit may still be owed to the other side. With
// reportExit, a pair already reported as touching stays in pairs_ until Deliver sends its exit.
// The remaining pairs of this collider are dropped without a callback.
void PhysicsWorld::RemoveCollider(Collider2D& collider, bool reportExit) {
    if (!collider.registered_) return;
    DetachFixtures(collider);
    std::erase(colliders_, &collider);
    collider.registered_ = false;
    collider.shapeDirty_ = true;

    std::vector<std::shared_ptr<const Object>> keep;
    if (reportExit) {
        if (auto self = collider.weak_from_this().lock()) {
            keep.push_back(std::move(self));
            // The ancestors are held as well, because the rigidbody that also receives the exit
            // may sit on one of them.
            for (Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
                if (auto object = t->gameObject().weak_from_this().lock()) keep.push_back(std::move(object));
            }
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.a != &collider && pair.b != &collider) {
            ++it;
            continue;
        }
        // keep is empty when no exit is wanted or the collider can no longer be locked. The pair
        // must then go, as its raw pointer to the collider would outlive it.
        if (pair.reported && !keep.empty()) {
            pair.keep.insert(pair.keep.end(), keep.begin(), keep.end());
            ++it;
        } else {
            it = pairs_.erase(it);
        }
    }
}

void PhysicsWorld::DetachFixtures(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) {
        // Overlaps found by the scan were counted by hand and get no EndContact from Box2D. They
        // must be uncounted while both fixture pointers are still valid.
        for (auto it = scanned_.begin(); it != scanned_.end();) {
            if (it->first == fixture || it->second == fixture) {
                Untouch(*ColliderOf(it->first), *ColliderOf(it->second));
                it = scanned_.erase(it);
            } else {
                ++it;
            }
        }
        // Box2D ends the fixture's touching contacts here (EndContact).
        fixture->GetBody()->DestroyFixture(fixture);
    }
    collider.fixtures_.clear();
    // This body exists for a collider without a rigidbody and carries nothing but its fixtures.
    if (collider.ownBody_ != nullptr) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.host_ = nullptr;
    collider.shapeDirty_ = true;
}

// ---- Keeping Box2D up to date ----------------------------------------------

void PhysicsWorld::PlacementKey(Collider2D& collider, Rigidbody2D* host, std::vector<float>& key) const {
    // Local values only, so a body that moves does not make its shapes look changed.
    key.clear();
    // The key holds the placement values the shapes were built from; Sync rebuilds them when it
    // changes. A collider one level below its host has 2 + 8 + 2 = 12 values.
    Vector3 scale = collider.transform().lossyScale();
    key.insert(key.end(), {scale.x, scale.y});
    // Without a host the position is left out, since Sync moves the collider's own body instead of
    // rebuilding.
    if (host == nullptr) return;
    Transform* stop = &host->transform();
    for (Transform* t = &collider.transform(); t != nullptr && t != stop; t = t->parent()) {
        Vector3 p = t->localPosition();
        Quaternion q = t->localRotation();
        Vector3 s = t->localScale();
        key.insert(key.end(), {p.x, p.y, q.x, q.y, q.z, q.w, s.x, s.y});
    }
    // The host's scale also stretches the local offsets below it, so a change there must alter the
    // key.
    Vector3 hostScale = stop->lossyScale();
    key.insert(key.end(), {hostScale.x, hostScale.y});
}

// Replaces the collider's fixtures, on the host's body if there is a host and on a static body of
// its own otherwise. A host must already have its Box2D body.
void PhysicsWorld::Rebuild(Collider2D& collider, Rigidbody2D* host) {
    DetachFixtures(collider);
    Transform& t = collider.transform();
    b2Body* body = nullptr;
    b2Transform placement;
    placement.SetIdentity();
    if (host != nullptr) {
        body = host->body_;
        // Gives the collider's pose in the body's frame: with no rotation, a host at (2, 0) and a
        // collider at (5, 1) give (3, 1).
        placement = b2MulT(Pose(host->transform()), Pose(t));
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        b2Transform pose = Pose(t);
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        body = world_->CreateBody(&def);
        collider.ownBody_ = body;
        collider.ownBodyPosition_ = t.position();
        collider.ownBodyRotation_ = t.rotation();
    }
    Vector3 scale = t.lossyScale();
    ShapeBuilder shapes(collider.offset(), Vector2(scale.x, scale.y), placement, collider.gameObject().name());
    collider.BuildShapes(shapes);
    for (const ShapeBuilder::Shape& shape : shapes.shapes()) {
        b2FixtureDef def;
        // Points into the builder's own storage. Box2D clones the shape in CreateFixture, so the
        // builder need not outlive this loop.
        def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
        def.density = 1;
        def.friction = kFriction;
        def.isSensor = collider.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.fixtures_.push_back(body->CreateFixture(&def));
    }
    body->SetAwake(true);
    collider.host_ = host;
    // Relies on Sync having filled keyScratch_ for this very collider just before the call.
    collider.placementKey_ = keyScratch_;
    collider.shapeDirty_ = false;
    collider.layer_ = collider.gameObject().layer();
}

void PhysicsWorld::Sync() {
    // Bodies come before colliders, because Rebuild places fixtures on the hosts' bodies. A body
    // whose transform is unchanged since the last sync is skipped, so the simulation's own state
    // is not overwritten.
    for (Rigidbody2D* rb : bodies_) {
        if (rb->body_ == nullptr) continue;
        Transform& t = rb->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (p == rb->syncedPosition_ && Same(q, rb->syncedRotation_)) continue;
        rb->body_->SetTransform(b2Vec2(p.x, p.y), AngleOf(q));
        rb->body_->SetAwake(true);
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = q;
        // Box2D's own values are remembered too, so that WriteBack can tell whether the simulation
        // has moved the body since.
        rb->syncedBodyPosition_ = Vector2(rb->body_->GetPosition().x, rb->body_->GetPosition().y);
        rb->syncedBodyAngle_ = rb->body_->GetAngle();
    }
    for (Collider2D* collider : colliders_) {
        // Looked up anew on each sync, so a collider moved under another parent is noticed.
        Rigidbody2D* host = collider->gameObject().GetComponentInParent<Rigidbody2D>();
        if (host != nullptr && host->body_ == nullptr) {
            // A body whose component was switched off before it ever ran.
            EnableBody(*host);
            // The fixtures need a body to sit on, so one is created and then switched off to keep
            // it out of the simulation.
            if (!host->isActiveAndEnabled()) host->body_->SetEnabled(false);
        }
        PlacementKey(*collider, host, keyScratch_);
        // With neither a host nor a body of its own, the collider has no fixtures yet. Comparing
        // hosts would miss this when both are null.
        bool placed = host != nullptr || collider->ownBody_ != nullptr;
        if (!placed || host != collider->host_ || collider->shapeDirty_ || keyScratch_ != collider->placementKey_) {
            Rebuild(*collider, host);
            continue;
        }
        if (collider->ownBody_ != nullptr) {
            Transform& t = collider->transform();
            Vector3 p = t.position();
            Quaternion q = t.rotation();
            // A collider without a host that merely moved keeps its fixtures; the static body
            // under them is moved instead.
            if (p != collider->ownBodyPosition_ || !Same(q, collider->ownBodyRotation_)) {
                collider->ownBody_->SetTransform(b2Vec2(p.x, p.y), AngleOf(q));
                collider->ownBodyPosition_ = p;
                collider->ownBodyRotation_ = q;
            }
        }
        int layer = collider->gameObject().layer();
        // Box2D does not ask ShouldCollide again for existing contacts unless they are flagged,
        // and Refilter does that.
        if (refilterAll_ || layer != collider->layer_) {
            collider->layer_ = layer;
            for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
        }
    }
    refilterAll_ = false;
}

// ---- The step --------------------------------------------------------------

void PhysicsWorld::Step() {
    Sync();
    const float dt = Time::fixedDeltaTime();
    Vector2 g = Physics2D::gravity();
    world_->SetGravity(b2Vec2(g.x, g.y));

    // A requested move becomes the velocity that covers the distance in one step, and the old
    // velocity is put back afterwards. Going from x = 1 to x = 2 with a dt of 0.02 takes a
    // velocity of 50.
    struct Move {
        Rigidbody2D* rb;
        b2Vec2 target;
        b2Vec2 velocity;
    };
    std::vector<Move> moves;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveTarget_) continue;
        Vector2 target = *rb->moveTarget_;
        // A request lasts for one step: it is cleared even when the body is missing, disabled or
        // static and cannot follow it.
        rb->moveTarget_.reset();
        b2Body* body = rb->body_;
        if (body == nullptr || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        moves.push_back({rb, b2Vec2(target.x, target.y), body->GetLinearVelocity()});
        body->SetLinearVelocity((1.0f / dt) * (b2Vec2(target.x, target.y) - body->GetPosition()));
    }

    world_->Step(dt, kVelocityIterations, kPositionIterations);

    for (const Move& move : moves) {
        b2Body* body = move.rb->body_;
        // Box2D caps a step's travel; a kinematic move arrives regardless.
        if (body->GetType() == b2_kinematicBody) body->SetTransform(move.target, body->GetAngle());
        body->SetLinearVelocity(move.velocity);
    }
    // A step of no time only updates the contacts, so that they describe
    // where the bodies are now rather than where they were before the step.
    world_->Step(0, kVelocityIterations, kPositionIterations);
    ScanKinematicOverlaps();
    // Transforms are written before the callbacks run, so that these see the positions the step
    // produced.
    WriteBack();
    Deliver();
}

// Box2D makes no contact unless one of the bodies is dynamic, so a trigger between a kinematic
// body and a static or another kinematic one would go unnoticed. This finds such overlaps by
// testing shapes, compares them with the previous scan, and feeds the differences into the same
// counts as Box2D's contacts.
void PhysicsWorld::ScanKinematicOverlaps() {
    std::set<FixturePair> found;
    for (Collider2D* collider : colliders_) {
        for (b2Fixture* fixture : collider->fixtures_) {
            b2Body* body = fixture->GetBody();
            if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
            Query(fixture->GetAABB(0), [&](b2Fixture* other) {
                b2Body* otherBody = other->GetBody();
                // Pairs with a dynamic body already come through BeginContact and would be counted
                // twice.
                if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
                // Two solid fixtures are left out: the scan serves triggers alone.
                if (!fixture->IsSensor() && !other->IsSensor()) return true;
                if (ColliderOf(other) == nullptr || !ShouldCollide(fixture, other)) return true;
                if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                                   otherBody->GetTransform())) {
                    return true;
                }
                // Ordered by address, so two kinematic fixtures that find each other from both
                // sides are stored once.
                found.insert(fixture < other ? FixturePair(fixture, other) : FixturePair(other, fixture));
                return true;
            });
        }
    }
    // DetachFixtures takes destroyed fixtures out of scanned_, so the pointers compared here are
    // still valid.
    for (const FixturePair& gone : scanned_) {
        if (!found.contains(gone)) Untouch(*ColliderOf(gone.first), *ColliderOf(gone.second));
    }
    for (const FixturePair& fresh : found) {
        if (!scanned_.contains(fresh)) Touch(*ColliderOf(fresh.first), *ColliderOf(fresh.second), nullptr);
    }
    scanned_ = std::move(found);
}

// Copies simulated poses back to the transforms, position and angle separately and only where they
// changed since the last sync. Depth and the turns about x and y keep their values. Disabled and
// static bodies are skipped, as the simulation does not move them.
void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (body == nullptr || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        Transform& t = rb->transform();
        if (p.x != rb->syncedBodyPosition_.x || p.y != rb->syncedBodyPosition_.y) {
            t.SetPosition(Vector3(p.x, p.y, t.position().z));
        }
        if (angle != rb->syncedBodyAngle_) {
            Vector3 euler = t.eulerAngles();
            euler.z = angle / kDegToRad;
            t.SetEulerAngles(euler);
        }
        // Read back from the transform and not taken from p and angle, because the conversion may
        // round. Otherwise the next Sync could take the difference for a move made by code.
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
        rb->syncedBodyPosition_ = Vector2(p.x, p.y);
        rb->syncedBodyAngle_ = angle;
    }
}

// ---- Contacts --------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return true;
    return !Physics2D::GetIgnoreLayerCollision(ca->gameObject().layer(), cb->gameObject().layer());
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(Collider2D& a, Collider2D& b) {
    // The smaller id comes first, so (7, 3) and (3, 7) both find the pair (3, 7).
    PairKey key = a.id_ < b.id_ ? PairKey(a.id_, b.id_) : PairKey(b.id_, a.id_);
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

// Finds or creates the pair. Pair.a is the collider with the smaller id, whichever order the
// arguments come in, and the stored normals depend on that.
PhysicsWorld::Pair& PhysicsWorld::PairOf(Collider2D& a, Collider2D& b) {
    Collider2D* first = a.id_ < b.id_ ? &a : &b;
    Collider2D* second = first == &a ? &b : &a;
    Pair& pair = pairs_[PairKey(first->id_, second->id_)];
    pair.a = first;
    pair.b = second;
    return pair;
}

// Counts touching fixtures, since two colliders may meet through several. If two fixtures rest on
// a floor the count is 2; lifting one leaves 1, and the pair still touches. Only the rise from 0
// marks a beginning and records the points. The scan passes a null contact, which has none.
void PhysicsWorld::Touch(Collider2D& a, Collider2D& b, b2Contact* contact) {
    Pair& pair = PairOf(a, b);
    if (pair.touching++ > 0) return;
    pair.began = true;
    // Remembered now, because host_ may be cleared before the exit, which must still reach the
    // body's object.
    pair.bodyA = pair.a->host_;
    pair.bodyB = pair.b->host_;
    pair.contacts.clear();
    if (contact == nullptr || contact->GetManifold()->pointCount == 0) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B; the sign turns it to run from pair.a to
    // pair.b.
    float sign = ColliderOf(contact->GetFixtureA()) == pair.a ? 1.0f : -1.0f;
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        pair.contacts.push_back({Vector2(manifold.points[i].x, manifold.points[i].y),
                                 Vector2(manifold.normal.x * sign, manifold.normal.y * sign), manifold.separations[i]});
    }
}

void PhysicsWorld::Untouch(Collider2D& a, Collider2D& b) {
    Pair* pair = FindPair(a, b);
    // Just lowers the count. Deliver notices the zero, reports the exit and erases the pair.
    if (pair != nullptr && pair->touching > 0) --pair->touching;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a != nullptr && b != nullptr && a != b) Touch(*a, *b, contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a != nullptr && b != nullptr && a != b) Untouch(*a, *b);
}

std::vector<ContactPoint2D> PhysicsWorld::CurrentContacts(Collider2D& a, Collider2D& b) {
    std::vector<ContactPoint2D> points;
    for (b2Fixture* fixture : a.fixtures_) {
        // The list belongs to the whole body, which may carry other colliders' fixtures, so a
        // contact must match both this fixture and b. A sign left at 0 means it does not. The sign
        // also makes the normals run from a to b.
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || contact->GetManifold()->pointCount == 0) continue;
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            float sign = 0;
            if (fa == fixture && ColliderOf(fb) == &b) sign = 1;
            if (fb == fixture && ColliderOf(fa) == &b) sign = -1;
            if (sign == 0) continue;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
                points.push_back({Vector2(manifold.points[i].x, manifold.points[i].y),
                                  Vector2(manifold.normal.x * sign, manifold.normal.y * sign),
                                  manifold.separations[i]});
            }
        }
    }
    return points;
}

// Compares each pair with its last report. A new touch gives an enter, a lost one an exit, and a
// lasting one a stay if it is a trigger; lasting solid contacts give nothing. If the trigger flag
// changed during a touch, the pair gets an exit of the old kind followed by an enter of the new
// kind.
void PhysicsWorld::Deliver() {
    // Every pair's state is settled before the first callback runs, so that
    // callbacks may change the world freely; what they change shows at the next step.
    std::vector<Event> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        const bool touching = pair.touching > 0;
        const bool trigger = pair.a->isTrigger() || pair.b->isTrigger();
        auto add = [&](Kind kind, bool asTrigger, std::vector<ContactPoint2D> contacts) {
            // Copies what the event needs, including the owning pointers in keep, because the pair
            // may be erased before the event is dispatched.
            events.push_back({kind, asTrigger, pair.a, pair.b, pair.bodyA, pair.bodyB, std::move(contacts), pair.keep});
        };
        if (pair.reported) {
            if (!touching || trigger != pair.reportedTrigger) {
                add(Kind::Exit, pair.reportedTrigger, {});
            } else if (trigger) {
                add(Kind::Stay, true, {});
            }
        }
        if (touching && (!pair.reported || trigger != pair.reportedTrigger)) {
            std::vector<ContactPoint2D> contacts;
            if (!trigger) {
                // The points after the step are preferred; those recorded by Touch stand in when
                // there are none.
                contacts = CurrentContacts(*pair.a, *pair.b);
                if (contacts.empty()) contacts = pair.contacts;
            }
            add(Kind::Enter, trigger, std::move(contacts));
        } else if (!touching && !pair.reported && pair.began) {
            // Touched and parted within the one step.
            add(Kind::Enter, trigger, trigger ? std::vector<ContactPoint2D>{} : pair.contacts);
            add(Kind::Exit, trigger, {});
        }
        pair.reported = touching;
        pair.reportedTrigger = trigger;
        pair.began = false;
        if (!touching) {
            it = pairs_.erase(it);
        } else {
            // A collider removed and added back while touching leaves keep filled. Without this
            // the pair would go on holding its objects alive.
            if (pair.a->registered_ && pair.b->registered_) pair.keep.clear();
            ++it;
        }
    }
    for (const Event& event : events) Dispatch(event);
}

void PhysicsWorld::Dispatch(const Event& event) {
    struct Side {
        Collider2D* self;
        Collider2D* other;
        Rigidbody2D* selfBody;
        Rigidbody2D* otherBody;
        float sign;
    };
    Rigidbody2D* bodyA = event.bodyA.Get();
    Rigidbody2D* bodyB = event.bodyB.Get();
    // The event is told once from each side. The stored normals run from a to b, so the factor of
    // -1 makes them point towards the receiver when that is a, and b takes them as they are.
    const Side sides[2] = {{event.a, event.b, bodyA, bodyB, -1}, {event.b, event.a, bodyB, bodyA, 1}};
    for (const Side& side : sides) {
        Collision2D collision;
        if (!event.trigger) {
            collision.collider = side.other;
            collision.otherCollider = side.self;
            collision.rigidbody = side.otherBody;
            collision.otherRigidbody = side.selfBody;
            for (ContactPoint2D point : event.contacts) {
                point.normal = point.normal * side.sign;
                collision.contacts.push_back(point);
            }
        }
        // The one callback this event makes on each receiving component.
        Collider2D& other = *side.other;
        const char* what = nullptr;
        // Selects the flag in StepCalls that tells whether a component's class has this callback.
        bool StepCalls::*hears = nullptr;
        std::function<void(Component&)> call;
        if (!event.trigger) {
            const bool enter = event.kind == Kind::Enter;
            what = enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
            hears = enter ? &StepCalls::collisionEnter : &StepCalls::collisionExit;
            call = [&collision, enter](Component& c) {
                Collision2D copy = collision;  // each receiver gets its own
                if (enter) {
                    c.OnCollisionEnter2D(copy);
                } else {
                    c.OnCollisionExit2D(copy);
                }
            };
        } else if (event.kind == Kind::Enter) {
            what = "OnTriggerEnter2D";
            hears = &StepCalls::triggerEnter;
            call = [&other](Component& c) { c.OnTriggerEnter2D(other); };
        } else if (event.kind == Kind::Stay) {
            what = "OnTriggerStay2D";
            hears = &StepCalls::triggerStay;
            call = [&other](Component& c) { c.OnTriggerStay2D(other); };
        } else {
            what = "OnTriggerExit2D";
            hears = &StepCalls::triggerExit;
            call = [&other](Component& c) { c.OnTriggerExit2D(other); };
        }
        // A class keeping the base's empty callback is passed over.
        auto hearing = [hears](const Component& c) { return c.stepCalls_ == nullptr || c.stepCalls_->*hears; };
        for (GameObject* object : ReceiversOf(*side.self, side.selfBody)) {
            const auto& present = object->components();
            // Checked before the copy below, which is then made only when some component listens.
            if (std::none_of(present.begin(), present.end(), [&](const auto& c) { return hearing(*c); })) continue;
            // Iterates over a copy, because a callback may add or remove components on this
            // object.
            auto components = present;
            for (auto& component : components) {
                // Receives is asked right before the call, since an earlier callback may have
                // destroyed or disabled this component.
                if (hearing(*component) && Receives(*component)) Guarded(what, [&] { call(*component); });
            }
        }
    }
}

}  // namespace engine::detail
