#pragma once
// The training mode's combo display: the controller (0x80100200) keeps the
// combo list (0x400) of the current weapon pair beside the player, follows
// weapon changes, toggles the list by the show and hide hotkeys, and keeps
// the toggle hint (0x402) and the help panel (0x440). The list's rows
// (0x1400) name their combo class and its use count and light up for the
// action the player performs. Least form: the rows show their counts on
// their own digit parts; the command icons are not drawn.

#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

class cHudComboRow : public cHudListItem {
public:
    static constexpr std::uint32_t kHudId = 0x1400u;
    static constexpr int kMaxCount = 999;
    static constexpr int kUnitsPart = 102, kTensPart = 101, kHundredsPart = 100;

    void Update() override;
    void SetAction(int action);
    int GetAction() const { return action; }
    int GetComboClass() const { return comboClass; }
    void ShowCount();
    int GetShownCount() const { return shownCount; }
    int IsHighlighted() const { return highlighted; }
    // Command codes of the row (0-ended) and its ground/air mask.
    void SetCommands(const std::int32_t* codes, int count, int mask);
    int MatchCommands(int air, const std::int32_t* inputs, int count) const;

    // The row's place among the list's slots: the slot it moves from plus
    // the fraction of its move done (its own slot once the move ends).
    float GetSlotPosition() const;
    // The row stands in the middle slot (slot 4 within 0.35).
    int IsCentred() const;
    // Alpha (fading in and out at both ends of the slots) and the centre
    // blend (1 at slot 4, 0 beyond a slot from it), applied to the row.
    void UpdateLook();
    float GetLookAlpha() const { return lookAlpha; }
    float GetLookBlend() const { return lookBlend; }
    // Highlight mode 1 (the matched row), 2 or 3 (the weapon set's look),
    // run from frame 0.
    void StartHighlight(int mode);
    int GetHighlightMode() const { return highlightMode; }
    int GetHighlightFrame() const { return highlightFrame; }

private:
    void FollowSlot();

    std::int32_t comboClass = -1;
    std::int32_t action = 5716;
    std::int32_t shownCount = -1;
    std::int32_t highlighted = 0;
    std::int32_t commands[10] = {};
    std::int32_t commandCount = 0;
    std::int32_t mask = 3;
    std::int32_t highlightMode = 0;
    std::int32_t highlightFrame = 0;
    float lookAlpha = 1.0f;
    float lookBlend = 0.0f;
    float slotFrom = 0.0f, slotNow = 0.0f;
    std::int32_t slotTo = -1;
};

class cHudComboList : public cHudList {
public:
    static constexpr std::uint32_t kHudId = 0x400u, kSourceId = 0x403u;
    static constexpr int kMaxActions = 148;
    static constexpr float kOutOfViewX = 360.0f;

    int Start() override;
    using cHudList::Update;
    cHudListItem* Update(int noInput) override;

    void SetHidden(float value);
    void SetShown(int shown);
    float GetHidden() const { return hiddenValue; }
    int IsShown() const { return shown; }
    void Rebuild();
    void RequestRebuild() { rebuildStep = 1; }
    void SelectAction(int action);
    void SelectClass(int comboClass);
    int GetLastAction() const { return lastAction; }
    // The nearest row to the cursor (the cursor's, then above and below it
    // in turn) whose commands match the player's inputs selects its class.
    void MatchInputs();

private:
    void TrackPlayer();

    std::int32_t rebuildStep = 0;
    std::int32_t lastAction = 5716;
    std::int32_t lastInputCount = 0;
    std::int32_t lastUseCount = 0;
    std::int32_t inAir = 0;
    float hiddenValue = -1.0f;
    std::int32_t shown = 1;
    float fileX = 0.0f;
};

class cHudTrainingDisplay : public cHudBasicWork {
public:
    static constexpr std::uint32_t kHudId = 0x80100200u, kHintId = 0x402u, kHelpId = 0x440u;
    static constexpr std::uint32_t kShowHotkey = 1u, kHideHotkey = 2u;

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SetHidden(int value) { hidden = value; }
    cHudComboList* GetList() const { return list; }
    cHudWork* GetHint() const { return hint; }
    cHudWork* GetHelpPanel() const { return helpPanel; }
    int GetHintVariant() const { return hintVariant; }
    // The list-shown flag, kept across displays.
    static int IsListShown();
    static void SetListShown(int shown);

private:
    void ShowToggleHint(int listShown);
    void ShowHelpPanel(int shownFlag);

    cHudComboList* list = nullptr;
    cHudWork* hint = nullptr;
    cHudWork* helpPanel = nullptr;
    std::int32_t lastSet = -1;
    const std::int32_t* lastTable = nullptr;
    std::int32_t hidden = 0;
    std::int32_t lastHelp = 0;
    std::int32_t hintVariant = -1;
};
