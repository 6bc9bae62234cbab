/*
 * Simulates particles lazily: a step only logs its length and gravity pull, and particles are
 * moved when CatchUp replays that log. An emission with one lifetime is kept as a batch holding
 * the random state and settings, from which MakeUnmade later draws its particles; Place then turns
 * the raw draws into a position and velocity. Deaths are found in each step from a clock, without
 * moving anything. Steps and batches carry running numbers, and steps_base_ and batches_base_ are
 * the numbers of the first ones still stored, so the two must change together with their
 * containers.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;      // units per second squared
constexpr float kMinDuration = 0.05f;  // seconds; a shorter cycle is read as this

std::uint32_t NextSeed() {
  static std::atomic<std::uint32_t> counter{0x9e3779b9u};
  // Setting the low bit keeps the seed from being zero.
  return counter.fetch_add(0x6d2b79f5u) | 1u;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Finds the nearest key on each side of t in one pass, so the keys need no sorting. With keys at
// 0.2 and 0.6, t = 0.3 mixes in (0.3 - 0.2) / 0.4 = a quarter of the later one. Outside the keys
// the end colour holds; of several keys at exactly t, the last listed wins.
Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  const Key* below = nullptr;  // the latest key at or before t
  const Key* above = nullptr;  // the earliest key at or after t
  for (const Key& key : keys) {
    if (key.time <= t && (!below || key.time >= below->time)) below = &key;
    if (key.time >= t && (!above || key.time < above->time)) above = &key;
  }
  if (!below) return above->color;
  if (!above) return below->color;
  const float span = above->time - below->time;
  return span > 0 ? Lerp(below->color, above->color, (t - below->time) / span) : below->color;
}

ParticleSystem::ParticleSystem() : random_state_(NextSeed()) {}

// Restarts the cycle unless the system is both playing and emitting, so a repeated call does not
// fire the early bursts again. Live particles are left as they are.
void ParticleSystem::Play() {
  if (!playing_ || !emitting_) {
    cycle_time_ = 0;
    rate_carry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

// Without clear, the live particles stay, and Simulate goes on ageing and moving them until they
// die.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Here here = ReadHere();
  EmitAt(count, here, here.position, here.position);
}

// Transform::position() and localToWorldMatrix() in one pose read: the same products.
ParticleSystem::Here ParticleSystem::ReadHere() const {
  const Transform& t = transform();
  Here here;
  // With no parent, parentMatrix is not filled in; EmitAt checks parent before it reads the
  // matrix.
  here.parent = t.parent();
  if (!here.parent) {
    here.position = t.localPosition();
    return here;
  }
  here.parentMatrix = here.parent->localToWorldMatrix();
  here.position = Vector3(glm::vec3(here.parentMatrix * glm::vec4(t.localPosition().ToGlm(), 1.0f)));
  return here;
}

void ParticleSystem::Clear() {
  particles_.clear();
  first_ = 0;
  one_lifetime_ = true;
  steps_.clear();
  batches_.Clear();
  // The ring is empty now, so the next batch gets the number batches_base_.
  unmade_front_ = batches_base_;
  unmade_ = 0;
}

float ParticleSystem::NextUnit(std::uint32_t& state) {
  state = NextState(state);
  // The top 24 bits fit a float exactly, so the result is at least 0 and below 1; the largest is
  // 16777215 / 16777216.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Kept apart from the parent's matrix, so a system carried by a moving parent does not work out
// its own local matrix again for each emission.
const glm::mat4& ParticleSystem::LocalMatrix() {
  const Transform& t = transform();
  if (!has_local_matrix_ || local_version_ != t.poseVersion()) {
    local_matrix_ = t.localMatrix();
    local_version_ = t.poseVersion();
    has_local_matrix_ = true;
  }
  return local_matrix_;
}

// Draws every random number now, in the order the particle's values need them; Place works
// out the rest.
void ParticleSystem::EmitAt(int count, const Here& here, Vector3 from_world, Vector3 to_world) {
  // Live particles are not displaced: what goes beyond maxParticles is not born at all.
  const int room = std::max(0, main.maxParticles) - particleCount();
  if (count <= 0 || room <= 0) return;
  const int born = std::min(count, room);
  // Random numbers the shape takes per particle. An unknown shape throws here, before any state
  // has changed.
  int draws = 0;
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::Sphere: draws = 3; break;
      case ParticleShape::Cone: draws = 2; break;
      case ParticleShape::Box: draws = 3; break;
      default: throw std::out_of_range("ParticleShape");
    }
  }
  const std::uint32_t batch_number = batches_base_ + static_cast<std::uint32_t>(batches_.size());
  // particles_ must stay in order of birth, and the new particles go straight into it, so the
  // waiting emissions have to be made first.
  if (main.startLifetime.min != main.startLifetime.max) MakeUnmade();  // mixed lifetimes: made in order
  Batch& batch = batches_.PushBack();
  batch.world_space = main.simulationSpace == ParticleSpace::World;
  if (batch.world_space) {  // only world-space particles need the pose
    const Transform& t = transform();
    batch.here = here.position;
    batch.rotation = t.rotation();
    batch.matrix = here.parent ? here.parentMatrix * LocalMatrix() : LocalMatrix();
  }
  batch.from = from_world;
  batch.to = to_world;
  // The count asked for, not the number born: Place spreads the particles by it. With 10 asked and
  // room for 4, they take 0.05, 0.15, 0.25 and 0.35 of the way.
  batch.count = count;
  batch.shape = shape;
  // The step being simulated is already logged, so the newborn are first moved by the next one.
  const std::uint32_t now = steps_base_ + static_cast<std::uint32_t>(steps_.size());
  if (main.startLifetime.min == main.startLifetime.max) {  // one lifetime, whatever the draw
    batch.born = born;
    batch.alive = true;
    // Random state and settings are copied, so the particles come out the same however late they
    // are made and whatever is changed in main meanwhile.
    batch.random = random_state_;
    batch.draws = draws;
    batch.speed = main.startSpeed;
    batch.size = main.startSize;
    batch.color = main.startColor;
    Particle& head = batch.head;
    head.lifetime = Lifetime(main.startLifetime.min + (main.startLifetime.max - main.startLifetime.min) * 0.0f);
    head.moved = head.bornStep = now;
    head.batch = batch_number;
    head.born = clock_;
    // particleCount() does not include this batch yet; at 0 the batch is the oldest, and no other
    // lifetime remains to compare with.
    if (particleCount() == 0) one_lifetime_ = true;
    else if (head.lifetime != Oldest().lifetime) one_lifetime_ = false;
    std::uint32_t x = random_state_;  // the draws they make, skipped
    // Three more draws per particle are for speed, lifetime and size. Ten from a box skip 10 * (3
    // + 3) = 60 states, which leaves later emissions the numbers they would get had these been
    // made now.
    for (int i = 0; i < born * (draws + 3); ++i) x = NextState(x);
    random_state_ = x;
    if (unmade_ == 0) unmade_front_ = batch_number;
    unmade_ += born;
    return;
  }
  for (int i = 0; i < born; ++i) {
    Particle& p = particles_.emplace_back();
    float u[3] = {0, 0, 0};
    for (int d = 0; d < draws; ++d) u[d] = NextUnit();
    // Until Place runs, position holds the raw draws and velocity.x the speed.
    p.position = {u[0], u[1], u[2]};
    p.velocity.x = Pick(main.startSpeed);
    p.lifetime = Lifetime(Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    p.color = main.startColor;
    p.moved = now;
    p.batch = batch_number;
    p.bornStep = now;
    p.index = static_cast<std::uint32_t>(i);
    p.born = clock_;
    if (particles_.size() - first_ == 1) one_lifetime_ = true;
    else if (p.lifetime != particles_[first_].lifetime) one_lifetime_ = false;
  }
  // This batch's particles exist already, so the unmade ones can only begin after it.
  unmade_front_ = batch_number + 1;
}

// The particles of the unmade emissions, drawn as a made emission draws them, oldest first.
void ParticleSystem::MakeUnmade() const {
  const std::uint32_t end = batches_base_ + static_cast<std::uint32_t>(batches_.size());
  for (std::uint32_t number = std::max(unmade_front_, batches_base_); number != end; ++number) {
    Batch& batch = batches_[number - batches_base_];
    if (!batch.alive) continue;
    std::uint32_t random = batch.random;
    for (int i = 0; i < batch.born; ++i) {
      // The head brings the lifetime, birth time and step and batch numbers, which are the same
      // for the whole emission.
      Particle& p = particles_.emplace_back(batch.head);
      float u[3] = {0, 0, 0};
      for (int d = 0; d < batch.draws; ++d) u[d] = NextUnit(random);
      p.position = {u[0], u[1], u[2]};
      p.velocity.x = Pick(batch.speed, random);
      NextUnit(random);  // the lifetime's draw
      p.size = Pick(batch.size, random);
      p.color = batch.color;
      p.index = static_cast<std::uint32_t>(i);
    }
    // The batch stays in the ring, since Place still needs its shape and pose.
    batch.alive = false;
  }
  unmade_front_ = end;
  unmade_ = 0;
}

// Must run once per particle, before any step is applied: it reads the raw draws from position and
// velocity.x and overwrites them.
void ParticleSystem::Place(Particle& p) const {
  const Batch& batch = batches_[p.batch - batches_base_];
  const ParticleShapeModule& shape = batch.shape;
  const float u[3] = {p.position.x, p.position.y, p.position.z};
  const float two_pi = 2 * std::numbers::pi_v<float>;
  Vector3 local_position, direction{0, 0, 1};
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::Sphere: {
        // An even z together with an even angle spreads directions evenly over the sphere. The
        // cube root below does so for the volume: a draw of 0.125 lands at half the radius.
        const float z = 2 * u[0] - 1, phi = two_pi * u[1];
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {r * std::cos(phi), r * std::sin(phi), z};
        local_position = direction * (shape.radius * std::cbrt(u[2]));
        break;
      }
      case ParticleShape::Cone: {
        // The square root spreads births evenly over the base disc, and the tilt grows with the
        // distance from its centre. A draw of 0.25 gives spread 0.5: half the radius and, at angle
        // 25, a tilt of 12.5 degrees.
        const float phi = two_pi * u[0], spread = std::sqrt(u[1]);
        const float tilt = shape.angle * spread * std::numbers::pi_v<float> / 180;
        local_position = Vector3{std::cos(phi), std::sin(phi), 0} * (shape.radius * spread);
        direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
        break;
      }
      case ParticleShape::Box:
        local_position = {(u[0] - 0.5f) * shape.boxSize.x, (u[1] - 0.5f) * shape.boxSize.y,
                          (u[2] - 0.5f) * shape.boxSize.z};
        break;
    }
  }
  const float speed = p.velocity.x;
  if (batch.world_space) {
    const int i = static_cast<int>(p.index), count = batch.count;
    // Each particle takes the middle of its share of the path: four lie at 0.125, 0.375, 0.625 and
    // 0.875.
    const float along = count > 1 ? (i + 0.5f) / count : 0.5f;
    const Vector3 origin = Vector3::Lerp(batch.from, batch.to, along);
    // The matrix places the point around the emission's own position; taking that away and adding
    // origin moves it to its place on the path. The velocity is only rotated, so the object's
    // scale does not change the speed.
    p.position = Vector3(glm::vec3(batch.matrix * glm::vec4(local_position.ToGlm(), 1.0f))) - batch.here + origin;
    p.velocity = batch.rotation * direction * speed;
  } else {
    p.position = local_position;
    p.velocity = direction * speed;
  }
  p.batch = Particle::kPlaced;
}

// The end is left out, so a burst on the border of two steps fires once, in the later one. A burst
// at or after the cycle's duration does not fire.
void ParticleSystem::FireBursts(float from, float to, const Here& here) {
  for (const ParticleBurst& burst : emission.bursts)
    if (burst.time >= from && burst.time < to) EmitAt(burst.count, here, here.position, here.position);
}

void ParticleSystem::Simulate(float seconds) {
  // Written this way round, the test turns away NaN as well as zero and negative times.
  if (!(seconds > 0)) return;
  const Transform& t = transform();
  // Age and move what is alive.
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  // Local particles are stored in the object's axes, so the downward pull is turned into them.
  if (main.simulationSpace == ParticleSpace::Local) gravity = t.rotation().Inverse() * gravity;
  // Logged for the particles alive (aged and moved when read); the dead are found by the clock.
  const Vector3 pull = gravity * seconds;  // velocity gained this step
  clock_ += seconds;
  ++clock_steps_;
  // A bound on the clock's rounding: each double addition is off by at most 2^-53 of the sum, and
  // 2^-50 leaves a wide margin.
  clock_error_ = (static_cast<double>(clock_steps_) + 1) * 0x1p-50 * (clock_ + 1);
  if (particleCount() > 0) {
    // A run is a stretch of logged steps of equal length. run_ages_[n] is the age after n of them,
    // so a new length keeps only the entry for zero steps.
    if (seconds != run_seconds_) {  // a new run starts with this step
      run_start_ = steps_base_ + static_cast<std::uint32_t>(steps_.size());
      run_seconds_ = seconds;
      run_ages_.resize(1);
    }
    steps_.push_back({seconds, pull});
    DropDead();
  }
  // Waiting until the dead match the living means an erase never moves more particles than it
  // removes.
  if (first_ > 0 && first_ >= particles_.size() - first_) {  // as many dead waiting as alive: drop them
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
  DropSettled();

  const Here here = ReadHere();
  if (isEmitting() && emission.enabled) {
    // The lower limit also lets the loop below advance: a looping cycle of length 0 would take
    // steps of 0 for ever.
    const float duration = std::max(kMinDuration, main.duration);
    float remaining = seconds;
    while (remaining > 0 && emitting_) {
      // A long step is cut at the cycle's end: 2.5 seconds of a 1 second loop run as 1, 1 and 0.5,
      // and each cycle fires its bursts.
      const float step = std::min(remaining, duration - cycle_time_);
      FireBursts(cycle_time_, cycle_time_ + step, here);
      rate_carry_ += std::max(0.0f, emission.rateOverTime) * step;
      // The fraction is carried over. At 10 per second and steps of 0.016 the carry grows by 0.16,
      // reaches 1.12 on the seventh step, gives one particle and keeps 0.12.
      const int due = static_cast<int>(rate_carry_);
      rate_carry_ -= static_cast<float>(due);
      EmitAt(due, here, here.position, here.position);
      cycle_time_ += step;
      remaining -= step;
      // The tolerance ends the cycle when rounding leaves its time just short of the duration.
      if (cycle_time_ >= duration - 1e-6f) {
        if (main.loop) cycle_time_ = 0;
        else emitting_ = false;
      }
    }
    if (emission.rateOverDistance > 0 && has_last_position_) {
      // At 5 per unit, a move of 0.5 gives 2.5: two particles are strewn along the way and 0.5 is
      // carried.
      distance_carry_ += emission.rateOverDistance * Vector3::Distance(here.position, last_position_);
      const int due = static_cast<int>(distance_carry_);
      distance_carry_ -= static_cast<float>(due);
      EmitAt(due, here, last_position_, here.position);
    }
  }
  // Kept up while not emitting too, so that emission resumed later leaves no trail over the
  // distance covered meanwhile.
  last_position_ = here.position;
  has_last_position_ = true;
  // A one-shot system that has finished is no longer playing once its last particle dies.
  if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;
}

void ParticleSystem::DropDead() {
  const auto dead = [this](const Particle& p) { return Dead(p); };
  // A run of dead at the front is only stepped over. With one lifetime for all, the oldest
  // are the first to die: an older particle's summed age is never below a younger one's.
  while (first_ < particles_.size() && Dead(particles_[first_])) ++first_;
  // Unmade emissions are younger than the particles in particles_, so they can hold the oldest
  // only once all of those are dead.
  if (first_ == particles_.size()) DropDeadUnmade(true);
  if (one_lifetime_ || particleCount() == 0) return;
  // The survivors after a later death close up in their order.
  const auto live = particles_.begin() + static_cast<std::ptrdiff_t>(first_);
  particles_.erase(std::remove_if(live, particles_.end(), dead), particles_.end());
  DropDeadUnmade(false);
  // Someone is left to read: the particle at first_ is alive or, with none made, the front unmade
  // batch is.
  const float lifetime = Oldest().lifetime;
  const auto same = [lifetime](const Particle& p) { return p.lifetime == lifetime; };
  // Once the survivors share a lifetime again, later calls can stop at the front. live is still
  // valid, as the erase removed only what lay behind it.
  one_lifetime_ = std::all_of(live, particles_.end(), same);
  for (std::size_t i = unmade_front_ - batches_base_; one_lifetime_ && i < batches_.size(); ++i)
    if (batches_[i].alive && !same(batches_[i].head)) one_lifetime_ = false;
}

// An unmade emission dies whole. Only the front run, or every one.
void ParticleSystem::DropDeadUnmade(bool front_only) {
  for (std::size_t i = unmade_front_ - batches_base_; unmade_ > 0 && i < batches_.size(); ++i) {
    Batch& batch = batches_[i];
    if (!batch.alive) continue;
    // The head stands for all of its batch, whose particles share birth and lifetime.
    if (!Dead(batch.head)) {
      if (front_only) break;
      continue;
    }
    batch.alive = false;
    unmade_ -= batch.born;
  }
  // Leaves unmade_front_ at a living batch, or just past the last one.
  while (unmade_front_ - batches_base_ < batches_.size() && !batches_[unmade_front_ - batches_base_].alive)
    ++unmade_front_;
}

// Summing n positive steps in float is off the exact sum by at most n * 2^-23 of it; the
// clock in double is off by far less. Between the two bounds the age itself is summed.
bool ParticleSystem::Dead(const Particle& p) {
  const double age = clock_ - p.born;
  const std::uint32_t now = steps_base_ + static_cast<std::uint32_t>(steps_.size());
  const double steps = static_cast<double>(now - p.bornStep);
  // Twice the stated bound, plus the clock's own. At age 1 after 60 steps that is 61 * 2^-22 * 2,
  // about 0.00003 seconds, so the exact sum is seldom needed.
  const double slack = (steps + 1) * 0x1p-22 * (age + 1) + clock_error_;
  if (age + slack < p.lifetime) return false;
  if (age - slack >= p.lifetime) return true;
  return AgeNow(p) >= p.lifetime;
}

// The age CatchUp would store, summed by the same float additions but without changing the
// particle, whose movement still needs those steps.
float ParticleSystem::AgeNow(const Particle& p) {
  const std::uint32_t now = steps_base_ + static_cast<std::uint32_t>(steps_.size());
  // One unsigned comparison tests both ends: with run_start_ 100 and now 160, a particle moved up
  // to 90 gives a difference that wraps round to far above 60.
  if (p.age == 0 && p.moved - run_start_ <= now - run_start_) {  // not aged yet, and only run steps since
    const std::size_t steps = now - p.moved;
    while (run_ages_.size() <= steps) run_ages_.push_back(run_ages_.back() + run_seconds_);
    return run_ages_[steps];
  }
  float age = p.age;
  for (std::uint32_t step = p.moved; step != now; ++step) age += steps_[step - steps_base_].seconds;
  return age;
}

void ParticleSystem::DropSettled() {
  if (particleCount() == 0) {
    // With no one alive the whole log goes, but the numbering runs on from where it was.
    steps_base_ += static_cast<std::uint32_t>(steps_.size());
    steps_.clear();
    batches_base_ += static_cast<std::uint32_t>(batches_.size());
    batches_.Clear();
    unmade_front_ = batches_base_;
    return;
  }
  // Steps in bulk, once half of them are done with. The oldest live particle has had the fewest
  // steps; when it is not placed yet, no one born before it waits.
  const Particle& oldest = Oldest();
  const std::uint32_t had = oldest.moved - steps_base_;
  // From base 100, with 50 steps logged and the oldest moved up to 130, had is 30; 60 >= 50, so 30
  // steps go and the base becomes 130.
  if (had > 0 && 2 * std::size_t{had} >= steps_.size()) {
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(had));
    steps_base_ += had;
  }
  // A placed particle no longer has a batch number to measure from.
  if (oldest.batch == Particle::kPlaced) return;
  const std::uint32_t emitted = oldest.batch - batches_base_;  // dropped from the ring at once
  batches_.PopFront(emitted);
  batches_base_ += emitted;
}

// Makes, places, then moves: each stage needs what the one before leaves. It is const because it
// changes only how the state is stored, not what the particles are at this moment.
void ParticleSystem::CatchUp() const {
  MakeUnmade();
  const std::uint32_t now = steps_base_ + static_cast<std::uint32_t>(steps_.size());
  for (std::size_t i = first_; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (p.batch != Particle::kPlaced) Place(p);
    for (std::uint32_t step = p.moved; step != now; ++step) {
      const Step& s = steps_[step - steps_base_];
      // Velocity takes the pull before position uses it. From rest, a pull of -0.981 over 0.1
      // seconds moves the particle by -0.0981 in that very step.
      p.velocity += s.pull;
      p.position += p.velocity * s.seconds;
      p.age += s.seconds;
    }
    p.moved = now;
  }
  steps_base_ = now;
  steps_.clear();
  // All particles are placed by now, so no batch is referred to any more.
  batches_base_ += static_cast<std::uint32_t>(batches_.size());
  batches_.Clear();
  unmade_front_ = batches_base_;
}

// A local particle follows the object's present pose, not the pose at its birth.
Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main.simulationSpace == ParticleSpace::World) return particle.position;
  return Vector3(glm::vec3(transform().localToWorldMatrix() * glm::vec4(particle.position.ToGlm(), 1.0f)));
}

Vector3 ParticleSystem::WorldVelocity(const Particle& particle) const {
  return main.simulationSpace == ParticleSpace::World ? particle.velocity
                                                      : transform().rotation() * particle.velocity;
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.color;
  return Multiply(particle.color, colorOverLifetime.color.Evaluate(particle.age / particle.lifetime));
}

// The age fraction blends the two multipliers: size 2 going from 1 to 0 is 2 * 0.75 = 1.5 after a
// quarter of the life.
float ParticleSystem::CurrentSize(const Particle& particle) const {
  if (!sizeOverLifetime.enabled) return particle.size;
  const float t = particle.age / particle.lifetime;
  return particle.size * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Of(gameObject().world()).particleSystems.Add(SelfAs<ParticleSystem>().Lock());
  // Otherwise the first step would strew a trail from where the object stood before it was
  // disabled.
  has_last_position_ = false;
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Of(gameObject().world()).particleSystems.Remove(this);
  // The particles are cleared too, so enabling again starts empty, and silent unless playOnAwake
  // is set.
  Stop(true);
}

void ParticleSystem::LateUpdate() { Simulate(gameObject().world().deltaTime()); }

}  // namespace engine
