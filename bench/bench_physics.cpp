// Our ray queries against Bullet's, on the same boxes, in one run.
//
// The board stands for the largest level: 40 cars (18 wide, 30/40/50 long, along x or z,
// standing at height -4) need a lot of 16 x 22 cells (160 x 220 world units); with them
// come 26 wall and obstacle cells, the road ring laid as the road builder lays it (side,
// top, bottom and exit road pieces 10 apart and four corners: 110 pieces), the lot plane,
// the block plane under it, the barrier trigger and two walking people's triggers: 181
// colliders, the collider count of the largest level. The work is what the game asks of
// the physics:
// - way checks: every car looks both ways along its axis with its three parallel rays
//   (single hit, every layer except "Ignore Raycast", 500 units), its own object on
//   "Ignore Raycast" meanwhile: 240 rays;
// - tilt checks: all-hits rays of 5 units from the four corners of every car, both ways:
//   320 rays;
// - a way check right after a car moved (the slide of the previous swipe), which makes our
//   world boxes and tree catch up: 6 rays.
// Bullet (its float build) uses its dynamic-tree broadphase and its default ray test; its
// callbacks skip triggers and the car's own object, as our layer and trigger rules do.
// Before timing, the way-check rays of both are compared and the count of agreements is
// printed; Bullet also hits rays that run along a face, which our rules let pass. With
// BENCH_PHYSICS_DIFF set, rays that differ for any other reason are listed.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace {

using engine::Vector3;

// --- The board

struct BoxSpec {
  std::string tag;
  Vector3 center;  // world
  Vector3 size;    // along x, y, z before the turn
  bool turned;     // 90 degrees about y
  bool trigger;
};

struct Board {
  std::vector<BoxSpec> boxes;
  std::vector<int> cars;  // indices into boxes
};

constexpr float kCell = 10, kY = -4;
constexpr int kCellsX = 16, kCellsZ = 22;
constexpr float kMinX = -kCellsX * kCell / 2, kMaxX = -kMinX;
constexpr float kMinZ = -kCellsZ * kCell / 2, kMaxZ = -kMinZ;
constexpr float kRoadWidth = 30;

Board MakeBoard() {
  Board board;
  auto add = [&](std::string tag, Vector3 center, Vector3 size, bool turned = false, bool trigger = false) {
    board.boxes.push_back({std::move(tag), center, size, turned, trigger});
    return static_cast<int>(board.boxes.size()) - 1;
  };
  auto cell_x = [](float i) { return kMinX + i * kCell; };
  auto cell_z = [](float j) { return kMinZ + j * kCell; };
  auto wall = [&](int i, int j) { add("Wall", {cell_x(i + 0.5f), kY + 5, cell_z(j + 0.5f)}, {10, 10, 10}); };
  // A car's collider: 18 wide, centred on its pivot along its axis, 6 high above -4.
  auto car = [&](bool along_x, float a0, float length_cells, float lane0) {
    const float length = length_cells * kCell, middle = a0 + length / 2, lane = lane0 + kCell;
    const Vector3 center = along_x ? Vector3{middle, kY + 3, lane} : Vector3{lane, kY + 3, middle};
    board.cars.push_back(add("Vehicle", center, {18, 6, length}, along_x));
  };
  // The upper 12 rows: eight lanes along z, two cells wide; the gaps get walls.
  const std::vector<std::vector<int>> lanes = {{3, 3, 4}, {5, 4},    {4, 3, 3}, {5, 5},
                                               {3, 4, 3}, {4, 3, 3}, {5, 4},    {3, 3, 4}};
  for (int lane = 0; lane < 8; ++lane) {
    int j = 10;
    for (int length : lanes[static_cast<std::size_t>(lane)]) {
      car(false, cell_z(static_cast<float>(j)), static_cast<float>(length), cell_x(lane * 2.0f));
      j += length;
    }
    for (; j < 22; ++j) wall(lane * 2 + (j % 2), j);
  }
  // The lower 10 rows: five rows along x, two cells deep.
  const std::vector<std::vector<int>> rows = {{5, 4, 3, 3}, {4, 4, 5}, {3, 5, 3, 4}, {4, 3, 4, 3}, {3, 4, 3, 5}};
  for (int row = 0; row < 5; ++row) {
    int i = 0;
    for (int length : rows[static_cast<std::size_t>(row)]) {
      car(true, cell_x(static_cast<float>(i)), static_cast<float>(length), cell_z(row * 2.0f));
      i += length;
    }
    for (; i < 16; ++i) wall(i, row * 2 + (i % 2));
  }
  // The road ring: pieces 30 wide and 10 long, tall enough for the cars' rays.
  const float half_road = kRoadWidth / 2;
  // Each piece's collider is centred on its pivot, so the seams between pieces (at pivot + 5)
  // never lie on a car's rays, which run on cell lines and 1 unit inside them.
  for (float z = kMaxZ; z > kMinZ; z -= kCell) {
    add("Road", {kMaxX + half_road, kY + 5, z}, {30, 10, 10});
    add("Road", {kMinX - half_road, kY + 5, z}, {30, 10, 10});
  }
  for (float x = kMinX; x < kMaxX; x += kCell) {
    add("Road", {x, kY + 5, kMaxZ + half_road}, {30, 10, 10}, true);
    add("Road", {x, kY + 5, kMinZ - half_road}, {30, 10, 10}, true);
  }
  for (int k = 0; k < 30; ++k)
    add("Road", {kMinX - half_road, kY + 5, kMaxZ + kRoadWidth + 15 + kCell * static_cast<float>(k)}, {30, 10, 10});
  for (Vector3 corner :
       {Vector3{kMinX - half_road, 0, kMaxZ + half_road}, Vector3{kMaxX + half_road, 0, kMaxZ + half_road},
        Vector3{kMaxX + half_road, 0, kMinZ - half_road}, Vector3{kMinX - half_road, 0, kMinZ - half_road}})
    add("Road", {corner.x, kY + 5, corner.z}, {30, 10, 30});
  // Planes, the barrier and two walking people.
  add("Untagged", {0, kY - 0.5f, 0}, {kMaxX - kMinX, 1, kMaxZ - kMinZ});
  add("Untagged", {0, kY - 1.5f, 0}, {kMaxX - kMinX + 100, 1, kMaxZ - kMinZ + 100});
  add("Untagged", {kMinX - kRoadWidth - 2, kY - 2, kMaxZ + kRoadWidth + 3}, {30, 10, 4}, false, true);
  add("MovingObstacle", {kMinX + 45, kY + 3, 0}, {4, 8, 4}, false, true);
  add("MovingObstacle", {kMaxX - 25, kY + 3, -60}, {4, 8, 4}, false, true);
  return board;
}

