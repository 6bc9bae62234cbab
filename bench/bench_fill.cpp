// The floor under bench_render: what the software renderer takes to clear a 1080 x 1920
// frame and to fill whole screens of it, with nothing of the game drawn. Each iteration
// clears colour and depth, draws `screens` full-screen quads, each nearer than the last so
// that every fragment is shaded and kept, and waits for the frame. textured:1 samples a
// 256 x 256 mipmapped texture with the filtering the game's scene textures use (bilinear,
// nearest mip level) and tints it, as the game's textured one-sided shader does; textured:0
// writes a colour worked out from the position. Depth is tested as in the game's opaque pass.
//
// Without LP_NUM_THREADS set it runs at 4 and at 15 renderer threads (renderer_threads.h).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "renderer_threads.h"

namespace {

const char* const kVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec2 a_position;
uniform float u_depth;
out vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, u_depth, 1.0);
}
)glsl";

const char* const kTexturedShader = R"glsl(#version 330 core
in vec2 v_uv;
uniform sampler2D u_map;
out vec4 frag_color;
void main() { frag_color = texture(u_map, v_uv * 4.0) * vec4(0.9, 0.9, 0.9, 1.0); }
)glsl";

const char* const kFlatShader = R"glsl(#version 330 core
in vec2 v_uv;
out vec4 frag_color;
void main() { frag_color = vec4(v_uv, 0.5, 1.0); }
)glsl";

GLuint Stage(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The GL objects of the fill, on an offscreen window of the game's full size.
class FillSurface {
 public:
  explicit FillSurface(bool textured) {
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    window_ = engine::Window::Open(options, &error_);
    if (!window_) return;
    window_->MakeCurrent();
    program_ = glCreateProgram();
    const GLuint vertex = Stage(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Stage(GL_FRAGMENT_SHADER, textured ? kTexturedShader : kFlatShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
      error_ = "the fill shaders did not link";
      window_ = nullptr;
      return;
    }
    glUseProgram(program_);
    depth_ = glGetUniformLocation(program_, "u_depth");

    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // A checker of two greys with a faint per-texel ramp, so no two neighbours are equal.
    std::vector<std::uint32_t> texels(kTexture * kTexture);
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) {
        const std::uint32_t grey = (((x / 16) + (y / 16)) % 2 ? 160u : 96u) + static_cast<std::uint32_t>((x + y) % 32);
        texels[static_cast<std::size_t>(y * kTexture + x)] = 0xff000000u | grey << 16 | grey << 8 | grey;
      }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexture, kTexture, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUniform1i(glGetUniformLocation(program_, "u_map"), 0);

    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glClearColor(0.35f, 0.55f, 0.35f, 1.0f);
  }
  ~FillSurface() {
    if (!window_) return;
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  FillSurface(const FillSurface&) = delete;
  FillSurface& operator=(const FillSurface&) = delete;

  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  void Frame(int screens) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < screens; ++i) {
      glUniform1f(depth_, 0.5f - 0.1f * static_cast<float>(i));
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glFinish();
  }

  static constexpr int kWidth = 1080, kHeight = 1920, kTexture = 256;

 private:
  std::string error_;
  std::shared_ptr<engine::Window> window_;
  GLuint program_ = 0, vao_ = 0, buffer_ = 0, texture_ = 0;
  GLint depth_ = -1;
};

void BM_Fill(benchmark::State& state) {
  const int screens = static_cast<int>(state.range(0));
  FillSurface surface(state.range(1) != 0);
  if (!surface.ok()) {
    state.SkipWithError(("no offscreen GL surface: " + surface.error()).c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) surface.Frame(screens);  // shaders compiled, buffers touched
  for (auto _ : state) surface.Frame(screens);
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "default"));
}
BENCHMARK(BM_Fill)
    ->ArgNames({"screens", "textured"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return bench::RunAtRendererThreadCounts(argc, argv); }
