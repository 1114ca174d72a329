// What other objects ask of an em0070: the player's catch and finisher
// tests, the commands, the disable with its effects, the paired actions'
// entries and the room scripts' calls.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "hw/app/GameFlags.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "weapon/wp0109.h"

namespace sh = em0070Shared;

namespace {

constexpr std::int32_t kActCaught = 42, kActCommand = 31, kActFinisher = 34, kActScriptedFinish = 67;
constexpr int kRaisedWeaponCode = 19;
// The scripted scene's bits of the application word: a disable there
// kills the effects at once.
constexpr std::uint32_t kScriptSceneBits = 0xc0400000u;

} // namespace

int em0070::CanBeCaught()
{
    return hp > 0 && statusActive == 0 && SlowMotionManager::IsRunning() != 0 ? 1 : 0;
}

int em0070::OnCaught()
{
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

int em0070::IsHoldingPlayer()
{
    return hp > 0 && holdCaught != 0 && GetBone(sh::kHandBone) != nullptr ? 1 : 0;
}

void em0070::OnCommand(int value)
{
    if (value != 0)
        return;
    SetAction(kModeNormal, kDefaultAction, 0, 0);
    WeaponCode(1, sh::kHandBone);
}

void em0070::SetDisabled(int disable)
{
    Children().SetDisabled(*this, disable);
    if (disable == 0 || (GameFlags::Get(sh::kAppWord) & kScriptSceneBits) == 0)
        return;
    motionEffects.effectA.KillAll(0);
    motionEffects.effectB.KillAll(0);
    motionEffects.effectC.KillAll(0);
    motion.sounds.StopAll();
    motion.seq.Reset();
}

void em0070::BeginPlayerAction304()
{
    usePlayerTime = 1;
    SetAction(kModeNormal, kActFinisher, 0, 0);
}

void em0070::BeginPlayerAction305()
{
    usePlayerTime = 1;
    SetAction(kModeNormal, kPropMashAction, 0, 0);
}

void em0070::BeginAction31()
{
    commandDone = 0;
    thirdHpArmour = 0;
    SetAction(kModeNormal, kActCommand, 0, 0);
}

void em0070::ReturnToIdle()
{
    SetAction(kModeNormal, kDefaultAction, 0, 0);
}

void em0070::RaiseWeapon()
{
    if (cObj* w = weapon.Get()) {
        w->Activate();
        WeaponCode(kRaisedWeaponCode);
    }
}

void em0070::ReleaseRider()
{
    if (cObj* rider = Rider()) {
        rider->Activate();
        riderState = kRiderReleased;
    }
}

void em0070::RetireRider()
{
    if (cObj* rider = Rider()) {
        rider->Deactivate();
        rider->Retire();
        partnerActor.Clear();
    }
}

// Room 0x210's finish: unfrozen with its partner, the three scene clocks at
// full speed, action 67 (its parameter 1 with the final stage broken).
void em0070::BeginScriptedFinish()
{
    finishDone = 0;
    usePlayerTime = 1;
    SetFreeze(0.0f);
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
    if (auto* partner = dynamic_cast<cGameObj*>(partnerActor.Get()))
        partner->SetFreeze(0.0f);
    for (int channel = 1; channel <= 3; ++channel)
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    const int kind = (pieceDamage & kPiece31) != 0 ? 1 : 0;
    SetAction(kModeNormal, kActScriptedFinish, 0, kind);
    if (cObj* partner = partnerActor.Get())
        CompanionPartnerFinish(partner, kind);
}
