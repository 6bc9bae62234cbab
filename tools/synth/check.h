#pragma once
// Validates a folder of written clips against the catalogue.

#include <filesystem>
#include <ostream>

namespace synth {

// Prints one line per clip (length, peak, level, edges) and returns the number of clips that
// fail: missing, wrong format, length out of range, too quiet or clipped, a click at the
// edges of a one-shot, or a jump where a loop joins its start.
int CheckClips(const std::filesystem::path& dir, std::ostream& out);

}  // namespace synth
