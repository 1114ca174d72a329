/*
 * Runs the shared life of a family of breakable props, with one constant row per object id saying
 * which optional parts a prop has. Init finds the row, loads the model and sets up the hit
 * volumes; after that PreUpdate takes damage, Update runs the handler of the current action, and
 * UpdateFade hands the alpha to the meshes. Damage, Break, CheckReset and RunTail all lead to the
 * break action, where RunBreak counts down to Retire. The handlers share step, parameter,
 * actionTimer and timer2, so an action must set the timers it reads rather than trust what the
 * last one left.
 */
#include "effectobj/et0024Family.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/EspHandle.h"
#include "obj/HitEffects.h"
#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>

namespace et0024Family_rows {

using Row = cBreakableProp::cRow;

// id, bank, layers, body volume, alpha, hits, hit cues, break cue, break
// action, actions.
constexpr Row kMemberRows[] = {
    {et0024::kId, true, false, true, true, true, 8, 9, 10, 3, 4},
    {et0025::kId, true, true, false, true, true, 9, 10, 11, 3, 4},
    {et0026::kId, true, false, false, false, true, 3, 4, 5, 3, 4},
    {et0029::kId, false, false, false, false, true, -1, -1, 11, 3, 4},
    {et002c::kId, true, true, false, true, false, -1, -1, 6, 1, 2},
};

constexpr std::uint32_t kFlagLockOnTarget = 0x8;
// Keeps the hurt volume out of the global pass: only PreUpdate tests it.
constexpr std::uint32_t kVolumeOwnTest = 0x4;
constexpr float kVolumeHeight = 3.3f, kVolumeRadius = 0.8f, kLockOnHeight = 3.0f;
constexpr float kBodyWeight = 9999990.0f;
constexpr float kShakeScale = 0.01f;
constexpr int kGroundMask = 2;
// The world's time (channel 9) that the break runs on.
TimeScaleHandle& WorldHandle()
{
    return GlobalTimeScaleHandles[5];
}

// The five share one row shape; et002c's is its own (two actions).
using FourActions = EffectActions<cBreakableProp, et0024::kId>;
using TwoActions = EffectActions<cBreakableProp, et002c::kId>;
// The handler tables in RunAction are written out for exactly four and two actions, so a changed
// count has to stop the build here.
static_assert(FourActions::kCount == 4 && TwoActions::kCount == 2);

} // namespace et0024Family_rows

// An id outside the table gives null, which makes Init fail and AsBreakableProp return null. The
// row is static constant data, so row_ can keep the pointer without owning it.
const cBreakableProp::cRow* cBreakableProp::RowOf(std::uint32_t id)
{
    using namespace et0024Family_rows;
    for (const cRow& r : kMemberRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// The steps that can fail all come before the prop joins the move list and the target list, so a
// return of 0 leaves neither holding it.
int cBreakableProp::Init()
{
    using namespace et0024Family_rows;
    row_ = RowOf(objId);
    if (row_ == nullptr)
        return 0;
    firstGroupId = objId;
    if (LoadPackModel(objId) == 0)
        return 0;
    // Needed by the props whose struggle blends a second motion through AddOwnLayer; the others go
    // without layers.
    if (row_->layers && motion.AllocLayers() == 0)
        return 0;
    if (row_->bank)
        RegisterOwnBank();
    if (objId == et0026::kId) {
        HideAllMeshes();
        // variant has to name the mesh on show, because RunBreak passes it on as the number of the
        // break effect.
        static_cast<et0026*>(this)->ShowMeshAlone(0);
        variant = 0;
    }
    LoadSoundBank();
    InitCommon();
    SetAction(0, 0, 0, 0);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    // A member can be absent, so each pointer is tested before use, here and again where a frame
    // method needs it.
    groundQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    wallQuery = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    damageVolume = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    if (groundQuery != nullptr)
        groundQuery->BeginOwnerQuery(nullptr, kGroundMask, 0);
    if (wallQuery != nullptr)
        wallQuery->BeginOwnerQuery(nullptr, 0, 0);
    TargetManager::Add(this);
    // The heights and the hurt radius follow the y scale: at 1.5 the lock-on point sits at 4.5,
    // and the hurt capsule runs up to 4.95 with radius 1.2.
    const float sy = Scale().y;
    lockOnOffset = D3DXVECTOR4(0.0f, kLockOnHeight * sy, 0.0f, 1.0f);
    SetHp(kHitPoints, -1);
    if (damageVolume != nullptr) {
        damageVolume->SetCapsuleTwoBones(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kVolumeRadius * sy, 0,
                                         D3DXVECTOR4(0.0f, kVolumeHeight * sy, 0.0f, 1.0f));
        damageVolume->flags |= kVolumeOwnTest;
    }
    if (row_->bodyVolume) {
        bodyVolume = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
        if (bodyVolume != nullptr) {
            bodyVolume->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x, kVolumeHeight * sy, -1,
                                          &hitOwner, 0, 0);
            bodyVolume->weight = kBodyWeight;
        }
    }
    flags.fetch_or(PairedProp::kObjFlagPaired);
    if (objId == et0029::kId)
        flags.fetch_or(kFlagLockOnTarget);
    firstCarry = 1;
    occlusionFadeOn = 0;
    // A prop with the alpha column starts fully faded out and stays so until its appearance raises
    // this value.
    fadeAlpha = 0.0f;
    if (row_->alpha) {
        SetMeshFlag20(1);
        SetMeshFlag10(1);
    }
    UpdateMatrices();
    HwDebugPrint("[%s] made with its model\n", PairedProp::cClassTag(objId).text);
    return 1;
}

void cBreakableProp::Release()
{
    sourceEnemy.Set(nullptr);
    cGameObj::Release();
    ReleasePairedBank();
}

void cBreakableProp::PreUpdate()
{
    // A prop with no hit points left takes no further hits, so the break cannot be started again
    // from here while it is already running.
    if (row_ == nullptr || !row_->hits || hp < 1 || noDamageTimer > 0.0f || damageVolume == nullptr)
        return;
    if (damageVolume->IsHit() != 0)
        TakeHit(*damageVolume);
}

// Damage is applied first, because the test at the end reads the hit points that remain after this
// hit.
void cBreakableProp::TakeHit(const cDmgWk& v)
{
    ++hitsTaken;
    ApplyDamage(v.power, 0, 0);
    // Types 0 to 7 take the low cue; 8 and up, and negative types, take the high one. For et0024,
    // type 7 plays cue 8, while types 8 and -1 play cue 9.
    const int cue = v.attackType >= 0 && v.attackType <= kHitCueSplit ? row_->hitCueLow : row_->hitCueHigh;
    if (cue >= 0)
        PlaySe(cue, static_cast<int>(objId), 0, 0);
    // The prop freezes only for a hit whose attacker is the player's own hitOwner.
    if (gPlayer != nullptr && v.attacker == &gPlayer->hitOwner)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v.attackType), false)));
    SpawnPropHitEffect(*this, v.attackType, v.contact, v.hitDirection);
    // A new hit restarts the shake at its full length; it does not add to what is left.
    shakeFrames = kShakeFrames;
    // The fixed action number fits because each row that takes hits breaks with action 3. et002c
    // breaks with action 1, but PreUpdate never sends it here.
    if (hp <= 0)
        SetAction(0, kBreakAction, 0, 0);
}

