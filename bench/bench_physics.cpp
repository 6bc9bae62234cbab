// Our ray queries against Bullet's, on the same boxes, in one run, on boards of 181 to 6,500
// colliders.
//
// The 181-collider board stands for the largest level: 40 cars (18 wide, 30/40/50 long, along
// x or z, standing at height -4) need a lot of 16 x 22 cells (160 x 220 world units); with them
// come 26 wall and obstacle cells, the road ring laid as the road builder lays it (side, top,
// bottom and exit road pieces 10 apart and four corners: 110 pieces), the lot plane, the block
// plane under it, the barrier trigger and two walking people's triggers: the collider count of
// the largest level. Larger boards lay copies of it side by side around the origin, 300 apart
// along x and 650 along z, and make up the count with scenery boxes in rows beside them.
//
// The work is what the game asks of the physics, for every car of the board:
// - way checks: every car looks both ways along its axis with its three parallel rays
//   (single hit, every layer except "Ignore Raycast", 500 units), its own object on
//   "Ignore Raycast" meanwhile: 6 rays a car;
// - tilt checks: all-hits rays of 5 units from beside the four corners of every car, both
//   ways: 8 rays a car;
// - a way check right after a car moved (a car raised or lowered by 0.01 before its six
//   rays), which makes our world boxes and tree catch up: 6 rays.
// The game's rays start on the car's faces and run along faces; the two engines' rules part
// there (ours lets a ray along a face pass, Bullet hits it), so these rays keep clear of every
// face: the centre ray 0.5 and the side rays 8.5 across from the car's centre line, the tilt
// corners 0.5 beside the car's sides and 0.5 back from its ends.
//
// Bullet (its float build) uses its dynamic-tree broadphase, optimised once built, and its
// default ray test; its callbacks skip triggers and the car's own object, as our layer and
// trigger rules do. Before any timing, every timed query (the after-move ones in their timed
// order of moves) is asked of both, and the benchmark stops with the differing rays listed
// unless both hit the same colliders at the same distances (within Bullet's accuracy).
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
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

constexpr int kBoardSizes[] = {181, 1000, 3000, 6500};  // colliders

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
constexpr int kLevelColliders = 181;
constexpr float kPitchX = 300, kPitchZ = 650;  // between copies of the level

// The largest level's colliders, moved by offset.
void AddLevel(Board& board, Vector3 offset) {
  auto add = [&](std::string tag, Vector3 center, Vector3 size, bool turned = false, bool trigger = false) {
    board.boxes.push_back({std::move(tag), center + offset, size, turned, trigger});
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
  // The road ring: pieces 30 wide and 10 long, tall enough for the cars' rays, each centred
  // on its pivot.
  const float half_road = kRoadWidth / 2;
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
}

// Copies of the level in a square-ish grid around the origin, then scenery boxes (8 x 12 x 8,
// 12 apart, rows of 50) in front of the first row of copies up to the count.
Board MakeBoard(int colliders) {
  Board board;
  const int copies = std::max(1, colliders / kLevelColliders);
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies))));
  const int rows = (copies + columns - 1) / columns;
  const float x0 = -0.5f * static_cast<float>(columns - 1) * kPitchX;
  const float z0 = -0.5f * static_cast<float>(rows - 1) * kPitchZ;
  for (int k = 0; k < copies; ++k)
    AddLevel(board,
             {x0 + static_cast<float>(k % columns) * kPitchX, 0, z0 + static_cast<float>(k / columns) * kPitchZ});
  for (int k = 0; static_cast<int>(board.boxes.size()) < colliders; ++k)
    board.boxes.push_back({"Untagged",
                           {x0 - 150 + 12.0f * static_cast<float>(k % 50), kY + 6,
                            z0 - 200 - 12.0f * static_cast<float>(k / 50)},
                           {8, 12, 8},
                           false,
                           false});
  return board;
}

struct WayRay {
  int car;  // index into Board::cars
  Vector3 origin, direction;
};

// A car's centre, world half extents, driving axis and the unit vector across it.
struct CarFrame {
  Vector3 c, e, axis, across;
};
CarFrame FrameOf(const Board& board, std::size_t k) {
  const BoxSpec& car = board.boxes[static_cast<std::size_t>(board.cars[k])];
  if (car.turned) return {car.center, {car.size.z / 2, car.size.y / 2, car.size.x / 2}, {1, 0, 0}, {0, 0, 1}};
  return {car.center, car.size * 0.5f, {0, 0, 1}, {1, 0, 0}};
}

