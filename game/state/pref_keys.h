#pragma once
// Preference keys that are plain names rather than "<Owner>_<Property>".
namespace pref_keys {

inline constexpr const char* IsHapticVibrationOn = "IsHapticVibrationOn";
inline constexpr const char* userGiveRating = "userGiveRating";
inline constexpr const char* SelectedLanguage = "SelectedLanguage";
inline constexpr const char* isUnlockCarTutorialShowed = "isUnlockCarTutorialShowed";
// A stored date (see stored_date.h), written by the rating gate.
inline constexpr const char* LastRateShowDate = "LastRateShowDate";
inline constexpr const char* isSoundEffectsOn = "isSoundEffectsOn";  // bool, default true
inline constexpr const char* isMusicOn = "isMusicOn";                // bool, default true

// Legacy records, read once at start-up and then deleted.
inline constexpr const char* GameData = "GameData";
inline constexpr const char* ChallengeDataOldGameData = "_challengeDataOldGameData";

}  // namespace pref_keys
