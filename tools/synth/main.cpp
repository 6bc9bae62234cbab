// ringroad_synth: writes every sound clip of the game as a WAV or Ogg Vorbis file.
//   ringroad_synth OUT_DIR        write all clips into OUT_DIR (created if needed)
//   ringroad_synth --check DIR    validate the clips in DIR; exit 1 on any fault
//   ringroad_synth --list         print the sound ids and file names

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "catalogue.h"
#include "check.h"
#include "ogg_file.h"
#include "wav_file.h"

namespace {

int Usage(std::ostream& out, int code) {
  out << "usage: ringroad_synth OUT_DIR | --check DIR | --list\n";
  return code;
}

int WriteAll(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "ringroad_synth: cannot create " << dir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  for (const synth::ClipEntry& entry : synth::Catalogue()) {
    const synth::Clip clip = entry.make();
    std::string error;
    const std::filesystem::path file = dir / synth::FileName(entry);
    const bool written = entry.format == synth::FileFormat::Ogg ? synth::WriteOgg(file, clip, error)
                                                                : synth::WriteWav(file, clip, error);
    if (!written) {
      std::cerr << "ringroad_synth: " << error << '\n';
      return 1;
    }
  }
  std::cout << "ringroad_synth: wrote " << synth::Catalogue().size() << " clips to " << dir.string()
            << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const synth::ClipEntry& entry : synth::Catalogue())
      std::cout << entry.id << '\t' << synth::FileName(entry) << '\n';
    return 0;
  }
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))
    return Usage(std::cout, 0);
  if (argc == 3 && std::string(argv[1]) == "--check")
    return synth::CheckClips(argv[2], std::cout) == 0 ? 0 : 1;
  if (argc == 2 && argv[1][0] != '-') return WriteAll(argv[1]);
  return Usage(std::cerr, 2);
}
