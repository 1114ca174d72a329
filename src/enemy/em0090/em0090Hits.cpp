// The em0090's hits: the intake (closed hits fill the stagger gauge, open
// hits take hit points), the hit sounds, the gauge's drain and display on
// the 41 meshes, and the finisher's offer, start and hints.

#include "enemy/em0090.h"
#include "enemy/em0090/em0090Shared.h"
#include "obj/HitSoundTable.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <cmath>

namespace em0090Hits {

// Sorts each hit on the em0090 into gauge or hit points and decides when that leads to a stun, a
// finisher or death. PreUpdate picks one damage volume by exposed and hands a hit that no guard
// effect took to OnHit. While exposed is 0, damage raises staggerGauge until a full gauge sets
// exposed and starts the stun; after that, damage lowers hp. With finisherEnabled set, an emptied
// hp is put back to 1, the value OfferFinisher waits for, and FinisherHints later restores points
// or withdraws the finisher. UpdateGauge shows staggerGauge through the glow levels.
constexpr HitSoundSpan kHitEntries[] = {
    {0, 2, 8},      {4, 4, 8},      {3, 3, 18},     {5, 7, 9},      {11, 11, 1},    {14, 15, 1},
    {18, 19, 1},    {26, 27, 1},    {257, 257, 1},  {264, 267, 1},  {13, 13, 11},   {24, 25, 11},
    {46, 46, 11},   {191, 191, 11}, {219, 219, 11}, {20, 20, 4},    {31, 33, 4},    {215, 215, 4},
    {47, 112, 10},  {261, 261, 10}, {268, 268, 10}, {113, 114, 13}, {116, 135, 15}, {152, 169, 15},
    {229, 243, 14}, {254, 254, 14}, {279, 285, 19}, {289, 292, 19}, {408, 408, 19},
};
// The entry for types in no span: type 2 lies in {0, 2, 8} and gives 8, type 8 lies in none and
// gives 2.
constexpr int kOtherEntry = 2;
constexpr int kSegmentLights = 24;

// The types that leave at least one hit point.
bool LeavesOneHp(int type)
{
    return type == 18 || type == 66 || type == 67 || type == 78 || type == 264;
}

} // namespace em0090Hits

namespace hi = em0090Hits;
namespace sh = em0090Shared;

// Gives -1 for type 277, which PlayHitSound takes as silence.
int em0090::HitSoundEntry(int type, bool slowMotion)
{
    if (type == 277)
        return -1;
    const int entry = HitSoundTable::EntryOf(hi::kHitEntries, type, hi::kOtherEntry);
    return slowMotion ? HitSoundTable::SlowEntry(entry) : entry;
}

void em0090::PlayHitSound(int type)
{
    const int entry = HitSoundEntry(type, SlowMotionManager::IsRunning() != 0);
    if (entry >= 0)
        PlaySe(entry, static_cast<int>(kOwner), 1, 0);
}

void em0090::PreUpdate()
{
    // Ticked ahead of the early return, so the cooldown also runs down while frozen, dead or
    // undamageable.
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    cDmgWk& d = exposed != 0 ? coreDamage() : bodyDamage();
    if (d.IsHit() == 0)
        return;
    const HitInfo hit = HitFromVolume(d);
    if (PlayGuardEffect(&hit) != 0)
        return;
    OnHit(d);
}