struct WayRay {
  int car;  // index into Board::cars
  Vector3 origin, direction;
};

// A car's three parallel rays both ways along its axis, from its world bounds.
// A car's centre, world half extents and driving axis.
struct CarFrame {
  Vector3 c, e, axis;
};
CarFrame FrameOf(const Board& board, std::size_t k) {
  const BoxSpec& car = board.boxes[static_cast<std::size_t>(board.cars[k])];
  return {car.center, car.turned ? Vector3{car.size.z / 2, car.size.y / 2, car.size.x / 2} : car.size * 0.5f,
          car.turned ? Vector3{1, 0, 0} : Vector3{0, 0, 1}};
}

std::vector<WayRay> WayRays(const Board& board) {
  std::vector<WayRay> rays;
  for (std::size_t k = 0; k < board.cars.size(); ++k) {
    const BoxSpec& car = board.boxes[static_cast<std::size_t>(board.cars[k])];
    const auto [c, e, axis] = FrameOf(board, k);
    const Vector3 across = car.turned ? Vector3{0, 0, e.z} : Vector3{e.x, 0, 0};
    for (float sign : {1.0f, -1.0f})
      for (Vector3 origin : {c, c - across, c + across}) rays.push_back({static_cast<int>(k), origin, axis * sign});
  }
  return rays;
}

// The corners of every car at its centre height, with 5-unit rays both ways along its axis.
std::vector<WayRay> TiltRays(const Board& board) {
  std::vector<WayRay> rays;
  for (std::size_t k = 0; k < board.cars.size(); ++k) {
    const auto [c, e, axis] = FrameOf(board, k);
    for (float sign : {1.0f, -1.0f})
      for (Vector3 corner : {Vector3{c.x - e.x, c.y, c.z + e.z}, Vector3{c.x + e.x, c.y, c.z + e.z},
                             Vector3{c.x - e.x, c.y, c.z - e.z}, Vector3{c.x + e.x, c.y, c.z - e.z}})
        rays.push_back({static_cast<int>(k), corner, axis * sign});
  }
  return rays;
}

constexpr float kReach = 500, kTiltReach = 5;

// --- Ours

struct OurBoard {
  engine::World world;
  std::vector<engine::GameObject*> cars;  // owned by the world

