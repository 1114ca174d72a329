// The small per-frame steps that show the player's state: floor hazards
// that raise status hits, looped effects switched by state words, the aura
// of timed buffs, the fade near the camera and the tint, freezing with
// everything attached, the spring bone, the head look-at and the hooks
// other objects call.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm022a.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "weapon/cPlayerWeapon.h"
#include "player/PlayerDamageCommon.h"
#include "player/PlayerForms.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0003/pl0003.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

// Turns the player's state words into effects, sounds and colours, and holds the hooks through
// which other objects change that state. The loop steps hand a condition and a key to LoopEffect,
// which remembers in loopShown what is running and so acts on changes alone. The floor hazards
// pass through request, fired and cooldown over several frames. Freezing, carrying and the
// fatal-hit mode come as pairs of calls, the second clearing what the first set. The spring bone
// and the head look each have an Init that sets the limits their update works within.
std::atomic<std::int32_t> gPlayerGrabSwitch{1};

namespace {

using namespace player_damage;

constexpr int kFlagsApp = 2;
constexpr std::uint32_t kAppScripted = 0xc0000000u;
constexpr std::uint32_t kAppFadeOff = 0xc0000000u | 0x2000000u;
constexpr std::uint32_t kAppAuraOff = 0x100u;
constexpr std::uint32_t kAppAuraOn = 0x100000u;
constexpr std::uint32_t kAppGlowOff = 0x400000u;
constexpr float kHazardFrames = 60.0f;
constexpr float kHazardCooldown = 120.0f;
constexpr std::uint32_t kCostume10023 = 0x10023;

struct cHazardRow {
    std::uint32_t surface;
    int key;
};
// Floors A-D: the surface flag and the effect key ended with the hazard.
constexpr cHazardRow kHazards[pl0000::kStatusHits] = {{0x100, 13}, {0x8000, 14}, {0x10000, -1}, {0x200000, 15}};

// The shown bit of an effect key.
std::uint32_t KeyBit(int key)
{
    // Keys outside 0 to 31 have no bit, since shifting a 32-bit value that far is undefined. Key 5
    // gives 0x20.
    return key >= 0 && key < 32 ? 1u << key : 0u;
}

// Returns a bone's world position, read from the translation row of its matrix, or the root
// translation when the model lacks that bone. found tells the two apart.
D3DXVECTOR4 BoneOr(cModel& m, int bone, bool* found)
{
    if (cModelNode* b = m.GetBone(bone)) {
        *found = true;
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    }
    *found = false;
    return m.Root().translation;
}

} // namespace

// ---- floor hazards

