#include "prop/paired/cPairedProp.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cHitVolumeOwner.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/ExpFile.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/node/cModelNode.h"
#include "obj/EspHandle.h"
#include "obj/HitEffects.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"

#include "state/GameProgress.h"

#include <cmath>
#include <cstdio>

namespace PairedProp {

std::uint32_t FirstGroupId(std::uint32_t id)
{
    return IsSecondGroup(id) ? id - kGroupSpan : id;
}

bool IsSecondGroup(std::uint32_t id)
{
    return id >= kSecondGroup && id < kSecondGroup + kGroupSpan;
}

bool MotionPath(char* out, std::size_t size, const char* pack, std::uint32_t firstId, int number, int seq)
{
    if (static_cast<unsigned>(number) > 0xfffu || seq > 9)
        return false;
    const unsigned tag = firstId & 0xffffu;
    const int n =
        seq < 0 ? std::snprintf(out, size, "%s.dat\\et%04x_%03x.mot", pack, tag, static_cast<unsigned>(number))
                : std::snprintf(out, size, "%s.dat\\et%04x_%03x_%d.seq", pack, tag, static_cast<unsigned>(number), seq);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

const cTint& TintOf(int group)
{
    static constexpr cTint kTints[4] = {
        {1.0f, 1.0f, 1.0f}, {25.0f, 3.0f, 1.0f}, {11.0f, 8.0f, 22.0f}, {10.0f, 11.0f, 13.0f}};
    return kTints[static_cast<unsigned>(group) < 4u ? group : 0];
}

D3DXVECTOR4 BonePoint(const cModelNode& bone, const D3DXVECTOR4& local)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &local, &bone.world);
    return out;
}

D3DXVECTOR4 ForwardOf(cObj& object)
{
    const D3DXMATRIX& m = object.RotationMatrix();
    return D3DXVECTOR4(m._31, m._32, m._33, 0.0f);
}

const cPackLoader kPackLoaderTable[kPackLoaders] = {
    {"et0063::LoadPack", 0x60063, false, 0x60063, "et0063", false},
    {"et0060::LoadTwinPack", 0x60070, true, 0x60060, "et0070", true},
    {"et0061::LoadTwinPack", 0x60071, false, 0x60061, "et0071", true},
    {"et0062::LoadTwinPack", 0x60072, true, 0x60062, "et0072", false},
    {"et0063::LoadTwinPack", 0x60073, false, 0x60063, "et0073", false},
    {"et0064::LoadTwinPack", 0x60074, false, 0x60064, "et0074", false},
    {"et0065::LoadTwinPack", 0x60075, false, 0x60065, "et0075", true},
    {"et0066::LoadTwinPack", 0x60076, false, 0x60066, "et0076", true},
    {"et0067::LoadTwinPack", 0x60077, false, 0x60067, "et0077", true},
    {"et0064::LoadPack", 0x60064, false, 0x60064, "et0064", false},
    {"et0065::LoadPack", 0x60065, false, 0x60065, "et0065", true},
    {"et0066::LoadPack", 0x60066, false, 0x60066, "et0066", true},
    {"et0067::LoadPack", 0x60067, false, 0x60067, "et0067", true},
    {"et007a::Init", 0x6007a, true, 0x6007a, "et007a", true},
    {"et007a::Init", 0x60083, true, 0x6007a, "et007a", true, "et0062"},
    {"et007b::Init", 0x6007b, false, 0x6007b, "et007b", true},
    {"et007b::Init", 0x60084, false, 0x6007b, "et007b", true, "et0063"},
};

const cPackLoader* FindPackLoader(std::uint32_t packId)
{
    for (const cPackLoader& row : kPackLoaderTable)
        if (row.pack == packId)
            return &row;
    return nullptr;
}

} // namespace PairedProp

PairedProp::cClassTag::cClassTag(std::uint32_t id)
{
    std::snprintf(text, sizeof text, "et%04x", static_cast<unsigned>(id & 0xffffu));
}

int cPairedProp::LoadPackModel(std::uint32_t packId, const char* model)
{
    const PairedProp::cClassTag classTag(packId);
    const char* tag = classTag.text;
    const char* name = model != nullptr ? model : tag;
    char path[40], texPath[40];
    std::snprintf(path, sizeof path, "%s.dat\\%s.wmb", tag, name);
    std::snprintf(texPath, sizeof texPath, "%s.dat\\%s.wtb", tag, name);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(path, &wmbSize);
    const void* wtb = FindFile(texPath, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s.dat holds no model: the prop is not made\n", tag, tag);
        return 0;
    }
    return 1;
}

