// Transform hierarchy and world-space conversions.
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace eng {

Mat4 Transform::WorldMatrix() const {
    // Built anew up the whole chain on each call, with nothing cached, so a change to a parent's
    // local fields counts at once.
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    return WorldMatrix().TransformPoint({0, 0, 0});
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and leaves rotation out.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::SetEulerAngles(Vec3 world) {
    // Undoes the sum in eulerAngles: a world angle of 90 under parents adding up to 30 is stored
    // as 60.
    localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

void Transform::DetachChild(Transform* child) {
    // Only the list entry goes; the child's parent_ still points here until the caller changes it.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never parent an object under its own child
    // Read before parent_ changes, since all three are worked out through the old chain.
    const Vec3 worldPos = position();
    const Vec3 worldAngles = eulerAngles();
    const Vec3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldAngles);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes 3. An axis the parent flattens to
        // zero gets 0 instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
}

bool ParentPlacement::Same(const Transform& t) const {
    if (count_ < 0) return false;
    int n = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++n) {
        if (n >= count_) return false;
        const Level& l = levels_[n];
        if (l.parent != p || !(l.position == p->localPosition) ||
            !(l.angles == p->localEulerAngles) || !(l.scale == p->localScale))
            return false;
    }
    // Catches a chain now shorter than the noted one. An object without parents notes 0 and
    // matches while it has none.
    return n == count_;
}

void ParentPlacement::Note(const Transform& t) {
    int n = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++n) {
        if (n >= kDepth) {
            // Too deep to store, so Same answers false until a shorter chain is noted.
            count_ = -1;
            return;
        }
        levels_[n] = {p, p->localPosition, p->localEulerAngles, p->localScale};
    }
    count_ = n;
}

}  // namespace eng
