#pragma once
// Sound files for tests: small WAV tones written into a temporary folder, and the audio
// driver the tests open (SDL's dummy driver: a working device with no sound card).
#include <filesystem>
#include <string>

namespace audiotest {

// Asks SDL for its dummy audio driver; call before the world's sound output opens.
void UseDummyAudioDriver();

// Writes a 16-bit PCM WAV of a quiet sine tone, seconds long, at frequency Hz.
void WriteTone(const std::filesystem::path& file, double seconds, int frequency = 22050, int channels = 1);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes text into a file under the folder, making its folders.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace audiotest
