#pragma once
// A text label. The text is UTF-8; layout works on code points, never bytes.
#include <string>

#include "engine/core/component.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