// em0090::OnHit. In: the hit volume's record. Out: the gauge or the hit
// points, the sounds and effects, the stun (11) or the death (14); 1 when
// it set a new action.
int em0090::OnHit(cDmgWk& volume)
{
    const HitInfo hit = HitFromVolume(volume);
    const int type = hit.type;
    const D3DXVECTOR4 local = sh::Through(hit.direction, InverseRotationMatrix());
    hitAngle = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelative = WrapAngle(hitAngle - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitType = type;
    lastHitDirection = hit.direction;
    if (exposed == 0)
        AddDent(hit.contact, hit.direction, type);
    lastHitValue = hit.hitValue;
    lastHitAttacker = hit.attacker;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    // This hit's damage is not off hp yet, and previousHpAtHit still holds the value from before
    // the last hit's damage. The test therefore asks whether points were lost since then; moving
    // it below ApplyDamage would change which hits notify.
    if (hp < previousHpAtHit && exposed != 0 && finisherOffered == 0)
        NotifyPlayerHit(type, hit.attacker, hit.damage);
    previousHpAtHit = hp;
    AddGaugeForHit(type, hit.attacker, 1.0f);
    NoOp(type);
    if (exposed != 0)
        ApplyDamage(hit.damage, 0, 0);
    else
        staggerGauge += hit.damage;
    gaugeHoldTimer = 60.0f;
    // Must come before the death test below: these types raise hp back to 1 and so never reach the
    // death or finisher branch.
    if (hi::LeavesOneHp(type) && hp < 1)
        hp = 1;
    PlayHitSound(type);
    const int extra = type <= 7 ? (exposed != 0 ? 79 : 80) : (exposed != 0 ? 21 : 23);
    PlaySe(extra, static_cast<int>(kOwner), 1, 0);
    // The null test keeps a hit without an attacker from matching an absent player.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    SpawnEnemyHitEffect(*this, type, hit.contact, hit.direction, false, false);
    if (type != 27 && type != 277 && exposed != 0) {
        if (type <= 4)
            EspManager::CallEffectOnObject(kOwner, 7, &timeScaleHandle, this, 0, nullptr, 0);
        else
            EspManager::CallEffect(nullptr, kOwner, 7, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
    }
    // Keeps PreUpdate from taking another hit at once; a longer protection already running is not
    // cut short.
    noDamageTimer = std::max(noDamageTimer, 3.0f);

    if (hp < 1) {
        if (finisherEnabled == 0) {
            CountKillByPlayer(type, hit.attacker);
            hp = 0;
            SetAction(kModeNormal, kActDeath, 0, 0);
            return 1;
        }
        hp = 1;
        // A stun already running goes on untouched, yet the result is 1 although no new action was
        // set.
        if (inStun != 0)
            return 1;
    } else if (exposed != 0 || staggerGauge < kGaugeFull) {
        return 0;
    }
    // Reached in two ways: a closed body whose gauge is full, or an open one whose points ran out
    // with the finisher still enabled.
    exposed = 1;
    staggerGauge = 0;
    SetAction(kModeNormal, kActStun, 0, 0);
    return 1;
}

// Clears the stored levels only; the mesh colours follow when UpdateGauge next runs.
void em0090::ClearGlow()
{
    for (float& g : glow)
        g = 0.0f;
}

// The drain after 60 quiet frames (1 point every 2 frames while closed),
// then the display: gauge / 100 meshes lit fully, the next one partly.
void em0090::UpdateGauge()
{
    if (exposed == 0) {
        // OnHit sets this timer to 60. It counts in scaled time, so at a timeScale of 0.5 the wait
        // and the drain take twice as many frames, and it stands still while exposed.
        gaugeHoldTimer -= timeScale;
        if (gaugeHoldTimer <= 0.0f) {
            gaugeHoldTimer = 2.0f;
            if (staggerGauge > 0)
                --staggerGauge;
        }
    }
    // The meshes turn plain white but glow keeps its levels, so the display resumes from them
    // after the hold.
    if (GameFlags::Test(sh::kAppWord, sh::kScriptHolds)) {
        for (int i = 0; i < kMeshes; ++i)
            if (cModelMesh* m = GetMesh(i))
                m->SetColorRgb(1.0f, 1.0f, 1.0f);
        return;
    }
    // A gauge of 250 gives full 2 and part 0.5: meshes 0 and 1 climb to 1, mesh 2 goes to 0.5 and
    // the rest fade out.
    const int full = staggerGauge / 100;
    const float part = static_cast<float>(staggerGauge % 100) * 0.01f;
    const float step = 0.1f * timeScale;
    int litBefore = 0, litAfter = 0;
    for (float g : glow)
        litBefore += g > 0.0f ? 1 : 0;
    for (int i = 0; i < kMeshes; ++i) {
        float& g = glow[i];
        if (i < full)
            g = std::min(1.0f, g + step);
        else if (i == full)
            g = g <= part ? part : std::max(0.0f, g - step);
        else
            g = std::max(0.0f, g - step);
        litAfter += g > 0.0f ? 1 : 0;
        // Blends from white at 0 to (4, 2.4, 1.5) at 1; a level of 0.5 gives (2.5, 1.7, 1.25).
        if (cModelMesh* m = GetMesh(i))
            m->SetColorRgb(1.0f - g + 4.0f * g, 1.0f - g + 2.4f * g, 1.0f - g + 1.5f * g);
    }
    // Compares totals, so several meshes lighting in one frame make a single sound.
    if (litAfter > litBefore)
        PlaySe(hi::kSegmentLights, static_cast<int>(kOwner), 1, 0);
}

void em0090::OfferFinisher()
{
    cPlayerView* player = MainPlayerView();
    // Only exactly 1 hit point passes, which is what OnHit leaves when the finisher is enabled.
    if (hp <= 0 || hp > 1 || IsActive() == 0 || player == nullptr || finisherEnabled == 0)
        return;
    finisherOffered = 1;
    player->OfferEnemyAction(kPlayerSetPiece, this, nullptr);
    ShowHealthGauge();
}

void em0090::BeginFinisher()
{
    usePlayerTime = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActFinisher, 0, 0);
}

// At a stun's end with the last point: one eighth of the hit points back;
// with the finisher still on, a hint prompt, and at two hints no more
// finisher.
void em0090::FinisherHints()
{
    if (hp > 1)
        return;
    // Whole-number division: a maxHp of 1000 gives 125.
    hp = maxHp / 8;
    if (finisherEnabled == 0)
        return;
    HudShowActionPrompt(0, 15);
    HideHealthGauge();
    ++finisherHints;
    // From here on, OnHit answers emptied hit points with the death action instead of another
    // stun.
    if (finisherHints >= 2)
        finisherEnabled = 0;
}
