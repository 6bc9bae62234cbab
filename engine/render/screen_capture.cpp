/*
 * Hands the frame returned by one process-wide callback to the PNG writer. Capture gives up with a
 * warning when no callback is installed or it returns no frame.
 */
#include "engine/render/screen_capture.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace engine {
namespace {
// Built on first call, so SetSource also works during another file's static initialisation.
std::function<std::optional<Texture>()>& Source() {
  static std::function<std::optional<Texture>()> source;
  return source;
}
}  // namespace

bool ScreenCapture::Capture(const std::string& path) {
  auto& source = Source();
  if (!source) {
    Log::Warning("Screen capture to " + path + " skipped: no renderer to read the frame from");
    return false;
  }
  const std::optional<Texture> frame = source();
  if (!frame) {
    Log::Warning("Screen capture to " + path + " skipped: the renderer has no frame");
    return false;
  }
  if (!WritePng(*frame, path)) return false;
  Log::Info("Screen captured to " + path);
  return true;
}

void ScreenCapture::SetSource(std::function<std::optional<Texture>()> source) { Source() = std::move(source); }

}  // namespace engine
