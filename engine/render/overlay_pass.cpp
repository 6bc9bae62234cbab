// The overlay part of a frame: the registered overlays' quads in order, blended, no depth.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/gl/renderer_gpu.h"
#include "engine/render/overlay.h"
#include "engine/render/texel_scale.h"

namespace engine {
namespace {

// Quads share a draw call when the state set per batch agrees. maskRect counts only with a mask,
// as it is not read otherwise.
bool SameBatch(const OverlayQuad& a, const OverlayQuad& b) {
  return a.texture == b.texture && a.mask == b.mask && (!a.mask || a.maskRect == b.maskRect) && a.clip == b.clip;
}

}  // namespace

void Renderer::DrawOverlays(PixelSize target, const DrawList2D& list) {
  const auto& quads = list.quads();
  if (quads.empty()) return;
  Gpu& gpu = *gpu_;

  gpu.vertices.clear();
  gpu.indices.clear();
  for (const OverlayQuad& q : quads) {
    // Skipped quads are uploaded too, so quad n always has its indices at n * 6, where the draws
    // below look for them. The third quad has base 8 and indices 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(gpu.vertices.size());
    for (int i = 0; i < 4; ++i)
      gpu.vertices.push_back(RenderVertex::Make({q.corners[i].x, q.corners[i].y, 0}, {0, 0, 1}, q.uv[i], q.color));
    gpu.indices.insert(gpu.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source alpha is added whole, so the target's alpha gathers coverage: 0.5 over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (OverlayProgram* program : {&gpu.overlay, &gpu.maskedOverlay}) {
    program->program.Use();
    glUniform2f(program->screenSize, static_cast<float>(target.width), static_cast<float>(target.height));
    glUniform1i(program->texture, 0);
    glUniform1i(program->mask, 1);
  }
  const OverlayProgram* current = &gpu.maskedOverlay;  // in use after the loop above
  gpu.overlayStream.Upload(gpu.vertices, gpu.indices);
  gpu.overlayStream.Bind();

  std::size_t first = 0;
  while (first < quads.size()) {
    // Only neighbours are joined, since blending depends on the order: textures A, A, B, A make
    // three draws.
    std::size_t end = first + 1;
    while (end < quads.size() && SameBatch(quads[first], quads[end])) ++end;
    const OverlayQuad& q = quads[first];
    bool visible = true;
    if (q.clip) {
      // Rounded outwards, so pixels partly inside the clip are kept: 10.4 to 20.2 becomes 10 to
      // 21. An inverted clip gets size 0, as glScissor rejects a negative one.
      const int x0 = static_cast<int>(std::floor(q.clip->xMin())), y0 = static_cast<int>(std::floor(q.clip->yMin()));
      const int x1 = static_cast<int>(std::ceil(q.clip->xMax())), y1 = static_cast<int>(std::ceil(q.clip->yMax()));
      visible = x1 > x0 && y1 > y0;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (q.mask && (q.maskRect.width <= 0 || q.maskRect.height <= 0)) visible = false;
    if (visible) {
      const OverlayProgram* wanted = q.mask ? &gpu.maskedOverlay : &gpu.overlay;
      if (wanted != current) {
        wanted->program.Use();
        current = wanted;
      }
      if (q.mask) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, gpu.textures.Get(q.mask));
        glUniform4f(current->maskRect, q.maskRect.x, q.maskRect.y, q.maskRect.width, q.maskRect.height);
        // The picture's bind below must land on unit 0, not on the mask's.
        glActiveTexture(GL_TEXTURE0);
      }
      glBindTexture(GL_TEXTURE_2D, gpu.textures.Get(q.texture));
      // Mipmapped pictures drawn no smaller than their texels need only their base level.
      const bool base_level = q.texture && q.texture->filter == Texture::Filter::Bilinear &&
                              std::all_of(quads.begin() + static_cast<std::ptrdiff_t>(first),
                                          quads.begin() + static_cast<std::ptrdiff_t>(end), NeverMinified);
      // A bound sampler overrides the texture's own filtering; 0 gives it back. One quad that may
      // be minified keeps the mipmaps for its whole batch.
      glBindSampler(0, base_level ? gpu.baseLevelSamplers.Get(q.texture->wrap) : 0);
      if (gpu.counting)
        gpu.census.Begin("overlay " + (q.texture ? q.texture->name : std::string("plain")) + " x" +
                         std::to_string(end - first));
      gpu.overlayStream.Draw(first * 6, (end - first) * 6);
      gpu.census.End();
      ++stats_.drawCalls;
    }
    // Quads of skipped batches count here, but not in drawCalls.
    stats_.overlayQuads += static_cast<int>(end - first);
    first = end;
  }
  // A sampler left bound would override the filtering of whatever is drawn next with unit 0.
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
