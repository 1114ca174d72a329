/*
 * Runs a breakable wall as a four-action state machine. PreUpdate turns a hit on the damage box
 * into the broken action, and Update first applies queued commands, then runs the current action's
 * handler. From broken, the wall leaves either because game flag 266 is set or because the player
 * accepts the prompt; both ways end in RestoreWhole after a timed wait. The game flags are shared
 * state outside the wall, while the child object is told of each stage through its command queue.
 */
#include "gimmick/arena/gm0139.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/cGimmickObj.h"
#include "gimmick/gm02/gm022a.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "obj/EspHandle.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>

namespace {

using WallActions = ObjActionTable<gm0139, gm0139::kActionCount>;

// Whole and broken run on the first time channel, restore and prompted on the second; each handler
// selects its channel again on every call, replacing the scale Update has just read.
constexpr int kWholeChannel = 3, kRestoreChannel = 1;
constexpr int kBreakEffect = 0, kRestoreEffect = 1;

// Flags count from the top bit of a word. Word 18 is eight words past word 10 and so starts at
// flag 256; flag 266 is then 0x80000000 >> 10 = 0x200000.
bool Flag(std::uint32_t mask) { return GameFlags::Test(gm0139::kFlagWord, mask); }

} // namespace

bool gm0139::IsWall(std::uint32_t id) { return Tag(id) != nullptr; }

const char* gm0139::Tag(std::uint32_t id)
{
    switch (id) {
    case kId: return "gm0139";
    case kIdB: return "gm013a";
    case kIdC: return "gm0601";
    case kIdD: return "gm0602";
    case kIdE: return "gm0603";
    default: return nullptr;
    }
}

cDmgWk* gm0139::DamageBox() const { return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0)); }

EspHandle* gm0139::BreakEffect() const { return static_cast<EspHandle*>(ObjClassMember(*this, ObjMem::Esp, 0)); }

int gm0139::Init()
{
    const char* tag = Tag(objId);
    if (tag == nullptr) {
        HwDebugPrint("[gm0139] no wall of id %x\n", objId);
        return 0;
    }
    if (LoadOwnModel() == 0)
        return 0;
    // Only these two ids load an effect bank and get a child, so later effect calls test
    // bank.registered and the prompt needs a child bone.
    const bool withChild = objId == kId || objId == kIdB;
    if (withChild) {
        char path[32];
        std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag, tag);
        bank.Load(*this, objId, tag, path);
    }
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kWholeChannel);
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag20(1);
    if (cDmgWk* box = DamageBox()) {
        // The box is off centre for the walls with a child: x runs from -17 to -5, y from -14 to
        // 38 and z from -12 to 112. The other ids use a box centred on the origin.
        const D3DXVECTOR4 centre = withChild ? D3DXVECTOR4(-11.0f, 12.0f, 50.0f, 1.0f) : D3DXVECTOR4(0, 0, 0, 1);
        const D3DXVECTOR4 half = withChild ? D3DXVECTOR4(6.0f, 26.0f, 62.0f, 0.0f) : D3DXVECTOR4(20, 26, 20, 0);
        box->SetBox(0, &hitOwner, -1, centre, half);
        box->flags |= 2;
        for (int t : kRejectTypes)
            box->AddRejectType(t);
    }
    hitDirection = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    hittable = 1;
    SetAction(kModeNormal, kActionWhole, 0, 0);
    SetBatchValue(1);
    // A flag 266 left set would make PreUpdate ignore hits and send a broken wall straight to
    // restore. Flag 267 is not touched here.
    GameFlags::ClearBits(kFlagWord, kFlag266 | kFlag268);
    return 1;
}

void gm0139::CreateChildren()
{
    if (objId != kId && objId != kIdB)
        return;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    spawn.rotation = RotationMatrix();
    spawn.angles[0] = Angles().x;
    spawn.angles[1] = Angles().y;
    spawn.angles[2] = Angles().z;
    if (cObj* c = ObjManager::Create(kChildId, &spawn, ObjManager::kCategoryAsTable))
        child.Set(c);
}

