#include "engine/render/static_batch.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera_view.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

// One baked renderer and what it was baked from.
struct StaticBatching::Member {
  Ref<MeshRenderer> renderer;
  Ref<MeshFilter> filter;  // the renderer's, when baked; a filter stays on its object
  const MeshRenderer* renderer_at;  // what the references point at, read while none is destroyed
  const MeshFilter* filter_at;
  std::shared_ptr<const Mesh> mesh;
  std::uint32_t meshRevision = 0;
  // The object and its parents, root last, with their pose versions when baked.
  std::vector<std::pair<Ref<GameObject>, std::uint32_t>> chain;
  bool leaving = false;  // found out of place by the last refresh
};

struct StaticBatching::Group {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("Static Batch");
  std::vector<Member> members;
};

StaticBatching::StaticBatching(World& world) : world_(world) {
  world_.AddPhaseHook(FramePhase::Render, [this] { Refresh(); });
}

StaticBatching::~StaticBatching() {
  for (const auto& group : groups_)
    for (const Member& member : group->members)
      if (MeshFilter* filter = member.filter.Get()) --filter->mesh.batch_members_;
}

StaticBatching& StaticBatching::Of(World& world) { return world.EnsureService<StaticBatching>(world); }

bool StaticBatching::Contains(const MeshRenderer& renderer) { return renderer.batched_; }

std::size_t StaticBatching::memberCount() const {
  std::size_t count = 0;
  for (const auto& group : groups_) count += group->members.size();
  return count;
}

int StaticBatching::Combine(const std::vector<Ref<GameObject>>& objects) {
  RenderRegistry& registry = RenderRegistry::Of(world_);
  const bool had_members = !groups_.empty();
  std::vector<Group*> touched;
  int joined = 0;
  for (const auto& object : objects) {
    if (!object) continue;
    for (const auto& ref : object->GetComponents<MeshRenderer>()) {
      const auto renderer = ref.Lock();
      if (!renderer || renderer->batched_ || !renderer->isActiveAndEnabled()) continue;
      const auto filter = renderer->GetComponent<MeshFilter>();
      if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0) continue;
      const std::shared_ptr<Material>& material = renderer->sharedMaterial();
      if (material && material->IsTransparent()) continue;
      auto group = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->material == material; });
      if (group == groups_.end()) {
        groups_.push_back(std::make_unique<Group>());
        groups_.back()->material = material;
        group = groups_.end() - 1;
      }
      Member member{renderer, filter, renderer.get(), filter.Get(), filter->mesh, filter->mesh->revision(), {}};
      ++filter->mesh.batch_members_;
      for (const Transform* t = &renderer->transform(); t; t = t->parent())
        member.chain.emplace_back(t->gameObject().SelfRef(), t->poseVersion());
      (*group)->members.push_back(std::move(member));
      if (std::find(touched.begin(), touched.end(), group->get()) == touched.end()) touched.push_back(group->get());
      renderer->batched_ = true;
      registry.meshRenderers.Remove(renderer.get());
      ++joined;
    }
  }
  for (Group* group : touched) Bake(*group);
  // Changes before a member joined need no look: its pose versions are those after them.
  if (!had_members) checked_stamp_ = Transform::poseStamp();
  indexed_ = false;
  all_on_ = false;  // the next refresh looks at every member
  batches_.clear();
  for (const auto& group : groups_) batches_.push_back({group->material, group->mesh});
  return joined;
}

bool StaticBatching::StillAsBaked(const Member& member, const Group& group) {
  const MeshRenderer* renderer = member.renderer.Get();
  if (!renderer || !renderer->isActiveAndEnabled() || !renderer->batched_) return false;
  if (renderer->sharedMaterial() != group.material) return false;
  const MeshFilter* filter = member.filter.Get();
  return filter && filter->mesh.get() == member.mesh.get() && filter->mesh->revision() == member.meshRevision;
}

