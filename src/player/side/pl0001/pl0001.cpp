// pl0001: load, the player's commands and Step, the frame phases (effect,
// ground pitch, cloth reset, the clean-up once hidden, the attack volumes),
// the camera fade, the cut-scene palettes and the foot sounds.

#include "player/side/pl0001/pl0001.h"

#include "camera/CameraManager.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hit/cAtHit.h"
#include "hit/cHitVolumeOwner.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"
#include "obj/ObjectSoundTable.h"

#include <algorithm>
#include <cmath>

namespace {

// A player of spawn variant 2: the body's steps and its index 11 play
// entries of the core table (owner -1) in place of the player's.
constexpr int kSecondSpawnVariant = 2;
constexpr int kCoreTable = -1, kOwnTable = 0;
// The wall run's step: effect 106 at the first foot, entry 20 of the own table.
constexpr int kWallStepEffect = 106, kWallStepEntry = 20;
constexpr int kSecondVariantStep = 23, kSecondVariantCue = 28, kVariantCueIndex = 11;
// A step on ground of surface mask 2: the core bank's dust, entry 64.
constexpr std::uint32_t kCoreBank = 1;
constexpr std::uint32_t kDustSurface = 2;
constexpr int kDustEffect = 101, kDustStepEntry = 64;

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlays = 0x40000000u;
constexpr std::uint32_t kOpaqueBits = 0x80000000u | 0x40000000u | 0x02000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr int kTimeChannel = 1;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kBodyEffect = 18;
constexpr std::uint32_t kFlaggedTarget = 0x20;
constexpr float kDegree30 = 0.5235988f;
constexpr int kFadeBones[2] = {0, 4};

constexpr char kStandbyMot[] = "pl0010.dat\\pl0001_000.mot";
constexpr AttackKindRow kKindRows[] = {{pl0001::kVolumeType, false}};
constexpr AttackTypeTable kKinds{kKindRows};

bool Paused() { return GameFlags::Test(kPauseWord, kPlayerSidePaused); }

} // namespace

const pl0001::Actions::Handler pl0001::kCheck[kActions] = {
    &pl0001::CheckNone, &pl0001::CheckNone, &pl0001::CheckNone, &pl0001::CheckNone,      &pl0001::CheckNone, &pl0001::CheckNone,
    &pl0001::CheckNone, &pl0001::CheckNone, &pl0001::CheckNone, &pl0001::CheckCarryLand, &pl0001::CheckNone,
};
const pl0001::Actions::Handler pl0001::kExec[kActions] = {
    &pl0001::Standby, &pl0001::CarryTurn,   &pl0001::Emerge,    &pl0001::Swing,     &pl0001::Carry, &pl0001::Hold,
    &pl0001::CarryAttack, &pl0001::ContinueA, &pl0001::ContinueB, &pl0001::CarryLand, &pl0001::Rest,
};

pl0001* AsPl0001(cObj* object)
{
    return dynamic_cast<pl0001*>(object);
}

pl0000* pl0001::Player()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

cCloth* pl0001::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

cAtHit* pl0001::Volume(int i) const
{
    return i >= 0 && i < kVolumes ? static_cast<cAtHit*>(Member(ObjMem::AtHit, i)) : nullptr;
}

// The model of "<pack>.dat\<stem>.wmb" and the cloths stem_0_k (".clp", with
// ".clh" when capsules); 0 without the model.
int pl0001::LoadSceneVariant(const char* pack, const char* stem, int cloths, bool capsules)
{
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(pack, stem, &wmb, &wtb) || LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    for (int k = 0; k < cloths; ++k) {
        const cSidePackFile clp = SidePackFiles::FindCloth(pack, stem, 0, k, "clp");
        if (!clp.Found())
            continue;
        Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        if (capsules)
            if (const cSidePackFile clh = SidePackFiles::FindCloth(pack, stem, 0, k, "clh"); clh.Found())
                Cloth(k)->LoadClh(clh.data, clh.size, this);
    }
    return 1;
}

// pl0001::Init. In: the id's pack. Out: the model and cloths, the turn
// layers, the standby motion posed, action 10, scale 1.6, hidden; 0 for
// another id, a missing model or no layers.
int pl0001::Init()
{
    baseAlpha = 0.0f;
    int loaded = 0;
    switch (objId) {
    case kPl0001: loaded = LoadSceneVariant("pl0001", "pl0001", kCloths, true); break;
    case kPl0005: loaded = LoadSceneVariant("pl0005", "pl0005", 4, false); break;
    case kEs0727:
        baseAlpha = 1.0f;
        loaded = LoadSceneVariant("es0727", "pl0005", 4, false);
        break;
    case kEs072b:
        baseAlpha = 1.0f;
        loaded = LoadSceneVariant("es072b", "pl0001", kCloths, true);
        break;
    default: break;
    }
    if (loaded == 0 || motion.AllocLayers() == 0)
        return 0;
    UpdateDirtyBones();
    SidePackFiles::PlayMotion(motion, kStandbyMot, nullptr, 0.0f, 0.0f, 1.0f, 0);
    SetAction(kModeNormal, 10, 0, 0);
    effectOn = 0;
    attackCooldown = 0.0f;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    cGameObj::SetMeshFlag10(1);
    Deactivate();
    smoothedPitch = 0.0f;
    fadeAlpha = 1.0f;
    return 1;
}

