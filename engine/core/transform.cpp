#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
glm::mat4 WorldMatrix(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? WorldMatrix(*parent) * t.localMatrix() : t.localMatrix();
}
}  // namespace

Transform* Transform::parent() const { return parent_.expired() ? nullptr : &parent_object_->transform(); }

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  local_position_ = p ? p->InverseTransformPoint(position) : position;
  Touch();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(Quaternion r) {
  const Transform* p = parent();
  local_rotation_ = p ? p->rotation().Inverse() * r : r;
  Touch();
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), local_scale_) : local_scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(glm::vec3(WorldMatrix(*this) * glm::vec4(local.ToGlm(), 1.0f)));
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(*this); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), local_position_.ToGlm());
  m *= glm::mat4_cast(local_rotation_.q);
  return glm::scale(m, local_scale_.ToGlm());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(glm::vec3(glm::inverse(WorldMatrix(*this)) * glm::vec4(world.ToGlm(), 1.0f)));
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
  const bool was_active = self.activeInHierarchy();
  const Vector3 world_position = position();
  const Quaternion world_rotation = rotation();
  const Vector3 world_scale = lossyScale();
  const int scene = self.sceneHandle();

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
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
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
    if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->transform().SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

}  // namespace engine
