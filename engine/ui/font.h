#pragma once
// A font by name; the renderer maps names to font files. Labels carry their own.
#include <string>

namespace engine {

struct Font {
  std::string name = "DejaVuSans";

  bool operator==(const Font&) const = default;
};

}  // namespace engine
