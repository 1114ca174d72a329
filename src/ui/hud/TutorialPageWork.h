#pragma once
// The tutorial page element (0x80100012): the page of the current mode.
// Least form: it keeps the page; relayout does nothing.

#include "ui/element/cHudWork.h"

class TutorialPageWork : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0x80100012u;
    TutorialPageWork() = default;
    void SetPage(int value) { page = value; }
    int GetPage() const { return page; }
    void Relayout() {}

private:
    std::int32_t page = -1;
};
