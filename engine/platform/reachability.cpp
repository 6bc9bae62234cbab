/*
 * Turns the text of the kernel's two route tables into one reachability value. Each table is split
 * into rows of fields, rows that are not default routes are skipped, and the rest go through
 * Consider, which folds them into a running best. That value starts at NotReachable and carries
 * over from the IPv4 pass to the IPv6 pass, so either table alone can supply the answer.
 */
#include "engine/platform/reachability.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::vector<std::string>> Rows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

bool Hex(const std::string& text, unsigned long& value) {
  // Checked before std::stoul, which throws on text without digits and would accept a sign, a 0x
  // prefix or trailing characters.
  if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  value = std::stoul(text, nullptr, 16);
  return true;
}

bool AllZero(const std::string& text) { return !text.empty() && text.find_first_not_of('0') == std::string::npos; }

bool IsCarrier(const std::string& interface) {
  // rfind with position 0 matches only at the start, so "rmnet_data0" counts as a carrier and
  // "xrmnet" does not.
  for (const char* prefix : {"rmnet", "ccmni", "wwan", "pdp", "ppp"})
    if (interface.rfind(prefix, 0) == 0) return true;
  return false;
}

// The best way out one table offers, given as the interface of a usable default route.
void Consider(const std::string& interface, unsigned long flags, NetworkReachability& best) {
  if (interface == "lo" || !(flags & kRouteUp) || (flags & kRouteReject)) return;
  if (IsCarrier(interface)) {
    // A carrier route only replaces NotReachable while a local one overwrites whatever is there,
    // so the result does not depend on the order of rows or tables.
    if (best == NetworkReachability::NotReachable) best = NetworkReachability::ReachableViaCarrierDataNetwork;
  } else {
    best = NetworkReachability::ReachableViaLocalAreaNetwork;
  }
}

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  // A table that cannot be opened becomes empty text, which gives no rows and so no route.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

NetworkReachability ReachabilityFromRoutes(std::string_view ipv4_routes, std::string_view ipv6_routes) {
  NetworkReachability best = NetworkReachability::NotReachable;
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line names the columns.
  for (const auto& row : Rows(ipv4_routes)) {
    unsigned long flags = 0, mask = 0;
    // "eth0 00000000 0102A8C0 0003 0 0 100 00000000" passes: destination and mask are zero, and
    // flags 3 has the up bit without the reject bit. The heading row drops out because
    // "Destination" is not all zeros.
    if (row.size() < 8 || !AllZero(row[1]) || !Hex(row[3], flags) || !Hex(row[7], mask) || mask != 0) continue;
    Consider(row[0], flags, best);
  }
  // destination, prefix length, source, source prefix, next hop, metric, refcount, use, flags, interface.
  for (const auto& row : Rows(ipv6_routes)) {
    unsigned long prefix = 1, flags = 0;
    if (row.size() < 10 || !AllZero(row[0]) || !Hex(row[1], prefix) || prefix != 0 || !Hex(row[8], flags)) continue;
    Consider(row[9], flags, best);
  }
  return best;
}

NetworkReachability ProbeReachability() {
  return ReachabilityFromRoutes(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"));
}

}  // namespace engine