// One hazard: "on" while grounded on its surface outside the grace, the
// scripted states and event mode; a hazard that fires waits its cooldown.
void pl0000::UpdateFloorHazard(int which)
{
    if (which < 0 || which >= kStatusHits)
        return;
    cHazardState& h = hazard[which];
    cStatusHit& s = mStatusHit[which];
    const cHazardRow& row = kHazards[which];
    // Timers here run down by timeScale, so slow motion stretches them. The floor at zero keeps
    // the cooldown from going negative.
    if (h.cooldown > 0.0f)
        h.cooldown = std::max(0.0f, h.cooldown - timeScale);

    std::uint32_t surface = IsGrounded() != 0 ? groundSurfaceFlags : 0u;
    // hazardExtraB stands in for the floor: it sets the surface bit even while airborne, when
    // surface is otherwise 0.
    if (which == kStatusB && hazardExtraB != 0)
        surface |= row.surface;
    // Hit stop keeps a new hazard from starting but does not break one that was on last frame,
    // which is what h.on holds until the end of this routine.
    bool on = (surface & row.surface) != 0 && mHazardGrace <= 0.0f && !(hitStopLength > 0.0f && h.on == 0) &&
              !GameFlags::Test(kFlagsApp, kAppScripted) && mode != kModeEvent;

    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int active = sets.GetActiveSet();
    const int foot = FootCode(), hand = HandCode();
    const int footVariant = sets.GetVariant(active, 1), handVariant = sets.GetVariant(active, 0);
    // On floor A some foot weapons cancel the hazard and set a walk word instead. Since on becomes
    // false, changing to such a weapon also ends a hazard already running.
    if (on && which == kStatusA) {
        if ((foot == 6 || foot == 14) && footVariant != 1) {
            walkWord[0] = 1;
            on = false;
        } else if (foot == 8) {
            walkWord[1] = 1;
            on = false;
        }
    }
    if (on && which == kStatusB && (hand == 6 || hand == 14 || foot == 6 || foot == 14) &&
        (handVariant == 1 || footVariant == 1)) {
        walkWord[2] = 1;
        on = false;
    }
    if (on && which == kStatusD && foot == 8)
        on = false;

    // The hazard is running. fired is only read and cleared here, while request is what this
    // routine raises. The timer counts down only in this branch, so waiting between request and
    // fired costs none of the 60 frames.
    if (s.fired != 0) {
        h.timer -= timeScale;
        // Ends on leaving the floor or on time, whichever comes first. At timeScale 1 that is at
        // most 60 frames, followed by 120 of cooldown before the next request.
        if (!on || h.timer <= 0.0f) {
            s.fired = 0;
            s.request = 0;
            if (row.key >= 0)
                EspManager::EndByKey(0.0f, row.key, this, 0);
            if (which == kStatusD) {
                EspManager::CallEffectOnObject(kPlayerBank, 205, &timeScaleHandle, this, -1, nullptr, 0);
                PlaySe(220, kModelSe, 1, 0);
            }
            h.cooldown = kHazardCooldown;
        }
    } else if (!on) {
        // A request not yet fired is withdrawn when the player leaves the floor.
        s.request = 0;
    } else if (h.cooldown <= 0.0f && s.request == 0) {
        // Raised once, as the branch requires request to be 0, so the timer is not rewound on
        // later frames.
        s.request = 1;
        h.timer = kHazardFrames;
    }
    h.on = on ? 1 : 0;
}

void pl0000::UpdateFloorHazards()
{
    UpdateFloorHazardA();
    UpdateFloorHazardB();
    UpdateFloorHazardD();
    UpdateFloorHazardC();
}

// ---- looped effects

void pl0000::LoopEffect(bool on, std::uint32_t bank, int effect, int key, int sound)
{
    const std::uint32_t bit = KeyBit(key);
    if (on) {
        if ((loopShown & bit) != 0)
            return;
        // Set even when effect is -1. Loops A and B rely on this: nothing is started for them
        // here, but key 8 is ended once both go off.
        loopShown |= bit;
        if (effect >= 0)
            EspManager::CallEffectOnHandle(&espHandle[0], bank, effect, &timeScaleHandle, this, key, this, 0);
        if (sound >= 0)
            PlaySe(sound, kModelSe, 1, 0);
        return;
    }
    if ((loopShown & bit) == 0)
        return;
    loopShown &= ~bit;
    // Ends the effect by its key only; a sound started above is not stopped here.
    EspManager::EndByKey(0.0f, key, this, 0);
}

// Ends key 23 at once, without waiting for UpdateChargeLoop. chargeWord is not touched, and while
// it stays nonzero the next UpdateChargeLoop starts the loop again.
void pl0000::EndChargeLoop()
{
    LoopEffect(false, kPlayerBank, 173, 23, -1);
}

