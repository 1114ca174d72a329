// The em0030's frame: the hit intake (PreUpdate, OnHit), the dispatcher
// frame (Update), the attack volumes, the timed state, meshes and markers
// (PostUpdate), and the fade.

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "file/FileRegistry.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/EyeFade.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/StunMarker.h"
#include "obj/HitInfo.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "obj/SoundIdList.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kDeathEveryBit = 3;
constexpr int kSeqFilter = 0, kBurstFilter = 1;
constexpr float kSeqPower = 120.0f;
constexpr int kBurstType = 266, kBurstPower = 500;
constexpr float kBurstRadius = 2.5f;
constexpr std::uint32_t kTimedFrames = 600;
constexpr int kTimedCue = 36;
constexpr float kDamagedAt = 0.3f;

// Window kind 1 strikes with 331, any other with 330.
constexpr AttackKindRow kKindRows[] = {{330, false}, {331, false}};
constexpr AttackTypeTable kKinds{kKindRows};

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

struct cCueRange {
    int first, last, cue;
};
// Both ends of a range are inclusive and no two ranges overlap, so the order of the rows doesn't
// matter. A type in a gap, such as 8, gets kOtherHitCue.
constexpr cCueRange kHitCues[] = {
    {0, 2, 14},     {4, 4, 14},     {3, 3, 32},     {5, 7, 15},     {12, 12, 29},   {16, 21, 29},
    {23, 23, 29},   {28, 30, 29},   {33, 34, 29},   {36, 45, 29},   {222, 223, 29}, {262, 263, 29},
    {266, 268, 29}, {273, 276, 29}, {13, 13, 17},   {24, 25, 17},   {46, 46, 17},   {191, 191, 17},
    {219, 219, 17}, {47, 79, 16},   {113, 114, 19}, {116, 135, 35}, {152, 169, 35}, {229, 243, 27},
    {254, 254, 27}, {257, 257, 28},
};
constexpr int kOtherHitCue = 12;

} // namespace

using namespace em0030Shared;

int em0030::HitCue(int type, bool slowMotion)
{
    int cue = kOtherHitCue;
    for (const cCueRange& r : kHitCues)
        if (type >= r.first && type <= r.last) {
            cue = r.cue;
            break;
        }
    // Slow motion swaps the cue after the table lookup. Type 50 gives 16 and then 33, type 8 gives
    // 12 and then 31, while type 5 keeps its 15.
    if (slowMotion) {
        if (cue == 12 || cue == 13 || cue == 17 || cue == 29)
            return 31;
        if (cue == 16)
            return 33;
    }
    return cue;
}

void em0030::PlayHitSound(int type)
{
    PlaySe(HitCue(type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner), 1, 0);
}

void em0030::CueIntoVoices(int cue)
{
    const int id = PlaySe(cue, static_cast<int>(kOwner), 1, 0);
    SoundIdList& v = voices();
    // count serves as the next slot to write, not as a total. The clamp keeps a stray value inside
    // the array; after the last slot it returns to 0, and the oldest id is overwritten.
    const int at = std::clamp(v.count, 0, SoundIdList::kCapacity - 1);
    v.ids[at] = id;
    v.count = (at + 1) % SoundIdList::kCapacity;
}

int em0030::PlayMotion(int number, float blend, std::uint32_t playFlags, bool seq)
{
    char path[48];
    // Only the low 12 bits of number are used, written as three hex digits: 26 becomes 01a.
    std::snprintf(path, sizeof path, "em0030.dat\\em0030_%03x.mot", static_cast<unsigned>(number) & 0xfffu);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    std::uint32_t seqSize = 0;
    const void* s = nullptr;
    if (seq) {
        std::snprintf(path, sizeof path, "em0030.dat\\em0030_%03x_0.seq", static_cast<unsigned>(number) & 0xfffu);
        s = FindFile(path, &seqSize);
    }
    // A sequence that is not found falls back to the plain motion. The return value reports only
    // whether the motion file was found, and a missing one is still played as an empty MotFile.
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return data != nullptr ? 1 : 0;
}

// ---- the hit intake

