#include "enemy/em0071.h"

#include "enemy/em0070.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

em0071::cWords& em0071::Words(std::uint32_t id)
{
    static cWords foe, carrier;
    return id == kCarrierId ? carrier : foe;
}

void em0071::SetRider(cGameObj* foe, cGameObj* rider)
{
    if (foe == nullptr)
        return;
    cWords& w = Words(foe->objId);
    w.foe.Set(foe);
    w.rider.Set(rider);
}

int em0071::HasRider(const cGameObj* foe)
{
    return foe != nullptr && Words(foe->objId).rider.Get() != nullptr ? 1 : 0;
}

void em0071::ReleaseRider(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    cWords& w = Words(foe->objId);
    if (cObj* rider = w.rider.Get()) {
        rider->Activate();
        w.riderState = kRiderState;
    }
}

void em0071::RetireRider(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    cWords& w = Words(foe->objId);
    if (cObj* rider = w.rider.Get()) {
        rider->Deactivate();
        rider->Retire();
        w.rider.Set(nullptr);
    }
}

void em0071::SetEventHoldA(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    if (em0070* body = AsEm0070(foe)) {
        body->StripArmourA();
        return;
    }
    cWords& w = Words(foe->objId);
    w.partFlags |= kPartFlags;
    w.eventWord |= kHoldA;
}

void em0071::SetEventHoldB(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    if (em0070* body = AsEm0070(foe)) {
        body->StripArmourB();
        return;
    }
    cWords& w = Words(foe->objId);
    w.partFlags |= kPartFlags;
    w.eventWord |= kHoldB;
}

void em0071::ClearEventHold(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    if (em0070* body = AsEm0070(foe)) {
        body->StripArmourKeepHead();
        return;
    }
    cWords& w = Words(foe->objId);
    w.partFlags |= kPartFlags;
    w.eventWord &= ~kHoldClear;
}

void em0071::EnterSecondStage(cGameObj* foe)
{
    if (foe == nullptr)
        return;
    if (em0070* body = AsEm0070(foe)) {
        body->BeginScriptedFinish();
        return;
    }
    cWords& w = Words(foe->objId);
    w.secondStage = 1;
    foe->SetAction(cObj::kModeNormal, kSecondStageAction, 0, (w.partFlags & 0x80000000u) != 0 ? 1 : 0);
    HwDebugPrint("[em0071] second stage\n");
}
