/*
 * Lists the .svg files directly inside one folder and reads an optional slice from each.
 * FindSources collects and sorts the entries, then ReadSlice searches each file's text for the
 * root tag without parsing the XML. The first file that fails ends the search.
 */
#include "sources.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace svgraster {
namespace {

// The data-slice attribute of the file's root element, if it has one.
bool ReadSlice(Source& source, std::string& error) {
  std::ifstream in(source.file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  const auto root = svg.find("<svg");
  // A missing tag passes npos on to root_end, so one test covers both no tag and an unclosed one.
  const auto root_end = root == std::string::npos ? root : svg.find('>', root);
  if (root_end == std::string::npos) {
    error = source.file.string() + ": no <svg> element";
    return false;
  }
  // Searching just the opening tag keeps a data-slice on a child element from matching.
  const std::string element = svg.substr(root, root_end - root);
  static const std::regex attribute(R"(data-slice\s*=\s*"([^"]*)\")");
  std::smatch match;
  if (!std::regex_search(element, match, attribute)) return true;
  std::istringstream sizes(match[1].str());
  // Whitespace separates the sizes: "4 6 4 6" is read, while "4,6,4,6" fails at the comma.
  std::array<double, 4> slice{};
  for (double& size : slice)
    if (!(sizes >> size) || size < 0) {
      error = source.file.string() + ": data-slice must be four sizes, left bottom right top";
      return false;
    }
  source.slice = slice;
  return true;
}

}  // namespace

bool FindSources(const std::filesystem::path& folder, std::vector<Source>& sources, std::string& error) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".svg")
      sources.push_back({it->path().stem().string(), it->path(), std::nullopt});
  if (ec) {
    error = "cannot read " + folder.string() + ": " + ec.message();
    return false;
  }
  if (sources.empty()) {
    error = "no .svg source in " + folder.string();
    return false;
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });
  for (Source& source : sources)
    if (!ReadSlice(source, error)) return false;
  return true;
}

}  // namespace svgraster
