#pragma once
// The display option page (0x60300816): the display list's eleven rows
// edited one at a time, then applied when the player confirms. A changed
// adapter, resolution or window mode must be kept within 1,200 frames
// (20 seconds) of the apply, else the previous settings come back.
// Confirmed settings are kept in the system data and saved with it.

#include "hw/os/DisplaySettings.h"
#include "ui/menu/cDisplaySettingList.h"
#include "ui/menu/cHudMenuPage.h"

class cHudMessageWindow;

class cOptionDisplayPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300816u;
    enum eState : int { kSetup, kFlip, kList, kEdit, kApply, kRevert, kTimed, kLeaving, kDone, kAsk };
    static constexpr std::uint32_t kSaveQuestion = 0x50000013u, kKeepQuestion = 0x5000006Eu;
    static constexpr int kRevertFrames = 1200, kFramesPerSecond = 60;
    static constexpr int kMeterFillPart = 982;
    using ApplyHook = void (*)();

    cOptionDisplayPage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;

    cDisplaySettingList& List() { return list; }
    int GetEditRow() const { return editRow; }
    int IsTimedConfirm() const { return timedConfirm; }
    int GetCountdown() const { return countdown; }
    int GetShownCost() const { return shownCost; }
    float GetShownFill() const { return shownFill; }
    // The apply step (the display applied with the device re-created);
    // null restores it.
    static void SetApplyHook(ApplyHook hook);

protected:
    int CreateElements() override;
    void ReadValues() override;
    int HasChanges() const override { return list.AnyChanged(); }
    void Draw(int entry) override;

private:
    void PageListStep();
    void EditStep();
    void ApplyStep();
    void RevertStep();
    void TimedStep();
    void AskStep();
    void PageLeavingStep();
    void MeterStep();
    void WatchDisplaySwitch();
    void KeepLive();
    static void WriteLive(const std::int32_t (&words)[kDisplayWordCount]);

    cDisplaySettingList list;
    std::int32_t editRow = -1;
    std::int32_t timedConfirm = 0;
    std::int32_t reapplyOnRevert = 0;
    std::int32_t countdown = 0;
    std::int32_t shownSecond = -1;
    std::int32_t shownCost = 0;
    float shownFill = 0.0f;
    std::int32_t keptWords[kDisplayWordCount] = {};
    cHudMessageWindow* countdownWindow = nullptr;
};
