/*
 * Keeps one static element that Create resets and hands out. Close only clears the open flag, so a
 * pointer taken earlier still points at the same object.
 */
#include "ui/cHudTitleTest.h"

#include "hw/debug/HwDebug.h"

namespace {

cHudTitleTest gTitleTest;
bool gTitleTestOpen = false;

} // namespace

cHudTitleTest* cHudTitleTest::Create(std::uint32_t id, int priority)
{
    if (gTitleTestOpen)
        return nullptr;
    gTitleTest = cHudTitleTest{};
    gTitleTestOpen = true;
    HwDebugPrint("[cHudTitleTest] element %08x opened (priority %d)\n", id, priority);
    return &gTitleTest;
}

cHudTitleTest* cHudTitleTest::Current()
{
    return gTitleTestOpen ? &gTitleTest : nullptr;
}

void cHudTitleTest::Close()
{
    if (this == &gTitleTest)
        gTitleTestOpen = false;
}

void cHudTitleTest::Next()
{
    // Next lowers the index: 3 becomes 2 and 0 wraps to 7; Prev does the reverse.
    selection_ = selection_ == 0 ? kParts - 1 : selection_ - 1;
}

void cHudTitleTest::Prev()
{
    selection_ = selection_ + 1 == kParts ? 0 : selection_ + 1;
}

void cHudTitleTest::PlaySelection()
{
    ++plays_;
    HwDebugPrint("[cHudTitleTest] part %d played\n", selection_);
}
