// Transform: an object's placement (position, rotation, scale) and its place in the hierarchy.
//
// Local values are stored; world values are composed from the parents when first read and kept until
// this transform or one above it moves or is re-parented. Conventions are those of Rotation.h:
// left-handed, degrees, roll then pitch then yaw.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        MarkWorldDirty();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        MarkWorldDirty();
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale as the product of the scales up the hierarchy (exact unless a parent is rotated and
    // scaled unevenly).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    // Rotation only.
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(glm::vec3 localVector) const;

    void Translate(glm::vec3 offset, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Precondition: 0 <= index < ChildCount().
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    // A child by name or by a path of names ("Arm/Hand"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Scene;
    void DetachFromParent();
    // A clone starts from the original's local values.
    void CopyLocalValues(const Transform& from);

    // The kept world values are stale from here down. A dirty transform's descendants are always dirty
    // too (nothing is brought up to date without its parent first), so marking stops at a dirty one.
    void MarkWorldDirty() {
        if (!worldDirty_) {
            MarkSubtreeDirty();
        }
    }
    void MarkSubtreeDirty();
    // Brings the kept world values up to date, the parents' first.
    void UpdateWorld() const;
    const glm::mat4& World() const {
        if (worldDirty_) {
            UpdateWorld();
        }
        return localToWorld_;
    }
    const glm::mat4& Inverse() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // World values composed exactly as a walk up the parents would compose them, so reading them kept
    // gives the same bits as composing them afresh.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool worldDirty_ = true;
    // The inverse is taken only when asked for, at most once per update of the world matrix.
    mutable bool inverseDirty_ = true;
};

} // namespace platform
