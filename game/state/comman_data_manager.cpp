/*
 * Gives typed access to service settings held in preferences. Each accessor passes its property
 * name to a small helper, which adds the class prefix and calls PrefManager with the default for
 * its kind. Values are neither cached nor checked, so a setter's value is what the next getter
 * reads.
 */
#include "game/state/comman_data_manager.h"

#include "game/state/pref_manager.h"

namespace {
// The property text is part of the stored key. Changing it in a getter or setter cuts the two
// apart and loses values already saved under the old key.
std::string Key(std::string_view property) { return CommanDataManager::GetKeyName("CommanDataManager", property); }
// A missing key and a stored empty text look the same to the caller.
std::string Text(std::string_view property) { return PrefManager::GetString(Key(property), ""); }
void SetText(std::string_view property, std::string_view value) { PrefManager::SetString(Key(property), value); }
// Likewise, 0 may mean a stored zero or no value at all.
int Number(std::string_view property) { return PrefManager::GetInt(Key(property), 0); }
void SetNumber(std::string_view property, int value) { PrefManager::SetInt(Key(property), value); }
}  // namespace

// The key keeps the lower-case initial, "CommanDataManager_imageUrl", although the setter is
// spelled SetImageUrl. The same holds for clickUrl.
std::string CommanDataManager::imageUrl() { return Text("imageUrl"); }
void CommanDataManager::SetImageUrl(std::string_view value) { SetText("imageUrl", value); }
std::string CommanDataManager::clickUrl() { return Text("clickUrl"); }
void CommanDataManager::SetClickUrl(std::string_view value) { SetText("clickUrl", value); }
std::string CommanDataManager::PrivacyPolicyLink() { return Text("PrivacyPolicyLink"); }
void CommanDataManager::SetPrivacyPolicyLink(std::string_view value) { SetText("PrivacyPolicyLink", value); }
std::string CommanDataManager::ContactMail() { return Text("ContactMail"); }
void CommanDataManager::SetContactMail(std::string_view value) { SetText("ContactMail", value); }
std::string CommanDataManager::IronSourceKey() { return Text("IronSourceKey"); }
void CommanDataManager::SetIronSourceKey(std::string_view value) { SetText("IronSourceKey", value); }
std::string CommanDataManager::AdMobAppOpenKey() { return Text("AdMobAppOpenKey"); }
void CommanDataManager::SetAdMobAppOpenKey(std::string_view value) { SetText("AdMobAppOpenKey", value); }
std::string CommanDataManager::AdMobNativeAdId() { return Text("AdMobNativeAdId"); }
void CommanDataManager::SetAdMobNativeAdId(std::string_view value) { SetText("AdMobNativeAdId", value); }
std::string CommanDataManager::AdMobBannerId() { return Text("AdMobBannerId"); }
void CommanDataManager::SetAdMobBannerId(std::string_view value) { SetText("AdMobBannerId", value); }
std::string CommanDataManager::AdMobInterstitialId() { return Text("AdMobInterstitialId"); }
void CommanDataManager::SetAdMobInterstitialId(std::string_view value) { SetText("AdMobInterstitialId", value); }
std::string CommanDataManager::AdMobRewardId() { return Text("AdMobRewardId"); }
void CommanDataManager::SetAdMobRewardId(std::string_view value) { SetText("AdMobRewardId", value); }

int CommanDataManager::BannerDecider() { return Number("BannerDecider"); }
void CommanDataManager::SetBannerDecider(int value) { SetNumber("BannerDecider", value); }
int CommanDataManager::InterstitialDecider() { return Number("InterstitialDecider"); }
void CommanDataManager::SetInterstitialDecider(int value) { SetNumber("InterstitialDecider", value); }
int CommanDataManager::RewardAdDecider() { return Number("RewardAdDecider"); }
void CommanDataManager::SetRewardAdDecider(int value) { SetNumber("RewardAdDecider", value); }

// Builds a new string, so the result does not depend on the lifetime of the two views. The parts
// are not escaped: "A_B" with "C" and "A" with "B_C" both give "A_B_C", so class and property
// names must not combine into the same text.
std::string CommanDataManager::GetKeyName(std::string_view mainClassName, std::string_view objectName) {
  std::string key(mainClassName);
  key += '_';
  key += objectName;
  return key;
}
