// The em0020's frame: the hit intake (PreUpdate, OnHit), the frame around
// the dispatcher (Update, BeginFrame), the attitude, volumes, timed state,
// mesh groups and loop sound (PostUpdate), and the fade.

#include "enemy/em0020.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cAddMotion.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/HitEffects.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/HitInfo.h"
#include "obj/cPlayerView.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kAppWord = 2;
constexpr int kPaletteEvent = 163;
constexpr float kLookAtAngle = 0.6981317f;
constexpr int kPaletteMeshes[] = {0, 1, 2, 4};
constexpr std::uint32_t kTimedStop = 0xc0000000u;
constexpr std::uint32_t kFullAlphaBits = 0x40000000u | 0x2000000u | 0x400000u;
constexpr int kForcedDefeatBit = 28;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kLowHpShare = 0.3f;
constexpr std::uint32_t kLowHpBit = 0x80000000u;
constexpr int kLoopKey = 1;

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

bool Heavy(int reaction)
{
    return reaction >= 21 && reaction <= 25;
}

struct cCueRange {
    int first, last, cue;
};
// Both ends of a range are inclusive and no two ranges overlap, so the order of the rows does not
// change the result. A type in none of them, such as 22, gets kOtherHitCue.
constexpr cCueRange kHitCues[] = {
    {0, 2, 18},     {4, 4, 18},     {3, 3, 27},     {5, 7, 19},     {12, 13, 21},   {16, 17, 21},
    {19, 19, 21},   {21, 21, 21},   {23, 25, 21},   {28, 30, 21},   {34, 34, 21},   {36, 46, 21},
    {191, 191, 21}, {219, 219, 21}, {222, 223, 21}, {262, 263, 21}, {268, 268, 21}, {273, 276, 21},
    {18, 18, 11},   {20, 20, 11},   {33, 33, 11},   {266, 267, 11}, {47, 112, 20},  {113, 114, 23},
    {116, 135, 68}, {152, 169, 68}, {229, 243, 24}, {254, 254, 24},
};
constexpr int kOtherHitCue = 8;

// A vector with w 0 is only turned by the matrix; with w 1 it is moved by the translation row as
// well.
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &v, &m);
    return out;
}

} // namespace

int em0020::HitCue(int type, bool slowMotion)
{
    int cue = kOtherHitCue;
    for (const cCueRange& r : kHitCues)
        if (type >= r.first && type <= r.last) {
            cue = r.cue;
            break;
        }
    // Slow motion has its own cue for some results: type 50 gives 20 and then 25, type 22 gives 8
    // and then 14. Cues such as 18 or 68 stay as they are.
    if (slowMotion) {
        if (cue == 8 || cue == 11 || cue == 21)
            return 14;
        if (cue == 20)
            return 25;
    }
    return cue;
}

void em0020::PlayHitSe(int type)
{
    PlaySe(HitCue(type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner), 1, 0);
}

// ---- the hit intake

// Both ids within 300 of the player, as the target manager's serial point
// saw them (no other object is read while it moves).
int em0020::CountNearPlayer()
{
    constexpr std::uint32_t kAnySerial = 0xffffffffu;
    return TargetManager::CountIdBelowNearPlayer(kId, kAnySerial, kNearRange) +
           TargetManager::CountIdBelowNearPlayer(kSecondId, kAnySerial, kNearRange);
}

