// Scene objects: activation and component ownership.
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene too; just unhook the links.
    if (transform_.parent_) transform_.parent_->DetachChild(&transform_);
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    scene_.ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.ComponentAdded(ref);
}

}  // namespace eng