// The bank goes last, so it stays loaded until the child and the base class have been released.
void gm0139::Release()
{
    cGimmickObj::ReleaseChild(child);
    cGameObj::Release();
    bank.Release();
}

void gm0139::PreUpdate()
{
    cDmgWk* box = DamageBox();
    if (box == nullptr)
        return;
    const bool struck = box->hit != 0 || box->IsHit() != 0;
    // Cleared before the tests below, so a hit that arrives while the wall is broken is dropped
    // and not kept for when it is whole again.
    box->hit = 0;
    if (!struck || Flag(kFlag266) || hittable == 0)
        return;
    D3DXVECTOR3 d(box->hitDirection.x, box->hitDirection.y, box->hitDirection.z);
    Vec3Normalize(&d, &d);
    hitDirection = D3DXVECTOR4(d.x, d.y, d.z, 1.0f);
    SetAction(kModeNormal, kActionBroken, 0, 0);
}

void gm0139::Update()
{
    static constexpr WallActions::Handler kTable[kActionCount] = {&gm0139::ActWhole, &gm0139::ActBroken,
                                                                  &gm0139::ActRestore, &gm0139::ActPrompted};
    // Must come before the action runs: an accepted prompt then takes effect in this same update,
    // on the wall's own side of the queue.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    WallActions::Run(*this, kTable);
    UpdateMatrices();
}

void gm0139::UpdateFade()
{
    if ((GameFlags::Get(2) & kFadeOffBits) != 0) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    UpdateOcclusionFadePerMesh();
    // Overrides the occlusion fade just applied, so this one mesh stays opaque: mesh 2 for gm0139,
    // mesh 10 for the other ids.
    if (cModelMesh* m = GetMesh(objId == kId ? 2 : 10))
        m->SetFadeAlpha(1.0f);
}

void gm0139::OnPromptAccepted()
{
    // The acceptance arrives late through the queue. If flag 266 has already moved the wall on to
    // restore, it is ignored and the restore runs on undisturbed.
    if (action == kActionBroken)
        SetAction(kModeNormal, kActionPrompted, 0, 0);
}

void gm0139::EnterPairedAction(int pairedAction, int pairedStep)
{
    static_cast<void>(pairedStep);
    if (pairedAction == kActionPrompted)
        ObjCommandQueue::Push(this, kCommandPromptAccepted, 1);
}

void gm0139::ApplyCommand(std::int32_t command, std::int32_t value)
{
    static_cast<void>(value);
    if (command == kCommandPromptAccepted)
        OnPromptAccepted();
}

void gm0139::SetSolidOff(bool on)
{
    if (collisionMesh == nullptr)
        return;
    if (on)
        collisionMesh->SetFlagsChain(kSolidOffFlag);
    else
        collisionMesh->ClearFlagsChain(kSolidOffFlag);
}

int gm0139::Effect(int n) { return bank.Start(*this, n); }

void gm0139::ChildStep(int childStep) { ObjCommandQueue::Push(child.Get(), gm022a::kCommandShowStep, childStep); }

// Leaves hittable at 0; the first step of ActWhole sets it, so the wall takes hits again only once
// that action has run.
void gm0139::RestoreWhole()
{
    ShowAllMeshes();
    SetSolidOff(false);
    SetAction(kModeNormal, kActionWhole, 0, 0);
}

void gm0139::ActWhole()
{
    timeScale = timeScaleHandle.SetChannel(kWholeChannel);
    if (step == 0) {
        hittable = 1;
        step = 1;
    }
}

