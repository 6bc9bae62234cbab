#pragma once
// The analytics client: local only. Switching data collection on or off is recorded and
// logged; nothing is collected or sent anywhere.
//
//   engine::AnalyticsClient::Of(world).SetAnalyticsCollectionEnabled(true);
namespace engine {

class World;

class AnalyticsClient {
 public:
  // The world's client (a world service, made on first use, collection off).
  static AnalyticsClient& Of(World& world);

  void SetAnalyticsCollectionEnabled(bool enabled);
  bool collectionEnabled() const { return collectionEnabled_; }

 private:
  bool collectionEnabled_ = false;
};

}  // namespace engine
