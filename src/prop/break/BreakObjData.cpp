/*
 * Takes hits on one break part and carries the part through its break stages. In a frame the owner
 * first calls CheckHit, which takes a hit from the volumes, lowers hp and picks the next state;
 * Update then runs that state, advances the stage and counts the timers. Both report through
 * result bits and leave meshes, sounds and drops to the owner. Hits, forced breaks and injected
 * hits all pass through FindHit, while SetStage and Reset write the state directly. The volumes,
 * cloth and nodes are borrowed pointers, and the methods that use them accept null.
 */
#include "prop/break/BreakObjData.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cMarkerTable.h"
#include "obj/cPlayerView.h"
#include "prop/break/cBreakObj.h"
#include "state/DropTable.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr int kCheckHitLine = 78;
constexpr int kUpdateLine = 165;
constexpr int kNearLine = 428;
constexpr std::uint32_t kBreakMarkerKey = 1;
constexpr float kBreakMarkerRadius = 30.0f;
constexpr float kBreakMarkerLifetime = 2.0f;
constexpr float kPushRaise = 1.5f;
constexpr float kFormReach = 0.3f;
// cDmgWk flags bit 1: the volume is bound to a break part.
constexpr std::uint32_t kVolumeBound = 0x2;

// A null owner is a caller error: said through the debug sink.
bool OwnerMissing(const cBreakObj* owner, int line)
{
    if (owner != nullptr)
        return false;
    HwDebugPrint("ASSERT:pObj\n");
    HwDebugPrint("..\\..\\src\\BreakObjData\n");
    HwDebugPrint("line:%d\n", line);
    return true;
}

// Both ranges include their ends, so 285 and 289 count while 286 to 288 do not.
bool IsOneHitKind(int type)
{
    return (type >= 279 && type <= 285) || (type >= 289 && type <= 311);
}

float LengthOf(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector stays zero instead of dividing by zero, so a hit without a direction gives the
// cloth no push.
D3DXVECTOR4 Unit(const D3DXVECTOR4& v)
{
    const float l = LengthOf(v);
    return l > 0.0f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

// Keeps pointer and count in step: either volumes is set and volumeCount is at least 1, or they
// are null and 0. The other methods rely on this when they use volumes[0] after testing only the
// pointer.
void BreakObjData::SetDamageVolumes(cDmgWk* array, int count)
{
    volumes = count > 0 ? array : nullptr;
    volumeCount = array != nullptr && count > 0 ? count : 0;
    for (int i = 0; i < volumeCount; ++i)
        volumes[i].flags |= kVolumeBound;
}

void BreakObjData::RequestBreak()
{
    if (volumes != nullptr && stage < stageCount)
        flags |= kForcedBreak;
}

// The hit is only stored here. FindHit takes it at the next intake without asking IsHit, but
// unlike a forced break it must still reach minPower.
void BreakObjData::InjectHit(int type, int power, const D3DXVECTOR4& direction, const D3DXVECTOR4& position)
{
    if (volumes != nullptr && stage < stageCount)
        volumes[0].SetHit(type, power, direction, position);
}

int BreakObjData::SetStage(int n)
{
    flags |= kBroken;
    if (n == 0) {
        Reset();
        return 0;
    }
    // With stageCount 3, n = 2 gives stage 2 with full hp, while n = 3 or n = -1 gives stage 3,
    // the end, with hp 0. No result bits are raised on this path, so setting a stage does not
    // itself ask for a drop.
    stage = static_cast<std::int8_t>(n > 0 && n < stageCount ? n : stageCount);
    timer = kStageWaitFrames;
    if (stage < stageCount) {
        hp = maxHp;
        state = kStartHitReaction;
    } else {
        hp = 0;
        state = kLastStageWait;
        hitCounter = 1;
    }
    return 1;
}

void BreakObjData::Reset()
{
    hp = maxHp;
    stage = 0;
    state = kEnterIdle;
    hitCounter = 0;
    hitWait = 0.0f;
    // Clearing kIdleEffectStarted lets the next Update report kResultIdle again, so the idle
    // effect can restart. Colour, cloth and the other settings stay.
    flags &= ~(kBroken | kIdleEffectStarted);
}

D3DXVECTOR4 BreakObjData::VolumePosition(const cBreakObj& owner) const
{
    if (volumes != nullptr && volumes[0].bones[0] != nullptr) {
        // The fourth row of the bone matrix holds its translation.
        const D3DXMATRIX& m = *volumes[0].bones[0];
        return {m._41, m._42, m._43, 1.0f};
    }
    return const_cast<cBreakObj&>(owner).Position();
}

int BreakObjData::CheckHit(cBreakObj* owner)
{
    if (OwnerMissing(owner, kCheckHitLine))
        return 0;
    if (node == nullptr || volumes == nullptr)
        return 0;
    int result = 0;
    int forced = 0;
    if ((flags & kForcedBreak) != 0) {
        if (stage < stageCount)
            volumes[0].SetHit(kForcedHitType, kForcedHitPower, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f),
                              VolumePosition(*owner));
        forced = 1;
    }
    // This comes before the hitWait test, so a broken part that keeps reacting swings its cloth on
    // every hit found, without the interval between hits.
    if (hp <= 0) {
        if ((flags & kKeepReacting) != 0 && FindHit() != 0) {
            KickCloth();
            return kResultBrokenHit;
        }
        return 0;
    }
    // A forced break also waits here. Its flag stays set, so it is taken at the first intake after
    // the wait has run out.
    if (hitWait > 0.0f)
        return 0;
    if (FindHit() == 0)
        return 0;
    // A forced break is used up here and does not report kResultHit; an ordinary hit does.
    if ((flags & kForcedBreak) != 0)
        flags &= ~kForcedBreak;
    else
        result = kResultHit;
    // Attacks of action group 1 count only with the player in range. Out of range the hit is
    // already consumed, but it costs no hp and starts no reaction or wait.
    if (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(lastHit->attackType)) == 1 &&
        IsPlayerNear(owner) == 0)
        return result;
    KickCloth();
    flags |= kHit;
    if ((flags & kInvulnerable) != 0 && forced == 0) {
        if ((flags & kInvulnerableEffect) != 0)
            result |= kResultInvulnerableHit;
    } else {
        int damage = lastHit->power;
        // Hits on an object in slowed time do triple damage: power 50 takes 150.
        if (owner->timeScale < 1.0f)
            damage *= 3;
        if (owner->CanTakeDamage(this) != 0 || forced != 0)
            ApplyDamage(damage);
    }
    hitWait = hitInterval;
    state = hp <= 0 ? kBreak : kStartHitReaction;
    return result;
}

