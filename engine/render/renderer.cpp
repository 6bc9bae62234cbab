/*
 * Runs a frame from start to end: makes the surface's context current, clears, draws the scene and
 * then the overlays, serves queued captures, and presents or paces. Attach must succeed first,
 * since it builds the GPU objects and hooks the renderer to the world's Input and Render phases;
 * until ready_ is set, drawing and read-back do nothing. The frame counter and surface_behind_
 * tell CaptureFrame whether the surface still holds the current scene or has to be drawn again.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <new>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/overlay.h"
#include "engine/render/gl/renderer_gpu.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_capture.h"

namespace engine {

Renderer::Renderer(World& world, std::shared_ptr<RenderSurface> surface) : world_(world), surface_(std::move(surface)) {}

Renderer::~Renderer() {
  const DriverAllocations driver_allocations;
  // The capture source holds a reference to this renderer, so it is taken away before the renderer
  // goes. It was set only if initialising succeeded, hence the check.
  if (ready_) ScreenCapture::SetSource({});
  if (gpu_ && surface_) surface_->MakeCurrent();
  gpu_.reset();  // frees the GL objects while the context is current
}

Renderer* Renderer::Attach(World& world, std::shared_ptr<RenderSurface> surface) {
  // One renderer per world: a second call returns the working one and ignores the new surface. One
  // that failed to initialise gives null here and is not tried again.
  if (Renderer* existing = world.GetService<Renderer>()) return existing->ready_ ? existing : nullptr;
  if (!surface) {
    Log::Error("Renderer not started: no surface to draw on");
    return nullptr;
  }
  Renderer& renderer = world.EnsureService<Renderer>(world, std::move(surface));
  std::string error;
  if (!renderer.Initialize(&error)) {
    Log::Error("Renderer not started: " + error);
    return nullptr;
  }
  // The cameras take the surface's size before the frame's game code runs, so screen rays
  // and camera fitting match what is drawn.
  world.AddPhaseHook(FramePhase::Input, [&renderer] { renderer.SyncCameraSizes(renderer.size()); });
  renderer.hook_ = world.AddPhaseHook(FramePhase::Render, [&renderer] { renderer.RenderFrame(); });
  ScreenCapture::SetSource([&renderer] { return std::optional<Texture>(renderer.CaptureFrame()); });
  Log::Info("Renderer started: " + renderer.gl_description_);
  return &renderer;
}

Renderer* Renderer::Of(const World& world) {
  Renderer* renderer = world.GetService<Renderer>();
  return renderer && renderer->ready_ ? renderer : nullptr;
}

bool Renderer::Initialize(std::string* error) {
  const DriverAllocations driver_allocations;
  surface_->MakeCurrent();
  const auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString can return null, from which a std::string must not be built.
    return std::string(s ? s : "?");
  };
  gl_description_ = text(GL_VERSION) + ", " + text(GL_RENDERER);
  gpu_ = std::make_unique<Gpu>();
  const bool es = surface_->isGLES();
  // The chain stops at the first program that fails to build, leaving its message in error.
  // Dropping gpu_ then frees the programs already built while the context is still current.
  if (!gpu_->plain.Build(es, false, false, error) || !gpu_->textured.Build(es, true, false, error) ||
      !gpu_->plainOneSided.Build(es, false, true, error) || !gpu_->texturedOneSided.Build(es, true, true, error) ||
      !gpu_->overlay.Build(es, false, error) || !gpu_->maskedOverlay.Build(es, true, error)) {
    gpu_.reset();
    return false;
  }

  gpu_->defaultMaterial = std::make_shared<Material>("Default", Material::Shader::Lit);
  gpu_->defaultMaterial->color = {0.8f, 0.8f, 0.8f, 1};
  gpu_->defaultParticleMaterial = std::make_shared<Material>("DefaultParticle", Material::Shader::Unlit);
  gpu_->defaultParticleMaterial->surface = Material::Surface::Transparent;
  gpu_->defaultParticleMaterial->SetMainTexture(MakeParticleDisc());
  // Empties the GL error flags left by setup, so the check in RenderFrame reports only errors of
  // drawing. The limit of 16 ends the loop even if the context goes on returning errors.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  ready_ = true;
  return true;
}

void Renderer::Finish() {
  if (!ready_) return;
  const DriverAllocations driver_allocations;
  surface_->MakeCurrent();
  glFinish();
}

void Renderer::SyncCameraSizes(PixelSize target) {
  // Cameras keep their last good size, so nothing that divides by the height meets a zero.
  if (target.width <= 0 || target.height <= 0) return;  // minimised
  RenderRegistry& registry = RenderRegistry::Of(world_);
  registry.surfaceSize = target;
  for (const auto& camera : registry.cameras.Live()) {
    camera->pixelWidth = target.width;
    camera->pixelHeight = target.height;
  }
}

PixelSize Renderer::size() const { return surface_ ? surface_->drawableSize() : PixelSize{}; }

bool Renderer::Draw() {
  if (!ready_) return false;
  surface_->MakeCurrent();
  const PixelSize target = surface_->drawableSize();
  if (target.width <= 0 || target.height <= 0) return false;
  SyncCameraSizes(target);  // cameras made during the frame
  // The overlays' own code runs before the driver's allocations are set aside.
  DrawList2D overlay_quads;
  if (const Overlays* overlays = world_.GetService<Overlays>()) overlays->Collect(overlay_quads, target);

  const DriverAllocations driver_allocations;
  stats_ = {};
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the scissor test and the write masks, so state left by the frame before would
  // keep parts of the surface from being cleared.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const Color clear = RenderSettings::Of(world_).clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // the window has no stencil
  gpu_->counting = countPixels && !surface_->isGLES();
  DrawScene(target);
  DrawOverlays(target, overlay_quads);
  glBindVertexArray(0);
  if (gpu_->counting) pixel_counts_ = gpu_->census.Collect();
  return true;
}

// With drawEveryNthFrame at 3, calls 1 and 2 return early and call 3 draws. The max keeps zero or
// a negative value from reaching the modulo. A waiting capture forces a draw on whichever call
// comes next.
void Renderer::RenderFrame() {
  ++render_calls_;
  const auto every = static_cast<std::uint64_t>(std::max(1, drawEveryNthFrame));
  if (render_calls_ % every != 0 && captures_.empty()) {
    surface_behind_ = true;
    return;
  }
  surface_behind_ = false;
  // If there was nothing to draw on, the waiting captures stay queued for a later frame.
  if (!Draw()) return;
  // Counts drawn frames, not calls: with one frame drawn in 3, this runs every 360 calls.
  if (++frames_ % 120 == 0) {
    gpu_->meshes.Collect();
    gpu_->textures.Collect();
  }
  // Logged once per renderer, as an error that recurs each frame would flood the log.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !gpu_->glErrorReported) {
    gpu_->glErrorReported = true;
    Log::Warning("Renderer: OpenGL error " + std::to_string(error) + " in frame " + std::to_string(frames_));
  }
  if (!captures_.empty()) {
    // The list is moved out first, so a callback that asks for another capture queues it for the
    // next frame instead of changing the list being walked. All callbacks share one read-back.
    auto captures = std::move(captures_);
    captures_.clear();
    const Texture frame = ReadPixels();
    for (auto& done : captures) GuardedCall("frame capture", [&] { done(frame); });
  }
  if (presentFrames) surface_->Present();
  else PaceUnpresentedFrames();
}

void Renderer::PaceUnpresentedFrames() {
  const DriverAllocations driver_allocations;
  gpu_->framePacing.WaitForPreviousAndMark();
}

Texture Renderer::CaptureFrame() {
  // After a buffer swap the back buffer's content is undefined, so while presenting, the scene is
  // drawn anew for each capture. Otherwise a draw is needed only before the first frame or after a
  // skipped one.
  if (presentFrames || frames_ == 0 || surface_behind_) {
    if (Draw() && !presentFrames) surface_behind_ = false;
  }
  return ReadPixels();
}

Texture Renderer::ReadPixels() {
  Texture frame;
  frame.name = "Frame";
  if (!ready_) return frame;
  const DriverAllocations driver_allocations;
  surface_->MakeCurrent();
  const PixelSize target = surface_->drawableSize();
  if (target.width <= 0 || target.height <= 0) return frame;
  // Widened before multiplying, so a large surface cannot overflow int. At 800 x 600 a row is 3200
  // bytes and the frame 1,920,000.
  const std::size_t row = static_cast<std::size_t>(target.width) * 4;
  const std::size_t bytes = row * static_cast<std::size_t>(target.height);
  // One buffer of the frame's size, turned upright in place: a large surface may leave no
  // room for a second. A frame that does not fit in memory gives an empty picture.
  try {
    frame.rgba.resize(bytes);
  } catch (const std::bad_alloc&) {
    frame.rgba = {};
    Log::Error("Renderer: the " + std::to_string(target.width) + " x " + std::to_string(target.height) + " frame (" +
               std::to_string(bytes >> 20) + " MiB) cannot be read back: out of memory");
    return frame;
  }
  frame.width = target.width;
  frame.height = target.height;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
  // OpenGL returns the bottom row first. Rows are swapped from both ends inwards: with 5 rows, 0
  // with 4 and 1 with 3, while row 2 stays.
  for (int top = 0, bottom = target.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(frame.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     frame.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     frame.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  // The screen is opaque whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  return frame;
}

void Renderer::CaptureNextFrame(std::function<void(const Texture&)> done) {
  if (done) captures_.push_back(std::move(done));
}

}  // namespace engine
