/*
 * Finds or makes a world's client and stores its collection switch, writing a log line on each
 * call even when the value stays the same.
 */
#include "engine/net/analytics_client.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AnalyticsClient& AnalyticsClient::Of(World& world) { return world.EnsureService<AnalyticsClient>(); }

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  Log::Info(std::string("[Analytics] Data collection switched ") + (enabled ? "on" : "off") +
            " (local: nothing is sent)");
}

}  // namespace engine
