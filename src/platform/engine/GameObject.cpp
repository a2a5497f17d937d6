/*
 * Keeps the object tree, its active state, name messages and destruction requests. An object is
 * held by a shared pointer in its parent's children or, for a root, in its scene's roots, and only
 * roots carry the scene pointer. Reparenting and SetActive both end in UpdateActiveInHierarchy,
 * which carries the new state down the tree and tells the FrameLoop about each component affected.
 * Code that calls out to components walks copies of the lists, because the calls may change them.
 * Destroy only marks its target and queues it with the FrameLoop.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WorldState.h"

namespace engine {

// ---- Transform -----------------------------------------------------------

Vector3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, a local x
    // of 1 lands at 12.
    return parent_->position() + parent_->rotation().Rotate(localPosition_.Scaled(parent_->lossyScale()));
}

void Transform::SetPosition(Vector3 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    // Undoes position() in reverse order: for a world x of 12 under that parent the offset is 2,
    // and dividing by the scale gives 1.
    Vector3 offset = parent_->rotation().Inverse().Rotate(position - parent_->position());
    localPosition_ = DivideSafe(offset, parent_->lossyScale());
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    localRotation_ = parent_ == nullptr ? rotation : parent_->rotation().Inverse() * rotation;
}

Vector3 Transform::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return parent_->lossyScale().Scaled(localScale_);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        p = t->localPosition_ + t->localRotation_.Rotate(p.Scaled(t->localScale_));
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Ancestors are undone first, from the root down, which is the reverse of the upward walk in
    // TransformPoint.
    if (parent_ != nullptr) p = parent_->InverseTransformPoint(p);
    return DivideSafe(localRotation_.Inverse().Rotate(p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        v = t->localRotation_.Rotate(v.Scaled(t->localScale_));
    }
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    if (parent_ != nullptr) v = parent_->InverseTransformVector(v);
    return DivideSafe(localRotation_.Inverse().Rotate(v), localScale_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// A root must have a scene when this is called, as the scene pointer is dereferenced.
std::vector<std::shared_ptr<GameObject>>& Transform::Siblings() {
    if (parent_ != nullptr) return parent_->children_;
    return gameObject_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the upward walks, such as root(), run forever.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + gameObject_->name() + "' under its own descendant");
        return;
    }
    // World values are computed through parent_, so they must be read before it changes. The scene
    // is taken from the old root for the same reason: a child's own scene_ is null.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = root().gameObject_->scene_;

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == gameObject_; });
    if (it == from.end()) return;
    // Holds the object alive while it is in neither list; erasing could otherwise drop its last
    // owner.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);

    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(self);
        gameObject_->scene_ = nullptr;
    } else {
        gameObject_->scene_ = scene;
        scene->roots_.push_back(self);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        localScale_ = parent_ == nullptr ? worldScale : DivideSafe(worldScale, parent_->lossyScale());
    }
    // The new parent may differ in active state from the old one.
    gameObject_->UpdateActiveInHierarchy(parent_ == nullptr || parent_->gameObject_->activeInHierarchy_);
}

Transform& Transform::GetChild(int index) const {
    // An index out of range throws std::out_of_range; a negative one becomes a huge unsigned
    // number and throws too.
    return children_.at(static_cast<std::size_t>(index))->transform_;
}

int Transform::GetSiblingIndex() const {
    auto& list = parent_ != nullptr ? parent_->children_ : gameObject_->scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == gameObject_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == gameObject_; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. A
    // negative index means the front, one past the end means last.
    std::size_t at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), self);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// Takes one name off the path per round. An empty path gives this transform itself, which
// FindByPath relies on.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (!child->destroyed_ && child->name() == part) {
                next = &child->transform_;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// ---- GameObject ----------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // Shared ownership is required: Destroy calls shared_from_this.
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject& ref = *object;
    if (parent != nullptr) {
        ref.transform_.parent_ = parent;
        // A new object has no components yet, so the state can be copied without notifying anyone.
        ref.activeInHierarchy_ = parent->gameObject_->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = detail::FrameLoop::SceneForNewObjects();
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    detail::ForEachRoot([&](GameObject& root) {
        // Returning false below ends the walk of one root only; this check skips the roots that
        // follow.
        if (found != nullptr) return;
        root.VisitSubtree(false, [&](const GameObject& o) {
            if (o.name_ == name) {
                found = const_cast<GameObject*>(&o);
                return false;
            }
            return true;
        });
    });
    return found;
}

// "Closet/Panel/Tabs" splits into the root "Closet" and "Panel/Tabs" below it. Roots of the same
// name are tried in turn until the rest resolves.
GameObject* FindByPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    detail::ForEachRoot([&](GameObject& root) {
        if (found != nullptr || root.name() != rootName) return;
        if (Transform* at = root.transform().Find(below)) found = &at->gameObject();
    });
    return found;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent_ != nullptr) t = t->parent_;
    return t->gameObject_->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes, and it takes effect once the parent is
    // activated.
    UpdateActiveInHierarchy(transform_.parent_ == nullptr || transform_.parent_->gameObject_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so an unchanged flag ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The copy keeps the loops valid, and the components alive, if a notified component alters the
    // list.
    auto components = components_;
    // All components are refreshed before the first one is notified.
    for (auto& c : components) c->RefreshRunnable();
    for (auto& c : components) {
        if (now) {
            detail::FrameLoop::ComponentBecameActive(*c);
        } else {
            detail::FrameLoop::ComponentBecameInactive(*c);
            detail::FrameLoop::StopRoutinesOf(*c);
        }
    }
    auto children = transform_.children_;
    // Reads the field again instead of using now, since a notified component may have switched
    // this object meanwhile.
    for (auto& child : children) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The owner must be set before the FrameLoop gets to see the component.
    component->gameObject_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    detail::FrameLoop::RegisterComponent(c);
    if (activeInHierarchy_) detail::FrameLoop::ComponentBecameActive(c);
}

bool GameObject::SendMessage(std::string_view name, SendMessageOptions options) {
    return Deliver(name, MessageArg{}, false, options);
}

bool GameObject::BroadcastMessage(std::string_view name, SendMessageOptions options) {
    return Deliver(name, MessageArg{}, true, options);
}

bool GameObject::DeliverTo(GameObject& o, std::string_view name, MessageArg& arg, bool broadcast) {
    // An inactive object also cuts off everything below it.
    if (o.destroyed_ || !o.activeInHierarchy_) return false;
    bool received = false;
    auto components = o.components_;
    for (auto& c : components) {
        // A handler that ran earlier may have led to this component's destruction.
        if (c->destroyed_) continue;
        // By index, copying only a handler that answers: a handler may add
        // handlers to its component while it runs.
        for (std::size_t i = 0; i < c->messageHandlers().size(); ++i) {
            if (c->messageHandlers()[i].name != name) continue;
            auto call = c->messageHandlers()[i].call;
            if (call(arg)) {
                received = true;
            } else {
                Log::Error("SendMessage " + std::string(name) + ": the argument does not fit the receiver on '" +
                           o.name() + "'");
            }
        }
    }
    if (broadcast) {
        auto children = o.transform_.children_;
        // The call stands before the "or": the other way round, the first receiver would keep the
        // remaining children from being called.
        for (auto& child : children) received = DeliverTo(*child, name, arg, true) || received;
    }
    return received;
}

bool GameObject::Deliver(std::string_view name, MessageArg arg, bool broadcast, SendMessageOptions options) {
    bool received = DeliverTo(*this, name, arg, broadcast);
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(name) + " has no receiver!");
    }
    return received;
}

void Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_ || object->destroyRequested_) return;
    // Makes repeated requests harmless. destroyed_ stays false here, so lookups still find the
    // object until the request is carried out.
    object->destroyRequested_ = true;
    detail::FrameLoop::RequestDestroy(std::static_pointer_cast<Object>(object->shared_from_this()));
}

void Destroy(Component* component) {
    if (component == nullptr || component->destroyed_ || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    detail::FrameLoop::RequestDestroy(component->shared_from_this());
}

}  // namespace engine
