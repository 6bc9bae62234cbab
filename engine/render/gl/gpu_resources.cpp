/*
 * Keeps GL objects in step with meshes and textures held in memory, and streams geometry that is
 * rebuilt often. MeshCache and TextureCache make an entry on the first Get, upload again when the
 * revision differs, and hold only weak references, so that Collect can free what has expired.
 * StreamBuffer uses the same vertex layout as MeshCache and needs Upload before Bind and Draw.
 * FramePacing carries one fence from call to call. The destructors call GL, so the context must
 * still be current when these objects die.
 */
#include "engine/render/gl/gpu_resources.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT: GL's API
}  // namespace

// The vertex array records the buffer bound to GL_ARRAY_BUFFER at each pointer call, so both must
// be bound before this runs.
void SetRenderVertexLayout() {
  constexpr GLsizei stride = sizeof(RenderVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalizes the colour bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(RenderVertex, color)));
}

// --- Meshes

MeshCache::~MeshCache() {
  for (auto& [id, entry] : entries_) Free(entry);
}

void MeshCache::Free(Entry& entry) {
  if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
  if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
  if (entry.ibo) glDeleteBuffers(1, &entry.ibo);
  entry.vao = entry.vbo = entry.ibo = 0;
}

// The returned pointer holds until Collect erases the entry, as an unordered_map does not move its
// elements when it grows.
const MeshCache::Entry* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->data().triangles.empty()) return nullptr;
  Entry& entry = entries_[mesh->id()];
  // An unchanged revision skips the upload. A changed one refills the same GL objects, so their
  // names stay the same for the life of the entry.
  if (entry.vao && entry.revision == mesh->revision()) return &entry;
  if (!entry.vao) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
  }
  entry.mesh = mesh;
  entry.revision = mesh->revision();
  const MeshData& d = mesh->data();
  std::vector<RenderVertex> vertices;
  vertices.reserve(d.vertices.size());
  // Missing normals become up, missing uvs zero and missing colours white. An array that is not
  // empty is read at every vertex index, so it must be at least as long as the vertices.
  for (std::size_t i = 0; i < d.vertices.size(); ++i)
    vertices.push_back(RenderVertex::Make(d.vertices[i], d.normals.empty() ? Vector3::Up() : d.normals[i],
                                          d.uv.empty() ? Vector2{} : d.uv[i],
                                          d.colors.empty() ? Color::White() : d.colors[i]));
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RenderVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding belongs to the vertex array, so it is made while that is bound;
  // drawing then needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.triangles.size() * sizeof(std::uint32_t)),
               d.triangles.data(), GL_STATIC_DRAW);
  SetRenderVertexLayout();
  // Unbound so that a later index buffer bind does not land in this mesh's vertex array.
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(d.triangles.size());
  return &entry;
}

void MeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      // erase returns the next iterator, so the loop steps forward itself only when it keeps an
      // entry.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- Textures

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::white() {
  if (!white_) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  // The row copies below trust width and height, so the byte count must match exactly: a 2 x 2
  // picture needs 16 bytes.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
    return white();
  Entry& entry = entries_[texture.get()];
  // Same address, different texture (the old one died): upload anew.
  const bool same = entry.id && entry.texture.lock() == texture;
  if (same && entry.revision == texture->revision) return entry.id;
  if (!entry.id) glGenTextures(1, &entry.id);
  entry.texture = texture;
  entry.revision = texture->revision;
  // Pictures are stored top row first; GL's v = 0 is the bottom row.
  const std::size_t row = static_cast<std::size_t>(texture->width) * 4;
  std::vector<std::uint8_t> flipped(texture->rgba.size());
  // At height 4, output row 0 is read from picture row 3, and row 3 from row 0.
  for (int y = 0; y < texture->height; ++y)
    std::copy_n(texture->rgba.data() + (texture->height - 1 - y) * row, row, flipped.data() + y * row);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // Rows are packed without padding. This is context state and stays set after the call.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  const bool point = texture->filter == Texture::Filter::Point;
  const GLint wrap = texture->wrap == Texture::Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  // The mipmap filter needs a complete chain, so the levels are generated after each upload of the
  // base level. Point textures read the base level alone and skip that work.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
  if (!point) glGenerateMipmap(GL_TEXTURE_2D);
  return entry.id;
}

BaseLevelSamplers::~BaseLevelSamplers() {
  for (GLuint id : {clamp_, repeat_})
    if (id) glDeleteSamplers(1, &id);
}

// A sampler bound to a texture unit overrides the texture's own filter and wrap, so the wrap has
// to be chosen again here.
GLuint BaseLevelSamplers::Get(Texture::Wrap wrap) {
  // A reference to the member, so the name generated below is kept for the next call.
  GLuint& id = wrap == Texture::Wrap::Clamp ? clamp_ : repeat_;
  if (!id) {
    glGenSamplers(1, &id);
    const GLint mode = wrap == Texture::Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, mode);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, mode);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

void TextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- Streamed geometry

StreamBuffer::~StreamBuffer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void StreamBuffer::Upload(const std::vector<RenderVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  // Done once: the vertex array remembers the layout and the index buffer. Later growth replaces a
  // buffer's storage but not its name, so this setup stays valid.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetRenderVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  }
  // Must come before the index uploads, which go to the index buffer of whichever vertex array is
  // bound.
  glBindVertexArray(vao_);
  const std::size_t vbytes = vertices.size() * sizeof(RenderVertex), ibytes = indices.size() * sizeof(std::uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Capacity at least doubles and never shrinks, so slowly growing frames seldom reallocate: from
  // 1000 bytes, a need of 1200 gives 2000, and a need of 5000 gives 5000.
  if (vbytes > vbo_capacity_) {
    vbo_capacity_ = std::max(vbytes, vbo_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
  if (ibytes > ibo_capacity_) {
    ibo_capacity_ = std::max(ibytes, ibo_capacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
}

void StreamBuffer::Bind() {
  if (vao_) glBindVertexArray(vao_);
}

void StreamBuffer::Draw(std::size_t first, std::size_t count) {
  if (!vao_ || !count) return;
  // With an index buffer bound, the last argument is a byte offset into it: first = 6 starts at
  // byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, Offset(first * sizeof(std::uint32_t)));
}

// --- Frame pacing

FramePacing::~FramePacing() {
  if (previous_) glDeleteSync(previous_);
}

void FramePacing::WaitForPreviousAndMark() {
  if (previous_) {
    constexpr GLuint64 kStep = 1'000'000'000;  // ns; waits again until the frame is done
    // Starting as expired makes the loop wait at least once. It ends on any other state, a failed
    // wait included.
    GLenum state = GL_TIMEOUT_EXPIRED;
    // The first wait flushes, so the frame just drawn starts on the driver's threads too.
    for (GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT; state == GL_TIMEOUT_EXPIRED; flags = 0)
      state = glClientWaitSync(previous_, flags, kStep);
    glDeleteSync(previous_);
  }
  // The fence follows the commands issued so far, so the frame's draws must come before this call.
  previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine::gl