void pl0000::SlowHitFlash()
{
    if (SlowMotionManager::IsRunning() != 0 && AnyAttackHit() != 0)
        EspManager::CallEffectOnObject(kPlayerBank, 63, &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::UpdateStatusLoops()
{
    UpdateFloorGlow();
    // Loops A and B share key 8.
    LoopEffect((loopAWord != 0 && mFormRequest == 0) || loopBWord != 0, kPlayerBank, -1, 8, -1);
    UpdateCoreGlow();
    UpdateChargeLoop();
    UpdateHumLoop();
    UpdateGlowState();
    UpdateWeapon8Effects();
    UpdateWeapon6Loop();
    UpdateBuffAura();
}

void pl0000::UpdateFloorGlow()
{
    LoopEffect(IsGrounded() != 0 && (groundSurfaceFlags & 2u) != 0 && floorGlowWord != 0 && mode != kModeEvent &&
                   !GameFlags::Test(kFlagsApp, kAppGlowOff),
               kPlayerBank, 100, 5, -1);
}

void pl0000::UpdateCoreGlow()
{
    LoopEffect(coreGlowWord != 0, kCoreBank, 25, 16, -1);
}

void pl0000::UpdateChargeLoop()
{
    // Wiping the word, not just hiding the loop, means an old charge does not reappear when
    // chargeEnable comes back.
    if (chargeEnable == 0)
        chargeWord = 0;
    LoopEffect(chargeWord != 0, kPlayerBank, 173, 23, 115);
}

void pl0000::UpdateHumLoop()
{
    LoopEffect(humWord != 0 && mode != kModeEvent, kPlayerBank, 177, 24, 130);
}

void pl0000::UpdateGlowState()
{
    constexpr int kKey = 18;
    // Works on a change of state, so going from 1 to 2 ends the effect and starts it afresh,
    // though both show effect 108.
    if (glowState == shownGlowState)
        return;
    shownGlowState = glowState;
    // The bit has to be cleared by hand: EndByKey knows nothing of loopShown, and with the bit
    // still set LoopEffect would return without starting the new one.
    loopShown &= ~KeyBit(kKey);
    EspManager::EndByKey(0.0f, kKey, this, 0);
    if (glowState == 1 || glowState == 2)
        LoopEffect(true, kCoreBank, 108, kKey, -1);
}

void pl0000::UpdateWeapon8Effects()
{
    constexpr std::uint32_t kWp0005Bank = 0x30005;
    LoopEffect(weapon8Glow != 0, kWp0005Bank, 3, 28, -1);
    LoopEffect(weapon8Trail != 0 && !GameFlags::Test(kFlagsApp, kAppAuraOff), kWp0005Bank, 9, 29, -1);
}

// The hum of the code 6 and 14 weapons: kept playing, or every 72 frames
// (the first after 10) with variant 1.
void pl0000::UpdateWeapon6Loop()
{
    constexpr int kWp0002 = 0x30002;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int active = sets.GetActiveSet();
    // -1 means neither slot has code 6 or 14, 0 selects the continuous hum and 1 the pulses. If
    // both slots match, slot 1 decides.
    int variant = -1;
    for (int slot = 0; slot < 2; ++slot) {
        const int code = sets.GetActiveWeapon(slot);
        if (code == 6 || code == 14)
            variant = sets.GetVariant(active, slot) == 1 ? 1 : 0;
    }
    const bool allowed = vitality > 0 && !GameFlags::Test(kFlagsApp, 0x40400000u) && mFormRequest == 0;
    if (!allowed || variant != 0) {
        // weapon6Sound is the handle of the playing hum, and zero means none. It must be zeroed
        // after the stop, or the hum would never be started again.
        if (weapon6Sound != 0) {
            SoundStop(weapon6Sound, 3.0f);
            weapon6Sound = 0;
        }
    } else if (weapon6Sound == 0) {
        weapon6Sound = PlaySe(5, kWp0002, 1, 0);
    }
    if (!allowed || variant != 1) {
        // Rewound whenever the pulses are not wanted, so each new start waits 10 updates.
        weapon6Timer = 10.0f;
        return;
    }
    // Counts calls, not timeScale, so slow motion does not change the spacing.
    weapon6Timer -= 1.0f;
    if (weapon6Timer <= 0.0f) {
        PlaySe(6, kWp0002, 1, 0);
        weapon6Timer = 72.0f;
    }
}

// Slots 0 and 1 count as the hand weapon and higher slots as the foot weapon. The flag is only
// ever raised here, and not in the two listed rooms or for the five listed codes.
void pl0000::FlagCompanionWeaponUse(int slot)
{
    const int room = cGameProgress::GetCurrentRoom();
    if (mCompanionPart == nullptr || room == 0x1b0 || room == 0x1c0)
        return;
    const int code = gGameProgress.weaponSets.GetActiveWeapon(slot < 2 ? 0 : 1);
    if (code != 2 && code != 3 && code != 10 && code != 11 && code != 16)
        companionWeaponUsed = 1;
}

// ---- aura

int pl0000::AuraLevel() const
{
    // Tested from the strongest down, so the first match hides the rest: with mBuffTimerB running
    // and a gauge of 400, the level is 3, not 2.
    if (mHeavyShotBoost > 0.0f)
        return 4;
    if (mBuffTimerB > 0.0f)
        return 3;
    if (gGameProgress.gauge >= 400.0f)
        return 2;
    if ((GameFlags::Test(kFlagsApp, kAppAuraOn) || auraWord != 0) && auraCooldown <= 0.0f)
        return 1;
    return 0;
}

void pl0000::UpdateBuffAura()
{
    constexpr int kKey = 20;
    int level = AuraLevel();
    // Any of these states forces level 0, which has no effect in either row, so a running aura
    // ends and returns when the state has passed.
    if (mForcedAction != 0 || motion.seq.TestFlagA(7) != 0 || GameFlags::Test(kFlagsApp, kAppAuraOff) ||
        mode == kModeEvent || mFormRequest != 0)
        level = 0;
    if (level == auraLevel)
        return;
    auraLevel = level;
    EspManager::EndByKey(0.0f, kKey, this, 0);
    // Row by costume, column by level; -1 shows nothing. Level 2 with costume 0x10023 gives 235,
    // while level 1 shows nothing there. AuraLevel must stay within 0 to 4, or the lookup leaves
    // the table.
    static constexpr int kEffects[2][5] = {{-1, 60, 90, 233, 234}, {-1, -1, 235, 236, 237}};
    const int effect = kEffects[static_cast<std::uint32_t>(mCostumeId) == kCostume10023 ? 1 : 0][level];
    if (effect >= 0)
        EspManager::CallEffectOnHandle(&espHandle[0], kPlayerBank, effect, &timeScaleHandle, this, kKey, this, 0);
}

// ---- camera fade and tint

void pl0000::UpdateFade()
{
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    float nearest = 1.0e30f;
    for (int bone : {0, 4}) {
        bool found = false;
        const D3DXVECTOR4 b = BoneOr(*this, bone, &found);
        const float dx = b.x - eye.x, dy = b.y - eye.y, dz = b.z - eye.z;
        // Keeps the smaller squared distance from the eye to bones 0 and 4. The 0.16 below is
        // therefore a distance of 0.4.
        nearest = std::min(nearest, dx * dx + dy * dy + dz * dz);
    }
    // Moves by 0.1 a call, so going from 1.0 down to 0.3 takes about seven calls and the player
    // does not pop in or out.
    playerAlpha = std::clamp(playerAlpha + (nearest < 0.16f ? -0.1f : 0.1f), 0.3f, 1.0f);
    if (GameFlags::Test(kFlagsApp, kAppFadeOff))
        playerAlpha = 1.0f;

    static constexpr float kFormColour[3][3] = {{4.0f, 4.0f, 8.0f}, {2.0f, 0.5f, 0.5f}, {4.0f, 2.0f, 2.0f}};
    float colour[3] = {1.0f, 1.0f, 1.0f};
    // No break, so when several words are set the last one gives the colour.
    for (int i = 0; i < 3; ++i)
        if (formColourWord[i] != 0)
            std::copy(kFormColour[i], kFormColour[i] + 3, colour);

    float target[4] = {defaultTint[0], defaultTint[1], defaultTint[2], defaultTint[3]};
    auto setTarget = [&target](float r, float g, float b) {
        target[0] = r;
        target[1] = g;
        target[2] = b;
    };
    // The three buffs overwrite one another in this order, so mBuffTimerB wins over the heavy
    // shot, and that over half damage. The fourth component keeps its default.
    if (mHalfDamageTimer > 0.0f)
        setTarget(4.0f, 10.0f, 4.0f);
    if (mHeavyShotBoost > 0.0f)
        setTarget(10.0f, 4.0f, 4.0f);
    if (mBuffTimerB > 0.0f)
        setTarget(10.0f, 10.0f, 4.0f);
    if (GameFlags::Test(kFlagsApp, kAppScripted) || mode == kModeEvent || plainTint != 0) {
        // Set at once, without easing, so no leftover tint shows in scripted scenes or event mode.
        std::fill(mCostumeTint, mCostumeTint + 4, 1.0f);
    } else {
        for (int i = 0; i < 4; ++i) {
            // Eases a tenth of the gap each call: from 1.0 towards 4.0 the step is 0.3, giving
            // 1.3. Once the step is under 0.01, a gap below 0.1, it snaps to the target and does
            // not creep forever.
            const float step = (target[i] - mCostumeTint[i]) * 0.1f;
            mCostumeTint[i] = std::fabs(step) < 0.01f ? target[i] : mCostumeTint[i] + step;
        }
    }

    for (int i = 0; i < 2; ++i)
        handFade[i] = std::clamp(handFade[i] + (handFadeHide[i] != 0 ? -0.1f : 0.1f), 0.0f, 1.0f);
    std::copy(colour, colour + 3, formColour);
    SetColor(colour[0], colour[1], colour[2], playerAlpha);
    auto tintOthers = [&](cObj* o, float alpha) {
        if (o != nullptr)
            o->SetColor(colour[0], colour[1], colour[2], alpha);
    };
    // The body draws its share through its own camera fade.
    if (pl0001* body = player_form::Body(mFormObj[0]))
        body->baseAlpha = playerAlpha * forms.bodyFade;
    tintOthers(mFormObj[1], playerAlpha);
    // Only slots 0 and 1 of the first two sets take handFade; the rest follow the player's alpha.
    // The slot test also keeps the index inside handFade, which has two entries.
    for (int set = 0; set < 3; ++set)
        for (int slot = 0; slot < 4; ++slot)
            tintOthers(mWeaponObj[set][slot], set < 2 && slot < 2 ? playerAlpha * handFade[slot] : playerAlpha);
    for (cObj* o : mSetObj)
        tintOthers(o, playerAlpha);
    tintOthers(mPartner, playerAlpha * partnerFade);
    // The companion part has the costume tint multiplied into its colour, unlike the objects
    // above, which get the form colour alone.
    if (mCompanionPart != nullptr)
        mCompanionPart->SetColor(colour[0] * mCostumeTint[0], colour[1] * mCostumeTint[1], colour[2] * mCostumeTint[2],
                                playerAlpha);
    if (hideAllMeshes == 0)
        UpdateCostumeMeshes(mPairedProp[1] != nullptr ? 1 : 0);
    if (playerAlpha <= 0.0f)
        Deactivate();
}

// ---- freezing

void pl0000::FreezeParts()
{
    // ShatterEffect also reads this word and does nothing unless it is set.
    mPartsFrozen = 1;
    cModel::SetMeshFlag40000(1);
    auto freeze = [](cObj* o) {
        if (o != nullptr)
            o->SetMeshFlag40000On();
    };
    freeze(mCompanionPart);
    for (cObj* o : mFormObj)
        freeze(o);
    for (auto& set : mWeaponObj)
        for (cObj* o : set)
            freeze(o);
    for (cObj* o : mSetObj)
        freeze(o);
    freeze(mPartner);
}

void pl0000::UnfreezeParts()
{
    mPartsFrozen = 0;
    cModel::SetMeshFlag40000(0);
    auto thaw = [](cObj* o) {
        if (o != nullptr)
            o->SetMeshFlag40000Off();
    };
    thaw(mCompanionPart);
    for (cObj* o : mFormObj)
        thaw(o);
    for (auto& set : mWeaponObj)
        for (cObj* o : set)
            thaw(o);
    for (cObj* o : mSetObj)
        thaw(o);
    thaw(mPartner);
}

void pl0000::FreezeWorld(float frames)
{
    // Slows channels 1 to 3 to a hundredth and leaves channel 0 alone. The clamp comes before the
    // cast because a float outside the 16-bit range has no defined conversion: 40000 becomes 32767
    // and a negative count 0.
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::FadeChannelScale(c, 0.01f, static_cast<std::int16_t>(std::clamp(frames, 0.0f, 32767.0f)));
}

void pl0000::ShatterEffect(const D3DXVECTOR4& direction)
{
    if (hp <= 0 || vitality <= 0 || mPartsFrozen == 0)
        return;
    bool found = false;
    const D3DXVECTOR4 at = BoneOr(*this, 0, &found);
    SpawnHitEffect(static_cast<int>(kPlayerBank), 174, at, direction, 0, 0.0f);
}

// Ignored once hp is gone. The shatter shows only if the parts are frozen at that moment. A fall
// value of exactly 1 also starts action 455.
void pl0000::OnPartnerHit(const D3DXVECTOR4& direction, int fall)
{
    if (hp <= 0)
        return;
    mExternalBusy = 1;
    ShatterEffect(direction);
    SetFreeze(10.0f);
    if (fall == 1)
        SetPlayerAction(kModeNormal, 455, 0, 0);
}

// ---- spring bone: bone 28 lags behind its rest point within a short
// stretch, and springs back

void pl0000::InitSpringBone()
{
    spring = cSpringBone{};
    spring.on = 1;
    spring.maxStretch = 0.005f;
    spring.stiffness = 0.02f;
    // Makes the first update only take the bone's rest point, so the spring does not start from
    // the zeroed position and fly across the world.
    spring.reset = 1;
}

void pl0000::UpdateSpringBone()
{
    cModelNode* bone = GetBone(cSpringBone::kBone);
    if (spring.on == 0 || bone == nullptr)
        return;
    // Last update's offset is taken off before a new one is added; without this the offsets would
    // pile up and the bone would drift away.
    bone->translation.x -= spring.applied.x;
    bone->translation.y -= spring.applied.y;
    bone->translation.z -= spring.applied.z;
    spring.applied = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    const D3DXVECTOR4 rest(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    if (spring.reset != 0) {
        // One update is spent on placing the point at rest with no velocity. No offset is applied
        // in it.
        spring.reset = 0;
        spring.point = rest;
        spring.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float t = timeScale;
    spring.point.x += spring.velocity.x * t;
    spring.point.y += spring.velocity.y * t;
    spring.point.z += spring.velocity.z * t;
    D3DXVECTOR4 off(spring.point.x - rest.x, spring.point.y - rest.y, spring.point.z - rest.z, 0.0f);
    const float length = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
    // Pulls the point back onto a sphere of maxStretch around the rest point, keeping its
    // direction. An offset 0.02 long with a limit of 0.005 is scaled by 0.25. Testing the length
    // against zero guards the division.
    if (length > spring.maxStretch && length > 0.0f) {
        const float s = spring.maxStretch / length;
        off = D3DXVECTOR4(off.x * s, off.y * s, off.z * s, 0.0f);
        spring.point = D3DXVECTOR4(rest.x + off.x, rest.y + off.y, rest.z + off.z, 1.0f);
    }
    // The offset into the bone's parent frame, onto its translation.
    D3DXVECTOR4 local = off;
    if (bone->parent != nullptr) {
        D3DXMATRIX inverse;
        // off has w = 0, so only the rotation and scale of the inverse act on it, not the
        // translation. If the parent matrix cannot be inverted, the world offset is used as it
        // stands.
        if (D3DXMatrixInverse(&inverse, nullptr, &bone->parent->world) != nullptr)
            D3DXVec4Transform(&local, &off, &inverse);
    }
    // Remembered so the next update can remove exactly this amount.
    spring.applied = D3DXVECTOR4(local.x, local.y, local.z, 0.0f);
    bone->translation.x += local.x;
    bone->translation.y += local.y;
    bone->translation.z += local.z;
    // At timeScale 1 the velocity keeps 0.9 of itself, then is pulled back towards rest by 0.02 of
    // the offset.
    const float damp = 1.0f - 0.1f * t;
    spring.velocity = D3DXVECTOR4(spring.velocity.x * damp - off.x * spring.stiffness,
                                  spring.velocity.y * damp - off.y * spring.stiffness,
                                  spring.velocity.z * damp - off.z * spring.stiffness, 0.0f);
}

// ---- head look-at

void pl0000::InitHeadLook()
{
    headLook.Set(this, 4, -1);
    // The two angles are in radians, 30 and 20 degrees.
    headLook.SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.5235988f, 0.3490658f);
    headLook.speed = 0.2f;
}

void pl0000::AimHeadLook()
{
    headLook.Update(lookPoint, lookRequest != 0);
    // The request lasts for one update, so whoever wants the head to keep following must raise it
    // again each frame.
    lookRequest = 0;
}

// ---- hooks

std::uint32_t pl0000::MapPropObjectId(std::uint32_t id) const
{
    if (!IsSecondCostumeGroup(static_cast<std::uint32_t>(mCostumeId)))
        return id;
    // For the second costume group these eight ids move up by 0x10, so 0x60063 becomes 0x60073.
    // Others pass unchanged.
    if (id >= 0x60060 && id <= 0x60067)
        return id + 0x10;
    return id;
}

void pl0000::SetGatherPoint()
{
    const D3DXVECTOR4 from = centre;
    const D3DXMATRIX& r = RotationMatrix();
    // The third row of the rotation matrix is the player's local z axis in the world, the
    // direction the point is cast in.
    const D3DXVECTOR4 dir(r._31, r._32, r._33, 0.0f);
    D3DXVECTOR4 to(from.x + dir.x * kGatherAhead, from.y + dir.y * kGatherAhead, from.z + dir.z * kGatherAhead, 1.0f);
    D3DXVECTOR4 hit = to;
    // If something lies in between, the point is placed kGatherWallGap short of the hit, back
    // along the same direction, so it does not sit in the wall.
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) != 0)
        to = D3DXVECTOR4(hit.x - dir.x * kGatherWallGap, hit.y - dir.y * kGatherWallGap, hit.z - dir.z * kGatherWallGap,
                         1.0f);
    // Held only for the store. The segment test is finished by now, so a thread reading
    // GatherPoint does not wait for it.
    std::lock_guard<std::mutex> hold(mGatherLock);
    mGatherPoint = to;
}

D3DXVECTOR4 pl0000::GatherPoint() const
{
    // The copy is made under the lock, so a reader cannot get half of an old point and half of a
    // new one.
    std::lock_guard<std::mutex> hold(mGatherLock);
    return mGatherPoint;
}

void pl0000::PlayDownSe()
{
    PlaySe(5, kOwnSe, 1, 0);
}

void pl0000::SetLoopAWord(int value)
{
    // The word is set even when value is 0; loopAValue carries the value separately.
    loopAWord = 1;
    loopAValue = value;
}

// Each body launched from a random point about the player, at a random
// speed and heading in the player's frame, homing back onto that point;
// empty slots are skipped.
void pl0000::ScatterPieces()
{
    constexpr float kDegree = 0.017453292f;
    int launched = 0;
    for (cObj* slot : summoned) {
        pl0003* body = AsPl0003(slot);
        if (body == nullptr || body->IsRetired())
            continue;
        ++launched;
        // The start lies in a thin column about the root, 0.2 wide and up to 2 high, in the
        // player's frame. The same local point is handed to Launch below.
        const float lx = gRandom.RangeFloat(-0.1f, 0.1f);
        const float ly = gRandom.RangeFloat(0.0f, 2.0f);
        const float lz = gRandom.RangeFloat(-0.1f, 0.1f);
        const D3DXVECTOR4 local(lx, ly, lz, 1.0f);
        D3DXVECTOR4 start;
        D3DXVec4Transform(&start, &local, &Root().world);
        start.w = 1.0f;
        const float pitch = gRandom.RangeFloat(-70.0f, 0.0f) * kDegree;
        const float yaw = gRandom.RangeFloat(-180.0f, 180.0f) * kDegree;
        const float speed = gRandom.RangeFloat(0.3f, 0.5f);
        // Pitch is zero or negative and its sine is negated, so no piece starts downwards: a pitch
        // of -30 degrees at speed 0.4 rises by 0.2.
        const D3DXVECTOR4 dir(std::cos(pitch) * std::sin(yaw) * speed, -std::sin(pitch) * speed,
                              std::cos(pitch) * std::cos(yaw) * speed, 0.0f);
        D3DXVECTOR4 velocity;
        // Turned by the rotation alone, since a velocity must not take on the player's position as
        // start did through the full world matrix.
        D3DXVec4Transform(&velocity, &dir, &RotationMatrix());
        velocity.w = 0.0f;
        body->Launch(start, velocity, local);
    }
    HwDebugPrint("[pl0000] scatter: %d bodies launched\n", launched);
}

// Thaws the parts first, then stores the partner and returns the player to idle before the partner
// gets command 1. A null partner leaves the carry flag at 0, and the cast then sends nothing.
void pl0000::CarryPl0045(cObj* partner)
{
    UnfreezeParts();
    partnerCharacter = partner;
    mCarryPl0045On = partner != nullptr ? 1 : 0;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    if (auto* g = dynamic_cast<cGameObj*>(partner))
        g->OnCommand(1);
}

void pl0000::DropPl0045()
{
    // The command goes out before the pointer is cleared, as afterwards there would be nobody to
    // send it to.
    if (auto* g = dynamic_cast<cGameObj*>(partnerCharacter))
        g->OnCommand(0);
    partnerCharacter = nullptr;
    mCarryPl0045On = 0;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
}

void pl0000::CarryGm022a(cObj* object)
{
    carriedGimmick = object;
    mCarryGm022aOn = object != nullptr ? 1 : 0;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    gm022a::OnCarried(dynamic_cast<cGameObj*>(object));
}

void pl0000::DropGm022a()
{
    // Called while carriedGimmick still holds the object; the pointer is cleared only after the
    // release.
    gm022a::OnReleased(dynamic_cast<cGameObj*>(carriedGimmick));
    carriedGimmick = nullptr;
    mCarryGm022aOn = 0;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
}

void pl0000::EnterFatalHitMode(cObj* holder)
{
    mFatalHitMode = 1;
    fatalHolder = holder;
    boundOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetPlayerAction(kModeNormal, 402, 0, 0);
    // Cleared for as long as the mode lasts and set again by LeaveFatalHitMode. Relaxed order
    // makes the switch itself atomic but does not publish the fields written above to another
    // thread.
    gPlayerGrabSwitch.store(0, std::memory_order_relaxed);
}

// Releases the holder and zeroes the offset but starts no action, so the player stays in the
// current one until something else changes it.
void pl0000::LeaveFatalHitMode()
{
    mFatalHitMode = 0;
    fatalHolder = nullptr;
    boundOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gPlayerGrabSwitch.store(1, std::memory_order_relaxed);
}
