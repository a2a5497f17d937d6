#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Ref.h"

namespace engine {

class Scene;
class GameObject;

namespace detail {
class FrameLoop;
}

// Placement of a game object and its place in the hierarchy. Children are
// kept in order; a child's world placement follows its parent's.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }

    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    // The world scale, as far as a scale without shear can express it.
    Vector3 lossyScale() const;

    // Points and vectors (no translation) between this object's own space
    // and world space, through every local placement above it, exactly.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves this object under a parent (nullptr: to the root of its scene).
    // With worldPositionStays the world placement is kept; without it the
    // local values stay and the world placement follows the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class detail::FrameLoop;

    // The list that holds this object: its parent's children or its scene's roots.
    std::vector<std::shared_ptr<GameObject>>& Siblings();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // Creates an object at the root of the active scene (or under a parent).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object of that name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene that holds this object's root; nullptr for template roots.
    Scene* scene() const;

    bool IsAlive() const override { return !destroyed_; }
    // Destruction was requested and happens at the end of this frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Adds a component built from the arguments. Its Awake and OnEnable run
    // at once on an active object, or when the object is first activated (or,
    // while a scene or template is being built, when the build ends).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->stepCalls_ = &detail::kStepCallsOf<T>;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
        return out;
    }

    // Searches this object and its descendants depth-first; inactive objects
    // are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // This object or the nearest ancestor with a T.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Name messages: calls every component of this object that answers the
    // name. A missing receiver logs an error when one is required.
    bool SendMessage(std::string_view name, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    template <typename A>
    bool SendMessage(std::string_view name, A&& arg, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
        return WithArg(std::forward<A>(arg), [&](MessageArg m) { return Deliver(name, m, false, options); });
    }
    // The same, for this object and every active descendant.
    bool BroadcastMessage(std::string_view name, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    template <typename A>
    bool BroadcastMessage(std::string_view name, A&& arg,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) {
        return WithArg(std::forward<A>(arg), [&](MessageArg m) { return Deliver(name, m, true, options); });
    }

private:
    template <typename A, typename F>
    static bool WithArg(A&& arg, F&& deliver) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            std::string text(arg);
            return deliver(MessageArg::Of(text));
        } else if constexpr (std::is_lvalue_reference_v<A>) {
            return deliver(MessageArg::Of(arg));
        } else {
            D copy(std::forward<A>(arg));
            return deliver(MessageArg::Of(copy));
        }
    }

    void Attach(std::shared_ptr<Component> component);
    bool Deliver(std::string_view name, MessageArg arg, bool broadcast, SendMessageOptions options);
    static bool DeliverTo(GameObject& o, std::string_view name, MessageArg& arg, bool broadcast);
    template <typename F>
    void VisitSubtree(bool includeInactive, F&& visit) const {
        VisitImpl(*this, includeInactive, visit);
    }
    template <typename F>
    static bool VisitImpl(const GameObject& o, bool includeInactive, F& visit) {
        if (o.destroyed_ || (!includeInactive && !o.activeInHierarchy_)) return true;
        if (!visit(o)) return false;
        for (const auto& child : o.transform_.children_) {
            if (!VisitImpl(*child, includeInactive, visit)) return false;
        }
        return true;
    }

    friend class Transform;
    friend class Component;
    friend class detail::FrameLoop;
    friend void Destroy(GameObject* object);
    friend bool DontDestroyOnLoad(GameObject& object);

    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;  // set on roots; children take their root's
    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
};

// Requests destruction at the end of the current frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
