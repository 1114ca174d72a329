#pragma once
// The base of the option pages. A page runs a table of state handlers
// indexed by its state word, its progress in the sub-state word: set-up
// (the shared option layouts and the pause message file requested, the
// loading indicator after 10 frames, back allowed after 500), the item
// list, per-item edit states, the question whether to save the changes
// with the system-data save behind it, and leaving. The parent drives a
// page only through IsReady, Activate, IsLeaving, IsDone and Resume.
//
// The common handlers below call the page's hooks: its elements made,
// its values read, compared with their saved copies, committed and
// restored, and its drawing.
//
// The UI flow runs a page as a sub-screen: its activation reaches the
// page's Activate once the flow asks whether it opened, and it is finished
// once the page is done.

#include "ui/hud/HudSubScreenWork.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/MenuPageItem.h"

#include <cstdint>

struct HudTween;

class cHudMenuPage : public HudSubScreenWork {
public:
    static constexpr std::uint32_t kSharedLayouts[3] = {0x60300000u, 0x60301000u, 0xB0200000u};
    static constexpr std::uint32_t kValueCursorId = 0x60300201u;
    static constexpr int kPauseMessageKind = 5;
    static constexpr int kLoadingShowFrames = 10, kBackAllowedFrames = 500, kSavingFrames = 70;
    static constexpr int kQuestionPriority = 5;
    static constexpr int kItemCursorSlot = 4, kArrowCursorSlot = 7;
    static constexpr std::uint32_t kCloseAllTrigger = 0x100u;
    enum eDraw : int { kDrawEntry, kDrawPlain, kDrawExit };
    enum eAnswer : int { kAnswerYes = 1, kAnswerNo = 2, kAnswerCancel = 3 };

    int Start() override;
    void OnClose() override;

    // ---- the page slots
    int IsReady() override { return 1; }
    virtual void Activate() {}
    virtual int IsLeaving() { return 1; }
    virtual int IsDone() { return 1; }
    virtual void Resume() {}
    virtual void RequestResources();
    virtual int AreResourcesReady();
    virtual void ReleaseResources();
    int IsOpened() override;
    int IsFinished() override { return IsDone(); }

    void ClaimHelpLine() { ownsHelpLine = 1; }
    int OwnsHelpLine() const { return ownsHelpLine; }
    // Creates the help line when the page owns it and none exists; 1.
    int OpenHelpLine();
    int GetRequestCount() const { return requestCount; }
    int IsCloseAllTriggered() const { return IsTriggerMask(kCloseAllTrigger); }
    int IsCloseAll() const { return closeAll; }
    int IsLoadingWait() const { return loadingWait; }
    int GetCursor() const { return cursor; }
    int GetLastRect() const { return lastRect; }
    cHudWork* GetLayoutElement() const { return layoutElement; }
    int GetSavingTimer() const { return savingTimer; }
    // The mouse handler entry of the page's tables.
    static int HitCallback(cHudWork* page, int rect);
    virtual int OnHit(int) { return 0; }

    // ---- cursor and colour operations (nothing for part 0 or no element)
    static void ShowItemCursor(cHudWork* element, int part, int slot);
    static void HideCursor(int slot);
    static void HighlightPart(cHudWork* element, int part);
    static void UnhighlightPart(cHudWork* element, int part);
    static void ValueCursorFollow(cHudWork* follower, cHudWork* target, int part);
    static void DimChoice(cHudWork* element, int part);
    static void TintLikeValueCursor(int active, cHudWork* element, int partA, int partB, HudTween* tween,
                                    int immediate);

protected:
    // ---- the page's hooks
    // The layout element and the children; 0 retries next frame.
    virtual int CreateElements() { return 1; }
    virtual int ExtraResourcesReady() { return 1; }
    virtual void ReadValues() {}
    virtual int HasChanges() const { return 0; }
    // The saved copies take the edit values.
    virtual void CommitValues() {}
    // The edit values take the saved copies and are written live.
    virtual void RestoreValues() {}
    virtual void Draw(int) {}
    // The list's cursor moved: the item cursor and the help line only.
    virtual void DrawCursor(int previous) { (void)previous; Draw(kDrawPlain); }
    virtual const MenuHitTable* HitTable() const { return nullptr; }
    virtual const MenuPageItem* Items() const { return nullptr; }
    virtual int ItemCount() const { return 0; }
    // The enabled-item mask of set-up: one bit per item from bit 31.
    virtual std::uint32_t SetupMask() const;

    // ---- common handlers
    void SetupStep();
    void ListStep();
    void QuestionStep();
    // A two-choice question of the current state: opened at sub-state 0,
    // then 0 while it waits, or yes, no or cancel once answered (the window
    // closed). `second` reads the window's second answer word.
    int AskQuestion(std::uint32_t message, bool second = false);
    void LeavingStep();
    void PageFlipStep();
    // The close-all trigger test run before dispatch.
    void TestCloseAll();
    // Back: the state pair recorded, then the question (a value changed
    // and past set-up) or leaving.
    void TakeBack(int pastSetup);
    // Left/right over two values; each change goes to WriteChoice. Decide
    // or back returns to the list with cue 30. 1 when it changed.
    int TwoChoiceStep(int* value, int row);
    virtual void WriteChoice(int, int) {}
    // The kind-1 rectangle under the pointer reported to the page once.
    void ReportHover();
    // The list's click: 1 decide, -1 back, 0 nothing more.
    int ClickInList();
    void RaiseBack();
    // In an edit state: the table published and a click handed to OnHit.
    int ClickAny();
    // The save started after "yes": 1 when the indicator runs, 0 when the
    // page goes on leaving (no folder, or the save refused: logged once).
    int StartSave();
    int SaveStep();
    void ResumeAt(int state, int subState);
    // Back from a page on top: the values read again when `reread`, then
    // sub-state 3 of the set-up state and a plain redraw.
    void ResumeInSetup(int setupState, bool reread);
    // Start for the option pages: the base start, then the set-up state
    // without the loading wait; the help line claimed first when asked.
    int StartInSetup(int setupState, bool claimHelpLine);
    // The page's layout element, made once at priority - 2 on the menu
    // layer and playing: 0 when it cannot be made, 1 when it was there, 2
    // when made now.
    int CreatePageLayout(std::uint32_t id);

    std::int32_t requestCount = 0;
    std::int32_t ownsHelpLine = 0;
    std::int32_t closeAll = 0;
    std::int32_t loadingWait = 0;
    std::int32_t waitCounter = 0;
    std::int32_t cursor = 0;
    std::int32_t prevCursor = 0;
    std::int32_t lastRect = -1;
    std::uint32_t enabledMask = 0;
    std::int32_t recordedState = 0;
    std::int32_t recordedSubState = 0;
    std::int32_t savingTimer = 0;
    std::int32_t flipAngle = 0;
    std::int32_t questionState = 0;
    std::int32_t leavingState = 0;
    std::int32_t doneState = 0;
    std::uint32_t questionMessage = MenuPageItem::kNoMessage;
    std::int32_t helpRequested = 0;
    std::int32_t saveRefusedLogged = 0;
    std::int32_t flowActivated = 0;
    cHudWork* layoutElement = nullptr;
};