void pl0001::SetBodyAction(const char* name, int action, int step, int parameter, float scale)
{
    HwDebugPrint("[pl0001] %s\n", name);
    Scale() = D3DXVECTOR4(scale, scale, scale, 1.0f);
    SetAction(kModeNormal, action, step, parameter);
}

void pl0001::SetSwing(int type)
{
    if (type == 1)
        SetBodyAction("SetSwing", 3, 0, 1);
    else if (type == 2)
        SetBodyAction("SetSwing", 3, 2, 0);
    else if (type == 3)
        SetBodyAction("SetSwing", 3, 0, 2);
    else
        SetBodyAction("SetSwing", 3, 0, 0);
}

void pl0001::SetHold(int p)
{
    SetBodyAction("SetHold", 5, 0, p & 0xFF, kHoldScale);
}

int pl0001::HasHit() const
{
    for (int i = 0; i < kVolumes; ++i)
        if (Volume(i)->hit.load(std::memory_order_relaxed) != 0)
            return 1;
    return 0;
}

int pl0001::HasHitFlaggedTarget() const
{
    for (int i = 0; i < kVolumes; ++i) {
        const cAtHit* v = Volume(i);
        if (v->hit.load(std::memory_order_relaxed) == 0)
            continue;
        const cHitVolumeOwner* victim = v->firstVictim.load(std::memory_order_relaxed);
        if (victim != nullptr && (victim->GetOwnerFlags() & kFlaggedTarget) != 0)
            return 1;
    }
    return 0;
}

// pl0001::Step. In: the action set by the last command, the player's
// motion-rate factor. Out: the report words (motion ended, cancel window),
// the action's frame, the sequence's events.
void pl0001::Step()
{
    motionEnded = cancelWindow = effectRequest = 0;
    timeScale = timeScaleHandle.GetScale();
    const pl0000* p = Player();
    motion.SetSpeed(p != nullptr ? p->unscaledSpeed * timeScale : timeScale);
    if (attackCooldown > 0.0f)
        attackCooldown -= timeScale;
    Actions::Run(*this, kCheck, kExec);
    if (motion.seq.TestFlagA(2) != 0)
        cancelWindow = 1;
}

void pl0001::Update()
{
    if (!Paused())
        UpdateEffect();
}

// pl0001::UpdateEffect: effect 18 while asked for, killed once no longer
// asked; the request is used up.
void pl0001::UpdateEffect()
{
    if (effectRequest != 0 && effectOn == 0) {
        EspManager::CallEffect(nullptr, kPlayerBank, kBodyEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this,
                               0);
        effectOn = 1;
    } else if (effectRequest == 0 && effectOn != 0) {
        EspManager::KillByKey(0, this, 0);
        effectOn = 0;
    }
    effectRequest = 0;
}

// pl0001::PostUpdate. In: active or forced by actions 1 and 2, the place
// the player's post-update copied in. Out: the ground pitch, the matrices
// (its Update leaves them) and first-frame cloth reset while shown; the cloth
// flag, pitch and (once) the effects and motion sounds cleared while
// hidden; the attack volumes either way.
void pl0001::PostUpdate()
{
    if (Paused())
        return;
    if (IsActive() != 0 || forceUpdate != 0) {
        FollowGroundPitch();
        UpdateMatrices();
        UpdateDirtyBones();
        if (clothResetDone == 0) {
            clothResetDone = 1;
            for (int i = 0; i < ClothCount(); ++i)
                Cloth(i)->ResetToBones();
        }
        wasVisible = 1;
        const pl0000* p = Player();
        if ((objId == kPl0001 || objId == kEs072b) && p != nullptr && p->chapterFlagA != 0)
            HideMesh(1);
    } else {
        clothResetDone = 0;
        smoothedPitch = 0.0f;
        if (wasVisible != 0) {
            StopMotionOutputs();
            wasVisible = 0;
        }
    }
    forceUpdate = 0;
    BuildAttackVolumes();
}

// pl0001::FollowGroundPitch. Two probes a metre down from the body, 0.3
// apart along its heading; the pitch between them (over 0.5, as the body
// always did) in [-pi/4, pi/4], eased in, added to the x rotation. With a
// player it follows the ground only while the player stands on it.
void pl0001::FollowGroundPitch()
{
    float target = GroundSlopePitch(*this, 0.3f, 0.5f, 0, &colOwner, &groundResult);
    if (const pl0000* p = Player(); p != nullptr && p->IsGrounded() == 0)
        target = 0.0f;
    smoothedPitch = ApproachAngle(smoothedPitch, target, 0.3f, kDegree30);
    Angles().x += smoothedPitch;
}

