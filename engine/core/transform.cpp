/*
 * Works out world poses from local ones and keeps the hierarchy linked. Reads go through Pose,
 * which reuses the cached world matrix and rotation or rebuilds them from the parent's pose.
 * Writes of world values are turned into local ones through the parent's inverse and then call
 * Touch, whose version bump makes the cached poses here and further down stale without visiting
 * them. SetParent does both, and lets the world relink the object and pass on a change of active
 * state.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// A transform's world matrix and rotation, with their inverses once asked for. They hold
// while every transform up the chain is the same one at the same pose version: a change of
// a local pose or of a parent bumps the version of the transform it happens to.
struct Transform::WorldPose {
  static constexpr int kMaxDepth = 8;  // transforms in a kept chain; deeper ones are worked out each time
  struct Link {
    const Transform* transform = nullptr;
    std::uint32_t version = 0;
  };
  Link chain[kMaxDepth];  // this transform, then each parent upward
  int depth = 0;          // links in use; 0: holds nothing
  glm::mat4 matrix{1};    // local to world
  Quaternion rotation;
  glm::mat4 inverse{1};  // world to local, while has_inverse
  Quaternion inverse_rotation;  // while has_inverse_rotation
  bool has_inverse = false, has_inverse_rotation = false;

  // The final depth test rejects a chain that has become shorter. With depth 0 the first link
  // already fails, so an empty cache is never taken for a valid one.
  bool Holds(const Transform& t) const {
    int i = 0;
    for (const Transform* x = &t; x; x = x->parent(), ++i)
      if (i >= depth || chain[i].transform != x || chain[i].version != x->pose_version_) return false;
    return i == depth;
  }
  void Keep(const Transform& t) {
    depth = 0;
    for (const Transform* x = &t; x; x = x->parent()) {
      // A ninth transform does not fit, so the cache is marked empty: the pose just worked out
      // serves this one call, and the next call multiplies again from the parent's pose, which may
      // still be cached.
      if (depth == kMaxDepth) {
        depth = 0;
        return;
      }
      chain[depth++] = {x, x->pose_version_};
    }
  }
};

Transform::Transform() = default;
Transform::~Transform() = default;

// The same products as multiplying the parents' local matrices and rotations from the root down.
const Transform::WorldPose& Transform::Pose() const {
  if (!world_pose_) world_pose_ = std::make_unique<WorldPose>();
  WorldPose& pose = *world_pose_;
  if (pose.Holds(*this)) return pose;
  if (const Transform* p = parent()) {
    const WorldPose& up = p->Pose();
    pose.matrix = up.matrix * localMatrix();
    pose.rotation = up.rotation * local_rotation_;
  } else {
    pose.matrix = localMatrix();
    pose.rotation = local_rotation_;
  }
  // The old inverses belong to the previous matrix, so both flags drop with it.
  pose.has_inverse = pose.has_inverse_rotation = false;
  pose.Keep(*this);
  return pose;
}

const glm::mat4& Transform::worldToLocal() const {
  const WorldPose& pose = Pose();
  if (!pose.has_inverse) {
    world_pose_->inverse = glm::inverse(pose.matrix);
    world_pose_->has_inverse = true;
  }
  return pose.inverse;
}

const Quaternion& Transform::inverseRotation() const {
  const WorldPose& pose = Pose();
  if (!pose.has_inverse_rotation) {
    world_pose_->inverse_rotation = pose.rotation.Inverse();
    world_pose_->has_inverse_rotation = true;
  }
  return pose.inverse_rotation;
}

Transform* Transform::parent() const { return parent_.expired() ? nullptr : &parent_object_->transform(); }

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  // A parent at (10, 0, 0) without rotation or scale turns the world point (12, 0, 0) into the
  // local (2, 0, 0). The w of 1 lets the matrix's translation apply.
  local_position_ = p ? Vector3(glm::vec3(p->worldToLocal() * glm::vec4(position.ToGlm(), 1.0f))) : position;
  Touch();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->Pose().rotation * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(Quaternion r) {
  const Transform* p = parent();
  local_rotation_ = p ? p->inverseRotation() * r : r;
  Touch();
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it only approximates the real stretch.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), local_scale_) : local_scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(glm::vec3(Pose().matrix * glm::vec4(local.ToGlm(), 1.0f)));
}

glm::mat4 Transform::localToWorldMatrix() const { return Pose().matrix; }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), local_position_.ToGlm());
  m *= glm::mat4_cast(local_rotation_.q);
  return glm::scale(m, local_scale_.ToGlm());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(glm::vec3(worldToLocal() * glm::vec4(world.ToGlm(), 1.0f)));
}

void Transform::LookAt(Vector3 world_point) {
  const Vector3 direction = world_point - position();
  if (direction.SqrMagnitude() > 1e-10f) SetRotation(Quaternion::LookRotation(direction));
}

void Transform::SetParent(Transform* new_parent, bool keep_world) {
  if (new_parent == parent()) return;
  if (new_parent && (new_parent == this || new_parent->IsChildOf(*this)))
    throw std::invalid_argument("a transform cannot become a child of itself or of its own child");
  GameObject& self = gameObject();
  World& world = self.world();
  // Active state, world pose and scene are read before the detach, because afterwards the old
  // parent no longer counts in them.
  const bool was_active = self.activeInHierarchy();
  const Vector3 world_position = position();
  const Quaternion world_rotation = rotation();
  const Vector3 world_scale = lossyScale();
  const int scene = self.sceneHandle();

  // The old parent or scene owns the object; this reference keeps it alive between leaving one
  // list and joining the next.
  auto keep_alive = std::static_pointer_cast<GameObject>(self.shared_from_this());
  Touch();
  world.DetachFromParentOrScene(self);
  if (new_parent) {
    parent_ = std::static_pointer_cast<GameObject>(new_parent->gameObject().shared_from_this());
    parent_object_ = &new_parent->gameObject();
    new_parent->children_.push_back(keep_alive);
    self.TouchTree();
  } else {
    world.AttachAsRoot(keep_alive, scene);
  }
  if (keep_world) {
    SetPosition(world_position);
    SetRotation(world_rotation);
    const Vector3 parent_scale = new_parent ? new_parent->lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent axis of 0 cannot be
    // divided by, so the world value is kept as the local one.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    // This write relies on the Touch inside SetRotation: nothing rebuilds this transform's pose in
    // between, so no cache holds the old scale.
    local_scale_ = {divide(world_scale.x, parent_scale.x), divide(world_scale.y, parent_scale.y),
                    divide(world_scale.z, parent_scale.z)};
  }
  world.RefreshActiveChain(self);
  const bool now_active = self.activeInHierarchy();
  if (was_active != now_active) world.PropagateActivation(self, now_active);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("child index out of range");
  return children_[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  const Transform* p = parent();
  if (!p) return 0;
  for (std::size_t i = 0; i < p->children_.size(); ++i)
    if (p->children_[i].get() == &gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Transform* p = parent();
  if (!p) return;
  auto& siblings = p->children_;
  const auto current = static_cast<std::size_t>(GetSiblingIndex());
  auto self = siblings[current];
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  // The limit is taken after the removal: of four siblings three remain, so 0 to 3 are valid and a
  // larger index, such as that of SetAsLastSibling, means the end.
  const auto target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), self);
  p->gameObject().TouchTree();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->IsDestroyed() || child->name() != head) continue;
    if (slash == std::string_view::npos) return &child->transform();
    // For "a/b/c" the head is "a" and "b/c" is passed down. When this child lacks the rest of the
    // path, the search goes on with the next sibling of the same name.
    if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->transform().SetParent(nullptr, true);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

}  // namespace engine