// em0030::PreUpdate. In: the body volume's hit, the hit stop, the flags.
// Out: at most one hit taken, or (under GameFlags bit 3) the death claimed
// on the object manager's 30-frame wait.
void em0030::PreUpdate()
{
    TickEffectCooldown();
    // A dead em0030 takes no more hits, so OnHit can't count the same kill twice.
    if (Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    if (GameFlags::TestBit(kDeathEveryBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    cDmgWk& d = damageVolume();
    if (d.IsHit() == 0)
        return;
    // While flying it ignores these two types; 266 is also the type its own burst volume carries.
    if ((d.attackType == 266 || d.attackType == 267) && flying != 0)
        return;
    const HitInfo hit = HitFromVolume(d);
    // A guarded hit ends here, before any damage, sound or stun is applied.
    if (PlayGuardEffect(&hit) != 0)
        return;
    if (OnHit(d) == 0)
        return;
    voices().StopAll();
    // The player's last enemy hit at full gauge (queued: the player takes
    // it on its own worker).
    if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
}

int em0030::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    const D3DXVECTOR4 rel = hit.contact - Position();
    const D3DXVECTOR4 local = Through(rel, InverseRotationMatrix());
    // Adding half a turn makes the heading point from the contact through the body. With a local
    // contact on +z it is half a turn; on +x it is a quarter turn plus a half, wrapped to minus a
    // quarter.
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + kPi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddStunDamage(type);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    NoOp(type);
    AddStatusBuildup(type);
    ApplyDamage(hit.damage, 0, 0);
    // Must sit between ApplyDamage and the death test below: it lifts hp back to 1 for attack
    // types that may not kill.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    // The null test matters: without it, a hit with no attacker would count as the player's
    // whenever gPlayer is null too.
    const bool byPlayer = hit.attacker != nullptr && hit.attacker == gPlayer;
    if (byPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    // Chosen before UpdateDamagedLook runs, so the hit that crosses the damage limit still shows
    // effect 3 and the following ones show 7.
    SpawnHitEffect(static_cast<int>(kOwner), (damagedBits & kDamagedBit) != 0 ? 7 : 3, hit.contact, hit.direction,
                   0, 0.0f);
    UpdateDamagedLook(0);
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, hit.attacker);
        const int category = GetHitCategory(&hit);
        if (category == 1)
            SplitInTwo(1);
        else if (category == 2)
            SplitInTwo(0);
        else
            SetAction(kModeNormal, kActDeath, 0, 0);
        return 1;
    }
    // While hiding or shooting, the damage, sounds and effects above have been applied, but the
    // action goes on undisturbed.
    if (noReaction != 0)
        return 1;
    if (statusActive != 0) {
        shakeCount = 10.0f;
        SetAction(kModeNormal, kActStatusHit, 0, 0);
        return 1;
    }
    // In the timed state a hit that could make it flinch only shakes the body; other types go on
    // to the full hit action.
    if (timedStateActive != 0 && CanFlinch(type) != 0) {
        shakeCount = 10.0f;
        return 1;
    }
    if (gPlayer != nullptr) {
        // Three reaction classes throw it up along the player's up axis at 0.2. Any other hit in
        // the air gives a tenth of that, and on the ground the velocity is left alone.
        if (reaction == 16 || reaction == 17 || reaction == 25)
            velocity = Through(D3DXVECTOR4(0.0f, 0.2f, 0.0f, 0.0f), gPlayer->RotationMatrix());
        else if (groundFlag == 0)
            velocity = Through(D3DXVECTOR4(0.0f, 0.02f, 0.0f, 0.0f), gPlayer->RotationMatrix());
        velocity.w = 1.0f;
    }
    SetAction(kModeNormal, kActHit, 0, 0);
    return 1;
}

// Once, at 30 % of the hit points or less: the damaged body, and (unless
// the effects are off) cue 8 with effects 9, 12 and 13; effect 14 ends.
void em0030::UpdateDamagedLook(int effectsOff)
{
    // The bit makes this happen once, and the maxHp test guards the division below.
    if ((damagedBits & kDamagedBit) != 0 || maxHp <= 0)
        return;
    // With a maxHp of 1000, 301 is still too much and 300 changes the look.
    if (static_cast<float>(hp) / static_cast<float>(maxHp) > kDamagedAt)
        return;
    damagedBits |= kDamagedBit;
    meshCtrl().Select(1);
    if (effectsOff == 0) {
        PlaySe(8, static_cast<int>(kOwner), 1, 0);
        TimeScaleHandle* channel2 = &GlobalTimeScaleHandles[2];
        EspManager::CallEffect(nullptr, kOwner, 9, channel2, this, nullptr, nullptr, -1, nullptr, 0);
        EspManager::CallEffect(nullptr, kOwner, 12, channel2, this, nullptr, nullptr, -1, nullptr, 0);
        EspManager::CallEffect(nullptr, kOwner, 13, channel2, this, nullptr, nullptr, 0, this, 0);
    }
    // From here on PostUpdate can't start the hiding effect again, and ends it if it is running.
    bodyEffectOn = 0;
    EspManager::KillByKey(1, this, 0);
}

// ---- the dispatcher frame

float em0030::SpacingFor(int closer)
{
    // Squared distances for 15, 12, 8 and 1.2 units: the more targets stand closer to the player,
    // the farther out this one keeps.
    return closer >= 3 ? 225.0f : closer == 2 ? 144.0f : closer == 1 ? 64.0f : 1.44f;
}

void em0030::RunAction()
{
    ObjActionTable<em0030, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

void em0030::Update()
{
    if (Frozen())
        return;
    // Taken before anything moves, because UpdateGround hands it to GroundSnap as the start of the
    // frame's move.
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(useChannel1 != 0 ? 1 : 2);
    // A request for channel 1 lasts one frame and must be renewed.
    useChannel1 = 0;
    motion.SetSpeed(timeScale);

    spacingDistSq = 1.44f;
    playerDistSq = playerRangeSq = 25.0f;
    closerTargets = 0;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer != nullptr) {
        closerTargets = ObjManager::CountCloserTargets(this, gPlayer);
        spacingDistSq = SpacingFor(closerTargets);
        // The offset is measured in the em0030's own frame. On a wall, playerHeight is therefore
        // the distance out from the wall and playerDistSq the distance along it; playerRangeSq is
        // the full distance in either case.
        const D3DXVECTOR4 d = Through(gPlayer->Position() - Position(), InverseRotationMatrix());
        playerRangeSq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (playerRangeSq < 100.0f)
            waitForPlayer = 0;
        playerHeight = d.y;
        playerHeightAbs = std::fabs(d.y);
        playerDistSq = d.x * d.x + d.z * d.z;
    }
    if (pushDown != 0) {
        if (gPlayer != nullptr)
            velocity = Through(D3DXVECTOR4(0.0f, -0.3f, 0.0f, 0.0f), gPlayer->Root().world);
        else
            velocity.y = -0.3f;
        velocity.w = 1.0f;
        // Started ahead of RunAction, so the hit action already runs in this frame.
        SetAction(kModeNormal, kActHit, 0, 0);
    }
    pushDown = downFlag = strikeFlag = attackFlag = 0;
    playerLinked = airReaction = appearing = 0;
    // These flags hold for one frame. An action that wants one, as CheckHide wants noReaction, has
    // to raise it on every run, after this reset.
    flying = noSeqAttacks = busy = inReaction = noReaction = glow = offerPrompt = fixedMask = 0;
    gravityOn = 1;

    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    for (float* t : {&shotCooldown, &commandTimer, &lostTimer})
        if (*t > 0.0f)
            *t -= timeScale;

    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    UpdateSight();
    EnableSlopeAlign();
    if (bodySweep().GetHitCount() > 0) {
        sweepContactTime += timeScale;
        sweepFreeTime = 0.0f;
    } else {
        sweepFreeTime += timeScale;
        // Short gaps don't break a contact: 10 in contact, 20 free and 5 in contact add up to 15.
        // More than 30 free in a row starts the count over.
        if (sweepFreeTime > 30.0f)
            sweepContactTime = 0.0f;
    }
    gravity = 0.005f;
    Activate();
    flags.fetch_or(kFlagTargetable);

    // The order carries the frame: the action sets velocity, gravity and flags, ApplyVelocity
    // moves by them, UpdateGround corrects the position, and only then are the matrices built.
    RunAction();
    ApplyVelocity();
    // An action may change gravity for its own ApplyVelocity; the usual value is back before the
    // next steps.
    gravity = 0.005f;
    parried = 0;

    UpdateShake();
    UpdateStunEffect();
    TickDamageTimer();
    UpdatePrompt();
    UpdateBonePulse();
    if (fadeOut != 0)
        brightness = std::min(10.0f, brightness + 0.16666667f);
    UpdateStatusEffect();
    UpdateGround();
    UpdateMatrices();
    ReportDefeat(0);

    cColck& sweep = bodySweep();
    // Removed first and added again only when airborne or when the action asked for it, so the
    // mask never outlasts its reason. It relies on the groundFlag that UpdateGround has just
    // settled.
    sweep.Filter().RemoveFixedMask(kFixedMask);
    if (groundFlag == 0 || fixedMask != 0)
        sweep.Filter().AddFixedMask(kFixedMask);
}

void em0030::PostUpdate()
{
    if (Frozen())
        return;
    if (GameFlags::Test(kAppWord, kMatricesFirst))
        UpdateMatrices();
    if (hp > 0)
        UpdateSeqAttacks();
    UpdateTimedState();
    UpdateMeshes();
    const D3DXMATRIX& r = RotationMatrix();
    // The sum is the height of the up axis; 0.7 puts the limit at a lean of about 45 degrees.
    tilted = r._22 + r._42 < 0.7f ? 1 : 0;
    if (noReaction != 0 && bodyEffectOn != 0) {
        // hideEffectOn remembers the running effect, so it is started once when hiding begins and
        // killed once, by the same key 3, when it ends.
        if (hideEffectOn == 0) {
            EspManager::CallEffectOnObject(kOwner, 8, &timeScaleHandle, this, 3, this, 0);
            hideEffectOn = 1;
        }
    } else if (hideEffectOn != 0) {
        hideEffectOn = 0;
        EspManager::KillByKey(3, this, 0);
    }
}

void em0030::UpdateSeqAttacks()
{
    // While commandTimer runs the windows are still built, but with a power of 0.
    const cSeqAttackFrame frame{kSeqFilter, commandTimer > 0.0f ? 0.0f : kSeqPower, -1, timedStateActive != 0,
                                noSeqAttacks != 0};
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttackVolume(i); });
}