  explicit OurBoard(const Board& board) {
    engine::Log::SetEcho(false);
    std::vector<engine::GameObject*> objects;
    for (const BoxSpec& spec : board.boxes) {
      auto object = world.CreateGameObject(spec.tag);
      object->SetTag(spec.tag);
      object->transform().SetPosition(spec.center);
      if (spec.turned) object->transform().SetEulerAngles({0, 90, 0});
      auto box = object->AddComponent<engine::BoxCollider>();
      box->SetSize(spec.size);
      box->isTrigger = spec.trigger;
      if (spec.tag == "Vehicle") object->SetLayer(engine::LayerMask::kObstacle);
      objects.push_back(object.Get());
    }
    for (int index : board.cars) cars.push_back(objects[static_cast<std::size_t>(index)]);
  }

  // The way check of one ray: the nearest hit, or a negative distance.
  float Way(const WayRay& ray, const engine::GameObject** hit_object = nullptr) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kReach)) return -1;
    if (hit_object) *hit_object = &hit.collider->gameObject();
    return hit.distance;
  }
};

// --- Bullet

// Closest hit that skips triggers and one object of its own.
struct ClosestSkipping : btCollisionWorld::ClosestRayResultCallback {
  ClosestSkipping(const btVector3& from, const btVector3& to, const btCollisionObject* own)
      : ClosestRayResultCallback(from, to), own_(own) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == own_ || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* own_;
};

struct AllSkipping : btCollisionWorld::AllHitsRayResultCallback {
  AllSkipping(const btVector3& from, const btVector3& to) : AllHitsRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return AllHitsRayResultCallback::needsCollision(proxy);
  }
};

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

struct BulletBoard {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> cars;

  explicit BulletBoard(const Board& board) {
    for (const BoxSpec& spec : board.boxes) {
      shapes.push_back(std::make_unique<btBoxShape>(Bt(spec.size * 0.5f)));
      auto object = std::make_unique<btCollisionObject>();
      btTransform pose;
      pose.setIdentity();
      pose.setOrigin(Bt(spec.center));
      if (spec.turned) pose.setRotation(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
      object->setWorldTransform(pose);
      object->setCollisionShape(shapes.back().get());
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (spec.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      world.addCollisionObject(object.get());
      objects.push_back(std::move(object));
    }
    for (int index : board.cars) cars.push_back(objects[static_cast<std::size_t>(index)].get());
    world.updateAabbs();
  }
  ~BulletBoard() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  float Way(const WayRay& ray, const btCollisionObject** hit_object = nullptr) {
    const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * kReach);
    ClosestSkipping callback(from, to, cars[static_cast<std::size_t>(ray.car)]);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return -1;
    if (hit_object) *hit_object = callback.m_collisionObject;
    return callback.m_closestHitFraction * kReach;
  }
};

// --- Shared set-up, built once

struct Setup {
  Board board = MakeBoard();
  std::vector<WayRay> way = WayRays(board), tilt = TiltRays(board);
  std::unique_ptr<OurBoard> ours = std::make_unique<OurBoard>(board);
  std::unique_ptr<BulletBoard> bullet = std::make_unique<BulletBoard>(board);

