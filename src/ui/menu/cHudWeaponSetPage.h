#pragma once
// The set select menu's weapon set page (element 0x60099010): the set
// display of both sets and the accessories, a grid cursor over its six
// places (rows set 0, set 1, accessories; columns 0..1), the list of the
// owned weapons or accessories for a place and a confirmation box that
// applies the choice.

#include "ui/menu/cHudSetSelectPage.h"

class cHudWeaponSetPage : public cHudSetSelectPage {
public:
    static constexpr std::uint32_t kId = 0x60099010u, kDisplayId = 0x60100003u, kCursorId = 0x60100010u,
                                   kListId = 0x60100027u, kWeaponBoxId = 0x60100025u, kAccessoryBoxId = 0x60100026u;
    static constexpr std::uint32_t kTabHelp = 0x40000125u, kConfirmHelp = 0x4000012fu;
    static constexpr int kRows = 3, kColumns = 2, kAccessoryRow = 2, kMaxChoices = 19;
    static constexpr int kCursorCue = 31;
    static constexpr int kGridCursorParts[kRows * kColumns] = {4, 7, 10, 13, 16, 19};

    // The choices of a grid row: the owned weapons (rows 0 and 1) or the
    // owned accessories (row 2), in code order; their count.
    static int Choices(int row, int* out, int capacity);
    // The decided choice applied to the place (row, column): a weapon to
    // its set and slot, an accessory on (or off, when it is already in
    // that column); 0 when the place or the choice is out of range.
    static int Apply(int row, int column, int choice);

    int Start() override;
    void BuildPage() override;
    void OnSubPageReady() override;
    void OnSubPageClosed() override;
    std::uint32_t HelpMessage(int depth) const override;
    void BuildDepth(int depth) override;
    int StepDepth(int depth) override;
    int CancelTarget(int depth) const override;
    int DecideTarget(int depth) const override;
    void LeaveDepth(int depth, int decided) override;

    int GetPlace() const { return place; }
    int GetChoice() const { return choiceCount > 0 ? choices[choiceIndex] : -1; }
    int GetChoiceIndex() const { return choiceIndex; }
    int GetChoiceCount() const { return choiceCount; }
    cHudWork* GetDisplay() const { return display; }
    // The set display redrawn from the weapon set state.
    void Refresh();

private:
    std::uint32_t ChoiceText(int choice) const;

    cHudWork* display = nullptr;
    std::int32_t place = 0;
    std::int32_t choices[kMaxChoices] = {};
    std::int32_t choiceCount = 0;
    std::int32_t choiceIndex = 0;
    std::int32_t shownChoice = -1;
};
