#include "ui/StaffRollScreens.h"

namespace StaffRollCredits {

void RequestLayouts()
{
}

int IsReady()
{
    return 1;
}

} // namespace StaffRollCredits

namespace StaffRollEndScreen {

cUiStandIn* Open()
{
    return UiStandIn::Open(kScreen, 0);
}

int IsReady(const cUiStandIn* screen)
{
    return screen == nullptr || screen->IsReady() != 0 ? 1 : 0;
}

void PlayPart(cUiStandIn* screen, int part)
{
    if (screen != nullptr) {
        screen->SetValue(part);
        UiStandIn::Note("end screen 0x%x part %d", kScreen, part);
    }
}

// Each call steps the part, so poll it once a frame.
int IsPartDone(cUiStandIn* screen)
{
    return screen == nullptr || screen->Step() != 0 ? 1 : 0;
}

void Close(cUiStandIn*& screen)
{
    UiStandIn::Close(screen);
    // Nulled in the caller's variable, so later queries answer 1.
    screen = nullptr;
}

} // namespace StaffRollEndScreen