  Setup() {
    // Both must see the same thing before their speed means anything. Bullet counts a ray
    // running along a face as a hit, where our rules let it pass: those are told apart.
    int same = 0, grazes = 0, other = 0;
    for (const WayRay& ray : way) {
      engine::GameObject* own = ours->cars[static_cast<std::size_t>(ray.car)];
      own->SetLayer(engine::LayerMask::kIgnoreRaycast);
      const engine::GameObject* our_object = nullptr;
      const float d_ours = ours->Way(ray, &our_object);
      own->SetLayer(engine::LayerMask::kObstacle);
      const btCollisionObject* bullet_object = nullptr;
      const float d_bullet = bullet->Way(ray, &bullet_object);
      const bool grazing =
          d_bullet >= 0 && RunsAlongAFace(ray, board.boxes[static_cast<std::size_t>(IndexOf(bullet_object))]);
      const bool agree =
          (d_ours < 0 && d_bullet < 0) || (d_ours >= 0 && d_bullet >= 0 && std::fabs(d_ours - d_bullet) < 0.05f &&
                                           IndexOf(*our_object) == IndexOf(bullet_object));
      if (agree) {
        ++same;
      } else if (grazing && (d_ours < 0 || d_ours > d_bullet)) {
        ++grazes;
      } else {
        ++other;
        if (std::getenv("BENCH_PHYSICS_DIFF"))
          std::fprintf(stderr, "ray (%g %g %g) along (%g %g %g): ours %g, Bullet %g\n", ray.origin.x, ray.origin.y,
                       ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z, d_ours, d_bullet);
      }
    }
    std::fprintf(stderr,
                 "board: %zu colliders, %zu cars; %zu way-check rays: %d agree with Bullet, %d graze a face "
                 "(Bullet hits, ours passes), %d differ otherwise\n",
                 board.boxes.size(), board.cars.size(), way.size(), same, grazes, other);
  }
  // Whether the axis-aligned ray lies in the plane of one of the box's faces along it.
  static bool RunsAlongAFace(const WayRay& ray, const BoxSpec& box) {
    const Vector3 e = box.turned ? Vector3{box.size.z / 2, box.size.y / 2, box.size.x / 2} : box.size * 0.5f;
    const Vector3 o = ray.origin - box.center;
    auto on = [](float offset, float half) { return std::fabs(std::fabs(offset) - half) < 1e-3f; };
    return (ray.direction.x == 0 && on(o.x, e.x)) || (ray.direction.z == 0 && on(o.z, e.z));
  }
  int IndexOf(const engine::GameObject& object) const {
    const auto& roots = ours->world.ActiveScene()->roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == &object) return static_cast<int>(i);
    return -1;
  }
  int IndexOf(const btCollisionObject* object) const {
    for (std::size_t i = 0; i < bullet->objects.size(); ++i)
      if (bullet->objects[i].get() == object) return static_cast<int>(i);
    return -1;
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

// --- Way checks

void BM_WayChecks_Ours(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    for (std::size_t k = 0; k < s.way.size(); k += 6) {
      engine::GameObject* own = s.ours->cars[static_cast<std::size_t>(s.way[k].car)];
      own->SetLayer(engine::LayerMask::kIgnoreRaycast);
      for (std::size_t r = k; r < k + 6; ++r) benchmark::DoNotOptimize(s.ours->Way(s.way[r]));
      own->SetLayer(engine::LayerMask::kObstacle);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.way.size()));
}
BENCHMARK(BM_WayChecks_Ours);

void BM_WayChecks_Bullet(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state)
    for (const WayRay& ray : s.way) benchmark::DoNotOptimize(s.bullet->Way(ray));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.way.size()));
}
BENCHMARK(BM_WayChecks_Bullet);

// --- Tilt checks (all hits)

void BM_TiltChecks_Ours(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state)
    for (const WayRay& ray : s.tilt)
      benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray.origin, ray.direction, kTiltReach).size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.tilt.size()));
}
BENCHMARK(BM_TiltChecks_Ours);

void BM_TiltChecks_Bullet(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state)
    for (const WayRay& ray : s.tilt) {
      const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * kTiltReach);
      AllSkipping callback(from, to);
      s.bullet->world.rayTest(from, to, callback);
      benchmark::DoNotOptimize(callback.m_collisionObjects.size());
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.tilt.size()));
}
BENCHMARK(BM_TiltChecks_Bullet);

// --- A way check right after a car moved

// Six way checks a round, from ray k on, after a nudge of ray k's car; nudges turn back after a full pass.
template <class Round>
void AfterMoves(benchmark::State& state, std::size_t rays, Round round) {
  std::size_t k = 0;
  float nudge = 0.01f;
  for (auto _ : state) {
    round(k, nudge);
    k = (k + 6) % rays;
    if (k == 0) nudge = -nudge;
  }
  state.SetItemsProcessed(state.iterations() * 6);
}

void BM_WayCheckAfterMove_Ours(benchmark::State& state) {
  Setup& s = Shared();
  AfterMoves(state, s.way.size(), [&s](std::size_t k, float nudge) {
    engine::GameObject* own = s.ours->cars[static_cast<std::size_t>(s.way[k].car)];
    own->transform().Translate({0, nudge, 0});
    own->SetLayer(engine::LayerMask::kIgnoreRaycast);
    for (std::size_t r = k; r < k + 6; ++r) benchmark::DoNotOptimize(s.ours->Way(s.way[r]));
    own->SetLayer(engine::LayerMask::kObstacle);
  });
}
BENCHMARK(BM_WayCheckAfterMove_Ours);

void BM_WayCheckAfterMove_Bullet(benchmark::State& state) {
  Setup& s = Shared();
  AfterMoves(state, s.way.size(), [&s](std::size_t k, float nudge) {
    btCollisionObject* own = s.bullet->cars[static_cast<std::size_t>(s.way[k].car)];
    btTransform pose = own->getWorldTransform();
    pose.setOrigin(pose.getOrigin() + btVector3(0, nudge, 0));
    own->setWorldTransform(pose);
    s.bullet->world.updateSingleAabb(own);
    for (std::size_t r = k; r < k + 6; ++r) benchmark::DoNotOptimize(s.bullet->Way(s.way[r]));
  });
}
BENCHMARK(BM_WayCheckAfterMove_Bullet);

}  // namespace

BENCHMARK_MAIN();
