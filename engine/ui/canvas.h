#pragma once
// The root of a UI tree, drawn on top of the camera it is bound to.
//
// A root canvas (one with no canvas above it) covers the whole screen and scales its
// reference size to it: scale factor = 2 ^ lerp(log2(screen w / reference w),
// log2(screen h / reference h), matchWidthOrHeight), canvas size = screen / scale factor.
// Its own Transform is placed so that its world space is screen pixels (origin bottom-left);
// it is meant to be a root object of its scene.
// A canvas under another one lays out like any UI object; with overrideSorting it draws
// (and takes clicks) by its own sortingOrder instead of its parent's.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace engine {

class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;  // empty until bound
  float referenceWidth = 1080, referenceHeight = 1920;
  float matchWidthOrHeight = 0;  // 0: match the width, 1: match the height
  int sortingOrder = 0;          // higher draws on top
  bool overrideSorting = false;  // nested canvases only

  static float ScaleFactorFor(float screen_width, float screen_height, float reference_width,
                              float reference_height, float match);

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  const Canvas& rootCanvas() const;
  // The sorting order this canvas draws with: its own when root or overriding, else its parent canvas's.
  int effectiveSortingOrder() const;

  // --- Root canvas measures
  float scaleFactor() const;  // screen pixels per canvas unit
  Vector2 size() const;       // canvas units
  Rect localRect() const;     // (-w/2, -h/2, w, h): the pivot is the centre
  // Canvas units from the canvas's lower-left corner, and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;

  // Places a root canvas's Transform (see above); nothing for a nested canvas.
  void SyncTransform();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  // The scale factor's inputs at the last call and its answer (the layout asks every frame).
  struct ScaleInputs {
    float screen_width, screen_height, reference_width, reference_height, match;
  };
  mutable ScaleInputs scale_inputs_{};
  mutable float scale_ = 0;
  mutable bool scale_known_ = false;
};

}  // namespace engine
