#pragma once
// The move list (0x60038001): a paged list of the player's techniques,
// each switched on or off by right and left (16 and 17 together), with a
// "new" mark until seen. Rows are entries 0x60038999 with the visual
// 0x60038002 (the entry's first data word is the technique).

#include "ui/element/cHudPagedList.h"

class cHudTechniqueList : public cHudPagedList {
public:
    static constexpr std::uint32_t kHudId = 0x60038001u, kEntryId = 0x60038999u, kTechniqueRowId = 0x60038002u,
                                   kSourceId = 0x500u;
    static constexpr int kToggleCue = 26;
    static constexpr int kOnPart = 200, kOffPart = 201, kNewPart = 100, kMorePart = 301, kHiddenPart = 30;
    static constexpr int kNoToggleTechnique = 24;
    static constexpr int kVisible = 7;

    int Start() override;
    void BuildTechniques();
    // Right or left on the selected row flips its technique; 1 when it did.
    int ToggleSelected();
    // The technique of the selected row, -1 without one.
    int GetSelectedTechnique() const;
    // Parts 200/201 and the "new" mark of every row.
    void RefreshRows();
    // Tests and the pause menu: the "new" test of the seen bits (set 24).
    using SeenTest = int (*)(int technique);
    static void SetSeenTest(SeenTest test);
};
