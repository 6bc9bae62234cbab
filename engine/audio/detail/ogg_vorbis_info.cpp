/*
 * Finds an Ogg Vorbis stream's format from two pages. ReadOggVorbisInfo takes channels and rate
 * from the first page's body, then searches backwards for the page that ends exactly at the last
 * byte and takes the length from its granule position. PageAt checks that a page lies wholly
 * within the bytes before its fields are used.
 */
#include "engine/audio/detail/ogg_vorbis_info.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::size_t kPageHeader = 27;  // bytes before the segment table
constexpr std::size_t kIdHeader = 30;    // bytes of the Vorbis identification packet
constexpr std::uint8_t kEndOfStream = 0x04;
constexpr std::array<std::uint8_t, 4> kCapture = {'O', 'g', 'g', 'S'};

// Least significant byte first, so the loop runs from the last byte down: 44 AC 00 00 (hex) gives
// 0xAC44, or 44100. The caller makes sure that at + count is in range.
std::uint64_t Little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

struct Page {
  std::size_t body = 0;  // offset of the body in the file
  std::size_t size = 0;  // body bytes
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;
};

// The page starting at offset, when its header and body fit in the bytes.
std::optional<Page> PageAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The size test comes first, as the comparisons after it read from the header.
  if (at + kPageHeader > bytes.size() || !std::equal(kCapture.begin(), kCapture.end(), bytes.begin() + at) ||
      bytes[at + 4] != 0)
    return std::nullopt;
  const std::size_t segments = bytes[at + 26];
  if (at + kPageHeader + segments > bytes.size()) return std::nullopt;
  Page page;
  page.flags = bytes[at + 5];
  page.granule = Little(bytes, at + 6, 8);
  page.body = at + kPageHeader + segments;
  // The body's size is the sum of the segment table's entries: 255, 255 and 10 make 520 bytes.
  for (std::size_t i = 0; i < segments; ++i) page.size += bytes[at + kPageHeader + i];
  if (page.body + page.size > bytes.size()) return std::nullopt;
  return page;
}

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kCapture.size() && std::equal(kCapture.begin(), kCapture.end(), bytes.begin());
}

std::optional<OggVorbisInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> bytes, std::string& why) {
  const auto first = PageAt(bytes, 0);
  if (!first) {
    why = "not an Ogg file";
    return std::nullopt;
  }
  const auto id = bytes.subspan(first->body, first->size);
  static constexpr std::array<std::uint8_t, 7> kVorbisId = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  // The length test also covers the fixed offsets read below.
  if (id.size() < kIdHeader || !std::equal(kVorbisId.begin(), kVorbisId.end(), id.begin()) ||
      Little(id, 7, 4) != 0) {
    why = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  OggVorbisInfo info;
  info.channels = id[11];
  // A rate too large for int turns negative here and is refused by the next check.
  info.frequency = static_cast<int>(Little(id, 12, 4));
  if (info.channels == 0 || info.frequency <= 0) {
    why = "its Vorbis header names no channels or no rate";
    return std::nullopt;
  }

  // The last page ends the file and is marked the end of the stream.
  const std::size_t earliest = first->body + first->size;
  // The decrement in the condition makes the first offset tried the last one where a header fits:
  // with 100 bytes, at starts at 74 and 73 is tried first. The search stops short of the first
  // page.
  for (std::size_t at = bytes.size() >= kPageHeader ? bytes.size() - kPageHeader + 1 : 0; at-- > earliest;) {
    if (bytes[at] != 'O') continue;
    const auto page = PageAt(bytes, at);
    // Sound data can contain the capture pattern by chance, so a match counts only if its page
    // ends where the file does.
    if (!page || page->body + page->size != bytes.size()) continue;
    // A granule position of all ones means that no packet ends on the page, so it gives no length.
    if (!(page->flags & kEndOfStream) || page->granule == ~std::uint64_t{0}) break;
    info.frames = page->granule;
    return info;
  }
  why = "it does not end with a whole last page (a cut file?)";
  return std::nullopt;
}

}  // namespace engine