// A car's three parallel rays both ways along its axis: centre, then either side.
std::vector<WayRay> WayRays(const Board& board) {
  std::vector<WayRay> rays;
  for (std::size_t k = 0; k < board.cars.size(); ++k) {
    const auto [c, e, axis, across] = FrameOf(board, k);
    for (float sign : {1.0f, -1.0f})
      for (float offset : {0.5f, -8.5f, 8.5f}) rays.push_back({static_cast<int>(k), c + across * offset, axis * sign});
  }
  return rays;
}

// Points beside the four corners of every car at its centre height, with 5-unit rays both
// ways along its axis.
std::vector<WayRay> TiltRays(const Board& board) {
  std::vector<WayRay> rays;
  for (std::size_t k = 0; k < board.cars.size(); ++k) {
    const auto [c, e, axis, across] = FrameOf(board, k);
    const float side = Vector3::Dot(e, across) + 0.5f, end = Vector3::Dot(e, axis) - 0.5f;
    for (float sign : {1.0f, -1.0f})
      for (float a : {1.0f, -1.0f})
        for (float b : {1.0f, -1.0f})
          rays.push_back({static_cast<int>(k), c + across * (side * a) + axis * (end * b), axis * sign});
  }
  return rays;
}

constexpr float kReach = 500, kTiltReach = 5;
constexpr float kRaise = 0.01f;  // world units a car is raised by in the after-move checks

// What a ray met: the collider (its index on the board) and the distance.
struct Met {
  int box;
  float distance;
};

// --- Ours

struct OurBoard {
  engine::World world;
  std::vector<engine::GameObject*> objects;  // by board index; owned by the world
  std::vector<engine::GameObject*> cars;

  explicit OurBoard(const Board& board) {
    engine::Log::SetEcho(false);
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
  // A car's six way checks, its own object on "Ignore Raycast" meanwhile.
  template <class Each>
  void WayChecksOf(const std::vector<WayRay>& rays, std::size_t first, Each&& each) {
    engine::GameObject* own = cars[static_cast<std::size_t>(rays[first].car)];
    own->SetLayer(engine::LayerMask::kIgnoreRaycast);
    for (std::size_t r = first; r < first + 6; ++r) each(rays[r]);
    own->SetLayer(engine::LayerMask::kObstacle);
  }
  void Raise(int car, const Board& board, bool raised) {
    const Vector3 base = board.boxes[static_cast<std::size_t>(board.cars[static_cast<std::size_t>(car)])].center;
    cars[static_cast<std::size_t>(car)]->transform().SetPosition(base + Vector3{0, raised ? kRaise : 0, 0});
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
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // by board index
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
      object->setUserIndex(static_cast<int>(objects.size()));
      world.addCollisionObject(object.get());
      objects.push_back(std::move(object));
    }
    for (int index : board.cars) cars.push_back(objects[static_cast<std::size_t>(index)].get());
    world.updateAabbs();
    broadphase.optimize();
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
  std::size_t Tilt(const WayRay& ray, std::vector<Met>* met = nullptr) {
    const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * kTiltReach);
    AllSkipping callback(from, to);
    world.rayTest(from, to, callback);
    if (met)
      for (int k = 0; k < callback.m_collisionObjects.size(); ++k)
        met->push_back({callback.m_collisionObjects[k]->getUserIndex(), callback.m_hitFractions[k] * kTiltReach});
    return static_cast<std::size_t>(callback.m_collisionObjects.size());
  }
  void Raise(int car, const Board& board, bool raised) {
    const Vector3 base = board.boxes[static_cast<std::size_t>(board.cars[static_cast<std::size_t>(car)])].center;
    btCollisionObject* own = cars[static_cast<std::size_t>(car)];
    btTransform pose = own->getWorldTransform();
    pose.setOrigin(Bt(base + Vector3{0, raised ? kRaise : 0, 0}));
    own->setWorldTransform(pose);
    world.updateSingleAabb(own);
  }
};

// --- The after-move rounds, shared by the check and the timing

// Round k raises car k (lowers it on the next pass over the cars), then runs its six way
// checks; after two passes every car is back where it stood.
struct MoveRounds {
  std::size_t next = 0;  // the car of the next round
  std::vector<bool> raised;

  explicit MoveRounds(std::size_t cars) : raised(cars, false) {}
  template <class Engine, class Check>
  void Round(Engine& engine, const Board& board, Check&& check) {
    const std::size_t car = next;
    raised[car] = !raised[car];
    engine.Raise(static_cast<int>(car), board, raised[car]);
    check(car * 6);
    next = (next + 1) % raised.size();
  }
  // Lowers every raised car.
  template <class Engine>
  void Settle(Engine& engine, const Board& board) {
    for (std::size_t car = 0; car < raised.size(); ++car)
      if (raised[car]) engine.Raise(static_cast<int>(car), board, false);
    std::fill(raised.begin(), raised.end(), false);
    next = 0;
  }
};