int cPairedProp::LoadPairedPack(std::uint32_t firstId, std::uint32_t packId, bool expression, bool soundBank)
{
    const char* model = nullptr;
    const PairedProp::cClassTag classTag(packId);
    const char* tag = classTag.text;
    const char* bankName = tag;
    if (const PairedProp::cPackLoader* row = PairedProp::FindPackLoader(packId)) {
        firstId = row->owner;
        expression = row->expression;
        soundBank = row->soundBank;
        model = row->model;
        bankName = row->bank;
    }
    firstGroupId = firstId;
    if (LoadPackModel(packId, model) == 0)
        return 0;
    char path[40];
    if (expression) {
        std::snprintf(path, sizeof path, "%s.dat\\%s.exp", tag, model != nullptr ? model : tag);
        std::uint32_t size = 0;
        if (void* exp = FindFile(path, &size))
            this->expression.Bind(this, ExpFile::Make(exp, size));
    }
    std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag, bankName);
    std::uint32_t size = 0;
    if (const void* bank = FindFile(path, &size)) {
        ObjRegisterEffectBank(firstId, bankName, bank, size);
        bankRegistered = ObjHasEffectBank(firstId);
    }
    if (soundBank)
        LoadSoundBank();
    return 1;
}

void cPairedProp::ReleasePairedBank()
{
    if (bankRegistered == 0)
        return;
    bankRegistered = 0;
    ObjReleaseEffectBank(firstGroupId, 0);
}

namespace {

// "<pack>.dat\<id>_<nnn>.mot" (invalid when missing).
MotFile NamedMotion(const char* pack, std::uint32_t id, int number)
{
    char path[48];
    std::uint32_t size = 0;
    if (PairedProp::MotionPath(path, sizeof path, pack, id, number))
        if (void* data = FindFile(path, &size))
            return MotFile::Make(data, size);
    return MotFile();
}

} // namespace

MotFile cPairedProp::PartnerMotion(const char* pack, int number) const
{
    return NamedMotion(pack, firstGroupId, number);
}

int cPairedProp::PlayPartnerMotion(const char* pack, int number, int seq, float blend, std::uint32_t flags)
{
    return PlayNamedMotion(pack, firstGroupId, firstGroupId, number, seq, blend, flags);
}

int cPairedProp::PlayNamedMotion(const char* pack, std::uint32_t motionId, std::uint32_t seqId, int number, int seq,
                                 float blend, std::uint32_t flags)
{
    char path[48];
    const MotFile m = NamedMotion(pack, motionId, number);
    std::uint32_t seqSize = 0;
    const void* s = nullptr;
    if (seq >= 0 && PairedProp::MotionPath(path, sizeof path, pack, seqId, number, seq))
        s = FindFile(path, &seqSize);
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, 1.0f, flags, 0);
    else
        motion.Play(m, blend, 0.0f, 1.0f, flags, 0);
    return m.IsValid() ? 1 : 0;
}

int cPairedProp::PlayOwnMotion(int number, bool seq, std::uint32_t flags, float blend)
{
    return PlayNamedMotion(PairedProp::cClassTag(objId).text, objId, objId, number, seq ? 0 : -1, blend, flags);
}

cMotion::Layer* cPairedProp::OwnLayer(int number)
{
    return motion.AddLayer(NamedMotion(PairedProp::cClassTag(objId).text, objId, number), 0.0f, 0);
}

void cPairedProp::RegisterOwnBank()
{
    const PairedProp::cClassTag tag(objId);
    char path[40];
    std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag.text, tag.text);
    std::uint32_t size = 0;
    if (const void* bank = FindFile(path, &size)) {
        firstGroupId = objId;
        ObjRegisterEffectBank(objId, tag.text, bank, size);
        bankRegistered = ObjHasEffectBank(objId);
    }
}

int cPairedProp::StartEffect(EspHandle* handle, int n, int subVariant)
{
    return ObjCallEffect(handle, firstGroupId, n, &timeScaleHandle, this, nullptr, nullptr, PairedProp::kPropKey, this,
                         0, kObjEffectAnyVariant, 0, nullptr, subVariant);
}

