/*
 * Keeps one pair of marks shared by every bridge; the bridge passed to a query is only checked for
 * null.
 */
#include "gimmick/gm0163.h"

#include "obj/cGameObj.h"

std::int32_t gm0163::mashMark = 0;
std::int32_t gm0163::endMark = 0;

int gm0163::HasMashMark(cGameObj* bridge)
{
    return bridge != nullptr && mashMark != 0 ? 1 : 0;
}

int gm0163::HasEndMark(cGameObj* bridge)
{
    return bridge != nullptr && endMark != 0 ? 1 : 0;
}

void gm0163::SetFallen(cGameObj* bridge)
{
    if (bridge != nullptr)
        bridge->SetAction(cObj::kModeNormal, 2, 0, 0);
}

void gm0163::MarkFallFrame(float frame)
{
    // Both marks are rewritten on each call: frame 450 gives 1 and 0.
    mashMark = frame >= static_cast<float>(kMashFrame) ? 1 : 0;
    endMark = frame >= static_cast<float>(kEndFrame) ? 1 : 0;
}
