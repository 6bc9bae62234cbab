/*
 * Wraps each draw in a GL query that counts the samples passed, then returns the counts by name.
 */
#include "engine/render/gl/pixel_census.h"

namespace engine::gl {

PixelCensus::~PixelCensus() {
  if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

void PixelCensus::Begin(std::string what) {
  if (open_) End();
  // The names taken since the last Collect tell how many pooled queries are in use; a new one is
  // made only when all are.
  if (names_.size() == queries_.size()) {
    GLuint query = 0;
    glGenQueries(1, &query);
    queries_.push_back(query);
  }
  glBeginQuery(GL_SAMPLES_PASSED, queries_[names_.size()]);
  names_.push_back(std::move(what));
  open_ = true;
}

void PixelCensus::End() {
  if (!open_) return;
  glEndQuery(GL_SAMPLES_PASSED);
  open_ = false;
}

std::vector<DrawPixels> PixelCensus::Collect() {
  End();
  std::vector<DrawPixels> counts;
  counts.reserve(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    GLuint samples = 0;
    glGetQueryObjectuiv(queries_[i], GL_QUERY_RESULT, &samples);
    counts.push_back({std::move(names_[i]), static_cast<std::uint64_t>(samples)});
  }
  // Only the names go; the queries are reused.
  names_.clear();
  return counts;
}

}  // namespace engine::gl