bool StaticBatching::QuickAsBaked(const Member& member, const Group& group) {
  const MeshRenderer& renderer = *member.renderer_at;
  return renderer.enabled() && renderer.batched_ && renderer.sharedMaterial() == group.material &&
         member.filter_at->mesh.get() == member.mesh.get() && member.mesh->revision() == member.meshRevision;
}

bool StaticBatching::StillInPlace(const Member& member) {
  const Transform* t = &member.renderer->transform();
  for (const auto& [object, version] : member.chain) {
    if (!t || object.Get() != &t->gameObject() || t->poseVersion() != version) return false;
    t = t->parent();
  }
  return t == nullptr;  // not put under a new root
}

void StaticBatching::IndexChains() {
  numbered_.clear();
  chains_.Clear();
  baked_meshes_.clear();
  for (std::size_t g = 0; g < groups_.size(); ++g)
    for (std::size_t m = 0; m < groups_[g]->members.size(); ++m) {
      const Member& member = groups_[g]->members[m];
      const auto number = static_cast<std::uint32_t>(numbered_.size());
      numbered_.emplace_back(static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(m));
      for (const auto& link : member.chain)
        if (const GameObject* object = link.first.Get()) chains_.Add(&object->transform(), number);
      const std::pair<const Mesh*, std::uint32_t> baked{member.mesh.get(), member.meshRevision};
      if (std::find(baked_meshes_.begin(), baked_meshes_.end(), baked) == baked_meshes_.end())
        baked_meshes_.push_back(baked);
    }
  moved_.assign(numbered_.size(), 0);
  moved_list_.clear();
  indexed_ = true;
}

bool StaticBatching::MeshEdited() const {
  for (const auto& [mesh, revision] : baked_meshes_)
    if (mesh->revision() != revision) return true;
  return false;
}

bool StaticBatching::Stays(const Member& member, const Group& group, bool quick, bool moved) {
  ++member_looks_;
  const bool as_baked = quick ? QuickAsBaked(member, group) : StillAsBaked(member, group);
  return as_baked && (!moved || StillInPlace(member));
}

void StaticBatching::Refresh() {
  if (groups_.empty()) return;
  if (!indexed_) IndexChains();
  // Only members with a changed transform on their chain check the chain; all of them when
  // the change log does not reach back far enough.
  const std::uint64_t stamp = Transform::poseStamp();
  bool check_all = false;
  if (stamp != checked_stamp_)
    check_all = !chains_.ForEachChangedSince(checked_stamp_, [this](std::uint32_t number) {
      if (moved_[number]) return;
      moved_[number] = 1;
      moved_list_.push_back(number);
    });
  checked_stamp_ = stamp;
  // With nothing destroyed and no tree changed since the last look, the members' renderers
  // and filters are those found then: read straight.
  const bool quick = Object::DestroyCount() == checked_destroys_ && GameObject::TreeStampNow() == checked_trees_;
  checked_destroys_ = Object::DestroyCount();
  checked_trees_ = GameObject::TreeStampNow();
  // A member's renderer and filter count their own changes (a destroy and a switch on its
  // object or a parent included): with none, no baked mesh edited, and every renderer having
  // had its OnEnable, every member not moved is as baked, whatever else came or went.
  const Signals signals{MeshRenderer::batchedChangeCount(), MeshFilter::batchedChangeCount(), Mesh::changeCount()};
  const bool told = !all_on_ || signals.renderers != checked_signals_.renderers ||
                    signals.filters != checked_signals_.filters ||
                    (signals.meshes != checked_signals_.meshes && MeshEdited());
  checked_signals_ = signals;
  bool any_leaving = false;
  if (!told && !check_all) {
    if (moved_list_.empty()) return;
    for (const std::uint32_t number : moved_list_) {
      const auto [g, m] = numbered_[number];
      Member& member = groups_[g]->members[m];
      member.leaving = !Stays(member, *groups_[g], quick, true);
      moved_[number] = 0;
      any_leaving |= member.leaving;
    }
    moved_list_.clear();
  } else {
    all_on_ = true;
    for (std::size_t number = 0; number < numbered_.size(); ++number) {
      const auto [g, m] = numbered_[number];
      Group& group = *groups_[g];
      Member& member = group.members[m];
      member.leaving = !Stays(member, group, quick, check_all || moved_[number]);
      moved_[number] = 0;
      any_leaving |= member.leaving;
      // A renderer switched off before its OnEnable came, or a filter destroyed before its
      // Awake, sends no signal: looked at every time.
      all_on_ &= member.leaving || (member.renderer_at->on_ && member.filter_at->awake_);
    }
    moved_list_.clear();
  }
  if (any_leaving) LetGo();
}

