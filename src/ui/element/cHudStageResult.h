#pragma once
// The stage result (0x50100100): a menu of three choices on the result
// layout its owner hands it, confirmed through the message window, or (the
// second form) a timed display that ends on decide or after 600 frames and
// fades out. Its owner reads the done and result words.

#include "ui/element/cHudMenuWork.h"

class cHudStageResult : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x50100100u;
    static constexpr std::uint32_t kMenuDataId = 0x50100010u, kResultId = 0x50100030u, kTimedId = 0x50200000u;
    static constexpr std::uint32_t kResultFlag = 0x200000u;
    static constexpr int kChoices = 3;
    static constexpr int kWaitFrames = 30, kIdleFrames = 600, kFadeFrames = 120, kEndFrames = 118;
    static constexpr int kCueDelay = 20;
    static constexpr int kOpenCue = 204, kFirstCue = 205, kSecondCue = 206;
    static constexpr int kTimedResult = 4;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void SetValue(int v)
    {
        value = v;
        mode = v == 0 ? 1 : 0;
    }
    void SetSecondForm(int on) { secondForm = on; }
    void SetCueTrigger(int which, int on) { cueTrigger[which != 0 ? 1 : 0] = on; }
    // Menu step 1 moves on to the choices when told.
    void BeginChoice();
    void SetResultLayout(cHudWork* element);
    void ShowChoice(int newChoice, int oldChoice);

    int IsDone() const { return done; }
    int GetResult() const { return result; }
    int GetMode() const { return mode; }
    int GetCursor() const { return cursor; }
    int GetStep() const { return GetSubState(); }
    // The choice part of a cursor position (-1 outside).
    int ChoicePart(int index) const;

private:
    std::uint32_t DataId() const { return secondForm != 0 ? kTimedId : kMenuDataId; }
    void UpdateMenu();
    void UpdateTimed();

    std::int32_t cursor = 0;
    cHudWork* element = nullptr;
    std::int32_t mode = 0;
    std::int32_t done = 0;
    std::int32_t result = 0;
    std::int32_t value = 0;
    std::int32_t cueTrigger[2] = {};
    std::int32_t cueFrames[2] = {};
    std::int32_t cuePlayed[2] = {};
    std::int32_t secondForm = 0;
    cHudWork* resultLayout = nullptr;
    std::int32_t frames = 0;
};
