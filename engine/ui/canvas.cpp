/*
 * Measures a UI tree against the screen and keeps its root laid over it. Nested canvases climb the
 * parent chain, and the root supplies the reference size and match, so they share its scale
 * factor. Sizes and conversions all go through scaleFactor, which keeps its last answer until the
 * screen or those settings change. A canvas is registered with the world's UILayout only while
 * enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {
// Starting at the parent object keeps a canvas from finding itself, which would make the climbing
// loops below endless.
const Canvas* ParentCanvas(const Canvas& canvas) {
  const Transform* parent = canvas.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<Canvas>().Get() : nullptr;
}
}  // namespace

float Canvas::ScaleFactorFor(float screen_width, float screen_height, float reference_width, float reference_height,
                             float match) {
  // A size of zero or less has no usable logarithm; 1 keeps later divisions by the scale finite.
  if (screen_width <= 0 || screen_height <= 0 || reference_width <= 0 || reference_height <= 0) return 1;
  const float log_width = std::log2(screen_width / reference_width);
  const float log_height = std::log2(screen_height / reference_height);
  const float t = std::clamp(match, 0.0f, 1.0f);
  // Mixing logarithms lets doubling and halving cancel: 2160x960 against 1080x1920 gives 1 and -1,
  // so match 0.5 yields 1, where a plain mean of the ratios would yield 1.25.
  return std::exp2(log_width + (log_height - log_width) * t);
}

void Canvas::Awake() {
  World& world = gameObject().world();
  world.EnsureService<UIEventSystem>(world);
  world.EnsureService<UILayout>(world);
}

void Canvas::OnEnable() {
  World& world = gameObject().world();
  world.EnsureService<UILayout>(world).RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  // Looks the layout up without creating one just to leave it.
  if (auto* layout = gameObject().world().GetService<UILayout>()) layout->UnregisterCanvas(*this);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* canvas = this;
  while (const Canvas* parent = ParentCanvas(*canvas)) canvas = parent;
  return *canvas;
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* canvas = this;
  // The nearest overriding canvas wins; a root's own order counts whatever its flag says.
  while (!canvas->overrideSorting) {
    const Canvas* parent = ParentCanvas(*canvas);
    if (!parent) break;
    canvas = parent;
  }
  return canvas->sortingOrder;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const ScaleInputs inputs{static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), root.referenceWidth,
                           root.referenceHeight, root.matchWidthOrHeight};
  // The same bits in give the same answer.
  if (scale_known_ && std::memcmp(&inputs, &scale_inputs_, sizeof inputs) == 0) return scale_;
  scale_ = ScaleFactorFor(inputs.screen_width, inputs.screen_height, inputs.reference_width, inputs.reference_height,
                          inputs.match);
  scale_inputs_ = inputs;
  scale_known_ = true;
  return scale_;
}

Vector2 Canvas::size() const {
  const float scale = scaleFactor();
  return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Rect Canvas::localRect() const {
  const Vector2 s = size();
  return Rect(-s.x * 0.5f, -s.y * 0.5f, s.x, s.y);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }

void Canvas::SyncTransform() {
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float scale = scaleFactor();
  // The pivot is the centre, so half the screen puts the lower-left corner at pixel (0, 0).
  const Vector3 position(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0);
  // Each part is written only when it differs, so an unchanged frame leaves the Transform
  // untouched.
  if (t.localPosition() != position) t.SetLocalPosition(position);
  if (t.localScale() != Vector3(scale, scale, 1)) t.SetLocalScale({scale, scale, 1});
  if (t.localRotation().q != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(Quaternion());
}

}  // namespace engine
