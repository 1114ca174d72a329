// pl0035: load by id, the prop or orb child, Dispatch and its six actions
// with the root-motion coupling that carries the player, the syncing and
// clean-up of PostUpdate, the event mesh sets and the holder's sounds.

#include "player/side/pl0035/pl0035.h"

#include "effectobj/et0015.h"
#include "hw/app/GameFlags.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"
#include "prop/PartnerPropState.h"
#include "obj/ObjectSoundTable.h"

#include <cstdio>
#include <span>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr int kTimeChannel = 1;
constexpr int kPropBone = 18;
constexpr std::uint32_t kEs0075 = 0xb0075, kPl0037 = 0x10037, kEt0016 = 0x60016;
constexpr std::uint32_t kFlag40 = 0x40u, kEventTag = 0x800000u;
constexpr int kPathBytes = 64;

bool Paused() { return GameFlags::Test(kPauseWord, kPlayerSidePaused); }

pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

void RetireChild(cGameObj*& child)
{
    if (child != nullptr) {
        child->Deactivate();
        child->Retire();
    }
    child = nullptr;
}

} // namespace

const pl0035::Actions::Handler pl0035::kCheck[kActions] = {
    &pl0035::CheckNone, &pl0035::CheckNone, &pl0035::CheckNone,
    &pl0035::CheckNone, &pl0035::CheckNone, &pl0035::CheckNone,
};
const pl0035::Actions::Handler pl0035::kExec[kActions] = {
    &pl0035::ExecIdle, &pl0035::ExecMove1, &pl0035::ExecMove2, &pl0035::ExecMove3, &pl0035::ExecMove4, &pl0035::ExecRest,
};

pl0035* AsPl0035(cObj* object)
{
    return dynamic_cast<pl0035*>(object);
}

cCloth* pl0035::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

et0015* pl0035::Holder() const
{
    return dynamic_cast<et0015*>(holder);
}

bool pl0035::HolderPlayer()
{
    const pl0000* p = ThePlayer();
    return p != nullptr && p->objId == kHolderPlayer;
}

