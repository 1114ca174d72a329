#pragma once
// The tutorial page element (0x80100012) as the tutorial prompt slots
// reach it: the hint panel, keeping the page of the current mode;
// relayout lays the shown hint out again.

#include "ui/menu/cTutorialHintPanel.h"

class TutorialPageWork : public cTutorialHintPanel {
public:
    static constexpr std::uint32_t kHudId = cTutorialHintPanel::kId;
    TutorialPageWork() = default;
    void SetPage(int value) { page = value; }
    int GetPage() const { return page; }
    void Relayout() { ReLayout(); }

private:
    std::int32_t page = -1;
};
