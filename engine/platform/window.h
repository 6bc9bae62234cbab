#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 when
// asked, or when desktop GL is not there), or the same without a display through SDL's
// "offscreen" video driver. It feeds keyboard, mouse and touch events to Input and keeps
// Screen's size up to date.
#include <memory>
#include <string>

#include "engine/render/render_surface.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title;  // empty: the application's product name
  int width = 540, height = 960;  // pixels; portrait
  bool fullscreen = false;        // desktop-sized borderless fullscreen
  bool resizable = true;
  bool offscreen = false;  // no display: SDL's offscreen driver, nothing shown
  bool vsync = true;       // on-screen only
  bool gles = false;       // ask for OpenGL ES 3.0 rather than desktop OpenGL 3.3 core
};

class Window final : public RenderSurface {
 public:
  // Null, with the reason in error, when there is no display or no suitable GL context.
  static std::shared_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds this frame's window events to Input; false once the user closed the window, which
  // also requests a stop (stop_request.h).
  bool PollEvents();

  PixelSize drawableSize() const override;
  void MakeCurrent() override;
  void Present() override;
  bool isGLES() const override { return gles_; }
  bool offscreen() const { return offscreen_; }
  // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ..." and the like.
  std::string glDescription() const;
  // SDL's video driver: "x11", "wayland", "offscreen", ...
  std::string videoDriver() const;
  std::string title() const;

 private:
  Window() = default;
  void UpdateScreenSize() const;

  SDL_Window* window_ = nullptr;  // owned; destroyed with the context in ~Window
  void* context_ = nullptr;       // SDL_GLContext
  bool gles_ = false, offscreen_ = false;
};

}  // namespace engine