// --- Shared set-up: one board at a time, checked before it is timed

class Setup {
 public:
  Board board;
  std::vector<WayRay> way, tilt;
  std::unique_ptr<OurBoard> ours;
  std::unique_ptr<BulletBoard> bullet;

  explicit Setup(int colliders) : board(MakeBoard(colliders)), way(WayRays(board)), tilt(TiltRays(board)) {
    ours = std::make_unique<OurBoard>(board);
    bullet = std::make_unique<BulletBoard>(board);
    CheckWayRays("way check", nullptr);
    CheckTiltRays();
    // The after-move rounds in their timed order, over two passes of moves.
    MoveRounds our_rounds(board.cars.size()), bullet_rounds(board.cars.size());
    for (std::size_t round = 0; round < 2 * board.cars.size(); ++round) {
      our_rounds.Round(*ours, board, [](std::size_t) {});
      bullet_rounds.Round(*bullet, board, [](std::size_t) {});
      const std::size_t first = (our_rounds.next + board.cars.size() - 1) % board.cars.size() * 6;
      CheckWayRays("way check after a move", &first);
    }
    std::fprintf(stderr,
                 "board: %zu colliders, %zu cars; %zu way-check, %zu tilt-check and %zu after-move rays agree "
                 "with Bullet (distances within %.0f%% of the tolerance)\n",
                 board.boxes.size(), board.cars.size(), way.size(), tilt.size(), way.size() * 2,
                 100.0 * static_cast<double>(largest_share_));
  }

 private:
  [[noreturn]] static void Fail(const char* kind, const std::vector<std::string>& lines, std::size_t total) {
    std::fprintf(stderr, "bench_physics: %zu %s rays answer differently in our physics and Bullet:\n", lines.size(),
                 kind);
    for (std::size_t k = 0; k < lines.size() && k < 20; ++k) std::fprintf(stderr, "  %s\n", lines[k].c_str());
    std::fprintf(stderr, "  (of %zu); timings of different answers mean nothing, so none are taken\n", total);
    std::exit(EXIT_FAILURE);
  }
  // Bullet's convex ray test (GJK) stops short of the face by up to about 1e-5 of the hit
  // point's coordinates; ours is exact to float rounding. Distances count as equal within
  // 0.01 world units plus 1e-4 of the largest coordinate of the hit point.
  bool SameDistance(const WayRay& ray, float a, float b) {
    const Vector3 p = ray.origin + ray.direction * a;
    const float size = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const float share = std::fabs(a - b) / (0.01f + 1e-4f * size);
    largest_share_ = std::max(largest_share_, share);
    return share <= 1;
  }
  static std::string Describe(const WayRay& ray) {
    char text[160];
    std::snprintf(text, sizeof text, "ray (%g %g %g) along (%g %g %g)", ray.origin.x, ray.origin.y, ray.origin.z,
                  ray.direction.x, ray.direction.y, ray.direction.z);
    return text;
  }
  float largest_share_ = 0;  // of the tolerance, among the distances found alike

  int IndexOf(const engine::GameObject* object) const {
    const auto found = std::find(ours->objects.begin(), ours->objects.end(), object);
    return found == ours->objects.end() ? -1 : static_cast<int>(found - ours->objects.begin());
  }

  // The way-check rays of every car, or of the six from *only.
  void CheckWayRays(const char* kind, const std::size_t* only) {
    std::vector<std::string> differ;
    const std::size_t begin = only ? *only : 0, end = only ? *only + 6 : way.size();
    for (std::size_t first = begin; first < end; first += 6)
      ours->WayChecksOf(way, first, [&](const WayRay& ray) {
        const engine::GameObject* our_object = nullptr;
        const btCollisionObject* bullet_object = nullptr;
        const float d_ours = ours->Way(ray, &our_object), d_bullet = bullet->Way(ray, &bullet_object);
        const int o = d_ours < 0 ? -1 : IndexOf(our_object);
        const int b = d_bullet < 0 ? -1 : bullet_object->getUserIndex();
        if (o == b && (o < 0 || SameDistance(ray, d_ours, d_bullet))) return;
        char text[160];
        std::snprintf(text, sizeof text, ": ours collider %d at %g, Bullet collider %d at %g", o, d_ours, b, d_bullet);
        differ.push_back(Describe(ray) + text);
      });
    if (!differ.empty()) Fail(kind, differ, end - begin);
  }

