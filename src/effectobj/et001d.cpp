/*
 * Lets one blast be fired repeatedly: it rests in Idle, and a trigger sends it through Warning and
 * Strike and back. QueueTrigger puts the request in the object's command queue, and Update drains
 * that before running the action, so the warning begins in the same update. Strike raises
 * strikeNow, PostUpdate places the sphere, and Idle lowers the flag in the next update, which
 * limits the hit to one frame.
 */
#include "effectobj/et001d.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "state/GameProgress.h"

namespace {

constexpr char kPadBlastBankPath[] = "gm030b.dat\\gm030b.eff";
constexpr char kPadBlastCues[] = "gm030b";

using PadBlastActions = EffectActions<et001d, et001d::kId>;
constexpr PadBlastActions::Handler kPadBlastExec[PadBlastActions::kCount] = {&et001d::Idle, &et001d::Warning,
                                                                             &et001d::Strike};

} // namespace

int et001d::Init()
{
    if (InitBlast(3) == 0)
        return 0;
    std::uint32_t size = 0;
    // A bank file that is not found is no failure: Init still returns 1, and Release gives a bank
    // back only when the flag was set here.
    if (const void* bank = FindFile(kPadBlastBankPath, &size)) {
        ObjRegisterEffectBank(kBank, kPadBlastCues, bank, size);
        bankRegistered = ObjHasEffectBank(kBank);
    }
    return 1;
}

void et001d::Release()
{
    cGameObj::Release();
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kBank, 0);
    }
}

int et001d::IsIdle() const
{
    return mode == kModeNormal && action == kActIdle ? 1 : 0;
}

void et001d::Trigger()
{
    // Does not check for a blast in progress, so a trigger then starts the warning over; IsIdle
    // lets a caller find out beforehand.
    SetAction(kModeNormal, kActWarning, 0, 0);
}

void et001d::QueueTrigger(cObj* blast)
{
    if (blast != nullptr && blast->objId == kId)
        ObjCommandQueue::Push(blast, kCommandTrigger, 0);
}

void et001d::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& blast, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kCommandTrigger)
                static_cast<et001d&>(blast).Trigger();
        },
        nullptr);
    timeScale = timeScaleHandle.GetScale();
    PadBlastActions::Run(*this, kPadBlastExec);
}

void et001d::Idle()
{
    if (step == 0) {
        strikeNow = 0;
        step = 1;
    }
}

float et001d::FollowRate() const
{
    // The player's move state 1 is not told apart yet: the walking rate.
    return gGameProgress.difficulty >= 2 ? 1.0f : 0.2f;
}

void et001d::FollowPlayer(float rate)
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& w = gPlayer->Root().world;
    D3DXVECTOR4& p = Position();
    // Closes a share of the gap per update: at rate 0.2 a gap of 10 becomes 8, then 6.4, while
    // rate 1 lands on the player. The rotation is copied whole at any rate.
    p.x = p.x * (1.0f - rate) + w._41 * rate;
    p.y = p.y * (1.0f - rate) + w._42 * rate;
    p.z = p.z * (1.0f - rate) + w._43 * rate;
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
}

void et001d::Warning()
{
    if (step == 0) {
        // Jumps to the player first, since the last blast may have left the object far away.
        FollowPlayer(1.0f);
        EspManager::CallEffectOnObject(kBank, kWarningEffect, &timeScaleHandle, this, static_cast<int>(kUnkeyed),
                                       nullptr, 0);
        ObjSoundPlaySeOnObject(kPadBlastCues, kWarningCue, this, -1);
        strikeNow = 0;
        blastTimer = kWarningFrames;
        step = 1;
    }
    FollowPlayer(FollowRate());
    if (WarningOver(blastTimer, timeScale))
        SetAction(kModeNormal, kActStrike, 0, 0);
}

void et001d::Strike()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kBank, kStrikeEffect, &timeScaleHandle, this, static_cast<int>(kUnkeyed),
                                       nullptr, 0);
        ObjSoundPlaySeOnObject(kPadBlastCues, kStrikeCue, this, -1);
        blastTimer = 4.0f;
        step = 1;
    }
    FollowPlayer(FollowRate());
    if (RetireAfter::Tick(blastTimer, timeScale)) {
        strikeNow = 1;
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
}

void et001d::PostUpdate()
{
    UpdateMatrices();
    if (strikeNow == 0 || gPlayer == nullptr)
        return;
    blastHit->SetTypePower(kAttackType, kPower, kExtra);
    const D3DXVECTOR3 down = ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), gPlayer->RotationMatrix());
    // Centred on the blast itself, so at the 0.2 rate a moving player can be ahead of the sphere.
    blastHit->SetSphereDir(0, &hitOwner, Position(), kRadius, D3DXVECTOR4(down.x, down.y, down.z, 0.0f));
}
