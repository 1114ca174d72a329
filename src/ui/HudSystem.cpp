#include "ui/HudSystem.h"

#include "hw/debug/HwDebug.h"
#include "ui/UiSystem.h"

namespace HudSystem {

void ShowEventNotice()
{
    cHudWork* work = CreateWork(kEventNoticeId, kEventNoticePriority);
    HwDebugNotice(work != nullptr ? "[HudSystem] event end element opened" : "[HudSystem] event end element: no element");
    if (work == nullptr)
        return;
    work->SetEndValues(1.0f, kEventNoticeFrames);
    ReleaseWork(work);
}

} // namespace HudSystem
