#include "player/pl0045.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

pl0045::cWords& pl0045::Words()
{
    static cWords words;
    return words;
}

void pl0045::RestoreHealth(cGameObj* child)
{
    if (child != nullptr)
        child->hp = child->maxHp;
}

void pl0045::ResumeIdle(cGameObj* child)
{
    if (child == nullptr)
        return;
    if (auto* target = static_cast<cGameObj*>(Words().watchTarget.Get()); target != nullptr)
        StartWatching(child, target);
    else
        child->SetAction(cObj::kModeNormal, 0, 0, 0);
}

void pl0045::StartWatching(cGameObj* child, cGameObj* target)
{
    if (child == nullptr || target == nullptr)
        return;
    Words().watchTarget.Set(target);
    child->SetAction(cObj::kModeNormal, kWatchAction, 0, 0);
}

void pl0045::EndWatchPose(cGameObj* child)
{
    if (child != nullptr)
        child->SetAction(cObj::kModeNormal, kWatchEndAction, 0, 0);
}

void pl0045::EnterTakenPose(cGameObj* child)
{
    if (child == nullptr)
        return;
    child->SetAction(cObj::kModeNormal, kTakenAction, 0, 0);
    child->hp = child->maxHp;
}

void pl0045::StartCarriedBy(cGameObj* child, cGameObj* carrier)
{
    if (child == nullptr)
        return;
    Words().carrier.Set(carrier);
    child->SetAction(cObj::kModeNormal, kCarriedAction, 0, 0);
}

void pl0045::SetDisabledWithCompanion(cGameObj* child, int on)
{
    if (child == nullptr)
        return;
    Words().disabledWithCompanion = on != 0 ? 1 : 0;
    if (on != 0)
        child->Disable();
    else
        child->Enable();
}

void pl0045::PlayEventMotion(cGameObj* child, const char* motion, float frame)
{
    if (child == nullptr || motion == nullptr)
        return;
    Words().eventMotion = 1;
    HwDebugPrint("[pl0045] event motion %s from %.0f\n", motion, static_cast<double>(frame));
}
