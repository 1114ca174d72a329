#pragma once
// The two acquisition notices, opened through the facade, without layouts of
// their own: they pause the game, load what they show, wait for the player
// and close themselves. cHudAcquireNotice (0x902) names a kind of thing and
// combines a completed set; cHudItemNotice (0x906) names a collection item
// and asks whether to open the in-game menu at it.

#include "ui/element/cHudMenuWork.h"

#include <cstdint>

class cHudAcquireNotice : public cHudMenuWork {
public:
    static constexpr std::uint32_t kNoticeId = 0x304, kLoadingId = 0x52, kCounterId = 0x320;
    static constexpr std::uint32_t kCommonLayout = 0x90000010u;
    static constexpr int kRetryFrames = 120, kLoadingFrames = 60, kMaxAttempts = 3, kWaitFrames = 40;
    static constexpr std::uint32_t kEndTriggers = 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000 | 0x2000 |
                                                  0x8000;

    cHudAcquireNotice() = default;
    void Update() override;
    int Start() override;
    void OnClose() override;
    void SetKind(int value);
    int GetKind() const { return kind; }
    int IsSecondPass() const { return secondPass; }
    cHudWork* GetNotice() const { return notice; }
    std::uint32_t GetShownMessage() const { return shownMessage; }

private:
    void StepLoad();
    void StepWait();
    void StepClose();
    void SetSubState(int s) { SetStateQuiet(GetState(), s); }

    cHudWork* slot = nullptr;
    cHudWork* notice = nullptr;
    std::uint32_t layoutA = 0, layoutB = 0;
    std::int32_t kind = -1;
    float timer = 0.0f;
    float attempts = 1.0f;
    std::int32_t secondPass = 0;
    cHudWork* loading = nullptr;
    cHudWork* counter = nullptr;
    std::int32_t part300Played = 0, part300Delay = 0;
    std::uint32_t shownMessage = 0;
};

class cHudItemNotice : public cHudMenuWork {
public:
    static constexpr std::uint32_t kQuestionId = 0x305, kNoticeId = 0x90013000u, kLoadingId = 0x52;
    static constexpr int kItems = 28, kFirstItem = 40, kRewardItem = 62;

    cHudItemNotice() = default;
    void Update() override;
    int Start() override;
    void OnClose() override;
    // The collection table index 0..27; another is not given.
    void SetItemIndex(int index) { itemIndex = index >= 0 && index < kItems ? index : -1; }
    int GetChoice() const { return choice; }

private:
    void SetSubState(int s) { SetStateQuiet(GetState(), s); }
    void MoveCursor();

    cHudWork* question = nullptr;
    cHudWork* notice = nullptr;
    float attempts = 1.0f;
    cHudWork* loading = nullptr;
    float timer = 0.0f;
    std::int32_t itemIndex = -1;
    std::int32_t choice = 1;
};
