#pragma once
// The set select menu's last four pages: the three browse pages
// (0x60099030, 0x60099040, 0x60099050: a cursor over the page's entries,
// the entry's view and its detail box) and the exit page (0x60099060),
// whose decide makes the menu leave.

#include "ui/menu/cHudSetSelectPage.h"

class cHudBrowsePage : public cHudSetSelectPage {
public:
    static constexpr std::uint32_t kCursorId = 0x60100048u, kPictureViewerId = 0x60099100u;
    static constexpr int kCursorCue = 31, kMaxEntries = 11;
    struct cTable {
        std::uint32_t id;
        std::uint32_t tabHelp;
        int count;
        std::uint32_t entryHelp[kMaxEntries];
        std::uint32_t views[2];
        std::uint32_t detail;
    };
    // The page's table (the 0x60099030 one for another id).
    static const cTable& TableOf(std::uint32_t id);

    int Start() override;
    std::uint32_t HelpMessage(int depth) const override;
    void BuildDepth(int depth) override;
    int StepDepth(int depth) override;
    int GetEntry() const { return entry; }

private:
    const cTable* table = nullptr;
    std::int32_t entry = 0;
};

class cHudExitPage : public cHudSetSelectPage {
public:
    static constexpr std::uint32_t kId = 0x60099060u, kHelp = 0x40000124u;
    std::uint32_t HelpMessage(int depth) const override { return depth == 0 ? kHelp : 0; }
    int StepDepth(int depth) override;
};