void gm0139::ActBroken()
{
    timeScale = timeScaleHandle.SetChannel(kWholeChannel);
    if (step == 0) {
        SetSolidOff(true);
        hittable = 0;
        // Everything is hidden first, then the three broken parts are shown again by name; the
        // reverse order would hide them too.
        HideAllMeshes();
        ObjSoundPlaySeOnObject("room", kBreakCue, this, -1);
        for (const char* name : {"_09", "_10", "_11"})
            ShowMeshesByName(name);
        if (bank.registered != 0) {
            EspHandle* e = BreakEffect();
            EspManager::CallEffectOnHandle(e, bank.owner, kBreakEffect, &timeScaleHandle, this, kBreakEffect, this, 0);
            if (e != nullptr) {
                // The effect flies along the normalized hit direction that PreUpdate stored before
                // it asked for this action.
                e->flags |= EspHandle::kFlagVelocity;
                e->velocity[0] = hitDirection.x;
                e->velocity[1] = hitDirection.y;
                e->velocity[2] = hitDirection.z;
            }
        }
        ChildStep(kChildBroken);
        shake = kShakeFrames;
        hardShake = 0;
        HwDebugPrint("[gm0139] %x broken\n", objId);
        step = 1;
    }
    Shake();
    // Tested before the prompt, so no prompt is offered in the frame the wall starts to restore.
    if (Flag(kFlag266)) {
        SetAction(kModeNormal, kActionRestore, 0, 0);
        return;
    }
    OfferPrompt();
}

// Half strength for 80 calls, then full strength for 30, 110 in all. It counts calls and not
// scaled time, and the call that brings shake to 0 only arms the second part. Only ActBroken calls
// it, so leaving that action cuts the vibration short.
void gm0139::Shake()
{
    if (shake > 0) {
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
        if (--shake == 0)
            hardShake = kHardShakeFrames;
    } else if (hardShake > 0) {
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
        --hardShake;
    }
}

// Reach is measured from the player's centre to bone 0 of the child, not to the wall, and compared
// squared (25). Without a child or its bone there is no offer.
void gm0139::OfferPrompt()
{
    if (Flag(kFlag267) || gPlayer == nullptr)
        return;
    auto* c = dynamic_cast<cGameObj*>(child.Get());
    const cModelNode* bone = c != nullptr ? c->GetBone(0) : nullptr;
    if (bone == nullptr)
        return;
    const D3DXVECTOR3 at = ObjMath::Translation(bone->world);
    if (Hw::DistanceSq(Hw::Xyz(gPlayer->centre), at) > kPromptReach * kPromptReach)
        return;
    if (cPlayerView* view = MainPlayerView())
        view->OfferBreakPrompt(this);
}

// The wait is in scaled time: 300 frames at scale 1, 600 at 0.5. Unlike ActPrompted, this path
// leaves the game flags as they are.
void gm0139::ActRestore()
{
    timeScale = timeScaleHandle.SetChannel(kRestoreChannel);
    if (step == 0) {
        Effect(kRestoreEffect);
        ChildStep(kChildRestore);
        timer = kRestoreFrames;
        step = 1;
        return;
    }
    timer -= timeScale;
    if (timer <= 0.0f)
        RestoreWhole();
}

// Step 0 tells the child, step 1 waits for flag 266 without a time limit, step 2 starts the effect
// and the timer, and step 3 counts down to the whole wall.
void gm0139::ActPrompted()
{
    timeScale = timeScaleHandle.SetChannel(kRestoreChannel);
    switch (step) {
    case 0:
        ChildStep(kChildPrompted);
        step = 1;
        break;
    case 1:
        if (Flag(kFlag266))
            step = 2;
        break;
    case 2:
        if (bank.registered != 0) {
            const D3DXVECTOR3 at = Hw::Xyz(Position());
            EspManager::CallEffectAt(bank.owner, kRestoreEffect, &timeScaleHandle, &at, nullptr, kRestoreEffect, this,
                                     0);
        }
        timer = kRestoreFrames;
        step = 3;
        break;
    default:
        timer -= timeScale;
        if (timer <= 0.0f) {
            RestoreWhole();
            // PreUpdate refuses hits while flag 266 is set, so clearing it here lets the wall be
            // broken again.
            GameFlags::ClearBits(kFlagWord, kFlag266 | kFlag268);
        }
        break;
    }
}

gm0139* AsGm0139(cObj* object)
{
    return object != nullptr && gm0139::IsWall(object->objId) ? dynamic_cast<gm0139*>(object) : nullptr;
}
