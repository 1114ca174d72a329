#pragma once
// The move list (0x60038001): a paged list of the player's techniques,
// each switched on or off by right and left (16 and 17 together), with a
// "new" mark until seen. Rows are entries 0x60038999 with the visual
// 0x60038002 (the entry's first data word is the technique). Its combo
// form lists the combos of a weapon pair from the combo layout, one row
// (visual 0x60038004, the first data word the combo) a layout row, with
// the button sequence and how often the combo was performed.

#include "ui/element/cHudPagedList.h"

class ComboLayout;

class cHudTechniqueList : public cHudPagedList {
public:
    static constexpr std::uint32_t kHudId = 0x60038001u, kEntryId = 0x60038999u, kTechniqueRowId = 0x60038002u,
                                   kSourceId = 0x500u, kComboRowId = 0x60038004u;
    static constexpr int kToggleCue = 26;
    static constexpr int kOnPart = 200, kOffPart = 201, kNewPart = 100, kMorePart = 301, kHiddenPart = 30;
    static constexpr int kNoToggleTechnique = 24;
    static constexpr int kVisible = 7;
    static constexpr int kMaxCount = 999;

    int Start() override;
    void BuildTechniques();
    void BuildCombos(int hand, int foot, int handVariant, int footVariant);
    void BuildCombos(const ComboLayout& layout, int hand, int foot, int handVariant, int footVariant);
    int IsComboList() const { return comboList; }
    // Right or left on the selected row flips its technique; 1 when it did.
    int ToggleSelected();
    // The technique of the selected row, -1 without one.
    int GetSelectedTechnique() const;
    // Parts 200/201 and the "new" mark of every row.
    void RefreshRows();
    // Tests and the pause menu: the "new" test of the seen bits (set 24).
    using SeenTest = int (*)(int technique);
    static void SetSeenTest(SeenTest test);

    // Finisher entries of a special move show no count.
    static int IsFinisher(int combo);

private:
    void RefreshComboRows();

    std::int32_t comboList = 0;
    std::int32_t forceDraw = 0;
};
