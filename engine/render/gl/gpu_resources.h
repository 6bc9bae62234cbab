#pragma once
// GPU copies of meshes and textures, uploaded on first use and again when they change,
// freed once the mesh or texture itself is gone. And one streamed buffer for geometry
// rebuilt every frame (particles, overlays).
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_vertex.h"
#include "engine/render/texture.h"

namespace engine::gl {

// Points the vertex array's attributes 0 to 3 at RenderVertex fields in the bound buffer.
void SetRenderVertexLayout();

class MeshCache {
 public:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::uint32_t revision = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  ~MeshCache();
  // Ready to draw (vertex array bound by the caller); null for an empty mesh.
  const Entry* Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes that no longer exist.
  void Collect();
  std::size_t size() const { return entries_.size(); }

 private:
  static void Free(Entry& entry);
  std::unordered_map<std::uint64_t, Entry> entries_;  // by mesh id
};

class TextureCache {
 public:
  ~TextureCache();
  // The texture's GL name; the 1x1 white texture for empty or malformed pictures.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  GLuint white();
  void Collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;
    std::uint32_t revision = 0;
    GLuint id = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
};

// Linear filtering on the base level only, clamped or repeated: bound over a mipmapped
// texture where it is only magnified, it gives the same pixels without the level choice.
class BaseLevelSamplers {
 public:
  ~BaseLevelSamplers();
  GLuint Get(Texture::Wrap wrap);

 private:
  GLuint clamp_ = 0, repeat_ = 0;
};

// Vertices and indices uploaded anew each time, drawn as triangles.
class StreamBuffer {
 public:
  ~StreamBuffer();
  void Upload(const std::vector<RenderVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void Bind();
  // Draws count indices starting at first (after Upload and Bind).
  void Draw(std::size_t first, std::size_t count);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vbo_capacity_ = 0, ibo_capacity_ = 0;  // bytes
};

// One fence per frame: marks the end of the frame just handed to the driver and waits for
// the one before it, so the driver holds at most two frames (their geometry, their targets).
class FramePacing {
 public:
  FramePacing() = default;
  ~FramePacing();
  FramePacing(const FramePacing&) = delete;
  FramePacing& operator=(const FramePacing&) = delete;
  void WaitForPreviousAndMark();

 private:
  GLsync previous_ = nullptr;
};

}  // namespace engine::gl
