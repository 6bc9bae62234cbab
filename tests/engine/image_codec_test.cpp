// Pictures to and from PNG and JPEG, the pixel cap on decoding, and textures found in the resource folder by path.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/content/resource_folder.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture_loader.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Gives each test a scratch resource folder that is deleted afterwards. The process id in its name
// keeps test processes running side by side out of each other's files. The subfolders are made up
// front because WritePng does not create them.
class ImageCodecTest : public enginetest::WorldFixture {
 protected:
  ImageCodecTest() : root_(fs::temp_directory_path() / ("image_codec_test_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Road" / "RoadTexture");
  }
  ~ImageCodecTest() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
  engine::Texture picture = engine::SolidTexture(3, 2, {0, 0, 1, 1}, "Picture");
  picture.rgba[0] = 255;  // top-left: magenta
  // Pixel 5 is column 2 of row 1 in a picture 3 wide, and + 3 picks its alpha: byte 23, the last
  // of 24.
  picture.rgba[4 * 5 + 3] = 128;  // bottom-right: half transparent
  const auto bytes = engine::EncodePng(picture);
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const auto back = engine::DecodeImage(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  // PNG is lossless, so the bytes must match exactly, the half transparent pixel included.
  EXPECT_EQ(back->rgba, picture.rgba);
  EXPECT_EQ(engine::PixelAt(*back, 0, 0), (Color{1, 0, 1, 1}));
  EXPECT_EQ(engine::PixelAt(*back, 9, 9), Color::Clear()) << "outside the picture";
}

TEST_F(ImageCodecTest, JpegDecodesToNearlyItsColours) {
  // Left half orange, right half teal: JPEG keeps each within a few levels away from the seam.
  engine::Texture picture = engine::SolidTexture(32, 16, {1, 0.5f, 0, 1});
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) {
      // Rows follow each other without padding, four bytes a pixel: x = 16, y = 1 starts at byte
      // (32 + 16) * 4 = 192.
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
      pixel[0] = 0, pixel[1] = 128, pixel[2] = 128;
    }
  const auto bytes = engine::EncodeJpeg(picture);
  // An ASSERT, as the next lines index into the bytes.
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8) << "a JPEG start marker";
  std::string error;
  const auto back = engine::DecodeImage(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 32);
  EXPECT_EQ(back->height, 16);
  // 0.06 allows about 15 of 255 levels for JPEG's loss. Alpha must be exactly 1, since JPEG stores
  // none and the decoder has to fill it in.
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f && b.a == 1;
  };
  // Both samples lie well away from the seam at x = 16, where the two colours may bleed into each
  // other.
  EXPECT_TRUE(near(Color{1, 0.5f, 0, 1}, engine::PixelAt(*back, 4, 8)));
  EXPECT_TRUE(near(Color{0, 128 / 255.0f, 128 / 255.0f, 1}, engine::PixelAt(*back, 27, 8)));
}

TEST_F(ImageCodecTest, APictureOverThePixelCapIsRefusedBeforeDecoding) {
  const auto png = engine::EncodePng(engine::SolidTexture(40, 30, Color::White()));
  const auto jpeg = engine::EncodeJpeg(engine::SolidTexture(40, 30, Color::White()));
  for (const auto* bytes : {&png, &jpeg}) {
    std::string error;
    // 40 x 30 is 1200 pixels, so the cap itself is still allowed and one less is refused. The
    // message is the same for both formats and gives the size of the refused picture.
    EXPECT_TRUE(engine::DecodeImage(*bytes, &error, 1200)) << "at the cap";
    EXPECT_FALSE(engine::DecodeImage(*bytes, &error, 1199));
    EXPECT_EQ(error, "picture too large (40 x 30 pixels, at most 1199)");
  }
}

TEST_F(ImageCodecTest, BadPicturesAreRefusedWithAReason) {
  std::string error;
  // The first four bytes match the PNG signature and the rest do not, so a familiar beginning is
  // not enough.
  const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(engine::DecodeImage(junk, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(engine::DecodeImage({}, &error));
  EXPECT_FALSE(engine::ReadImageFile(root_ / "missing.png", &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);

  // A 4 x 4 picture needs 64 bytes and this one has 10. Encoding answers with an empty result,
  // which WritePng turns into false and a log line.
  engine::Texture mismatched;
  mismatched.width = 4;
  mismatched.height = 4;
  mismatched.rgba.resize(10);
  EXPECT_TRUE(engine::EncodePng(mismatched).empty());
  EXPECT_FALSE(engine::WritePng(mismatched, root_ / "out.png"));
  EXPECT_TRUE(LoggedPart("PNG not written: the picture is empty"));
  // The picture is fine here; the write fails because the folder does not exist.
  EXPECT_FALSE(engine::WritePng(engine::SolidTexture(2, 2, Color::White()), root_ / "no-such-folder" / "out.png"));
  EXPECT_TRUE(LoggedPart("PNG not written: cannot write"));
}

TEST_F(ImageCodecTest, TexturesLoadByPathFromTheResourceFolder) {
  engine::ResourceFolder folder(root_);
  ASSERT_TRUE(engine::WritePng(engine::SolidTexture(4, 2, {1, 0, 0, 1}), root_ / "Road/RoadTexture/road-texture1.png"));
  // The path is given without its extension, and the texture takes the last part of the path as
  // its name.
  const auto road = engine::LoadTexture(folder, "Road/RoadTexture/road-texture1");
  ASSERT_TRUE(road);
  EXPECT_EQ(road->name, "road-texture1");
  EXPECT_EQ(road->width, 4);

  // Registered textures come first; missing, broken and escaping paths give nothing.
  auto made = std::make_shared<engine::Texture>(engine::SolidTexture(1, 1, Color::White(), "Made"));
  // Registered under the path of the file just loaded, so both could answer. The check compares
  // pointers: the registered texture itself must come back, not a copy or the file's picture.
  folder.Register("Road/RoadTexture/road-texture1", std::make_shared<engine::TextureAsset>(made));
  EXPECT_EQ(engine::LoadTexture(folder, "Road/RoadTexture/road-texture1"), made);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(root_ / "Road/broken.png") << "not a picture";
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {{"Road/RoadTexture/road-texture9", "Texture not found: Road/RoadTexture/road-texture9"},
               {"Road/broken", "Texture Road/broken cannot be read"},
               {"../outside", "Texture path refused: ../outside"}};
  // All three give a null texture, so only the log tells a missing file, an unreadable one and a
  // refused path apart.
  for (const auto& c : cases) {
    EXPECT_FALSE(engine::LoadTexture(folder, c.path)) << c.path;
    EXPECT_TRUE(LoggedPart(c.logged)) << c.path;
  }
}

}  // namespace