void em0030::SetBurstVolume()
{
    cAtHit& v = burstVolume();
    v.SetTypePower(kBurstType, kBurstPower, 0.0f);
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetSphere(kBurstFilter, &hitOwner, centre, kBurstRadius);
}

void em0030::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp <= 0 || GameFlags::Test(kAppWord, kTimedStop), accessory) == 0)
        return;
    // Within 50 units of the player this lifts damageTotal far over the 1000 needed below, so the
    // timed state can begin in this same call.
    if (accessory && gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, Position()) < 2500.0f)
        damageTotal = 99999.0f;
    if (CanEnterTimedState() != 0 && damageTotal >= 1000.0f) {
        BeginTimedState(kTimedFrames);
        PlaySe(kTimedCue, static_cast<int>(kOwner), 1, 0);
    }
}

// The halves (flag word C bits 31..28) show their piece and lose the blades.
void em0030::UpdateMeshes()
{
    for (int i = 0; i < 4; ++i) {
        if ((spawnWordC & kHalfBits[i]) == 0)
            continue;
        // The first matching bit wins and selects piece 2 to 5. As this runs later in the frame,
        // it replaces the body UpdateDamagedLook may have selected, and it must come before Apply.
        meshCtrl().Select(2 + i);
        RetireChild(weapons[0]);
        RetireChild(weapons[1]);
        break;
    }
    meshCtrl().Apply();
}

