/*
 * Holds the steps timed blasts share: InitBlast fetches the hit volume and hides the model,
 * BeginFrame opens a frame, and WarningOver tells when the countdown ends.
 */
#include "effectobj/TimedBlasts.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cBankHolderObj.h"
#include "state/TimeScale.h"

int cTimedBlast::InitBlast(int channel)
{
    blastHit = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    if (blastHit == nullptr || PlaceholderModel(*this) == 0)
        return 0;
    ClearHits();
    timeScale = timeScaleHandle.SetChannel(channel);
    HideAllMeshes();
    strikeNow = 0;
    UpdateMatrices();
    return 1;
}

bool cTimedBlast::Paused()
{
    return GameFlags::Test(6, 0x10000000u);
}

bool cTimedBlast::BeginFrame()
{
    // Cleared before the pause test, so a strike flag from the last frame does not stay up through
    // a pause.
    strikeNow = 0;
    if (Paused())
        return false;
    timeScale = timeScaleHandle.GetScale();
    return true;
}

float cTimedBlast::LingerScale()
{
    return GlobalTimeScaleHandles[2].GetScale();
}

bool cTimedBlast::PlayerInAction17or18()
{
    return gPlayer != nullptr && gPlayer->mode == cObj::kModeNormal && (gPlayer->action == 17 || gPlayer->action == 18);
}

bool cTimedBlast::WarningOver(float& left, float scale)
{
    // Tick comes first, so the early test reads the count after this frame's step: 30 left passes
    // it, 31 does not.
    const bool ran = RetireAfter::Tick(left, scale);
    return ran || (inAction17or18() && left <= kEarlyLeft);
}

void cTimedBlast::ClearHits()
{
    if (blastHit != nullptr)
        blastHit->hit.store(0, std::memory_order_relaxed);
}
