#pragma once
// The event theatre's scene list (0x60900031): the unlocked scenes of one
// chapter group as cTheatreRow rows. The UI facade writes its busy word,
// current-value word and prompt flag from another thread; every access to
// them takes the list's lock, which exists as long as the list does.
// While busy the list slides 2000 units to the left and shows the busy
// marker (parts 31, 32); the prompt shows on parts 30, 32 and 33.
// The view room knows it as its view list, cHudViewList: SetKind is
// BuildList, GetSelectedView GetSelectedValue, SetHidden SetBusy,
// SetMarker SetCurrentValue and SetGuide SetPromptFlag; SetInputOff keeps
// the list from publishing its hit table.

#include "ui/element/cHudList.h"

#include <cstdint>
#include <mutex>

struct MenuHitTable;

class cTheatreList : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x60900031u;
    static constexpr int kVisibleRows = 7, kSlidePart = 1, kGroupPart = 101, kPromptPart = 30, kBusyPart = 31,
                         kMarkerPart = 32, kIdlePart = 33;
    static constexpr float kSlideX = -2000.0f;

    // The unlock test of a bit of the progress record's unlock bits 2.
    using UnlockTest = int (*)(int bit);
    static void SetUnlockTest(UnlockTest test);

    int Start() override;
    void Update() override;
    using cHudList::Update;
    // The prompt's pictures and glyphs for the device while it is shown.
    void OnInputModeChanged(int usePad) override;

    // The group's unlocked scenes as rows; part 101 shows the group.
    void BuildList(int group);
    void AddRows(int group);
    // The facade's words (any thread).
    void SetBusy(int busy);
    void SetCurrentValue(int value);
    void SetPromptFlag(int flag);
    void SetInputOff(int flag);
    int IsBusy();
    // The rectangles published while the list is not busy: rows 0..6 give
    // events 0, 2 .. 12, the last event 14.
    static const MenuHitTable* HitTable();
    // A pointer event 0..14 of the list's hit table.
    void OnPointer(int event);

    // The scene value of the current row (-1 without rows).
    std::int32_t GetSelectedValue() const { return selectedValue; }
    float GetSlide() const { return slide; }
    int GetGroup() const { return group; }

private:
    std::mutex lock;
    std::int32_t busy = 0;
    std::int32_t currentValue = 0;
    std::int32_t promptFlag = 0;
    std::int32_t inputOff = 0;
    std::int32_t busySeen = 0;
    std::int32_t promptSeen = -1;
    std::int32_t selectedValue = -1;
    std::int32_t group = -1;
    float slide = 1.0f;
};
