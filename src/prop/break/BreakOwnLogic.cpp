/*
 * Sets up and runs breakables whose damage, meshes, glow or fading follow rules of their own.
 * Every set-up goes through cBreakObj::Init first and returns 0 at once if that fails; what
 * follows relies on the parts, volumes and mesh it leaves behind. The stage of part 0 is the
 * shared state that picks mesh names, collision attributes and some of the sound cues. bm0002 is
 * driven by its mode word instead, and bm0025 passes a flag from Update to PostUpdate, so the
 * order of those two matters.
 */
#include "prop/break/BreakOwnLogic.h"

#include "esp/EspCallEffect.h"

#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"
#include "state/StateFlags.h"

#include <algorithm>
#include <cstdio>

namespace {

// Room for the longest piece name: NamedVariant keeps the variant to two digits, so
// "_BREAK00_T02_" takes 13 characters and a terminator, and even an eleven-character stage number
// would fit.
constexpr std::size_t kPieceNameBuffer = 32;

// bm0002's capsules on the root: centre z and half length.
constexpr float kWallRadius = 1.0f, kWallCentreY = 2.0f;
constexpr float kWallCapsules[bm0002::kVolumes][2] = {{4.0f, 5.0f}, {2.0f, 5.0f}, {0.0f, 5.0f}, {-2.0f, 2.0f},
                                                      {-4.0f, 1.0f}};

// bm0026's capsules: the long pieces and the short ones.
constexpr float kLongCentreY = -7.0f, kLongHalfLength = 13.0f;
constexpr float kShortCentreY = -2.7f, kShortHalfLength = 5.0f;
bool IsLongPiece(int variant)
{
    return variant == 1 || variant == 4 || variant == 5;
}

// bm002d's half lengths by variant.
constexpr float kBm002dHalfLengths[bm002d::kVariants] = {6.0f, 5.0f, 4.0f};

// bm0040's shake and hit points.
constexpr float kShake = 0.04f, kShakeDecay = 0.4f;
// In bm0002 and bm0025 the name kHp finds the class constant (850 and 200), which hides this one,
// so changing the 2000 here alters bm0040::Init and not those two.
constexpr int kLargeHp = 3000, kHp = 2000;

} // namespace

// ---- bm0002

cDmgWk* bm0002::Volume(int index) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, index));
}

int bm0002::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0002");
    // Volume 0 stands for the whole set: when it exists the other four are taken to exist too and
    // are used without a test of their own.
    if (cDmgWk* first = Volume(0)) {
        for (int i = 0; i < kVolumes; ++i)
            Volume(i)->SetCapsule(3, &hitOwner, -1, D3DXVECTOR4(0.0f, kWallCentreY, kWallCapsules[i][0], 1.0f),
                                  kWallRadius, kWallCapsules[i][1]);
        SetDamageVolumesAll(first, kVolumes);
    }
    SetHp(kHp, kHp);
    SetPartNearOnly(kAllParts);
    // Nothing counts a hit wait down here: the first hit must find none.
    ForParts(kAllParts, [](BreakObjData& p) { p.hitWait = 0.0f; });
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, kIdleEffect, &timeScaleHandle, this, 0, this, 0);
    stepTimer = 0.0f;
    return 1;
}

int bm0002::RoomCue(int cue, BreakObjData* part)
{
    static_cast<void>(part);
    return static_cast<int>(ObjSoundPlaySeOnObject("room", cue, this, -1));
}

// Calls cObj::Update directly, past cBreakObj. A call handles one step, so a new mode acts on the
// next call. At time scale 1 a shake takes one call to load 30, thirty calls to count down to 0
// and back to kStepEnter, and one more to reach idle; at time scale 0.5 the countdown takes sixty
// calls.
void bm0002::Update()
{
    cObj::Update();
    switch (mode) {
    case kStepEnter:
        mode = kStepIdle;
        break;
    case kStepShake:
        stepTimer = kShakeFrames;
        mode = kStepShaking;
        break;
    case kStepShaking:
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            mode = kStepEnter;
        break;
    case kStepBreak:
        // Runs once per command, because the mode moves on to kStepBroken in the same call.
        Break();
        stepTimer = kBrokenFrames;
        mode = kStepBroken;
        break;
    case kStepBroken:
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            mode = kStepDone;
        break;
    default:
        // Idle and done both land here and hold until the mode is set from outside.
        break;
    }
}