  void CheckTiltRays() {
    std::vector<std::string> differ;
    auto by_box = [](const Met& l, const Met& r) { return l.box < r.box; };
    for (const WayRay& ray : tilt) {
      std::vector<Met> mine, theirs;
      for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kTiltReach))
        mine.push_back({IndexOf(&hit.collider->gameObject()), hit.distance});
      bullet->Tilt(ray, &theirs);
      std::sort(mine.begin(), mine.end(), by_box);
      std::sort(theirs.begin(), theirs.end(), by_box);
      const bool same = mine.size() == theirs.size() &&
                        std::equal(mine.begin(), mine.end(), theirs.begin(), [&](const Met& l, const Met& r) {
                          return l.box == r.box && SameDistance(ray, l.distance, r.distance);
                        });
      if (same) continue;
      std::string text = Describe(ray) + ": ours";
      for (const Met& m : mine) text += " " + std::to_string(m.box) + "@" + std::to_string(m.distance);
      text += ", Bullet";
      for (const Met& m : theirs) text += " " + std::to_string(m.box) + "@" + std::to_string(m.distance);
      differ.push_back(text);
    }
    if (!differ.empty()) Fail("tilt check", differ, tilt.size());
  }
};

// The board of the given size; the previous one goes first, so one world stands at a time.
Setup& Shared(int colliders) {
  static std::unique_ptr<Setup> setup;
  if (!setup || static_cast<int>(setup->board.boxes.size()) != colliders) {
    setup.reset();
    setup = std::make_unique<Setup>(colliders);
  }
  return *setup;
}

// --- The timed queries

void WayChecksOurs(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  for (auto _ : state)
    for (std::size_t k = 0; k < s.way.size(); k += 6)
      s.ours->WayChecksOf(s.way, k, [&](const WayRay& ray) { benchmark::DoNotOptimize(s.ours->Way(ray)); });
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.way.size()));
}

void WayChecksBullet(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  for (auto _ : state)
    for (const WayRay& ray : s.way) benchmark::DoNotOptimize(s.bullet->Way(ray));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.way.size()));
}

void TiltChecksOurs(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  for (auto _ : state)
    for (const WayRay& ray : s.tilt)
      benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray.origin, ray.direction, kTiltReach).size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.tilt.size()));
}

void TiltChecksBullet(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  for (auto _ : state)
    for (const WayRay& ray : s.tilt) benchmark::DoNotOptimize(s.bullet->Tilt(ray));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.tilt.size()));
}

// One round a pass: a car moved, then its six way checks; the cars stand as they stood after.
void WayChecksAfterMoveOurs(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  MoveRounds rounds(s.board.cars.size());
  for (auto _ : state)
    rounds.Round(*s.ours, s.board, [&](std::size_t first) {
      s.ours->WayChecksOf(s.way, first, [&](const WayRay& ray) { benchmark::DoNotOptimize(s.ours->Way(ray)); });
    });
  rounds.Settle(*s.ours, s.board);
  state.SetItemsProcessed(state.iterations() * 6);
}

void WayChecksAfterMoveBullet(benchmark::State& state, int colliders) {
  Setup& s = Shared(colliders);
  MoveRounds rounds(s.board.cars.size());
  for (auto _ : state)
    rounds.Round(*s.bullet, s.board, [&](std::size_t first) {
      for (std::size_t r = first; r < first + 6; ++r) benchmark::DoNotOptimize(s.bullet->Way(s.way[r]));
    });
  rounds.Settle(*s.bullet, s.board);
  state.SetItemsProcessed(state.iterations() * 6);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Board by board, so that each is built and checked once.
  const std::pair<const char*, void (*)(benchmark::State&, int)> kinds[] = {
      {"WayChecks_Ours", WayChecksOurs},
      {"WayChecks_Bullet", WayChecksBullet},
      {"TiltChecks_Ours", TiltChecksOurs},
      {"TiltChecks_Bullet", TiltChecksBullet},
      {"WayCheckAfterMove_Ours", WayChecksAfterMoveOurs},
      {"WayCheckAfterMove_Bullet", WayChecksAfterMoveBullet},
  };
  for (const int colliders : kBoardSizes)
    for (const auto& [name, run] : kinds)
      benchmark::RegisterBenchmark(("BM_" + std::string(name) + "/" + std::to_string(colliders)).c_str(), run,
                                   colliders);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