int cPairedProp::StartOwnerEffect(EspHandle* handle, std::uint32_t owner, int n, int subVariant, std::uint32_t flags)
{
    return ObjCallEffect(handle, owner, n, &timeScaleHandle, this, nullptr, nullptr, PairedProp::kPropKey, this, flags,
                         kObjEffectAnyVariant, 0, nullptr, subVariant);
}

void cPairedProp::EndKeyedEffects(float frames)
{
    EspManager::EndByKey(frames, PairedProp::kPropKey, this, 0);
}

void cPairedProp::KillHandles()
{
    motionEffects.effectA.KillAll(1);
    motionEffects.effectB.KillAll(1);
    motionEffects.effectC.KillAll(1);
}

float cPairedProp::ReadTimeScale()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    return timeScale;
}

bool cPairedProp::HoldReleased()
{
    const cPairedPropWords* w = PairedPropWords();
    if (gPlayer == nullptr || w == nullptr)
        return false;
    return w->PairedActionActive == 0 || w->PairedActionEnd == 1;
}

void cPairedProp::CoupleHoldSpeed()
{
    const cPairedPropWords* w = PairedPropWords();
    if (gPlayer == nullptr || w == nullptr)
        return;
    motion.SetSpeed(w->MotionSpeedFactor * gPlayer->timeScale);
}

bool cPairedProp::RunCountdown()
{
    countdown -= timeScale;
    return countdown <= 0.0f;
}

void cPairedProp::UpdateBoneFade(const FigureOps::BoneDrivenMesh* table, int count, float r, float g, float b,
                                 float alphaScale)
{
    UpdateBoneDrivenMeshes(*this, table, count, r, g, b, alphaScale);
}

void cPairedProp::InitCommon()
{
    SetAllBoneFlags(1);
    SetDrawLayer(7);
    SetSortKey(2);
    timeScale = timeScaleHandle.SetChannel(1);
}

void cPairedProp::PlaceAt(const cGameObj* player, const D3DXVECTOR4& point, float yaw)
{
    if (player != nullptr) {
        auto& p = const_cast<cGameObj&>(*player);
        SetRotationMatrix(p.RotationMatrix());
        RebuildInverseRotation();
        Angles() = p.Angles();
    }
    Position() = point;
    centre = point;
    Angles().y = yaw;
}

void cPairedProp::StepUndrivenFade(std::int32_t& motionEnded)
{
    constexpr float kFadeIn = 0.2f, kFadeOut = 0.1f;
    if (motionEnded != 0) {
        fadeValue -= kFadeOut;
        if (fadeValue <= 0.0f)
            HideNow();
        return;
    }
    motionEnded = motion.Update();
    ObjFireSeqEvents(*this);
    fadeValue = std::fmin(fadeValue + kFadeIn, 1.0f);
}

void cPairedProp::HideNow()
{
    fadeValue = 0.0f;
    Deactivate();
    ClearGround();
}

void cPairedProp::TickVibrationDelay(float& delay)
{
    if (delay <= 0.0f)
        return;
    delay -= timeScale;
    if (delay <= 0.0f)
        SetPadVibration(0, 1.0f, 1.0f, 7, 0);
}

void cPairedProp::TickHitVibration(std::int32_t& counter)
{
    if (counter <= 0)
        return;
    --counter;
    SetPadVibration(0, 1.0f, 1.0f, 2, 0);
}

void cPairedProp::StartCoreHitEffect()
{
    constexpr int kCoreHitEffect = 242;
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    ObjCallEffect(nullptr, HitEffects::kCoreBank, kCoreHitEffect, &timeScaleHandle, nullptr, &at, nullptr,
                  PairedProp::kPropKey, this, 0);
}

bool cPairedProp::BuildWindowVolume(cAtHit& volume, const SeqWindow& window, int attackType)
{
    if (!BuildHitShape(*this, &volume, window, 1, attackType, SpecialPowerFactor(), 0.0f, -1, 0))
        return false;
    if (gPlayer != nullptr)
        volume.SetSecondOwner(&gPlayer->hitOwner);
    return true;
}

float cPairedProp::SpecialPowerFactor()
{
    constexpr float kBoost = 1.5f;
    constexpr int kAccessory = 11;
    const cPairedPropWords* w = PairedPropWords();
    if (gPlayer == nullptr || w == nullptr || w->powerLock == 1 || w->GlobalModeSelector != 1)
        return 1.0f;
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kAccessory) != 0 && w->accessory11State == 0)
        return 1.0f;
    return kBoost;
}