void bm0002::Break()
{
    // The last stage, so the stage meshes show the break (the flag alone
    // would leave the intact ones).
    ForParts(kAllParts, [](BreakObjData& p) { p.SetStage(-1); });
    // The running effects are killed before the break effect starts further down, so these kills
    // cannot take the new effect with them.
    ObjKillEffectsByKey(kIdleEffect, this, 0);
    ShowStageMeshes();
    DisablePartCollision(nullptr);
    hp = 0;
    ObjKillEffectsByKey(0, this, 0);
    ObjKillEffectsByKey(1, this, 0);
    cMarkerTable::Add(kMarkerKey, Position(), kMarkerRadius, kMarkerLifetime);
    BreakObjData* part = GetPart(0);
    PlayPartEffectDir(kEffectBreak, part, kBreakEffectKey);
    PlayBreakSe(part);
    DropOnBreak(part);
}

// ---- bm0025

namespace {

// The attribute numbers equal the stage numbers, which lets the code pass a stage straight to
// SetMeshAttrBit. A further stage needs an entry here, or its old bit would stay set after a
// change.
constexpr int kBm0025StageAttrs[] = {0, 1, 2};
constexpr int kBm0025IntactAttr = 20;
constexpr int kBm0025StageOneAttr = 40, kBm0025StageTwoAttr = 41;

} // namespace

int bm0025::Init()
{
    return InitWithSavedByte(placementLink.GetStateByte());
}

int bm0025::InitWithSavedByte(int saved)
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0025");
    ShowIntactMeshes();
    auto* v = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
    if (v != nullptr) {
        v->SetCapsule(3, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 4.0f, 5.0f);
        v->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(v, 1);
    }
    SetPartStageCount(2, 0);
    // This takes the attributes from the stage the part starts with; a saved break is applied
    // further down, and PreUpdate brings the attributes in line with it on later frames.
    EnableCollision(nullptr);
    SetHp(kHp, kHp);
    DisableCollision();
    if (v != nullptr)
        SetDamageVolumesAll(v, 1);
    if (mesh != nullptr)
        mesh->SetAttrWordChain(kMeshWordB);
    StartGlow();
    // A barrier restored as broken must drop the glow just started, because PostUpdate returns
    // early for a broken part and would never end it.
    if (saved == 1) {
        EndGlow();
        SetBreakStage(-1, kAllParts);
    }
    enemyNear = 0;
    return 1;
}

// The flag and the effect change together here and in EndGlow. PostUpdate trusts the flag to tell
// whether an effect is running, so starting or ending the glow elsewhere would put them out of
// step.
void bm0025::StartGlow()
{
    glowing = 1;
    PlayPartEffectUp(kGlowEffect, kGlowKey, GetPart(0));
}

void bm0025::EndGlow()
{
    // The glow fades out over its last frames.
    glowing = 0;
    EspManager::EndByKey(kGlowEndFrames, kGlowKey, this, 0);
}

void bm0025::ClearStageAttrs()
{
    for (int bit : kBm0025StageAttrs)
        ClearMeshAttrBit(bit);
}

// Rebuilds the stage attributes every frame, so that intact and broken never overlap: intact has
// 20 and none of 0 to 2, while broken at stage 1 has 1 and neither 0, 2 nor 20. Attributes 40 and
// 41 are left to the two collision methods.
void bm0025::PreUpdate()
{
    if (mesh != nullptr) {
        ClearStageAttrs();
        if (IsBroken(0) == 0) {
            SetMeshAttrBit(kBm0025IntactAttr);
        } else {
            ClearMeshAttrBit(kBm0025IntactAttr);
            SetMeshAttrBit(parts[0].stage);
        }
    }
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->Position() - Position();
        // Height is ignored, and squares are compared to save a root. A fade alpha of 0.25 becomes
        // 0.35 this frame, and 0.95 stops at 1.
        if (d.x * d.x + d.z * d.z <= kFadeLiftReach * kFadeLiftReach)
            fadeAlpha = std::min(fadeAlpha + kFadeLift, 1.0f);
    }
    cObj::EnableCollision();
    cBreakObj::PreUpdate();
}

// A null object, one of another type or one without a valid motion gives 0. Both ends are
// excluded: frame 630 gives 0, 631 gives 1 and 895 gives 0 again.
int bm0025::HoldsGlowOff(const cObj* watched)
{
    const auto* o = dynamic_cast<const cObjMot*>(watched);
    if (o == nullptr || !o->motion.GetMotion().IsValid())
        return 0;
    const float f = o->motion.GetFrame();
    return f > kHoldFirstFrame && f < kHoldLastFrame ? 1 : 0;
}

