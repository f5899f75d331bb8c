// A scene object: a name, a tag, a transform, shown or hidden, and the components it owns.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace eng {

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    // Shown, with every parent shown: kept up to date as activation and parenting change, so
    // the frame's walks ask it for free.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Hidden objects and their children skip all their steps; showing an object for the first
    // time runs its creation steps.
    void SetActive(bool on);
    bool isDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;  // this object first, then children depth first
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    // Works out activeInHierarchy_ again from this object's own switch and its parent's flag,
    // and passes a change down to the children.
    void RefreshHierarchy();

    Scene& scene_;
    Transform transform_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    uint32_t index_ = 0;  // where the scene holds it, kept up to date by the scene
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace eng
