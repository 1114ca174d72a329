#pragma once
// The model selection (chapter700): back, change or reset; on change the
// unlocked groups of player-model entries turn on the model object and
// the preview shows the highlighted entry; the room reads the done flag
// and the selection.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;
class cObj;

class cHudScreenChapter700 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x70700000u;
    static constexpr int kGroups = 8, kGroupEntries = 3, kNoGroup = 9;
    static constexpr std::uint32_t kTakeMessage = 0x2A100003u, kResetMessage = 0x2A100002u,
                                   kLeaveMessage = 0x2A100001u;
    static constexpr int kAskPriority = 230, kPreviewFrames = 10;

    struct cEntry {
        std::int8_t slot;  // 0..2, -1 none
        std::uint8_t key;
        std::uint8_t previewCell;
        std::uint8_t iconCell;
        std::uint32_t message;
    };

    void OnStart() override;
    void OnEnd() override;
    // One step; the done flag.
    int UpdatePicker();
    int GetSelection() const { return selection_; }
    int IsDone() const { return done_; }
    int GetGroupCount() const { return groupCount_; }
    int GetGroupCursor() const { return groupCursor_; }
    int GetEntryCursor() const { return entryCursor_; }
    int GetTopCursor() const { return topCursor_; }
    int GetTopCount() const { return IsDefault(selection_) != 0 ? 1 : 3; }
    std::uint32_t GetShownDescription() const { return shownMessage_; }
    cObj* GetModelObject() const { return model_; }
    // The groups offered: bit g of the word; the room sets it (every group
    // until it does).
    void SetGroupUnlocks(std::uint32_t bits) { unlocks_ = bits; }

    // A pointer region clicked: 0 presses cancel; on the menu 5, 6, 7 pick
    // back, change, reset; on the list 1 and 2 press left and right, 5, 6, 7
    // move the entry cursor to that slot by one up or down press.
    void OnPointerEvent(int region);
    // Set 1 for player model variant 1, else set 0; null outside the table.
    static const cEntry* EntryOf(int set, int group, int entry);
    static int EntryCount(int set, int group);
    static int IsDefault(int key) { return key == 0 || key == 15 ? 1 : 0; }
    static int DefaultPreviewCell(int variant) { return variant == 1 ? 30 : 14; }
    // The selection after a reset (variant 2 keeps the current one).
    static int ResetSelection(int variant, int current);
    // Groups of the unlock word in order; their count.
    static int UnlockedGroups(std::uint32_t bits, std::int32_t out[kGroups]);

private:
    int Set() const;
    const cEntry* Current() const;
    void StartPreview() { previewState_ = 1; previewTimer_ = 0; }
    void StepPreview();
    void ShowGroup();
    // The group's description on the message stack (one level kept).
    void ShowDescription();
    void HideDescription();
    int Ask(std::uint32_t message, int back);

    std::int32_t done_ = 0;
    cObj* model_ = nullptr;
    std::int32_t topCursor_ = 0;
    std::int32_t groupCursor_ = 0;
    std::int32_t entryCursor_ = 0;
    std::int32_t groupCount_ = 0;
    std::int32_t groups_[kGroups] = {};
    std::int32_t selection_ = 0;
    std::int32_t previewState_ = 0;
    std::int32_t previewTimer_ = 0;
    std::uint32_t unlocks_ = 0xFFu;
    std::int32_t windowOpen_ = 0;
    std::uint32_t shownMessage_ = 0;
};
