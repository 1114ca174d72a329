/*
 * Keeps one shared record naming a spirit, the target it grabs and a linked object, and runs the
 * grab through it. Grab fills the record before it starts the grab action; ReleaseGrab clears the
 * target and goes back to action 0. IsGrabbing and SetCaptiveStage answer only for the spirit the
 * record names, so a Grab by another spirit takes the record over from the first.
 */
#include "enemy/em1010.h"

#include "hw/debug/HwDebug.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/cGameObj.h"

em1010::cWords& em1010::Words()
{
    static cWords words;
    return words;
}

cGameObj* em1010::Grab(cGameObj* spirit, cGameObj* target)
{
    if (spirit == nullptr || target == nullptr)
        return nullptr;
    cWords& w = Words();
    w.spirit.Set(spirit);
    w.grabbed.Set(target);
    spirit->SetAction(cObj::kModeNormal, kGrabAction, 0, 0);
    return target;
}

void em1010::ReleaseGrab(cGameObj* spirit)
{
    if (spirit == nullptr)
        return;
    Words().grabbed.Set(nullptr);
    spirit->SetAction(cObj::kModeNormal, 0, 0, 0);
}

int em1010::IsGrabbing(const cGameObj* spirit)
{
    const cWords& w = Words();
    return spirit != nullptr && w.spirit.Get() == spirit && w.grabbed.Get() != nullptr ? 1 : 0;
}

void em1010::ActivateLinked(cGameObj* spirit)
{
    cObj* linked = Words().linked.Get();
    if (spirit == nullptr || linked == nullptr)
        return;
    Words().linkedShown = 1;
    linked->Activate();
}

void em1010::DeactivateLinked(cGameObj* spirit)
{
    cObj* linked = Words().linked.Get();
    if (spirit == nullptr || linked == nullptr)
        return;
    Words().linkedShown = 0;
    linked->Deactivate();
}

void em1010::SetCaptiveStage(cGameObj* spirit, std::int32_t stage)
{
    cWords& w = Words();
    if (spirit == nullptr || w.spirit.Get() != spirit)
        return;
    // Compared before the store below, so a stage sent again every frame prints a single line.
    if (w.captiveStage != stage)
        HwDebugPrint("[em1010] captive stage %d\n", static_cast<int>(stage));
    w.captiveStage = stage;
    CompanionSetCaptiveStage(w.grabbed.Get(), stage);
}

void em1010::PlayEventMotion(cGameObj* spirit, const char* motion, float frame)
{
    if (spirit == nullptr || motion == nullptr)
        return;
    cWords& w = Words();
    // Set on each call, while the name below changes only what is logged.
    w.eventMotion = 1;
    // Logged once for each motion in turn (the rooms call it every frame).
    if (w.eventMotionName != motion)
        HwDebugPrint("[em1010] event motion %s from %.0f\n", motion, static_cast<double>(frame));
    w.eventMotionName = motion;
}