// Takes the first volume, in array order, whose hit is strong enough. Weaker hits met on the way
// are cleared so they cannot be found again; volumes after the taken one are left for a later
// intake. A forced break takes volume 0 whatever its power.
int BreakObjData::FindHit()
{
    if (volumes == nullptr)
        return 0;
    cDmgWk* taken = nullptr;
    if ((flags & kForcedBreak) != 0) {
        taken = &volumes[0];
    } else {
        for (int i = 0; i < volumeCount && taken == nullptr; ++i) {
            cDmgWk& v = volumes[i];
            // A hit written by InjectHit is taken as it stands.
            if (v.hit == 0 && v.IsHit() == 0)
                continue;
            if (v.power >= minPower)
                taken = &v;
            else
                v.hit = 0;
        }
    }
    if (taken == nullptr)
        return 0;
    taken->hit = 0;
    // Raising the power to maxHp lets a single hit of these kinds empty the part, whatever its hit
    // points.
    if ((flags & kOneHitKinds) != 0 && IsOneHitKind(taken->attackType))
        taken->power = maxHp;
    lastHit = taken;
    ++hitCounter;
    return 1;
}

void BreakObjData::ApplyDamage(int damage)
{
    // In hit count mode hp is the number of hits left, so a part with hp 3 needs three hits of any
    // power.
    const int d = (flags & kHitCountMode) != 0 ? 1 : damage;
    hp = hp > d ? hp - d : 0;
}

int BreakObjData::IsPlayerNear(const cBreakObj* owner) const
{
    if (OwnerMissing(owner, kNearLine))
        return 0;
    if ((flags & kNearOnly) == 0)
        return 1;
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4 at = const_cast<cBreakObj*>(owner)->Position();
    const D3DXVECTOR4 d = gPlayer->centre - at;
    // Squared distances are compared, so the default nearRangeSq of 400 means 20 units.
    return d.x * d.x + d.y * d.y + d.z * d.z < nearRangeSq ? 1 : 0;
}

void BreakObjData::ApplyPlayerHitStop(cBreakObj* owner) const
{
    if (owner == nullptr || lastHit == nullptr || gPlayer == nullptr)
        return;
    // Only the player's own attacks freeze the object; hits from other attackers do not.
    if (lastHit->attacker != &gPlayer->hitOwner)
        return;
    owner->SetFreeze(static_cast<float>(owner->ApplyHitStop(static_cast<std::uint32_t>(lastHit->attackType), false)));
}

void BreakObjData::KickCloth() const
{
    if (cloth != nullptr && lastHit != nullptr)
        cloth->AddVelocity(Unit(lastHit->hitDirection));
}

int BreakObjData::PushClothByPlayer() const
{
    if (pushNode == nullptr || gPlayer == nullptr || cloth == nullptr)
        return 0;
    D3DXVECTOR4 p = gPlayer->centre;
    p.y += kPushRaise;
    const float r = PushReach();
    const D3DXVECTOR4 n(pushNode->world._41, pushNode->world._42, pushNode->world._43, 1.0f);
    const D3DXVECTOR4 away = n - p;
    const float distance = LengthOf(away);
    // At distance 0 there is no direction to push along.
    if (distance >= r || distance <= 0.0f || r <= 0.0f)
        return 0;
    const D3DXMATRIX& m = gPlayer->Root().world;
    const D3DXVECTOR4 up(m._21, m._22, m._23, 0.0f);
    // The push goes away from the player and along the player's up axis in equal parts, then is
    // brought back to length 1.
    const D3DXVECTOR4 d = Unit(Unit(away) + up);
    // The push grows as the player gets closer: with reach 1, distance 0.25 and strength 0.5 it is
    // 0.75 * 0.5 = 0.375.
    cloth->AddVelocity(d * ((r - distance) / r * pushStrength));
    return 1;
}