void cBreakableProp::RunAction()
{
    using namespace et0024Family_rows;
    // The same action number means different things in the two tables: 1 is the break for et002c
    // and Carried for the rest. Code outside should therefore take the number from the row.
    if (row_->actions == 2) {
        static constexpr TwoActions::Handler kTable[] = {&cBreakableProp::Appearance, &cBreakableProp::RunBreak};
        TwoActions::Run(*this, kTable);
        return;
    }
    static constexpr FourActions::Handler kTable[] = {&cBreakableProp::Appearance, &cBreakableProp::Carried,
                                                      &cBreakableProp::Thrown, &cBreakableProp::RunBreak};
    FourActions::Run(*this, kTable);
}

// The time scale is read first because the handlers count with it. Shake edits the root bone's
// local matrix, so it has to run after the handler has moved the motion on and before
// UpdateMatrices.
void cBreakableProp::Update()
{
    if (row_ == nullptr)
        return;
    ReadTimeScale();
    // Counts updates, not scaled time, so slow motion does not lengthen it.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    RunAction();
    // watchedStep_ starts at -1, so the first update resets the watch as well.
    if (step != watchedStep_) {
        watchedStep_ = step;
        struggleWatch.Reset();
    }
    if (row_->hits)
        Shake();
    UpdateAttach();
    UpdateMatrices();
}

void cBreakableProp::Shake()
{
    using namespace et0024Family_rows;
    if (shakeFrames <= 0.0f)
        return;
    // The count falls before it is used, so from 10 the reach starts at 0.09 and shrinks by 0.01
    // an update to 0. Only x and z are moved; the height stays.
    shakeFrames -= 1.0f;
    if (cModelNode* root = GetBone(0)) {
        const float a = shakeFrames * kShakeScale;
        root->local._41 += gRandom.RangeFloat(-1.0f, 1.0f) * a;
        root->local._43 += gRandom.RangeFloat(-1.0f, 1.0f) * a;
    }
}

void cBreakableProp::UpdateFade()
{
    if (row_ != nullptr && row_->alpha)
        SetAlpha(fadeAlpha);
    if (occlusionFadeOn != 0)
        UpdateOcclusionFadeAnyMesh();
}

void cBreakableProp::Break()
{
    // With no hit points the break has already begun, so a repeated call does nothing and the
    // effect and cue are not started twice.
    if (hp <= 0 || row_ == nullptr)
        return;
    hp = 0;
    SetAction(0, row_->breakAction, 0, 0);
}

