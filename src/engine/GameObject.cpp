// Scene objects: activation and component ownership.
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene too; just unhook the links.
    if (transform_.parent_) transform_.parent_->DetachChild(&transform_);
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        child->owner_.RefreshHierarchy();
    }
}

void GameObject::RefreshHierarchy() {
    const Transform* parent = transform_.parent_;
    const bool on = active_ && (!parent || parent->owner_.activeInHierarchy_);
    // Unchanged here means unchanged all the way down.
    if (on == activeInHierarchy_) return;
    activeInHierarchy_ = on;
    scene_.HierarchyChanged(*this);
    for (Transform* child : transform_.children_) child->owner_.RefreshHierarchy();
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    RefreshHierarchy();
    scene_.ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.ComponentAdded(ref);
}

}  // namespace eng