void bm0025::Update()
{
    // Cleared on each call, so the hold lasts just as long as its condition. Here enemyNear
    // reflects the watched object's motion frame, not a distance, and the object is looked up only
    // while the state flag is up.
    enemyNear = 0;
    cBreakObj::Update();
    if (IsStateFlag(kWatchedFlag) != 0 && HoldsGlowOff(ObjManager::FindByIdIndex(kWatchedId, 0)) != 0)
        enemyNear = 1;
}

void bm0025::PostUpdate()
{
    UpdateMatrices();
    if (IsBroken(0) != 0)
        return;
    bool near = false;
    // This distance includes height, unlike the one in PreUpdate, and is taken from the player's
    // centre. A player 150 units away at x -100 counts as near, but at x -120 does not.
    if (enemyNear == 0 && gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        near = d.x * d.x + d.y * d.y + d.z * d.z <= kGlowReach * kGlowReach && gPlayer->centre.x > kGlowLeastX;
    }
    // Acts on a change only; without the test of the flag, the effect would be started again on
    // every frame the player is near.
    if (near && glowing == 0)
        StartGlow();
    else if (!near && glowing != 0)
        EndGlow();
}

// The glow has to end here because PostUpdate no longer touches it once the part is broken. The
// byte stored last is the one Init reads back, where 1 leads straight to the broken stage.
void bm0025::OnPartBroken(BreakObjData* part)
{
    EndGlow();
    if (part != nullptr && part->stage == 1)
        PlayPartSe(kCueBreak, part);
    RequestBreak(kAllParts);
    placementLink.SetStateByte(1);
}

// Ignores the part passed in and reads part 0. The two extra attributes add up with the stage:
// stage 0 sets only 0, stage 1 sets 1 and 40, and stage 2 sets 2, 40 and 41. They are cleared
// first so that a lower stage does not keep a higher one's bits.
void bm0025::EnableCollision(BreakObjData* part)
{
    static_cast<void>(part);
    if (mesh == nullptr)
        return;
    MeshOn();
    ClearStageAttrs();
    ClearMeshAttrBit(kBm0025StageOneAttr);
    ClearMeshAttrBit(kBm0025StageTwoAttr);
    const int stage = parts[0].stage;
    if (stage >= 1)
        SetMeshAttrBit(kBm0025StageOneAttr);
    if (stage >= 2)
        SetMeshAttrBit(kBm0025StageTwoAttr);
    SetMeshAttrBit(stage);
}

// The mesh itself stays on; what changes is its attributes, with 0 to 2 cleared and both 40 and 41
// set whatever the stage.
void bm0025::DisablePartCollision(BreakObjData* part)
{
    static_cast<void>(part);
    if (mesh == nullptr)
        return;
    ClearStageAttrs();
    SetMeshAttrBit(kBm0025StageOneAttr);
    SetMeshAttrBit(kBm0025StageTwoAttr);
    MeshOn();
}

// ---- the variant pieces

cDmgWk* cBreakVariantPiece::Volume(int index) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, index));
}

int cBreakVariantPiece::NamedVariant()
{
    // As unsigned, a negative variant becomes huge (-1 turns into 4294967295), so one comparison
    // rejects both ends of the range. Callers must test for -1 before building a name or an effect
    // number.
    const auto v = static_cast<unsigned>(variant);
    if (v <= kLargestVariant)
        return static_cast<int>(v);
    if (variantLogged == 0) {
        HwDebugPrint("[%s] variant %u has no meshes\n", name, v);
        variantLogged = 1;
    }
    return -1;
}

int bm0026::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm0026");
    DisablePartCollision(nullptr);
    ShowIntactMeshes();
    // Variants 0 to 5 each use the volume of their own index and the bone one above it, so variant
    // 3 has volume 3 on bone 4. A larger variant gets no node or volume here, though up to 99 it
    // still asks for meshes by name.
    const auto v = static_cast<unsigned>(variant);
    if (v < static_cast<unsigned>(kVariants)) {
        const int bone = static_cast<int>(v) + 1;
        SetPartNodeAll(bone);
        if (cDmgWk* d = Volume(static_cast<int>(v))) {
            const bool long_ = IsLongPiece(static_cast<int>(v));
            d->SetCapsule(0, &hitOwner, bone, D3DXVECTOR4(0.0f, long_ ? kLongCentreY : kShortCentreY, 0.0f, 1.0f),
                          kRadius, long_ ? kLongHalfLength : kShortHalfLength);
            SetDamageVolumesAll(d, 1);
        }
    }
    SetHp(1, 1);
    // The model carries world coordinates.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Must follow the move to the origin, or the matrices would still hold the placement's
    // position.
    UpdateMatrices();
    return 1;
}

