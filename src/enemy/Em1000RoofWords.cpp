/*
 * Each scripted call updates one shared record, whichever enemy it is for, and then runs the
 * matching Em1000Names function if the object is an em1000. A null enemy changes nothing.
 */
#include "enemy/Em1000RoofWords.h"

#include "enemy/em1000/Em1000Names.h"
#include "hw/debug/HwDebug.h"

cEm1000RoofWords& Em1000RoofWords()
{
    static cEm1000RoofWords words;
    return words;
}

namespace Em1000Roof {

int IsOffBike(cObj* enemy)
{
    // An em1000 answers for itself; the record's onBike speaks only for other objects.
    if (em1000* e = AsEm1000(enemy))
        return Em1000Names::IsOffBike(*e);
    return enemy != nullptr && Em1000RoofWords().onBike == 0 ? 1 : 0;
}

void MountBike(cObj* enemy)
{
    if (enemy == nullptr)
        return;
    cEm1000RoofWords& w = Em1000RoofWords();
    w.onBike = 1;
    // Counts calls, not changes: two mounts in a row leave onBike at 1 and mounts at 2.
    ++w.mounts;
    HwDebugPrint("[em1000] mounts its bike\n");
    if (em1000* e = AsEm1000(enemy))
        Em1000Names::MountBike(*e);
}

void DismountBike(cObj* enemy)
{
    if (enemy == nullptr)
        return;
    cEm1000RoofWords& w = Em1000RoofWords();
    w.onBike = 0;
    ++w.dismounts;
    HwDebugPrint("[em1000] gets off its bike\n");
    if (em1000* e = AsEm1000(enemy))
        Em1000Names::DismountBike(*e);
}

void WarpToIdle(cObj* enemy)
{
    if (enemy == nullptr)
        return;
    ++Em1000RoofWords().warps;
    HwDebugPrint("[em1000] warped back onto the aircraft\n");
    if (em1000* e = AsEm1000(enemy))
        Em1000Names::WarpToIdle(*e);
}

void SetEventMotion(cObj* enemy, float frame)
{
    if (enemy == nullptr)
        return;
    ++Em1000RoofWords().eventMotions;
    // Only the log rounds the frame; the class gets it unrounded.
    HwDebugPrint("[em1000] event motion at frame %.0f\n", static_cast<double>(frame));
    if (em1000* e = AsEm1000(enemy))
        Em1000Names::SetEventMotion(*e, nullptr, frame);
}

} // namespace Em1000Roof
