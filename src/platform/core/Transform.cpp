/*
 * Keeps a tree of placements in which only local values are stored as set: the world setters first
 * convert the wanted value into the parent's space. A change of placement marks the kept world
 * values stale, and the next read that needs them rebuilds them through World() or Inverse().
 * Those values are mutable, so even a const read may write to this transform and the ones above
 * it. Parent and child links must change as a pair, since walks go both up and down.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Rotation.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// A zero divisor yields 0 instead of infinity or NaN: a world scale of (6, 4, 5) under a parent
// scale of (2, 0, 1) gives (3, 0, 5).
glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

} // namespace

void Transform::SetLocalRotation(glm::quat rotation) {
    // mat4_cast expects a unit quaternion; another length would distort the world matrix.
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Rotation::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = Rotation::Euler(degrees);
    MarkWorldDirty();
}

void Transform::CopyLocalValues(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    MarkWorldDirty();
}

void Transform::MarkSubtreeDirty() {
    // The flag goes up before the walk down; each child then passes through MarkWorldDirty, which
    // skips a branch already stale.
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        // World() has to come first: it refreshes the parent, and the next two lines read the
        // parent's kept rotation and scale without a check of their own.
        localToWorld_ = parent_->World() * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return World();
}

const glm::mat4& Transform::Inverse() const {
    // Called for its effect: an update here raises inverseDirty_, so testing the flag first could
    // return the inverse of an old matrix.
    World();
    if (inverseDirty_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return Inverse();
}

glm::vec3 Transform::Position() const {
    // Needs only the parent's matrix, so this transform's own is not rebuilt for it.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    MarkWorldDirty();
}

glm::quat Transform::Rotation() const {
    World();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    // Undoes the parent's turn: under a parent yawed 90 degrees, a wanted world yaw of 120 is
    // stored as a local yaw of 30.
    localRotation_ =
        parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
    MarkWorldDirty();
}

glm::vec3 Transform::EulerAngles() const {
    return Rotation::ToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Rotation::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    World();
    return lossyScale_;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * Rotation::kForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * Rotation::kRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * Rotation::kUp;
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(World() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(Inverse() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(glm::vec3 localVector) const {
    return glm::vec3(World() * glm::vec4(localVector, 0.0f));
}

void Transform::Translate(glm::vec3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = Rotation::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's, so the order of the factors matters.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    SetRotation(Rotation::LookRotation(worldTarget - Position(), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr) {
        // A loop of parents would keep Root and IsChildOf from ending, so it is refused before a
        // link is touched.
        if (parent == this || parent->IsChildOf(*this)) {
            Log::Error("Can not make " + owner_->Name() + " a child of itself or of its own child.");
            return;
        }
        if (&parent->GetGameObject().GetScene() != &owner_->GetScene() ||
            parent->GetGameObject().IsTemplate() != owner_->IsTemplate()) {
            Log::Error("Can not parent " + owner_->Name() + " under " + parent->GetGameObject().Name() +
                       ": a template and a live object can not share a hierarchy.");
            return;
        }
    }
    // Taken while the old parent is still linked, because detaching changes what these calls
    // return.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = parent_ != nullptr ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    // Under a new parent, or a root now, whatever was kept from here down is stale.
    MarkWorldDirty();
    Lifecycle::RefreshActive(*owner_);
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        MarkWorldDirty();
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

// Follows one name per turn: for "Arm/Hand" it looks for Arm, then for Hand among Arm's children.
// The first child of that name not destroyed is taken, and a later namesake is not tried if the
// rest of the path fails. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name && !child->owner_->IsDestroyed()) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so a transform counts as its own child here.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out before the clamp, so the index counts places among the others: with three siblings
    // in all, 5 becomes 2, the last place.
    std::erase(siblings, this);
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

} // namespace platform
