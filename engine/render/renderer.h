#pragma once
// The renderer: draws the render camera's view of the scene into a surface in
// FramePhase::Render (step 8), then the overlays (the UI) on top.
//
// Per frame: clear; opaque mesh renderers (lambert plus ambient for lit materials, one
// directional light); then transparent mesh renderers and particle systems together,
// farthest first, blended without writing depth; then the overlays in their order. The
// game never needs it: without a renderer the world runs the same.
//
// GL stays inside: this header includes none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_surface.h"
#include "engine/render/texture.h"

namespace engine {

class World;
class DrawList2D;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshRenderers = 0;  // drawn this frame
  int particles = 0;
  int overlayQuads = 0;
};

// What one draw of a frame left on the surface.
struct DrawPixels {
  std::string what;           // "scene <mesh> <material>" or "overlay <texture> xN quads"
  std::uint64_t samples = 0;  // fragments drawn (passed the depth test)
};

class Renderer {
 public:
  // Made by Attach; public for the world's service table.
  Renderer(World& world, std::shared_ptr<RenderSurface> surface);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Sets up GL on the surface (whose context must be current) and draws every frame from
  // then on. Null, with the reason logged, when the shaders cannot be built.
  static Renderer* Attach(World& world, std::shared_ptr<RenderSurface> surface);
  // The world's working renderer, or null (headless).
  static Renderer* Of(const World& world);

  // Draws one frame now (the Render phase calls this).
  void RenderFrame();
  // Swap buffers after each frame; switched off for offscreen runs so the last frame stays
  // readable. Frames not presented are paced by a fence instead: at most the frame before
  // the one just drawn is still being drawn by the driver, so frames never pile up there.
  bool presentFrames = true;
  // Draws one frame in this many (1: every frame). For runs that only want a picture now
  // and then (headless screenshots): the frames between are not drawn, a frame asked for by
  // CaptureNextFrame always is, and CaptureFrame draws the scene as it is now when the last
  // frame was left out, so the picture is the same as if every frame had been drawn.
  int drawEveryNthFrame = 1;

  // The frame drawn last, read back from the surface (valid until it is presented); a
  // picture without pixels, logged, when the frame does not fit in memory.
  Texture ReadPixels();
  // A picture of the scene as it is now: the last frame while frames are not presented and
  // the last frame was drawn, else a frame drawn for it (not presented).
  // ScreenCapture::Capture reads this.
  Texture CaptureFrame();
  // Hands the next frame to done right after it is drawn, before it is presented.
  void CaptureNextFrame(std::function<void(const Texture&)> done);

  // Waits until everything drawn so far is on the surface (timing, read-back).
  void Finish();

  // Counts the fragments of every draw (for measuring where the fill time goes; slow, as
  // each frame waits for its counts). Desktop GL only: OpenGL ES cannot count fragments.
  bool countPixels = false;
  // The counts of the last frame drawn while countPixels was on, in draw order.
  const std::vector<DrawPixels>& pixelCounts() const { return pixel_counts_; }

  PixelSize size() const;
  const RenderStats& lastFrame() const { return stats_; }
  const std::string& glDescription() const { return gl_description_; }
  RenderSurface& surface() const { return *surface_; }

 private:
  struct Gpu;
  bool Initialize(std::string* error);
  // Clears and draws the scene and the overlays; false when there is nothing to draw on.
  bool Draw();
  // Every camera's pixelWidth and pixelHeight := the target's.
  void SyncCameraSizes(PixelSize target);
  void DrawScene(PixelSize size);
  void DrawOverlays(PixelSize size, const DrawList2D& quads);
  // Waits until the frame before the one just drawn is done (frames not presented).
  void PaceUnpresentedFrames();

  World& world_;
  std::shared_ptr<RenderSurface> surface_;
  std::unique_ptr<Gpu> gpu_;
  bool ready_ = false;
  int hook_ = 0;
  std::uint64_t frames_ = 0;         // drawn in RenderFrame
  std::uint64_t render_calls_ = 0;   // RenderFrame calls, drawn or not
  bool surface_behind_ = false;      // the last RenderFrame did not draw
  RenderStats stats_;
  std::string gl_description_;
  std::vector<std::function<void(const Texture&)>> captures_;
  std::vector<DrawPixels> pixel_counts_;
};

}  // namespace engine
