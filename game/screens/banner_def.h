#pragma once
// Tuning of the home screen's cross-promotion banner: the caps on its picture download and
// the room the picture is drawn in.
#include <cstddef>

#include "engine/math/vector.h"

struct BannerDef {
  // --- The picture download
  long connectTimeoutSeconds = 5;            // seconds up to a connection
  long timeoutSeconds = 15;                  // seconds of the whole download
  std::size_t maxPictureBytes = 2u << 20;    // bytes of the picture file
  std::size_t maxPicturePixels = 2048u * 2048u;  // width times height, checked before decoding

  // --- The layout, canvas units
  engine::Vector2 holderSize{520, 300};   // the holder: a dark panel with the picture over the caption
  engine::Vector2 pictureRoom{480, 200};  // the picture shows at its native size, shrunk to fit this
  float captionHeight = 80;               // the caption's strip at the holder's bottom
};

constexpr BannerDef DefaultBannerDef() { return {}; }