void bm0026::ShowStageMeshes()
{
    HideAllMeshes();
    const int v = NamedVariant();
    if (v < 0)
        return;
    char meshName[kPieceNameBuffer];
    // Stage 0 of variant 3 gives "BREAK00_T03"; the same variant plays break effect 103.
    std::snprintf(meshName, sizeof meshName, "BREAK%02d_T%02d", static_cast<int>(parts[0].stage), v);
    ShowMeshesByName(meshName);
}

void bm0026::PlayBreakEffect(BreakObjData* part)
{
    const int v = NamedVariant();
    if (part != nullptr && v >= 0)
        PlayPartEffectDir(v + kEffectBase, part, kBreakEffectKey);
}

int bm002d::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm002d");
    DisablePartCollision(nullptr);
    ShowIntactMeshes();
    // Outside variants 0 to 2 the node, the volume and the hit points set here are all skipped.
    // The test also guards the index into the half lengths.
    const auto v = static_cast<unsigned>(variant);
    if (v < static_cast<unsigned>(kVariants)) {
        SetPartNodeAll(0);
        if (cDmgWk* d = Volume(static_cast<int>(v))) {
            d->SetCapsule(2, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, kBm002dHalfLengths[v]);
            SetDamageVolumesAll(d, 1);
        }
        SetPartHp1(kAllParts);
    }
    UpdateMatrices();
    return 1;
}

void bm002d::ShowStageMeshes()
{
    HideAllMeshes();
    const int v = NamedVariant();
    if (v < 0)
        return;
    char meshName[kPieceNameBuffer];
    std::snprintf(meshName, sizeof meshName, "_BREAK%02d_T%02d_", static_cast<int>(parts[0].stage), v);
    ShowMeshesByName(meshName);
    if (v == 0)
        ShowMeshesByName("_NOTBREAK_");
}

int bm002d::PlayBreakSe(BreakObjData* part)
{
    if (part == nullptr)
        return 0;
    // With at most one stage the plain break cue is played; otherwise the cue follows the stage
    // reached, so stage 1 plays 11 and stage 2 plays 12.
    return PlayPartSe(part->stageCount <= 1 ? kCueBreak : part->stage + kCueStageBase, part);
}

void bm002d::PlayBreakEffect(BreakObjData* part)
{
    const int v = NamedVariant();
    if (part != nullptr && v >= 0)
        PlayPartEffectDir(v, part, kBreakEffectKey);
}

// ---- bm002b

// ---- bm0031

int bm0031::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    ShowAllMeshes();
    std::uint32_t size = 0;
    if (void* data = FindFile(kMotionPath, &size)) {
        motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, GetTimeScale(), 0, 0);
        // The motion is stepped once here, ahead of UpdateMatrices. If the file is not loaded,
        // Init still succeeds and the platform is simply shown without this motion.
        motionEnded = motion.Update();
    } else {
        HwDebugPrint("[bm0031] %s is not loaded\n", kMotionPath);
    }
    DisableCollision();
    UpdateMatrices();
    return 1;
}

int bm0031::PlayerStandsOn() const
{
    return gPlayer != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &colOwner) != 0 ? 1 : 0;
}

void bm0031::Update()
{
    // The speed is set before the step so that a change of time scale counts in the same frame. No
    // base Update is called from here.
    motion.SetSpeed(GetTimeScale());
    motionEnded = motion.Update();
    if (PlayerStandsOn() != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerFloorFollowRates, PlayerCommandFloat(kStandFollowRate));
}

int bm002b::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(objId, "bm002b");
    EnableCollision(nullptr);
    ShowIntactMeshes();
    if (auto* d = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))) {
        d->SetCapsule(0, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 2.4f, 4.0f);
        d->AddAcceptType(kAcceptedType);
        SetDamageVolumesAll(d, 1);
    }
    classWord = 1;
    SetHp(1, 1);
    UpdateMatrices();
    return 1;
}

// ---- bm0040

