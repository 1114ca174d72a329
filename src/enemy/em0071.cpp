/*
 * Sorts each operation by the class of the foe handed in: an em0070 body gets its own member or
 * method, a foe of another class the fields of a static record picked by its objId. SetRider fills
 * the link that Rider reads back, and the release and retire calls go through Rider, so they do
 * nothing when there is no rider. The hold calls raise partFlags, whose top bit EnterSecondStage
 * turns into its action parameter. A null foe is accepted by each call that takes one.
 */
#include "enemy/em0071.h"

#include "enemy/em0070.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

// Any id other than kCarrierId lands in the foe record, so two such foes would share one rider and
// one set of words.
em0071::cWords& em0071::Words(std::uint32_t id)
{
    static cWords foe, carrier;
    return id == kCarrierId ? carrier : foe;
}

// On an em0070 body the rider is its partnerActor; another class keeps it
// in the foe's record.
void em0071::SetRider(cGameObj* foe, cGameObj* rider)
{
    if (foe == nullptr)
        return;
    if (em0070* body = AsEm0070(foe)) {
        body->partnerActor.Set(rider);
        return;
    }
    cWords& w = Words(foe->objId);
    w.foe.Set(foe);
    w.rider.Set(rider);
}

cObj* em0071::Rider(const cGameObj* foe)
{
    if (foe == nullptr)
        return nullptr;
    if (em0070* body = AsEm0070(const_cast<cGameObj*>(foe)))
        return body->partnerActor.Get();
    return Words(foe->objId).rider.Get();
}

int em0071::HasRider(const cGameObj* foe)
{
    return Rider(foe) != nullptr ? 1 : 0;
}

void em0071::ReleaseRider(cGameObj* foe)
{
    if (cObj* rider = Rider(foe)) {
        rider->Activate();
        Words(foe->objId).riderState = kRiderState;
    }
}

void em0071::RetireRider(cGameObj* foe)
{
    if (cObj* rider = Rider(foe)) {
        rider->Deactivate();
        rider->Retire();
        if (em0070* body = AsEm0070(foe))
            body->partnerActor.Clear();
        else
            Words(foe->objId).rider.Set(nullptr);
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
    // kHoldClear is the union of the two holds: 0x80000004 | 0x40000004 = 0xC0000004, so both top
    // bits and the low bit they share drop together.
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
