#pragma once
// A text asset: the contents of a text file of the resource folder (JSON records, tables).
#include <string>
#include <utility>

#include "engine/core/template.h"

namespace engine {

class TextAsset final : public Asset {
 public:
  // name: the file name without its extension, as assets are named.
  TextAsset(std::string name, std::string text) : text_(std::move(text)) { SetAssetName(std::move(name)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
