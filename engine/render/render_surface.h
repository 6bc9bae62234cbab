#pragma once
// Where the renderer draws: a window's or an offscreen OpenGL context.
namespace engine {

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual PixelSize drawableSize() const = 0;
  virtual void MakeCurrent() = 0;
  // Shows the drawn frame (swaps buffers).
  virtual void Present() = 0;
  // OpenGL ES 3 context rather than desktop OpenGL 3.3 core (changes the shader header only).
  virtual bool isGLES() const { return false; }
};

}  // namespace engine