// pl0035::Init. In: the id's pack. Out: model, expressions, cloths 0-3
// (pl0036 has no cloth 2), the idle motion, the cue table, action 5; 0 for
// another id or no model.
int pl0035::Init()
{
    if (objId != kPl0035 && objId != kPl0036)
        return 0;
    const char* pack = Pack();
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(pack, pack, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    char member[kPathBytes];
    std::snprintf(member, sizeof member, "%s.exp", pack);
    if (const cSidePackFile exp = SidePackFiles::Find(pack, member); exp.Found())
        expression.Bind(this, ExpFile::Make(exp.data, exp.size));
    for (int k = 0; k < kCloths; ++k) {
        if (k == 2 && objId == kPl0036)
            continue;
        if (const cSidePackFile clp = SidePackFiles::FindCloth(pack, "pl0045", 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        if (k == 1 || k == 2)
            if (const cSidePackFile clh = SidePackFiles::FindCloth(pack, "pl0045", 0, k, "clh"); clh.Found())
                Cloth(k)->LoadClh(clh.data, clh.size, this);
    }
    PlayIdle(0.0f);
    LoadSoundBank();
    UpdateMatrices();
    SetAction(kModeNormal, 5, 0, 0);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    cGameObj::SetMeshFlag10(1);
    holder = nullptr;
    return 1;
}

void pl0035::PlayIdle(float blend)
{
    char path[kPathBytes];
    std::snprintf(path, sizeof path, "%s.dat\\pl0045_000.mot", Pack());
    SidePackFiles::PlayMotion(motion, path, nullptr, blend, 0.0f, timeScale > 0.0f ? timeScale : 1.0f, 0);
}

// pl0035::CreateChildren: the prop on bone 18; for the player 0x10023 an
// et0016 orb on bone 0 in its place.
void pl0035::CreateChildren()
{
    prop = dynamic_cast<cGameObj*>(
        ObjManager::Create(objId == kPl0036 ? kPl0037 : kEs0075, nullptr, ObjManager::kCategoryAsTable));
    if (prop != nullptr) {
        prop->AttachToBone(this, kPropBone);
        partner_prop::Bind(prop, this);
    }
    holder = nullptr;
    if (!HolderPlayer())
        return;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = 1;
    holder = dynamic_cast<cGameObj*>(ObjManager::Create(kEt0016, &spawn, ObjManager::kCategoryAsTable));
    if (holder == nullptr)
        return;
    holder->AttachToBone(this, 0);
    RetireChild(prop);
}

void pl0035::SetPropState(int state)
{
    partner_prop::SetState(prop, state);
}

// pl0035::Dispatch. In: the action a setter chose, the player's motion-rate
// factor. Out: motionResult, the action's frame, the sequence's events.
void pl0035::Dispatch()
{
    motionResult = 0;
    timeScale = timeScaleHandle.GetScale();
    const pl0000* p = ThePlayer();
    motion.SetSpeed(p != nullptr ? timeScale * p->unscaledSpeed : timeScale);
    Actions::Run(*this, kCheck, kExec);
}

// The root-motion coupling: the partner takes the player's place, moves it
// by its motion's root and hands it back.
void pl0035::Couple()
{
    pl0000* p = ThePlayer();
    if (p == nullptr)
        return;
    Position() = p->Position();
    Angles() = p->Angles();
    motion.ApplyRootMotion(1.0f, 1.0f);
    p->Position() = Position();
    p->Angles() = Angles();
}

void pl0035::ExecIdle()
{
    if (step == 0) {
        PlayIdle(10.0f);
        SetPropState(0);
        step = 1;
    }
    motionResult = motion.Update();
    if (IsActive() != 0)
        Couple();
    else
        SetAction(kModeNormal, 5, 0, 0);
}

void pl0035::Move(const char* number)
{
    keepSynced = 1;
    if (step == 0) {
        char mot[kPathBytes], seq[kPathBytes];
        std::snprintf(mot, sizeof mot, "%s.dat\\pl0045_%s.mot", Pack(), number);
        std::snprintf(seq, sizeof seq, "%s.dat\\%s_%s_0.seq", Pack(), Pack(), number);
        SidePackFiles::PlayMotion(motion, mot, seq, 10.0f, 0.0f, timeScale, 0);
        SetPropState(1);
        step = 1;
    }
    motionResult = motion.Update();
    Couple();
}

void pl0035::ExecRest()
{
    if (step != 0)
        return;
    PlayIdle(0.0f);
    motionResult = motion.Update();
    step = 1;
}

// pl0035::PostUpdate. Out: hidden and not kept in sync: cloth flag off,
// the effects and motion sounds ended once, the orb told; else the
// player's place and matrices copied in, cloth reset once, the orb told it
// is seen. Every mesh hidden for the player 0x10023.
void pl0035::PostUpdate()
{
    if (Paused())
        return;
    pl0000* p = ThePlayer();
    if (IsActive() == 0 && keepSynced == 0) {
        clothReady = 0;
        if (effectsLive != 0)
            StopMotionOutputs();
        effectsLive = 0;
        if (et0015* h = Holder())
            h->SetHiddenWord(1);
    } else {
        if (p != nullptr) {
            Position() = p->Position();
            Angles() = p->Angles();
            SetRotationMatrix(p->RotationMatrix());
            RebuildInverseRotation();
        }
        UpdateMatrices();
        if (clothReady == 0) {
            clothReady = 1;
            for (int k = 0; k < kCloths; ++k)
                Cloth(k)->ResetToBones();
        }
        effectsLive = 1;
        if (et0015* h = Holder())
            h->SetHiddenWord(0);
    }
    keepSynced = 0;
    if (p != nullptr && p->objId == kHolderPlayer)
        for (int n = 0; n < GetMeshCount(); ++n)
            HideMesh(n);
}

void pl0035::Release()
{
    RetireChild(prop);
    RetireChild(holder);
    cGameObj::Release();
}

void pl0035::UpdateCloth()
{
    if (Paused() || clothEnabled == 0 || IsActive() == 0)
        return;
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

namespace {

// The meshes an event shows and tags (the partner's own or pl0036's), and
// those it only tags: lists of static storage (a list made in a condition
// would end with it).
std::span<const int> EventMeshes(bool second)
{
    static constexpr int kOwn[] = {2, 8}, kSecond[] = {2, 3};
    return second ? std::span<const int>(kSecond) : std::span<const int>(kOwn);
}

std::span<const int> EventTagMeshes(bool second)
{
    static constexpr int kOwn[] = {9}, kSecond[] = {4, 5};
    return second ? std::span<const int>(kSecond) : std::span<const int>(kOwn);
}

} // namespace

void pl0035::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    const bool second = objId == kPl0036;
    for (int n : EventMeshes(second))
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kFlag40, 0);
            m->SetFlags(kEventTag, 1);
        }
    for (int n : EventTagMeshes(second))
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(kEventTag, 1);
}

void pl0035::OnEventEnd(int kind)
{
    if (kind == 1)
        return;
    const bool second = objId == kPl0036;
    for (int n : EventMeshes(second))
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kFlag40, 1);
            m->SetFlags(kEventTag, 0);
        }
    for (int n : EventTagMeshes(second))
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(kEventTag, 0);
}

// pl0035::MapSoundIndex: for the player 0x10023, the own table's entries 4,
// 5 and 7 are silent and 6 plays the player's entry 1 on the partner.
int pl0035::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || table->ownerId != kPl0035 || !HolderPlayer())
        return index;
    if (index == 4 || index == 5 || index == 7)
        return -1;
    if (index == 6) {
        PlaySe(1, static_cast<int>(kHolderPlayer), 1, 0);
        return -1;
    }
    return index;
}