// ---- the per-frame looks

void em0030::UpdateFade()
{
    cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // After death alpha is no longer driven by the camera and keeps the value it was given
    // elsewhere.
    if (hp > 0) {
        const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        // With no camera this counts as far away; otherwise the eye must be within two units to
        // trigger the fade.
        float distSq = 1.0e9f;
        if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
            distSq = Hw::DistanceSq(camera->View().GetEye(), at);
        alpha = EyeFade::Step(alpha, distSq < 4.0f);
    }
    const float c = brightness;
    // Above 1, blue gets only half the excess, so a bright body turns yellowish: at 3 red and
    // green are 3 and blue is 2, at 10 blue is 5.5.
    const float blue = c <= 1.0f ? c : (c - 1.0f) * 0.5f + 1.0f;
    if (GameFlags::Test(kAppWord, kTimedStop))
        alpha = 1.0f;
    SetColor(c, c, blue, alpha);
    if (glow != 0)
        glowLevel = std::min(4.0f, glowLevel + 0.1f * timeScale);
    else
        glowLevel = std::max(1.0f, glowLevel - 0.1f * timeScale);
    if (cModelMesh* mesh0 = GetMesh(0))
        mesh0->SetColor(glowLevel * c, c, blue, alpha);
    occludedAlpha = alpha;
}