void StaticBatching::LetGo() {
  RenderRegistry& registry = RenderRegistry::Of(world_);
  for (auto& group : groups_) {
    const auto leaving = std::stable_partition(group->members.begin(), group->members.end(),
                                               [](const Member& m) { return !m.leaving; });
    if (leaving == group->members.end()) continue;
    for (auto it = leaving; it != group->members.end(); ++it) {
      if (MeshFilter* filter = it->filter.Get()) --filter->mesh.batch_members_;
      if (auto renderer = it->renderer.Lock()) {
        renderer->batched_ = false;
        if (renderer->isActiveAndEnabled()) registry.meshRenderers.Add(renderer);
      }
    }
    group->members.erase(leaving, group->members.end());
    Bake(*group);
  }
  std::erase_if(groups_, [](const auto& group) { return group->members.empty(); });
  indexed_ = false;
  batches_.clear();
  for (const auto& group : groups_) batches_.push_back({group->material, group->mesh});
}

void StaticBatching::ReleaseAll() {
  RenderRegistry& registry = RenderRegistry::Of(world_);
  for (const auto& group : groups_)
    for (const Member& member : group->members) {
      if (MeshFilter* filter = member.filter.Get()) --filter->mesh.batch_members_;
      if (auto renderer = member.renderer.Lock()) {
        renderer->batched_ = false;
        if (renderer->isActiveAndEnabled()) registry.meshRenderers.Add(renderer);
      }
    }
  groups_.clear();
  batches_.clear();
  numbered_.clear();
  indexed_ = false;
}

void StaticBatching::Bake(Group& group) {
  MeshData baked;
  std::size_t vertices = 0, indices = 0;
  for (const Member& member : group.members) {
    vertices += member.mesh->data().vertices.size();
    indices += member.mesh->data().triangles.size();
  }
  baked.vertices.reserve(vertices);
  baked.normals.reserve(vertices);
  baked.uv.reserve(vertices);
  baked.colors.reserve(vertices);
  baked.triangles.reserve(indices);
  for (const Member& member : group.members) {
    const MeshData& d = member.mesh->data();
    // As the renderer draws a mesh of its own: its matrix for points, the inverse transpose
    // for normals (an absent normal is up, an absent colour white).
    const glm::mat4 model = WorldMatrix(member.renderer->transform());
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const auto base = static_cast<std::uint32_t>(baked.vertices.size());
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
      baked.vertices.emplace_back(glm::vec3(model * glm::vec4(d.vertices[i].ToGlm(), 1)));
      baked.normals.push_back(Vector3(normal * (d.normals.empty() ? Vector3::Up() : d.normals[i]).ToGlm()).Normalized());
      baked.uv.push_back(d.uv.empty() ? Vector2{} : d.uv[i]);
      baked.colors.push_back(d.colors.empty() ? Color::White() : d.colors[i]);
    }
    for (const std::uint32_t index : d.triangles) baked.triangles.push_back(base + index);
  }
  group.mesh->SetData(std::move(baked));
}

}  // namespace engine
