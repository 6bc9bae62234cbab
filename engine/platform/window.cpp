/*
 * Opens an SDL window with an OpenGL context, passes its events on to Input and swaps its buffers.
 * Open tries one or two kinds of context and returns a window only once a context is current and,
 * for desktop GL, new enough. Each size change flows from the drawable through UpdateScreenSize
 * into Screen. A window holds one reference on SDL's video subsystem, which its destructor gives
 * back after the context and the window are gone.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/stop_request.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/driver_allocations.h"

namespace engine {
namespace {

void SetContextAttributes(bool gles) {
  // Clears what an earlier attempt set, so that each try starts from SDL's defaults.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with a stencil
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::string Text(GLenum name) {
  // glGetString returns null on an error or without a current context, and a std::string must not
  // be built from null.
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "?";
}

}  // namespace

std::shared_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const auto fail = [&](const std::string& what) -> std::shared_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (options.offscreen) {
    // The driver is chosen when video first starts. If it is already running, another init only
    // adds a reference and the hint below would change nothing, so a different driver is refused
    // here.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      const char* driver = SDL_GetCurrentVideoDriver();
      if (!driver || std::string(driver) != "offscreen") {
        if (error) *error = std::string("video already started with the ") + (driver ? driver : "?") + " driver";
        return nullptr;
      }
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  const DriverAllocations driver_allocations;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
  // Copied into a string because the message below still needs the name after the subsystem has
  // been quit.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    // SDL falls back to these when there is no display; a window there is never seen.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "only SDL's " + driver + " video driver started";
    return nullptr;
  }

  std::shared_ptr<Window> window(new Window());  // private constructor
  window->offscreen_ = options.offscreen;
  const int width = std::max(1, options.width), height = std::max(1, options.height);
  Uint32 flags = SDL_WINDOW_OPENGL;  // no high-DPI scaling: pointer and pixels share units
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  else if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;

  const std::string title = options.title.empty() ? Application::productName() : options.title;
  // Desktop OpenGL 3.3 core first, then OpenGL ES 3.0 (or only ES when asked).
  std::string last_error;
  // With gles false this tries desktop and then ES; with gles true the first pass is already ES,
  // and the check at the end of the loop stops a second identical try.
  for (const bool gles : {options.gles, true}) {
    // SDL reads these attributes when it creates the window as well as the context, which is why
    // each attempt makes a new window.
    SetContextAttributes(gles);
    window->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_) {
      last_error = std::string("no window: ") + SDL_GetError();
      break;  // a window of any kind failing will not be mended by another context
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) {
      window->gles_ = gles;
      break;
    }
    last_error = std::string("no OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
    if (gles) break;
  }
  if (!window->context_) {
    if (error) *error = last_error;
    // Without a context both pointers are null here, so ~Window skips its own quit and the init
    // above is undone exactly once.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window->window_ = nullptr;
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // epoxy gives the version as major * 10 + minor, so 3.3 is 33. It asks the current context, so
  // this has to come after SDL_GL_MakeCurrent.
  if (!window->gles_ && epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not there (got " + Text(GL_VERSION) + ")";
    return nullptr;  // ~Window releases what was made
  }
  // The swap interval belongs to the current context. Offscreen there is no display to wait for,
  // so it is 0.
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
  window->UpdateScreenSize();
  return window;
}

Window::~Window() {
  const DriverAllocations driver_allocations;
  // The context goes before the window it was made for, and video is quit last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (context_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents() {
  bool open = true;
  SDL_Event event;
  // The queue is drained even after a quit event, so input that arrived in the same frame still
  // reaches Input.
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      open = false;
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
      continue;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);  // event coordinates are in window units
    FeedSdlEvent(event, w, h);
  }
  if (!open) RequestStop();
  return open;
}

PixelSize Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void Window::Present() {
  const DriverAllocations driver_allocations;
  SDL_GL_SwapWindow(window_);
}

std::string Window::glDescription() const {
  // An ES version string already starts with "OpenGL ES", so only the desktop one gets the prefix.
  return (gles_ ? "" : "OpenGL ") + Text(GL_VERSION) + ", " + Text(GL_RENDERER);
}

std::string Window::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

std::string Window::title() const { return SDL_GetWindowTitle(window_); }

void Window::UpdateScreenSize() const {
  // Uses the drawable's pixels rather than the window's units, as Screen counts in pixels.
  const PixelSize size = drawableSize();
  Screen::SetSize(size.width, size.height);
}

}  // namespace engine
