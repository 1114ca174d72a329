// The player's vitality: damage by the difficulty and character rules, the
// keep-alive rule, the revive item, healing and the trailing hp.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "player/PlayerDamageCommon.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"
#include "ui/HudStatusTimer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kNoReviveRoom = 0xf00;
constexpr int kReviveEffect = 219;
constexpr float kHurtShowFrames = 300.0f;
constexpr float kHitCountGraceFrames = 90.0f;
constexpr std::int32_t kKeepAliveFrom = 10;
constexpr std::int32_t kKind2Damage = 7900;
constexpr std::int32_t kVitalityEventHeal = 3;

std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

int player_damage::Difficulty()
{
    return gGameProgress.difficulty;
}

bool player_damage::Accessory(int n)
{
    return gGameProgress.weaponSets.IsAccessoryEquipped(n) != 0;
}

// pl0000::ApplyDamage. In: the damage modifiers, the difficulty, the
// character kind, the inventory. Out: mVitality, hp (the value before the
// hit until the catch-up), the hurt words, the HUD timer and the verse's and
// chapter's damage tallies. The scaling is done in 64 bits and clamped to
// int32, so large damage cannot wrap.
std::int32_t pl0000::ApplyDamage(std::int32_t damage, int keepAliveFlag)
{
    std::int64_t d = damage;
    if (mInvulnerable != 0)
        d = 0;
    if (mHalfDamageTimer > 0.0f)
        d /= 2;
    if (challenge.mHitCountMode != 0) {
        if (player_damage::Difficulty() != 0 && challenge.mHitCountGrace <= 0.0f) {
            --challenge.mHitCounter[1];
            challenge.mHitCountGrace = kHitCountGraceFrames;
        }
        return Clamp32(d);
    }
    if (mDoubleDamageFlag != 0)
        d *= 2;
    switch (player_damage::Difficulty()) {
    case 2:
        break;
    case 3:
        d *= 2;
        break;
    case 4:
        d *= 3;
        break;
    default:
        if (d > 2)
            d /= 2;
        break;
    }
    if (PlayerCharacterKind == 1)
        d += d / 2;
    else if (PlayerCharacterKind == 2 && d > 0)
        d = kKind2Damage;
    d = Clamp32(d);

    const std::int32_t old = vitality;
    hp = old;
    vitality = Clamp32(std::int64_t(old) - d);
    if (vitality <= 0) {
        vitality = old >= kKeepAliveFrom ? 1 : 0;
        if (keepAliveFlag != 0 || mKeepAlive != 0)
            vitality = 1;
    }
    if (d > 0) {
        mDamageThisFrame = 1;
        mHurtShowTimer = kHurtShowFrames;
        // The damage taken, as the running verse and the chapter count it.
        VerseAddDamage(static_cast<int>(d));
        ChapterAddDamage(static_cast<int>(d));
    }
    HudStatusTimer.store(kHudStatusShowFrames, std::memory_order_relaxed);
    if (vitality <= 0)
        hp = 0;
    std::int32_t& items = gGameProgress.itemCounts[kReviveItem];
    if (hp <= 0 && challenge.mRoomBattleFlag == 0 && cGameProgress::GetCurrentRoom() != kNoReviveRoom &&
        items > 0) {
        --items;
        vitality = hp = kReviveVitality;
        HudReviveNotice();
        EspManager::CallEffectOnObject(player_damage::kPlayerBank, kReviveEffect, &timeScaleHandle, this, -1, nullptr,
                                       0);
    }
    return vitality;
}

void pl0000::Heal(int amount)
{
    if (hp <= 0 || amount <= 0)
        return;
    hp = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(hp) + amount, maxHp));
    vitality = hp;
    mVitalityEvent = kVitalityEventHeal;
    HudStatusTimer.store(kHudStatusShowFrames, std::memory_order_relaxed);
}

int pl0000::UpdateHpCatchUp()
{
    if (challenge.mHitCountMode != 0) {
        if (challenge.mHitCounter[1] < challenge.mHitCounter[0])
            challenge.mHitCounter[0] = challenge.mHitCounter[1];
        return 1;
    }
    // The counter starts at 0: the first catch-up is at once, later ones
    // take two frames.
    if (vitality < hp) {
        if (--mHpCatchUp <= 0) {
            hp = vitality;
            mHpCatchUp = 2;
            return 1;
        }
        mHpCatchUp = 0;
    }
    return vitality == hp ? 1 : 0;
}

int pl0000::KillNow()
{
    if (hp <= 0)
        return 0;
    vitality = hp = 0;
    if (rideActive != 0)
        SetPlayerAction(kModeNormal, 391, 16, 0);
    else if (alternateDeath != 0)
        SetPlayerAction(kModeNormal, 405, 0, 0);
    else
        SetPlayerAction(kModeNormal, kActionDeath, 0, 0);
    return 1;
}