void em0030::UpdateShake()
{
    if (shakeCount <= 0.0f)
        return;
    // Lowered before use, so a count of 10 starts with a swing of up to 0.09 and the last step
    // moves nothing.
    shakeCount -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCount * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCount * 0.01f;
    }
}

// The pulse of bones 10 and 11: a wait, then scale A shrinks to 0.5, swells
// to 2 and settles at 1; then B the same.
void em0030::UpdateBonePulse()
{
    const float t = timeScale;
    // Picked before the switch: phases 0 to 4 work on A and 5 to 7 on B, which lets both share the
    // same cases. When phase 4 ends in 5, B is first touched on the next call.
    float& s = pulsePhase < 5 ? pulseScaleA : pulseScaleB;
    switch (pulsePhase) {
    case 0:
        pulseWait = 12.0f;
        pulseScaleA = pulseScaleB = 1.0f;
        pulsePhase = 1;
        break;
    case 1:
        pulseWait -= t;
        if (pulseWait <= 0.0f) {
            pulseScaleA = 1.0f;
            pulsePhase = 2;
        }
        break;
    case 2:
    case 5:
        s -= 0.2f * t;
        // The clamp sets the exact turning point whatever the step. At a timeScale of 1 A goes
        // 0.8, 0.6, then 0.4 held at 0.5.
        if (s <= 0.5f) {
            s = 0.5f;
            ++pulsePhase;
        }
        break;
    case 3:
    case 6:
        s += 0.4f * t;
        if (s >= 2.0f) {
            s = 2.0f;
            ++pulsePhase;
        }
        break;
    case 4:
    case 7:
        s -= 0.4f * t;
        if (s <= 1.0f) {
            s = 1.0f;
            pulsePhase = pulsePhase == 7 ? 0 : 5;
        }
        break;
    default:
        pulsePhase = 0;
        break;
    }
    for (int i = 0; i < 2; ++i)
        if (cModelNode* bone = pulseBones[i].Get(*this, 10 + i)) {
            // A stretches both bones along x and B along y, so the two swells come one after the
            // other on different axes.
            bone->scale.x = pulseScaleA;
            bone->scale.y = pulseScaleB;
        }
}

void em0030::UpdatePrompt()
{
    cPlayerView* player = MainPlayerView();
    if (hp <= 0 || IsActive() == 0 || busy != 0 || gPlayer == nullptr || player == nullptr)
        return;
    // An active status shuts out the stunned hold below even when its own prompt can't be offered.
    // offerPrompt is cleared by each Update, so the running action has to raise it.
    if (statusActive != 0) {
        if (groundFlag != 0 && offerPrompt != 0)
            player->OfferEnemyAction(kInteractAction, this, nullptr);
        return;
    }
    // The stunned hold (the player's OfferStunnedHoldPrompt).
    if (stunTimer > 0.0f && player->HoldPermission() != 0)
        player->OfferEnemyAction(kStunnedHoldAction, this,
                                 static_cast<cGameObj*>(cLinkedPartnerOps::LiveObject(promptMarker)));
}

void em0030::UpdateStunEffect()
{
    // Death takes the marker away at once and freezes the stun values.
    if (hp <= 0) {
        StunMarker::Update(*this, stunMarker, false);
        return;
    }
    DecayStun();
    if (stunTimer > 0.0f)
        stunTimer -= timeScale;
    // Tested after the countdown, so the marker goes in the frame the timer runs out; CheckStunned
    // notices on the next one.
    StunMarker::Update(*this, stunMarker, stunTimer > 0.0f);
}
