#pragma once
// Whether the machine has a way out to the internet: a default route that is up, not a
// reject route and not on the loopback interface, in the kernel's IPv4 or IPv6 route table.
// Interfaces of mobile modems count as the carrier's data network.
#include <string_view>

#include "engine/platform/application.h"

namespace engine {

// The tables are the text of /proc/net/route and /proc/net/ipv6_route.
NetworkReachability ReachabilityFromRoutes(std::string_view ipv4_routes, std::string_view ipv6_routes);
// Reads the machine's tables; NotReachable when they cannot be read.
NetworkReachability ProbeReachability();

}  // namespace engine