// em0020::PreUpdate. In: the 16 damage volumes, the family near the player
// (the snapshot's count), the presence word, the forced-defeat mode. Out:
// at most one hit taken, the first in volume order.
void em0020::PreUpdate()
{
    TickEffectCooldown();
    // Counted before the early return, so OnHit and RevivalCheck have this frame's number even
    // when the creature takes no hits.
    nearCount = CountNearPlayer();
    if (Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    // airborne is still the word set by the last frame's action, since BeginFrame clears it only
    // later, in Update.
    if (airborne != 0 && presence == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    // The forced defeat takes one creature per wait; the others go on.
    if (GameFlags::TestBit(kForcedDefeatBit) && TargetManager::ClaimWaitC() != 0) {
        SetAction(kModeNormal, kActDefeat, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    // The loop ends at the first volume that was hit, even if the guard effect swallowed the hit,
    // so an attack that overlaps several volumes counts once per frame. OnHit answers 1 when it
    // has changed the action, and that ends the speed-up.
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        if (d.IsHit() == 0)
            continue;
        const HitInfo hit = HitFromVolume(d);
        if (PlayGuardEffect(&hit) == 0 && OnHit(d) != 0)
            speedUpTimer = 0.0f;
        return;
    }
}

void em0020::PlayFlinch(int number)
{
    char path[40];
    // Number 0x120 gives em0020_120.mot; the mask keeps the name to three hex digits, well within
    // the buffer.
    std::snprintf(path, sizeof path, "em002f.dat\\em0020_%03x.mot", static_cast<unsigned>(number) & 0xfffu);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    // The flinch plays on a layer of its own, so the action's motion goes on beneath it. With no
    // file found the layer gets an empty MotFile, and flinchPlaying is set all the same until the
    // layer's Update reports an end.
    flinchLayer().Play(data != nullptr ? MotFile::Make(data, size) : MotFile{}, 0.0f, 1.0f, 0);
    flinchPlaying = 1;
}

// em0020::OnHit. In: the volume's hit, the state words of last frame's
// action (downed, the hover flags and their heavy-flinch permissions,
// airborne, busy), the family near the player. Out: damage, sound, sparks,
// and a reaction, a knock-down, a revival or the death.
int em0020::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const int reaction = GetHitReactionClass(&hit);
    const D3DXVECTOR4 local = Through(hit.contact - Position(), InverseRotationMatrix());
    // Half a turn is added, so the angle points from the contact through the body and away from
    // the attacker's side: a contact straight along +z has atan2 0 and is stored as half a turn.
    lastHit.angle = WrapAngle(std::atan2(local.x, local.z) + kPi);
    lastHit.relative = WrapAngle(lastHit.angle - Angles().y);
    lastHit.relativeAbs = std::fabs(lastHit.relative);
    lastHit.type = type;
    lastHit.contact = hit.contact;
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    // A hit without an attacker keeps the id of the one before.
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    if (noHitNotify == 0)
        NotifyPlayerHit(type, hit.attacker, hit.damage);
    AddStunDamage(type);
    AddGaugeForHit(type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    damageAccumulator += hit.damage;
    // Has to come after the damage and before the test of the hit points below, so that such a hit
    // takes the branch for a living creature.
    if (AttackTypeNeverKills(type) && hp < 1)
        hp = 1;
    PlayHitSe(type);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    SpawnHitEffect(static_cast<int>(kOwner), 1, hit.contact, hit.direction, 4, 0.0f);
    CheckLowHp();

    if (hp > 0) {
        // These reactions still cost hit points, but in the three states below they cause no
        // flinch.
        const bool ignored = reaction >= 0 && reaction <= 2;
        // The states are tried in this order and each one returns, so the knock-down by
        // accumulated damage is reached only when the creature is neither downed nor hovering.
        if (downed != 0) {
            if (ignored)
                return 0;
            if (Heavy(reaction)) {
                SetAction(kModeNormal, kActDownedHeavyHit, 0, 0);
                return 1;
            }
            PlayFlinch(0x120);
            return 0;
        }
        if (hoverHigh != 0) {
            if (ignored)
                return 0;
            // The permission comes from the running action and holds for one frame. Without it a
            // heavy hit falls through to the small flinch.
            if (Heavy(reaction) && heavyFlinchHigh != 0) {
                SetAction(kModeNormal, kActHighHoverHeavyHit, 0, 0);
                return 1;
            }
            PlayFlinch(0x200);
            return 0;
        }
        if (hoverLow != 0) {
            if (ignored)
                return 0;
            if (Heavy(reaction) && heavyFlinchLow != 0) {
                SetAction(kModeNormal, kActLowHoverHeavyHit, 0, 0);
                return 1;
            }
            PlayFlinch(0x201);
            return 0;
        }
        // The accumulator is emptied with the knock-down, so the next one needs the full threshold
        // again.
        if (knockDownEnabled != 0 && airborne != 0 && damageAccumulator >= knockDownThreshold) {
            damageAccumulator = 0;
            SetAction(kModeNormal, kActKnockedDown, 0, 0);
            return 1;
        }
        return 0;
    }
    // Comes before the revival and the death motions: a creature with this flag goes straight to
    // the defeat.
    if (placementFlags[5] != 0) {
        SetAction(kModeNormal, kActDefeat, 0, 0);
        return 1;
    }
    if (knockDownEnabled != 0 && reviveAllowed != 0 && nearCount <= 1) {
        // The lethal hit is held at 1 hit point. If it is busy or already down on the ground, the
        // action simply goes on, and RevivalCheck later finds the 1 and restores a quarter of the
        // maximum. Otherwise the knock-down starts the way there.
        hp = 1;
        if (busy != 0 || (airborne == 0 && downed != 0))
            return 0;
        SetAction(kModeNormal, kActKnockedDown, 0, 0);
        return 1;
    }
    // Damage may have taken the value below zero. From here no revival applies, and the hit
    // category only selects which death motion plays.
    hp = 0;
    CountKillByPlayer(type, hit.attacker);
    const int category = GetHitCategory(&hit);
    SetAction(kModeNormal, category == 1 || category == 2 ? kActDeathB : kActDeathA, 0, 0);
    return 1;
}

// Once at 30 % of the hit points: the damaged body (mesh group 1), cue 91
// and effect 10; from then on the third motion runs.
void em0020::CheckLowHp()
{
    if (IsSecond() || placementFlags[5] != 0 || (lowHpState & kLowHpBit) != 0 || maxHp <= 0)
        return;
    // The division is done in float: 290 of 1000 is 0.29 and passes, 310 gives 0.31 and does not.
    // The top bit of lowHpState keeps this from happening twice, even after a revival has raised
    // the hit points.
    if (static_cast<float>(hp) / static_cast<float>(maxHp) > kLowHpShare)
        return;
    lowHpState |= kLowHpBit;
    meshCtrl().Select(1);
    PlaySe(91, static_cast<int>(kOwner), 1, 0);
    EspManager::CallEffectOnObject(kOwner, 10, &timeScaleHandle, this, -1, nullptr, 0);
}

// ---- the frame around the dispatcher

void em0020::BeginFrame()
{
    // These words describe one frame. The dispatcher runs after this and its action raises the
    // ones it needs; they then stand until the next Update, which is how PreUpdate and PostUpdate
    // can read them.
    bodyAttackA = bodyAttackB = 0;
    bodyAttackValue = 0.0f;
    airborne = jawActive = secondMotionActive = downed = 0;
    hoverHigh = hoverLow = heavyFlinchHigh = heavyFlinchLow = perching = 0;
    busy = 0;
    timedStateEnable = 0;
    // Counts whole frames, not scaled time; EndFrame relies on losing exactly 1 here.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // The last subtraction can leave a timer slightly below zero, so readers test for zero or
    // less, not for equality.
    for (float* t : {&roarCooldown, &skimCooldown, &downTimer, &phaseTimer, &speedUpTimer, &offerCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    const auto* view = MainPlayerView();
    // For the second creature the value is set again each frame and never runs out. During a
    // forced action of the player it is held at 900, so the countdown begins only when that action
    // is over.
    if (IsSecond())
        perchCooldown = 999.0f;
    else if (view != nullptr && view->InForcedAction() != 0)
        perchCooldown = 900.0f;
    else if (perchCooldown > 0.0f)
        perchCooldown -= timeScale;
    // Given back before the dispatcher, so an action that wants to be hidden or untargetable has
    // to clear them again every frame.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
}

// em0020::Update. In: the player, the crowd, the speed-up requests, the
// category-0 request. Out: the frame's time scale and geometry, the
// action run, the layers stepped, the category asked for at the serial
// point.
void em0020::Update()
{
    if (Frozen())
        return;
    // Taken before an action can move the body; the ground tests of the dive and the drops start
    // their segments here.
    previousPosition = Position();
    // The request was made during the last frame and is used up here, so an action that wants
    // channel 1 must ask again each frame, as EndFrame does.
    timeScale = timeScaleHandle.SetChannel(channel1Request != 0 ? 1 : 2);
    channel1Request = 0;

    spacing = 1.44f;
    closerTargets = 0;
    // Without a player the distance stands at 5 units (25 squared), at the body's own height.
    playerDistSq = 25.0f;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer != nullptr) {
        closerTargets = TargetManager::CountCloserTargets(this, gPlayer);
        spacing = closerTargets >= 3 ? 225.0f : closerTargets == 2 ? 144.0f : closerTargets == 1 ? 64.0f : 1.44f;
        const D3DXVECTOR4 d = PlayerLocal();
        playerHeight = d.y;
        playerHeightAbs = std::fabs(d.y);
        playerDistSq = d.x * d.x + d.z * d.z;
    }

    // With no request the factor falls back to 1 at once. A request with the player within 30
    // units, a constant one or a running timer adds 0.01 per frame at time scale 1, so going from
    // 1 to 2 takes about 100 frames. The cap is 4 with the timer and 2 without: when the timer
    // runs out under another request, 3.5 drops straight to 2. A near request with the player
    // farther off lowers it at the same rate.
    if (speedUpNear == 0 && speedUpAlways == 0 && speedUpTimer <= 0.0f) {
        speedFactor = 1.0f;
    } else if (playerDistSq < 900.0f || speedUpAlways != 0 || speedUpTimer > 0.0f) {
        speedFactor = std::min(speedUpTimer > 0.0f ? 4.0f : 2.0f, speedFactor + 0.01f * timeScale);
    } else {
        speedFactor = std::max(1.0f, speedFactor - 0.01f * timeScale);
    }
    speedUpNear = speedUpAlways = 0;
    motion.SetSpeed(speedFactor * timeScale);

    const std::int32_t wanted = category0Request != 0 ? 0 : 3;
    if (category != wanted) {
        // Only the wanted category and a flag are set; category itself is not written here, so the
        // test repeats until it has changed.
        effectiveCategory = wanted;
        flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
    category0Request = 0;

    // The order matters: BeginFrame clears the state words, Dispatch lets the action set them, and
    // the steps that follow read them.
    BeginFrame();
    Dispatch();
    UpdateJaw();
    if (hp > 0) {
        if (secondMotionActive != 0) {
            secondMotion().SetSpeed(timeScale);
            secondMotion().Update();
        }
        if ((lowHpState & kLowHpBit) != 0) {
            thirdMotion().SetSpeed(timeScale);
            thirdMotion().Update();
        }
    }
    if (flinchPlaying != 0) {
        flinchLayer().SetSpeed(timeScale);
        if (flinchLayer().Update() != 0)
            flinchPlaying = 0;
    }
    UpdateSkimEffect();
    UpdateSpeedUpEffect();
    OfferPlayerMoves();
    // A third per frame takes the glow from 1 to its cap of 10 in about 27 frames.
    if (glowRunning != 0)
        glow = std::min(10.0f, glow + 0.33333334f);
    if (lookAtFrames > 0.0f) {
        lookAtFrames -= 1.0f;
        CameraObjectRequests::AskLookAt(this, kLookAtAngle, 0);
    }
    airborneTime = airborne != 0 ? airborneTime + timeScale : 0.0f;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em0020::PostUpdate()
{
    if (Frozen())
        return;
    // The attitude comes first, then the matrices built from it, then the attacks, so these are
    // placed on the body as it stands this frame.
    AlignUpAxis();
    UpdateMatrices();
    if (hp > 0) {
        UpdateSeqAttacks();
        // If an action raises both words, only the first set is placed.
        if (bodyAttackA != 0)
            SetBodyAttacks(0);
        else if (bodyAttackB != 0)
            SetBodyAttacks(1);
    }
    UpdateTimedState();
    UpdateMeshGroups();
    UpdateLoopSound();
}

// The body's up axis toward the ground's while downed (at most pi a
// frame), else toward its spawn up axis (rate 0.2, at most 10 degrees).
void em0020::AlignUpAxis()
{
    // With row vectors the second row of the rotation is the body's up axis in world space. The
    // turn is multiplied on the right for the same reason: it applies in the world, after the
    // existing rotation.
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    const D3DXVECTOR4& target = downed != 0 ? groundUp : spawnUp;
    const D3DXVECTOR3 to(target.x, target.y, target.z);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, up, to, D3DXVECTOR3(1.0f, 0.0f, 0.0f), downed != 0 ? 1.0f : 0.2f,
                     downed != 0 ? kPi : 0.17453292f);
    D3DXMATRIX turned;
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    // PlayerLocal and OnHit work through the inverse, so it must follow each change of the
    // rotation.
    RebuildInverseRotation();
}

void em0020::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp < 1 || GameFlags::Test(kAppWord, kTimedStop) || placementFlags[5] != 0, accessory) == 0)
        return;
    // Puts the total far over the 1000 asked for below, so the state begins as soon as
    // CanEnterTimedState allows it.
    if (accessory)
        damageTotal = 99999.0f;
    if (CanEnterTimedState() != 0 && damageTotal >= 1000.0f)
        BeginTimedState(kTimedFrames);
}

// Groups 0 (meshes 1, 0), 1 (2, 0), 2 (3), 3 (5); none for em0021.
void em0020::SetupMeshGroups()
{
    if (IsSecond())
        return;
    struct cGroupMesh {
        int group, mesh;
    };
    constexpr cGroupMesh kGroups[] = {{0, 1}, {0, 0}, {1, 2}, {1, 0}, {2, 3}, {3, 5}};
    cMeshCtrl& c = meshCtrl();
    // A mesh number the model does not have is skipped. Mesh 0 belongs to groups 0 and 1, so the
    // change to the damaged body swaps mesh 1 for mesh 2.
    for (const cGroupMesh& g : kGroups)
        if (g.mesh < GetMeshCount())
            c.Add(*this, g.group, g.mesh);
    c.Select(0);
    meshGroupFlags[0] = meshGroupFlags[1] = 0;
}

void em0020::UpdateMeshGroups()
{
    if (IsSecond())
        return;
    // The flags are not cleared here, so the selection is made anew each frame and comes after the
    // one from CheckLowHp. With both set, group 3 is selected last.
    if (meshGroupFlags[0] != 0)
        meshCtrl().Select(2);
    if (meshGroupFlags[1] != 0)
        meshCtrl().Select(3);
    meshCtrl().Apply();
}

// Airborne: the loop cue 0 and effect 4 (key 1), once; grounded: both end.
void em0020::UpdateLoopSound()
{
    // During the timed stop the body counts as grounded, which ends the loop and its effect below;
    // both start again once an airborne frame follows the stop.
    if (GameFlags::Test(kAppWord, kTimedStop))
        airborne = 0;
    if (airborne != 0) {
        // 0 means that no loop is held. Should PlaySe return 0, the next airborne frame tries
        // again, while the effect has its own latch and is not started twice.
        if (loopSound == 0)
            loopSound = PlaySe(0, static_cast<int>(kOwner), 1, 0);
        if (loopEffectOn == 0) {
            loopEffectOn = 1;
            EspManager::CallEffectOnObject(kOwner, 4, &timeScaleHandle, this, kLoopKey, this, 0);
        }
        return;
    }
    if (loopSound != 0) {
        SoundStop(static_cast<std::uint32_t>(loopSound), 3.0f);
        loopSound = 0;
    }
    if (loopEffectOn != 0) {
        loopEffectOn = 0;
        EspManager::KillByKey(kLoopKey, this, 0);
    }
}

void em0020::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    if (GameFlags::Test(kAppWord, kFullAlphaBits)) {
        SetAlpha(1.0f);
        return;
    }
    const float g = glow;
    // Up to 1 the three channels are equal. Above that blue grows at half the rate: a glow of 10
    // gives red and green 10 and blue 5.5.
    SetColorRgb(g, g, g > 1.0f ? (g - 1.0f) * 0.5f + 1.0f : g);
}

// Event 163 plays with the bone palettes of meshes 0, 1, 2 and 4 of the
// em0020 model.
void em0020::OnEventBegin(int kind)
{
    if (kind == 1 || objId != kId || GetCurrentEventNumber() != kPaletteEvent)
        return;
    // The scene heap is preferred, with the default heap when there is none.
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int n : kPaletteMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void em0020::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    if (objId != kId)
        return;
    // Neither the kind nor the event number is tested, so palettes built at the start of an event
    // are released at the next end, whichever event that is.
    for (int n : kPaletteMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->ReleasePalettes();
}

int em0020::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || table->ownerId != kOwner)
        return index;
    // Applies to the creature's own table only: these cues need a water surface under the body,
    // and elsewhere -1 is returned in their place.
    if (index >= 41 && index <= 46)
        return IsOverSurface() != 0 ? index : -1;
    // The cue itself is kept in both cases. Over water it brings effect 8 and the extra cue 46,
    // elsewhere effect 7.
    if (index == 35) {
        if (IsOverSurface() != 0) {
            EspManager::CallEffectOnObject(kOwner, 8, &timeScaleHandle, this, -1, nullptr, 0);
            PlaySe(46, static_cast<int>(kOwner), 1, 0);
        } else {
            EspManager::CallEffectOnObject(kOwner, 7, &timeScaleHandle, this, -1, nullptr, 0);
        }
    }
    return index;
}

