#pragma once
// The pause sub-screen (0x60300900 in play and in room 0xc00, 0x60300901
// while play is restricted): a short vertical menu on a screen element it
// opens. An entry resumes, opens the options, or asks for confirmation in
// the message window; the choice (1-4) is the result the UI flow acts on.

#include "ui/element/cHudPartShade.h"
#include "ui/hud/HudSubScreenWork.h"

#include <cstdint>

struct MenuHitTable;

namespace PauseEntryTable {
constexpr std::uint32_t kPlayId = 0x60300900u, kRestrictedId = 0x60300901u;
struct cRow {
    std::int32_t entry;
    std::int16_t iconPart;
    std::int16_t rowPart;
    std::int16_t markPart; // 0 in the play table
    std::int32_t nextState;
    std::uint32_t help;
    std::uint32_t altHelp;
};
// The row of an entry in the table of the element id; a missing entry gives
// parts 0, state -1 and message 0x7fffffff.
const cRow& Find(std::uint32_t hudId, int entry);
} // namespace PauseEntryTable

class cHudPauseSubScreen : public HudSubScreenWork {
public:
    enum eState : int { kOpen, kInput, kOptions, kConfirmQuit, kConfirmRestart, kConfirmResume, kClose, kFinished };
    static constexpr int kEntries = 5;
    static constexpr int kCancelFrames = 500, kLoadingFrames = 10, kFadeFrames = 15;
    // The options entry runs the option menu (cOptionMenuPage) through its
    // page hand-shake: ready, activated, leaving, done.
    static constexpr std::uint32_t kOptionsId = 0x60300810u;
    static constexpr std::uint32_t kNoMessage = 0x7fffffffu;
    static constexpr int kBackdropPart = 999;

    cHudPauseSubScreen() = default;
    void Update() override;
    int Start() override;
    void OnClose() override;
    int IsReady() override { return IsState(kOpen, 2); }
    int IsOpened() override { return IsState(kOpen, 5); }
    void OnOpened() override;
    int IsFinished() override { return IsState(kFinished); }
    int GetResult() override { return choice >= 1 && choice <= 4 ? choice : 0; }
    int IsClosing() const { return IsState(kClose) || IsState(kFinished) ? 1 : 0; }

    int GetChoice() const { return choice; }
    std::uint32_t GetEnabled() const { return enabled; }
    int IsCancelAllowed() const { return cancelAllowed; }
    cHudWork* GetScreen() const { return screen; }
    cHudWork* GetOptions() const { return options; }
    float GetFadeAlpha() const { return fadeAlpha; }
    // The backdrop's (part 999's) colour as the screen opened, factors 0..1.
    const D3DXVECTOR4& GetBackdropColour() const { return backdrop.Colour(); }
    // The help line's message (0x7fffffff none).
    std::uint32_t GetHelpMessage() const { return helpShown; }
    // The pointer hit map's handler (state 1 only): 1 when it took the entry.
    int OnPointer(int entry);
    const MenuHitTable* GetHitMap() const;
    // Entry 2 of the play menu and entry 4 of the restricted one.
    static int IsEntry2Allowed();
    static int IsEntry4Allowed();

private:
    void StepOpen();
    void StepInput();
    void StepOptions();
    // The option menu closed; the close the pause key asked for meanwhile,
    // else the entries again.
    void EndOptions();
    void StepConfirm();
    void StepClose();
    // The restricted screen without its second entry: that entry hidden and
    // the first moved half a row towards it.
    void CentreFirstEntry();
    void HighlightEntries();
    void Refresh(int withHelp);
    void ShowHelp();
    void SetSubState(int subState) { SetStateQuiet(GetState(), subState); }
    std::uint32_t ScreenId() const;

    std::int32_t choice = 0;
    std::int32_t previousChoice = 0;
    std::uint32_t enabled = 0;
    std::int32_t cancelAllowed = 0;
    std::int32_t closedOnce = 0;
    std::int32_t fadeTimer = 0;
    std::int32_t frames = 0;
    cHudWork* screen = nullptr;
    cHudWork* options = nullptr;
    float fadeAlpha = 1.0f;
    cHudPartShade backdrop;
    std::uint32_t helpShown = kNoMessage;
};
