#pragma once
// Service settings kept in preferences: the cross-promotion banner, the privacy page, the
// support mail address, and ad-service settings that nothing reads. Keys "CommanDataManager_<Property>".
#include <string>
#include <string_view>

#include "engine/json/json_record.h"

class CommanDataManager {
 public:
  CommanDataManager() = delete;

  // Declared for completeness; used by nothing.
  struct NetworkData {
    std::string vpn_key;
    std::string add_open_ads;
    std::string web_url;
  };

  // --- Texts, default "" (no built-in service key or unit id)
  static std::string imageUrl();  // the cross-promotion picture address
  static void SetImageUrl(std::string_view value);
  static std::string clickUrl();  // the cross-promotion link
  static void SetClickUrl(std::string_view value);
  static std::string PrivacyPolicyLink();
  static void SetPrivacyPolicyLink(std::string_view value);
  static std::string ContactMail();  // the support address of the settings' contact mail
  static void SetContactMail(std::string_view value);
  static std::string IronSourceKey();
  static void SetIronSourceKey(std::string_view value);
  static std::string AdMobAppOpenKey();
  static void SetAdMobAppOpenKey(std::string_view value);
  static std::string AdMobNativeAdId();
  static void SetAdMobNativeAdId(std::string_view value);
  static std::string AdMobBannerId();
  static void SetAdMobBannerId(std::string_view value);
  static std::string AdMobInterstitialId();
  static void SetAdMobInterstitialId(std::string_view value);
  static std::string AdMobRewardId();
  static void SetAdMobRewardId(std::string_view value);

  // --- Integers, default 0
  static int BannerDecider();
  static void SetBannerDecider(int value);
  static int InterstitialDecider();
  static void SetInterstitialDecider(int value);
  static int RewardAdDecider();
  static void SetRewardAdDecider(int value);

  // mainClassName + "_" + objectName.
  static std::string GetKeyName(std::string_view mainClassName, std::string_view objectName);
};
RINGROAD_JSON_RECORD(CommanDataManager::NetworkData, vpn_key, add_open_ads, web_url);