int em0020::IsNearPlayer()
{
    if (gPlayer == nullptr || hp <= 0 || IsActive() == 0)
        return 0;
    // Bones and player points are both turned into the player's frame, so height is measured along
    // the player's own up axis even when that is tilted.
    const D3DXMATRIX& inverse = gPlayer->InverseRotationMatrix();
    const cModelNode* playerBone = gPlayer->GetBone(0);
    const D3DXVECTOR4 points[2] = {gPlayer->Position(),
                                   playerBone != nullptr ? D3DXVECTOR4(playerBone->world._41, playerBone->world._42,
                                                                       playerBone->world._43, 1.0f)
                                                         : gPlayer->Position()};
    constexpr int kBones[] = {0, 2, 4, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    for (int id : kBones) {
        const cModelNode* bone = GetBone(id);
        if (bone == nullptr)
            continue;
        const D3DXVECTOR4 b = Through(D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f), inverse);
        for (const D3DXVECTOR4& point : points) {
            const D3DXVECTOR4 p = Through(point, inverse);
            const float dx = p.x - b.x, dy = p.y - b.y, dz = p.z - b.z;
            // Each bone is tested against an upright cylinder of radius 2 and half height 2 around
            // the player's position and bone 0. Offsets of 1.5 and 1 give 3.25 and are near; 1.5
            // and 1.5 give 4.5 and are not.
            if (dx * dx + dz * dz <= 4.0f && std::fabs(dy) <= 2.0f)
                return 1;
        }
    }
    return 0;
}

D3DXVECTOR4 em0020::PlayerLocal()
{
    // The zero vector would read as a player inside the body, so callers test gPlayer themselves
    // first.
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    D3DXVECTOR4 d = gPlayer->Position() - Position();
    // Only the direction is turned. The body's yaw is not part of this frame: callers that need a
    // bearing take atan2(x, z) and subtract Angles().y.
    d.w = 0.0f;
    return Through(d, InverseRotationMatrix());
}
