/*
 * Sets up, steps and releases three gimmicks that do little once placed. Each Init returns 0 as
 * soon as its model or base set-up fails, and otherwise picks a time-scale channel and builds the
 * matrices. In gm0001 and gm0007 the effects keyed to the object are killed before the release
 * goes on to the effect bank.
 */
#include "gimmick/gm00/gm00SetPieces.h"

#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"

namespace {

constexpr std::uint32_t kCollisionOff = 0x2;

using Gm0006Actions = ObjActionTable<gm0006, 1, eActionGuard::kReset>;
constexpr Gm0006Actions::Handler kGm0006Actions[] = {&gm0006::Idle};

const cBankHolderSpec kGm0007Spec{"gm0007", 0x50007, "gm0007.dat\\gm0007.eff", "gm0007"};

} // namespace

int gm0001::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collision = CreateCollisionFromPack(0, -1, 1);
    std::uint32_t size = 0;
    if (const void* bank = ownPack.FindByName("gm0001.eff", &size)) {
        ObjRegisterEffectBank(kBankOwner, "gm0001", bank, size);
        // The registration is read back instead of assumed, so Release gives back a bank that was
        // really entered.
        bankRegistered = ObjHasEffectBank(kBankOwner);
    }
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(0);
    Deactivate();
    UpdateMatrices();
    return 1;
}

void gm0001::Update()
{
    if (collision != nullptr)
        collision->SetFlagsChain(kCollisionOff);
}

void gm0001::Release()
{
    ObjKillEffectsByKey(0, this, 0);
    cGameObj::Release();
    if (bankRegistered != 0) {
        // Cleared first, so a second Release does not give the bank back again.
        bankRegistered = 0;
        ObjReleaseEffectBank(kBankOwner, 0);
    }
}

int gm0006::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(3);
    UpdateMatrices();
    SetAction(kModeNormal, 0, 0, 0);
    return 1;
}

void gm0006::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (mode == kModeEvent)
        EventUpdate();
    else if (mode == kModeNormal)
        Gm0006Actions::RunEntry(*this, kGm0006Actions);
    UpdateMatrices();
}

void gm0006::Release()
{
    cGameObj::Release();
    // Flags count down from the top bit: 0x80000000 >> 4 is the mask 0x08000000.
    GameFlags::ClearBits(10, 0x80000000u >> kStateFlag);
}

int gm0007::Init()
{
    if (cBankHolderObj::Init() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    UpdateMatrices();
    return 1;
}

void gm0007::Release()
{
    ObjKillEffectsByKey(0, this, 0);
    cBankHolderObj::Release();
}

const cBankHolderSpec& gm0007::HolderSpec() const
{
    return kGm0007Spec;
}
