#pragma once
// The title's holders: the title element (0xA0000000, priority 20), the
// difficulty sub-element (0xA0001010, priority 120) and the start-up logo
// screen (0xA0900000), with a script word and a flag word, driven by the
// title room script and the boot. Without an element or a screen every
// query answers its default.

#include <cstdint>

class cHudTitleMenu;
class cHudScreenTitle900;
class cTitleDifficultyPanel;
class cTitleMenuPanel;

namespace TitleHolders {

constexpr std::uint32_t kTitleId = 0xA0000000u, kSubId = 0xA0001010u, kScreenId = 0xA0900000u;
constexpr int kTitlePriority = 20, kSubPriority = 120;
// GetTitleMode without a title element or before its choice.
constexpr int kNoMode = 13;
// GetSubResult without the sub-element.
constexpr int kNoSubResult = 2;

void Reset();
void CloseAll();

void OpenTitle();
void CloseTitle();
cHudTitleMenu* GetTitle();
void OpenSub();
void CloseSub();
int GetSubResult();
int GetTitleSelection();
cHudTitleMenu* GetTitleState();
cTitleMenuPanel* GetTitleChoice();
int GetTitleMode();
int QueryTitle(int fallback);
void StopTitleLoop();
void OpenTitleChild();
int IsTitleDone();
void SetTitleFlag();

// The logo screen: opened once (null when it cannot be: no timeline, or a
// developer start).
cHudScreenTitle900* OpenTitleScreen();
cHudScreenTitle900* GetTitleScreen();
int IsTitleScreenReady();
void EndTitleScreen();
void SetTitleScreenValue(int value);
int GetTitleScreenValue();

void SetScriptWord(int value);
int GetScriptWord();
void SetFlag();
void ClearFlag();
int GetFlag();

} // namespace TitleHolders

// 0: the extra title layouts and menu items are not offered.
int HudBuildSwitch();