bool cPairedProp::HitFlaggedTarget(const cAtHit& volume)
{
    constexpr std::uint32_t kFlagged = 0x20;
    const cHitVolumeOwner* victim = volume.firstVictim.load(std::memory_order_relaxed);
    return victim != nullptr && (victim->GetOwnerFlags() & kFlagged) != 0;
}

bool cPairedProp::PlayerSidePaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, PairedProp::kPausePlayerSide);
}

bool cPairedProp::StateWordHas(std::uint32_t bits)
{
    return GameFlags::Test(2, bits);
}

void cPairedProp::UpdateTemporary()
{
    if (step < 5 && StateWordHas(PairedProp::kAbortBits)) {
        AbortTemporary();
        countdown = 120.0f;
        step = 5;
    }
    if (step < 2 && InterruptWord != 0)
        step = 4;
    driven = 1;
    switch (step) {
    case 0:
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        return;
    case 2:
        countdown = 60.0f;
        step = 3;
        break;
    case 3:
    case 5:
        driven = 0;
        Deactivate();
        break;
    case 4:
        KillHandles();
        InterruptTemporary();
        countdown = 120.0f;
        step = 5;
        break;
    default:
        return;
    }
    ClearGround();
    if (RunCountdown())
        Retire();
}

void cPairedProp::SparkOnContact()
{
    constexpr int kContactFlag = 6, kFrom = 1, kTo = 13, kSpark = 58;
    constexpr float kPull = 0.2f;
    if (motion.seq.TestFlagA(kContactFlag) == 0)
        return;
    const cModelNode* from = GetBone(kFrom);
    const cModelNode* to = GetBone(kTo);
    if (from == nullptr || to == nullptr)
        return;
    const D3DXVECTOR4 a = PairedProp::BonePoint(*from, D3DXVECTOR4(0, 0, 0, 1));
    const D3DXVECTOR4 b = PairedProp::BonePoint(*to, D3DXVECTOR4(0, 0, 0, 1));
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, a, b, PairedProp::kGroundMask, 0, nullptr) == 0)
        return;
    D3DXVECTOR4 d(b.x - a.x, b.y - a.y, b.z - a.z, 0.0f);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len > 0.0f) {
        hit.position.x += d.x / len * kPull;
        hit.position.y += d.y / len * kPull;
        hit.position.z += d.z / len * kPull;
    }
    SpawnHitEffect(HitEffects::kCoreBank, kSpark, hit.position, PairedProp::ForwardOf(*this), 0, 0.0f);
}

void cPairedProp::CompensateBoneScale(const MotFile& m, bool unitWhenTiny)
{
    constexpr float kTinyProduct = 1e-5f, kMinScale = 1e-4f;
    if (!m.IsValid())
        return;
    auto divide = [](float& v, float product, bool unit) {
        if (std::fabs(product) > kTinyProduct)
            v /= product;
        else if (unit)
            v = 1.0f;
    };
    for (int i = 0; i < GetBoneCount(); ++i) {
        cModelNode* bone = GetBoneAt(i);
        const int id = GetBoneIdAt(i);
        D3DXVECTOR3 s;
        if (bone == nullptr || MotGetBoneScale(&s, m, 0.0f, id) == 0)
            continue;
        D3DXVECTOR3 product(1.0f, 1.0f, 1.0f);
        for (const cModelNode* p = bone->parent; p != nullptr; p = p->parent) {
            product.x *= p->scale.x;
            product.y *= p->scale.y;
            product.z *= p->scale.z;
        }
        D3DXVECTOR4& own = bone->scale;
        own.x = std::fmax(own.x, kMinScale);
        own.y = std::fmax(own.y, kMinScale);
        own.z = std::fmax(own.z, kMinScale);
        divide(own.x, product.x, unitWhenTiny);
        divide(own.y, product.y, unitWhenTiny);
        divide(own.z, product.z, unitWhenTiny);
        D3DXVECTOR3 p;
        if (MotGetBonePosition(&p, m, 0.0f, id) != 0) {
            divide(bone->translation.x, product.x, false);
            divide(bone->translation.y, product.y, false);
            divide(bone->translation.z, product.z, false);
        }
    }
}

// Steps 3 and 4 of a fixed strike: no longer running, so its PostUpdate
// does not show it again.
void cPairedProp::StepStrikeOut(std::int32_t& running, std::int32_t& ended)
{
    running = 0;
    Deactivate();
    if (step == 3 && RunCountdown()) {
        step = 4;
        ended = 1;
    }
}
