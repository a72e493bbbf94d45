// The keys of the settings store (all integers) with the value a reader assumes when a key is absent. The
// flow's counters, the chosen mode, the tutorial and rating flags and one-time markers live here; coins and
// items live in the progress file instead.
#pragma once

#include <string>

namespace PrefKeys {

// 0 CAREER, 1 OPENWORLD, 2 tank mode. Default 0 (the mode selection screen reads it with default 1).
inline constexpr const char* SelectedMode = "SelectedMode";
inline constexpr int kSelectedModeDefault = 0;
inline constexpr int kSelectedModeDefaultOnModeScreen = 1;
// Index of the career level being played. Default 0.
inline constexpr const char* CurrentLevel = "CurrentLevel";
// Index of the highest unlocked career level (0: only the first level is open). Default 0.
inline constexpr const char* TotalUnlockedLevels = "TotalUnlockedLevels";
// 1 once the guided tutorial finished: the level panel's play opens "GamePlay", else "TutorialOpenWorld".
inline constexpr const char* TutorialDone = "TutorialDone";
// Presence only: set to 1 by GlobalGameManager.tutorialCompleted; absent at a first start.
inline constexpr const char* Tutorial = "Tutorial";
// 1 once the player opened the rating page: the rating prompt stops. Default 0.
inline constexpr const char* Rate = "Rate";
// Marker set to 1 on "next level". Default 0.
inline constexpr const char* NextLevelClicked = "NextLevelClicked";
// Marker of the last bought robot shown in the robot garage. Default 0.
inline constexpr const char* SelectedRobot = "SelectedRobot";
// Marker set to 1 when the bonus robot is granted. Default 0.
inline constexpr const char* BonusUnlock = "BonusUnlock";
// 1 once the intro cut-scene has played: later levels skip it. Default 0.
inline constexpr const char* IsplayCutscene = "IsplayCutscene";
// State of the timed secret mode. Default 0.
inline constexpr const char* PlaySecondTime = "PlaySecondTime";
// The consent screen's answers. Default 0.
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* userConsent = "userConsent";
// "Quest" followed by the decimal quest number: 1 when that phone-call quest is done. Default 0.
inline constexpr const char* QuestPrefix = "Quest";
inline std::string Quest(int questNumber) { return QuestPrefix + std::to_string(questNumber); }

}  // namespace PrefKeys