// The four volumes from the motion's windows (type 261, the window's own
// power); none while the cooldown runs or time (nearly) stands still. The
// player is their second owner: the creature never strikes its summoner.
void pl0001::BuildAttackVolumes()
{
    const cSeqAttackFrame frame{1, 0.0f, -1, false, attackCooldown > 0.0f};
    const int n =
        BuildSeqAttackVolumes(*this, windows, kVolumes, kKinds, frame, [this](int i) -> cAtHit& { return *Volume(i); });
    if (pl0000* p = Player())
        for (int i = 0; i < n; ++i)
            Volume(i)->SetSecondOwner(&p->hitOwner);
}

void pl0001::UpdateCloth()
{
    if (Paused() || clothEnabled == 0 || IsActive() == 0)
        return;
    for (int i = 0; i < ClothCount(); ++i)
        Cloth(i)->Simulate(timeScale);
}

// pl0001::UpdateFade: down while the eye is within 1 of bone 0 or 4, in
// [0.3, 1], opaque in scripted scenes; drawn at the player's share times it.
void pl0001::UpdateFade()
{
    const cModelNode* bones[2] = {GetBone(kFadeBones[0]), GetBone(kFadeBones[1])};
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (bones[0] == nullptr || bones[1] == nullptr)
        return;
    if (camera != nullptr) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        float nearest = 0.0f;
        for (int i = 0; i < 2; ++i) {
            const float dx = bones[i]->world._41 - eye.x, dy = bones[i]->world._42 - eye.y,
                        dz = bones[i]->world._43 - eye.z;
            const float d = dx * dx + dy * dy + dz * dz;
            nearest = i == 0 ? d : std::min(nearest, d);
        }
        fadeAlpha = EyeFade::Step(fadeAlpha, nearest < 1.0f);
    }
    if ((GameFlags::Get(kAppWord) & kOpaqueBits) != 0)
        fadeAlpha = 1.0f;
    SetColor(1.0f, 1.0f, 1.0f, baseAlpha * fadeAlpha);
}

void pl0001::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    if (!GameFlags::Test(kAppWord, kEventPlays))
        return;
    const int number = GetCurrentEventNumber();
    const bool small = objId == kPl0005 || objId == kEs0727;
    if (small ? number != 255 : number != 48 && number != 57)
        return;
    for (int n = 0; n < (small ? 10 : 2); ++n)
        if (cModelMesh* m = GetMesh(n))
            m->BuildPalettes(ObjManager::Heap().GetHeap());
}

void pl0001::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    const bool small = objId == kPl0005 || objId == kEs0727;
    for (int n = 0; n < (small ? 10 : 2); ++n)
        if (cModelMesh* m = GetMesh(n))
            m->ReleasePalettes();
}

// The foot events (6: bones 11 and 17, 7: bones 23 and 28): the player's
// own step when it is airborne; on dust ground (mask 2) the dust at the
// first foot and entry 64; on a wall run the wall dust at the first
// foot, the own wall step and the player's step; else the step dust at
// both feet and the player's step.
int pl0001::FootSound(int index)
{
    pl0000* p = Player();
    if (p->IsGrounded() == 0)
        return p->MapSoundIndex(nullptr, index);
    const int feet[2][2] = {{11, 17}, {23, 28}};
    const auto footEffect = [this](int bone, std::uint32_t bank, int effect) {
        if (const cModelNode* n = GetBone(bone)) {
            const D3DXVECTOR3 at(n->world._41, n->world._42, n->world._43);
            const D3DXVECTOR3 rotation(Angles().x, Angles().y, Angles().z);
            EspManager::CallEffectAt(bank, effect, &timeScaleHandle, &at, &rotation, -1, nullptr, 0);
        }
    };
    if (groundResult.MatchSurface(kDustSurface) != 0) {
        footEffect(feet[index - 6][0], kCoreBank, kDustEffect);
        return kDustStepEntry;
    }
    if (p->IsWallRunning()) {
        footEffect(feet[index - 6][0], kPlayerBank, kWallStepEffect);
        PlaySe(kWallStepEntry, kOwnTable, 1, 0);
        return p->MapSoundIndex(nullptr, index);
    }
    const int effect = p->groundSurface == 9 || p->groundSurface == 17 ? 124 : 119;
    for (int bone : feet[index - 6])
        footEffect(bone, kPlayerBank, effect);
    if (p->variant == kSecondSpawnVariant) {
        PlaySe(kSecondVariantStep, kCoreTable, 1, 0);
        return -1;
    }
    return p->MapSoundIndex(nullptr, index);
}

// pl0001::MapSoundIndex: unchanged without a player; the player's tables
// go to the player; the own table's foot events by the ground.
int pl0001::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    pl0000* p = Player();
    if (p == nullptr)
        return index;
    const std::uint32_t owner = table != nullptr ? table->ownerId : 0;
    if (owner == 0x10000 || owner == 0x10020 || owner == 0x10030)
        return p->MapSoundIndex(table, index);
    if (owner == 0 && (index == 6 || index == 7))
        return FootSound(index);
    if (owner == 0 && index == kVariantCueIndex) {
        if (p->variant != kSecondSpawnVariant)
            return p->MapSoundIndex(nullptr, index);
        PlaySe(kSecondVariantCue, kCoreTable, 1, 0);
        return -1;
    }
    return index;
}