float BreakObjData::PushReach() const
{
    const cPlayerView* view = MainPlayerView();
    return pushRadius + (view != nullptr && view->SpecialFormWord() != 0 ? kFormReach : 0.0f);
}

void BreakObjData::AttachCloth(cCloth* c, std::uint32_t modeWord, int keepReacting, const void* clp,
                               std::size_t clpSize, cBreakObj* owner)
{
    // A part takes one cloth only; a second call is ignored and leaves the first in place.
    if (c == nullptr || cloth != nullptr || owner == nullptr)
        return;
    cloth = c;
    c->LoadClp(clp, clpSize, owner, owner, 0.5f);
    c->ResetToBones();
    c->scaleAxis = modeWord;
    if (keepReacting != 0)
        flags |= kKeepReacting;
    else
        flags &= ~kKeepReacting;
}

void BreakObjData::SetClothPush(int boneId, float radius, float strength, cBreakObj* owner)
{
    // AttachCloth must come first, since without a cloth the push settings are dropped.
    if (cloth == nullptr || owner == nullptr)
        return;
    flags |= kClothPush;
    pushNode = owner->GetBone(boneId);
    pushRadius = radius;
    pushStrength = strength;
}

void BreakObjData::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, cBreakObj* owner)
{
    if (owner == nullptr)
        return;
    const std::uint32_t argb = 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    owner->SetColorPackedByName("_COLOR_", argb);
    flags |= kColourSet;
}

void BreakObjData::SetColorF(float r, float g, float b, cBreakObj* owner)
{
    const auto Byte = [](float v) {
        const float s = v * 255.0f;
        // Values are clamped before the cast and then truncated: 0.5 becomes 127, and 1.2 becomes
        // 255.
        return static_cast<std::uint8_t>(s <= 0.0f ? 0.0f : (s >= 255.0f ? 255.0f : s));
    };
    SetColor(Byte(r), Byte(g), Byte(b), owner);
}

void BreakObjData::UpdateCloth() const
{
    if (cloth != nullptr)
        cloth->Simulate(1.0f);
}

int BreakObjData::SelectDrop(std::uint32_t* id, std::int32_t* amount) const
{
    std::uint32_t item = 0;
    std::int32_t value = 0;
    if (DropTable::Roll(dropClass, &item, &value) == 0)
        return 0;
    if (DropTable::IsCurrency(item)) {
        *id = item;
        *amount = value;
        return 1;
    }
    *id = item;
    *amount = -1;
    // Both outputs are already written when the item is refused, so the caller must go by the
    // return value.
    return cGameProgress::CountItemDrop(item);
}

int BreakObjData::Update(cBreakObj* owner)
{
    if (OwnerMissing(owner, kUpdateLine))
        return 0;
    int r = 0;
    // The wait drops by 1 per call whatever the time scale, while the state timers below follow
    // the owner's timeScale.
    if (hitWait > 0.0f)
        hitWait -= 1.0f;
    if ((flags & kClothPush) != 0 && PushClothByPlayer() != 0)
        r = kResultPushed;
    switch (state) {
    case kEnterIdle:
        if ((flags & kIdleEffectStarted) == 0) {
            flags |= kIdleEffectStarted;
            r |= kResultIdle;
        }
        state = kIdle;
        break;
    case kIdle:
        break;
    case kStartHitReaction:
        timer = kHitReactionFrames;
        state = kHitReaction;
        // The reaction's first frame is counted in the same call, so at time scale 1 it lasts 30
        // updates.
        [[fallthrough]];
    case kHitReaction:
        timer -= owner->timeScale;
        if (timer <= 0.0f)
            state = kEnterIdle;
        break;
    case kBreak: {
        // With stageCount 2, the first break gives stage 1 with hp refilled, and the second gives
        // stage 2, which falls through to the final wait with hp 0.
        ++stage;
        flags |= kBroken;
        r |= kResultIdle | kResultNextStage;
        const cModelNode* bone0 = owner->GetBoneAt(0);
        const D3DXVECTOR4 at = bone0 != nullptr
                                   ? D3DXVECTOR4(bone0->world._41, bone0->world._42, bone0->world._43, 1.0f)
                                   : owner->Position();
        cMarkerTable::Add(kBreakMarkerKey, at, kBreakMarkerRadius, kBreakMarkerLifetime);
        if ((flags & kNoDrop) == 0)
            r |= kResultDrop;
        timer = kStageWaitFrames;
        if (stage < stageCount) {
            hp = maxHp;
            state = kStartHitReaction;
            break;
        }
        hp = 0;
        state = kLastStageWait;
        [[fallthrough]];
    }
    case kLastStageWait:
        timer -= owner->timeScale;
        if (timer <= 0.0f)
            state = kFinished;
        break;
    default:
        break;
    }
    return r;
}