int bm0040::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    // The name is replaced before the bank is loaded, because the bank is looked up with it. The
    // object keeps the new name afterwards, so later uses of the name see "bm003e" as well.
    if (objId == kBm0043 && SceneManager::GetRoomId() == kSharedBankRoom)
        std::snprintf(name, sizeof name, "%s", "bm003e");
    LoadEffectBank(objId, name);
    if (auto* d = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))) {
        const D3DXVECTOR3& lo = GetBoundsMin();
        const D3DXVECTOR3& hi = GetBoundsMax();
        const D3DXVECTOR3& c = GetBoundsCentre();
        // The box is centred on the model's bounds and takes half their size on each axis: bounds
        // from -3 to 5 in x give a half width of 4.
        d->SetBox(2, &hitOwner, -1, D3DXVECTOR4(c.x, c.y, c.z, 1.0f),
                  D3DXVECTOR4((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, (hi.z - lo.z) * 0.5f, 0.0f));
        SetDamageVolumesAll(d, 1);
    }
    SetPartHp1(kAllParts);
    SetHitShakeUniform(kShake, -1.0f, kShakeDecay, 1);
    // bm0041 and bm0042 get 3000 hit points, the other ids 2000.
    SetPartHp(objId == kBm0041 || objId == kBm0042 ? kLargeHp : kHp, kAllParts);
    brokenFrames = 0;
    UpdateMatrices();
    return 1;
}

// Moves the point into the root's space, so the box turns and moves with the object. A root matrix
// that cannot be inverted counts as outside. The limits themselves are inside: with the default
// box a local y of 5 passes and 5.1 fails.
int bm0040::IsInLocalBox(const D3DXVECTOR4& at)
{
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &Root().world) == nullptr)
        return 0;
    D3DXVECTOR4 local;
    // A w of 1 makes the inverse's translation apply, whatever w the caller's vector carries.
    const D3DXVECTOR4 p(at.x, at.y, at.z, 1.0f);
    D3DXVec4Transform(&local, &p, &inverse);
    const float l[3] = {local.x, local.y, local.z};
    for (int i = 0; i < 3; ++i)
        if (l[i] < boxMin[i] || l[i] > boxMax[i])
            return 0;
    return 1;
}

int bm0040::CanTakeDamage(BreakObjData* part)
{
    static_cast<void>(part);
    return gPlayer != nullptr && IsInLocalBox(gPlayer->Position()) != 0 ? 1 : 0;
}

void bm0040::PreUpdate()
{
    cBreakObj::PreUpdate();
    // The first call that finds the part broken leaves the count at 1, an intact part sets it back
    // to 0, and the cap stops it from growing without end.
    if (IsBroken(0) == 0)
        brokenFrames = 0;
    else if (brokenFrames < kCounterCap)
        ++brokenFrames;
}

// Without the collision flag the fade is left untouched. The whole-object mode uses the base fade;
// any other mode needs a current sight and does nothing when there is none.
void bm0040::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (fadeMode == kFadeWhole) {
        UpdateOcclusionFade();
        return;
    }
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        FadeBy(s);
}

// Height keeps its full scale for every id; only the sides are narrowed.
D3DXVECTOR3 bm0040::FadeScale() const
{
    if (objId == kBm0042)
        return {0.6f, 1.0f, 0.7f};
    if (objId == kBm0041 || objId == kBm0043)
        return {0.8f, 1.0f, 0.8f};
    return {0.64f, 1.0f, 0.64f};
}

void bm0040::FadeBy(const ObjOcclusionFade::cSight& sight)
{
    ObjOcclusionFade::AnyMeshScaled(*this, sight, FadeScale());
}

// ---- gm000e

cCloth* gm000e::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

int gm000e::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    UpdateMatrices();
    if (auto* v = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))) {
        v->SetCapsule(2, &hitOwner, kBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.8f, 2.5f);
        SetDamageVolumesAll(v, 1);
    }
    SetPartInvulnerable(kAllParts);
    SetPartHp150(kAllParts);
    cCloth* cloth = Cloth();
    // The cloth is attached and its push set up before its data is loaded. Without a "clw" entry
    // in the object's own pack the load is skipped and Init still returns 1.
    AttachPartClothAll(cloth, 1, 1);
    SetPartClothPushAll(kBone, kPushRadius, kPushStrength);
    if (cloth != nullptr)
        if (const void* clw = ownPack.FindByExt("clw", 0))
            cloth->LoadClw(clw, ownPack.SizeByExt("clw", 0), this);
    SetTargetable(0);
    return 1;
}

void gm000e::Update()
{
    cBreakObjSingle::Update();
    // Refreshed after the base update, so the matrices include whatever it changed this frame.
    UpdateMatrices();
}

void gm000e::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (fadeMode == kFadeWhole) {
        UpdateOcclusionFade();
        return;
    }
    ObjOcclusionFade::cSight s;
    if (ObjOcclusionFade::CurrentSight(&s))
        FadeBy(s);
}

// Same flow as bm0040's, but the mesh boxes are tested without a narrowing scale.
void gm000e::FadeBy(const ObjOcclusionFade::cSight& sight)
{
    ObjOcclusionFade::AnyMesh(*this, sight);
}