// Step 0 starts the break once, step 1 counts it down, and step 2 is the idle end. A nonzero
// parameter makes the break silent: no cue, no new effect, no dropped item.
void cBreakableProp::RunBreak()
{
    using namespace et0024Family_rows;
    flags.fetch_and(~kFlagBodyPush);
    TimeScaleHandle& world = WorldHandle();
    if (step == 0) {
        if (objId == et0024::kId)
            EspManager::EndByKey(10.0f, 0, this, 0);
        const bool normal = parameter == 0;
        // et0029 starts no break effect; it winds up the one its appearance put in effectB,
        // gradually for a normal break and at once for a silent one.
        if (objId == et0029::kId) {
            if (normal)
                motionEffects.effectB.EndAll(30.0f, 0);
            else
                motionEffects.effectB.KillAll(0);
        } else if (normal && objId == et0026::kId) {
            ObjCallEffectOnObject(objId, variant, &world, this, kPropEffectKey, nullptr, 0);
            DropItem(0);
        } else if (normal) {
            ObjCallEffect(nullptr, objId, 1, &world, this, nullptr, nullptr, kPropEffectKey, nullptr, 0);
        }
        if (normal)
            PlaySe(row_->breakCue, static_cast<int>(objId), 0, 0);
        HwDebugPrint("[%s] breaks%s\n", PairedProp::cClassTag(objId).text, normal ? "" : " silently");
        actionTimer = kBreakFrames;
        // The appearance may have left a count here, as et0026 does with its restore wait.
        // Cleared, it lets Deactivate run in this same call.
        timer2 = 0.0f;
        step = 1;
    }
    if (step != 1)
        return;
    // Both counts run on the world's scale, not the prop's own, so a prop that is itself slowed
    // still goes on time. At scale 0.5 the 180 frames take 360 updates.
    const float s = world.GetScale();
    if (timer2 > 0.0f)
        timer2 -= s;
    else
        Deactivate();
    actionTimer -= s;
    if (actionTimer <= 0.0f) {
        step = 2;
        Retire();
    }
}

// A caller must return at once on true, since the action has already been changed under it. row_
// must be set, which Update has checked.
bool cBreakableProp::CheckReset()
{
    const cPairedPropWords* w = PlayerWords();
    if (w == nullptr || !w->IsRecentlyReset())
        return false;
    hp = 0;
    Deactivate();
    // The last argument arrives as parameter, and 1 there is what RunBreak reads as silent.
    SetAction(0, row_->breakAction, 0, 1);
    return true;
}

// A non-null result also proves that gPlayer is set, which FollowMash relies on.
const cPairedPropWords* cBreakableProp::PlayerWords()
{
    return gPlayer != nullptr ? PairedPropWords() : nullptr;
}

void cBreakableProp::AddOwnLayer(int number)
{
    // Zeroed so that a second struggle does not begin with the weight the first one ended on.
    layerWeight = 0.0f;
    motionLayer = OwnLayer(number);
}

// Weight and speed are set before the motion runs so they count in this update. A speed factor of
// 1.5 at player scale 0.5 gives 0.75. Without a player the last values stay and the motion still
// plays.
void cBreakableProp::FollowMash()
{
    if (const cPairedPropWords* w = PlayerWords()) {
        layerWeight = w->mashLayerWeight;
        motion.SetSpeed(w->MotionSpeedFactor * gPlayer->timeScale);
    }
    if (motionLayer != nullptr)
        motionLayer->weight = layerWeight;
    motion.Update();
    struggleWatch.Frame(true, PairedProp::cClassTag(objId).text, "its struggle (left on the player's words only)");
}

int cBreakableProp::StartOwnEffect(EspHandle* handle, std::uint32_t owner, int effect, int subVariant,
                                   TimeScaleHandle* scale)
{
    return ObjCallEffect(handle, owner, effect, scale != nullptr ? scale : &timeScaleHandle, this, nullptr, nullptr,
                         kPropEffectKey, nullptr, 0, kObjEffectAnyVariant, 0, nullptr, subVariant);
}

// Counting in scaled time, a tail of 50 lasts 100 updates at scale 0.5. Clearing hp at the end
// makes a later Break call do nothing.
bool cBreakableProp::RunTail()
{
    actionTimer -= timeScale;
    if (actionTimer > 0.0f)
        return true;
    hp = 0;
    SetAction(0, row_->breakAction, 0, 0);
    return false;
}

void cBreakableProp::FadeIn(float stepSize)
{
    // The wait follows the time scale but the fade does not. With a wait of 21 and a step of 1/11,
    // full alpha comes after 21 + 11 = 32 updates at scale 1.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    else
        fadeAlpha = std::min(1.0f, fadeAlpha + stepSize);
}

cBreakableProp* AsBreakableProp(cObj* object)
{
    return object != nullptr && cBreakableProp::RowOf(object->objId) != nullptr
               ? dynamic_cast<cBreakableProp*>(object)
               : nullptr;
}
