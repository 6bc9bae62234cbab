/*
 * Encodes a clip into Ogg Vorbis in memory and passes the finished bytes to WriteFileBytes, so a
 * failed encoder setup leaves the disk untouched. WriteOgg must follow the libvorbis order: set
 * up, send three header packets, feed audio in blocks, then signal the end. After each feed, Drain
 * moves what is ready from encoder to packets to pages. ReadOgg goes the other way through
 * vorbisfile and fills the same WavData as ReadWav.
 */
#include "ogg_file.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "dsp.h"

namespace synth {
namespace {

constexpr float kQuality = 0.4f;           // VBR quality -0.1..1; 0.4 is about 128 kbit/s stereo
constexpr long kStreamSerial = 0x52524731;  // fixed, so every run writes the same bytes
constexpr int kBlockFrames = 1024;         // frames handed to the encoder at a time

// The encoder's state, torn down in the order libvorbis asks for.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // True once dsp, block and stream are initialised. If encoder setup fails it stays false, and
  // the destructor clears just info and comment.
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// Header and body are separate buffers belonging to libogg that later stream calls may overwrite,
// so both are copied at once, header first.
void Append(std::vector<char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every packet the encoder has ready into pages.
void Drain(Encoder& enc, std::vector<char>& out) {
  ogg_packet packet;
  ogg_page page;
  // A fed chunk may complete no block or several, so this runs until the encoder wants more input.
  while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
    // The packet argument is null because the block goes through the bitrate manager, which hands
    // out the packets below.
    vorbis_analysis(&enc.block, nullptr);
    vorbis_bitrate_addblock(&enc.block);
    while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
      // pageout releases a page when enough data has gathered; the remainder stays in the stream
      // for later packets or the final flush in WriteOgg.
      ogg_stream_packetin(&enc.stream, &packet);
      while (ogg_stream_pageout(&enc.stream, &page) != 0) Append(out, page);
    }
  }
}

}  // namespace

bool WriteOgg(const std::filesystem::path& path, const Clip& clip, std::string& error) {
  const int channels = clip.Stereo() ? 2 : 1;
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, kSampleRate, kQuality) != 0) {
    error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
            std::to_string(kSampleRate) + " Hz";
    return false;
  }
  vorbis_comment_add_tag(&enc.comment, "ENCODER", "ringroad_synth");
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  ogg_stream_init(&enc.stream, static_cast<int>(kStreamSerial));
  // Set only after the three init calls above, since the destructor clears what they built.
  enc.analysing = true;

  std::vector<char> bytes;
  ogg_packet id;
  ogg_packet comments;
  ogg_packet codebooks;
  // A decoder needs these three headers in this order before any audio: identification, comments,
  // codebooks.
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &id);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page) != 0) Append(bytes, page);  // audio starts a page

  // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452. An empty clip skips the
  // loop but still gets its headers and end marker.
  for (std::size_t at = 0; at < clip.Frames(); at += kBlockFrames) {
    const std::size_t count = std::min<std::size_t>(kBlockFrames, clip.Frames() - at);
    // The encoder owns this buffer, one array per channel rather than interleaved. It is requested
    // anew for each chunk and filled before vorbis_analysis_wrote reports the count.
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
      buffer[0][i] = static_cast<float>(clip.left[at + i]);
      if (channels == 2) buffer[1][i] = static_cast<float>(clip.right[at + i]);
    }
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
    Drain(enc, bytes);
  }
  // A count of zero makes the encoder release its held-back blocks and mark the last packet. The
  // flush after Drain then forces out the partly filled final page.
  vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
  Drain(enc, bytes);
  while (ogg_stream_flush(&enc.stream, &page) != 0) Append(bytes, page);

  return WriteFileBytes(path, bytes, error);
}

std::optional<WavData> ReadOgg(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "missing";
    return std::nullopt;
  }
  OggVorbis_File file;
  // A failed open leaves nothing to clear; after a successful one, each way out must call
  // ov_clear, which also closes the file.
  if (ov_fopen(path.c_str(), &file) != 0) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  WavData wav;
  const vorbis_info* info = ov_info(&file, -1);
  wav.channels = info->channels;
  wav.sampleRate = static_cast<int>(info->rate);
  // Vorbis has no bit depth of its own; 16 matches the two-byte samples requested from ov_read.
  wav.bitsPerSample = 16;
  // The total counts frames per channel and is negative on error, so it is tested before the cast.
  // It only sizes the reservation.
  if (const ogg_int64_t frames = ov_pcm_total(&file, -1); frames > 0)
    wav.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(wav.channels));
  std::vector<char> buffer(16384);
  int section = 0;
  for (;;) {
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. The result is a byte
    // count, often less than the buffer holds; zero means the end.
    const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      ov_clear(&file);
      error = "the Vorbis stream is damaged";
      return std::nullopt;
    }
    for (long i = 0; i + 1 < got; i += 2) {
      // Going through unsigned char stops a negative low byte from spreading its sign into the
      // high one. Bytes 0xFE 0xFF join to 0xFFFE, stored as -2.
      const auto lo = static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)]);
      const auto hi = static_cast<unsigned char>(buffer[static_cast<std::size_t>(i) + 1]);
      wav.samples.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
  }
  ov_clear(&file);
  return wav;
}

}  // namespace synth
