// Position, rotation and scale of a scene object, relative to its parent.
#pragma once
#include <array>
#include <vector>

#include "engine/Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // worldPositionStays keeps the object where it is on screen under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees
    Vec3 localScale{1, 1, 1};

    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEulerAngles, localScale); }
    Mat4 WorldMatrix() const;

    Vec3 position() const;  // world position
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;  // sum of the chain's angles; exact for rotations about one axis
    void SetEulerAngles(Vec3 world);

    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const {
        return WorldMatrix().InverseAffine().TransformPoint(world);
    }

  private:
    friend class Scene;
    friend class GameObject;
    void DetachChild(Transform* child);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// The placements of a transform's parents when last noted: whether the parents' world matrix
// can have changed since, told without building it.
class ParentPlacement {
  public:
    bool Same(const Transform& t) const;
    void Note(const Transform& t);

  private:
    struct Level {
        const Transform* parent = nullptr;
        Vec3 position{}, angles{}, scale{};
    };
    static constexpr int kDepth = 6;  // deeper chains are always looked at again
    std::array<Level, kDepth> levels_{};
    int count_ = -1;  // -1: nothing noted
};

}  // namespace eng
