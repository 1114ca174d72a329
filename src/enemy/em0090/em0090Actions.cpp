// The em0090's 16 actions: the idle drift and the attack choice, the entry,
// the approach, the eight companion attacks, the stun, the finisher paired
// with the player's 307, the collapse and the two deaths; and the tables.

#include "enemy/em0090.h"
#include "enemy/em0090/em0090Shared.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/cMotionSoundList.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace em0090Actions {

constexpr float kHalfPi = 1.5707964f;
// Marks the effects of the living ring, so that KillByKey with this key and the ring can end them
// together in the finisher and at death.
constexpr std::uint32_t kEffectKey = 0x80000000u;
// The room in which the finisher passes 1 to its special music and shrinks the ring.
constexpr std::uint32_t kArenaRoom = 0x520;
constexpr std::uint32_t kEt0061 = 0x60061;
constexpr std::uint32_t kFlag10000 = 0x10000;

// An attack: its companion, its own motion and the companion's, and the
// companion's effect (normal, hard; -1 none).
struct cAttack {
    int companion;
    // One number serves both bodies: it is looked up in em0090's pack for the ring and in the
    // companion's pack for the companion.
    int motion;
    const char* pack;
    const char* prefix;
    int effect, hardEffect;
};
// Rows follow the action numbers from kActStrike91 (3) to kActStrike95 (10). Action 9 reads row 9
// - 3 = 6: companion 3, motion 0x091, effect 20 or, in hard mode, 45. A new attack action needs
// its row at the matching place.
constexpr cAttack kAttacks[8] = {
    {0, 0x050, "em0091.dat", "em0091", 13, 40}, {1, 0x060, "em0092.dat", "em0092", 15, 41},
    {1, 0x061, "em0092.dat", "em0092", 16, 42}, {2, 0x070, "em0093.dat", "em0093", 17, 43},
    {2, 0x071, "em0093.dat", "em0093", -1, -1}, {3, 0x090, "em0094.dat", "em0094", 19, 44},
    {3, 0x091, "em0094.dat", "em0094", 20, 45}, {4, 0x080, "em0095.dat", "em0095", 18, 46},
};

const cAttack& AttackOf(int action)
{
    // The clamp keeps the index inside the eight rows even for an action outside 3 to 10.
    return kAttacks[std::clamp(action - em0090::kActStrike91, 0, 7)];
}

bool InArena()
{
    return cGameProgress::GetCurrentRoom() == static_cast<int>(kArenaRoom);
}

} // namespace em0090Actions

namespace ac = em0090Actions;
namespace sh = em0090Shared;

using E = em0090;

// Just the idle (0) and the finisher (12) decide anything before their Exec routine; the other
// actions change from inside their own bodies.
constinit const em0090::Handler em0090::ActionCheckTable[kActionCount] = {
    &E::CheckIdle, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckFinisher, &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

// Entries 3 to 10 share one body, which tells the attacks apart through AttackOf and the action
// number.
constinit const em0090::Handler em0090::ActionExecTable[kActionCount] = {
    &E::ActIdle, &E::ActEntry, &E::ActApproach, &E::ActCompanionAttack, &E::ActCompanionAttack,
    &E::ActCompanionAttack, &E::ActCompanionAttack, &E::ActCompanionAttack, &E::ActCompanionAttack,
    &E::ActCompanionAttack, &E::ActCompanionAttack, &E::ActStun, &E::ActFinisher, &E::ActCollapse,
    &E::ActDeath, &E::ActVanish,
};

int em0090::PlayPackMotion(cGameObj& object, const char* pack, const char* prefix, int number, bool seq, int k,
                           float blend, std::uint32_t playFlags, int modeByte)
{
    char path[64];
    // The mask keeps the number to three hex digits: 0x50 in pack em0091 gives
    // "em0091.dat\em0091_050.mot".
    std::snprintf(path, sizeof path, "%s\\%s_%03x.mot", pack, prefix, static_cast<unsigned>(number) & 0xfffu);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    // A missing motion is still handed to the player as an empty MotFile; the caller learns of it
    // from the 0 returned.
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    const void* s = nullptr;
    std::uint32_t seqSize = 0;
    if (seq) {
        std::snprintf(path, sizeof path, "%s\\%s_%03x_%d.seq", pack, prefix, static_cast<unsigned>(number) & 0xfffu,
                      k);
        s = FindFile(path, &seqSize);
    }
    // A sequence that was not asked for or not found falls back to plain playback, and the return
    // value does not show which happened.
    if (s != nullptr)
        object.motion.PlaySeq(m, s, seqSize, blend, 0.0f, object.timeScale, playFlags, modeByte);
    else
        object.motion.Play(m, blend, 0.0f, object.timeScale, playFlags, modeByte);
    return data != nullptr ? 1 : 0;
}

int em0090::PlayMotion(int number, bool seq, float blend, std::uint32_t playFlags, int modeByte)
{
    // The hard variant is read from hardMode, so an action that plays with a sequence must refresh
    // hardMode first, as ActCompanionAttack does.
    return PlayPackMotion(*this, "em0090.dat", "em0090", number, seq, hardMode != 0 ? 1 : 0, blend, playFlags,
                          modeByte);
}

int em0090::IsHardMode() const
{
    const int d = gGameProgress.difficulty;
    // The conditional binds last, so the three tests are joined before 1 or 0 is chosen.
    return d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

void em0090::TurnToPoint(const D3DXVECTOR4& point, float rate, float maxStep)
{
    // The turn works on the stored target angle, so the target must be set first.
    SetTargetAngleToPos(point);
    TurnToTargetAngle(rate, maxStep);
}

void em0090::CallOwnEffect(int effect)
{
    EspManager::CallEffect(nullptr, kOwner, effect, &timeScaleHandle, this, nullptr, nullptr,
                           static_cast<int>(ac::kEffectKey), nullptr, 0);
}

void em0090::ReturnToIdle()
{
    SetAction(kModeNormal, kActIdle, 0, 0);
}

// ---- decisions

void em0090::CheckIdle()
{
    // While the wait runs, or once either side has no hit points, the ring stays in its idle
    // drift.
    if (gPlayer != nullptr && gPlayer->hp > 0 && hp > 0 && waitTimer <= 0.0f)
        SelectAttack();
}

// Near (d2 below 64): 3, 4 or 5 (10 past 0.75 with startMode 0); far
// (above 144): 8 or 9 unless startMode is 1 or 2, else 6 or 7; between,
// none.
int em0090::SelectAttack()
{
    if (gPlayer == nullptr)
        return 0;
    if (hp < 1) {
        // A dead ring already idling is left alone, so its idle is not restarted; from another
        // action it is sent back to idle. A return of 1 means that the action was set.
        if (action == kActIdle)
            return 0;
        ReturnToIdle();
        return 1;
    }
    int next = -1;
    // The distance is squared: 64 is 8 units and 144 is 12. One draw r settles the near choice: up
    // to 0.25 gives action 3, up to 0.5 action 4, above that 5. With variant 0, r = 0.8 gives 10
    // instead, while r = 0.6 still gives 5.
    if (playerDistSq < 64.0f) {
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        next = r <= 0.25f ? kActStrike91 : r <= 0.5f ? kActStrike92A : kActStrike92B;
        if (r > 0.75f && variant == 0)
            next = kActStrike95;
    } else if (playerDistSq > 144.0f) {
        // The far choice draws again for each split. With variant 0, actions 6 to 9 get a quarter
        // each; with variant 1 or 2, actions 6 and 7 get half each.
        if (variant != 1 && variant != 2 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
            next = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kActStrike94A : kActStrike94B;
        else
            next = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kActStrike93A : kActStrike93B;
    }
    // At 10 units the squared distance is 100, neither near nor far, so next is still -1 and the
    // drift goes on.
    if (next < 0)
        return 0;
    SetAction(kModeNormal, next, 0, 0);
    return 1;
}

void em0090::CheckFinisher()
{
    cPlayerView* player = MainPlayerView();
    // ActFinisher does not leave step 7 by itself. This check moves it on once the player's paired
    // hold reports linkState 1; without a player or a hold the ring keeps waiting.
    if (player == nullptr || step != 7)
        return;
    const cPlayerPairedHold* hold = player->PairedHold();
    if (hold != nullptr && hold->linkState == 1)
        step = 8;
}

// ---- the actions

void em0090::ActIdle()
{
    idleLoopRequest = 1;
    if (step == 0) {
        PlayMotion(0x000, false);
        driftVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Refreshed before the wait and the top speed, which both depend on it.
        hardMode = IsHardMode();
        // Beyond 8 units, half the draws give a wait of 120, or 60 in hard mode; otherwise it is 0
        // and CheckIdle may attack at once.
        waitTimer = playerDistSq > 64.0f && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? (hardMode != 0 ? 60.0f : 120.0f)
                                                                                   : 0.0f;
        topSpeed = hardMode != 0 ? 0.1f : 0.05f;
        step = 1;
    }
    motion.Update();
    // Timers here run down by timeScale: at 0.5 a wait of 120 lasts 240 frames.
    if (waitTimer > 0.0f)
        waitTimer -= timeScale;
    if (gPlayer != nullptr) {
        TurnToPoint(gPlayer->centre, 0.05f, sh::kDegree);
        const float a = GetAngleToPos(gPlayer->centre);
        const D3DXVECTOR4 push(std::sin(a) * 0.01f, 0.0f, std::cos(a) * 0.01f, 0.0f);
        const D3DXVECTOR4 turned = sh::Through(push, RotationMatrix());
        driftVelocity = driftVelocity + turned * timeScale;
        driftVelocity.w = 0.0f;
        const float len = std::sqrt(driftVelocity.x * driftVelocity.x + driftVelocity.y * driftVelocity.y +
                                    driftVelocity.z * driftVelocity.z);
        // Shortens the drift to topSpeed and keeps its direction: a length of 0.08 against 0.05 is
        // scaled by 0.625. In hard mode the limit is 0.1 and the same drift passes unchanged.
        if (len > topSpeed && len > 0.0f)
            driftVelocity = driftVelocity * (topSpeed / len);
        driftVelocity.w = 1.0f;
        // The added w is 0, so the position keeps its own w.
        Position() = Position() + D3DXVECTOR4(driftVelocity.x, driftVelocity.y, driftVelocity.z, 0.0f) * timeScale;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0090::ActEntry()
{
    if (step == 0) {
        PlayMotion(0x002, true);
        CallOwnEffect(23);
        step = 1;
    }
    if (motion.Update() != 0)
        ReturnToIdle();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0090::ActApproach()
{
    if (step == 0) {
        PlayMotion(0x030, true);
        step = 1;
    }
    // The end is remembered and acted on below, so the last frame still reads its sequence flags
    // and moves.
    const bool ended = motion.Update() != 0;
    if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr) {
        D3DXVECTOR4 d = gPlayer->centre - Position();
        const D3DXMATRIX& r = RotationMatrix();
        // up is the part of the offset along the matrix's second row; taking it out leaves the
        // move in the ring's own plane. Unrotated, an offset of (30, 5, 40) has up = 5 and becomes
        // (3, 0, 4) after the tenth, length 5, which the cap shortens to (0.6, 0, 0.8). An offset
        // of 4 units in the plane moves 0.4, so the ring slows as it nears.
        const float up = d.x * r._21 + d.y * r._22 + d.z * r._23;
        d = D3DXVECTOR4(d.x - r._21 * up, d.y - r._22 * up, d.z - r._23 * up, 0.0f) * 0.1f;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (len > 1.0f)
            d = d * (1.0f / len);
        Position() = Position() + d * timeScale;
        TurnToPoint(gPlayer->centre, 0.05f, ac::kHalfPi);
    }
    // flags is changed by an atomic operation, so bits set from other threads at the same time are
    // not lost.
    if (motion.seq.TestFlagA(0) != 0)
        flags.fetch_and(~kFlagBodyPush);
    if (ended)
        ReturnToIdle();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Actions 3 to 10: em0090's motion and its companion's, the companion active
// while it runs; the attack ends with the companion's motion. A companion
// that is gone ends the attack at once.
void em0090::ActCompanionAttack()
{
    const ac::cAttack& at = ac::AttackOf(action);
    em009xCompanion* c = Companion(at.companion);
    // Tested each frame, not just at the start, so a companion lost in the middle of an attack is
    // caught before c is used.
    if (c == nullptr) {
        if (sh::ReportOnce(reported, sh::kReportNoCompanion))
            HwDebugPrint("[em0090] action %d without its companion: back to the idle\n", static_cast<int>(action));
        ReturnToIdle();
        return;
    }
    const auto playCompanion = [&](int number, int seqK) {
        PlayPackMotion(*c, at.pack, at.prefix, number, true, seqK, 0.0f, 0, 0);
    };
    const auto companionEffect = [&](int number) {
        // Action 7 has -1 for both effects and starts none. The others go on the effect handle,
        // which ActDeath and ActVanish kill.
        if (number >= 0)
            EspManager::CallEffectOnHandle(&effect, kOwner, number, &timeScaleHandle, c,
                                           static_cast<int>(ac::kEffectKey), nullptr, 0);
    };
    if (step == 0) {
        // Must come before the motions: the ring's sequence, the companion's sequence and the
        // effect below are picked by it.
        hardMode = IsHardMode();
        PlayMotion(at.motion, true);
        playCompanion(at.motion, hardMode != 0 ? 1 : 0);
        companionEffect(hardMode != 0 ? at.hardEffect : at.effect);
        if (action == kActStrike93A)
            waitTimer = 60.0f;
        if (action == kActStrike94B) {
            // Strike94B adds motions 0x092 and 0x093 as layers on the ring and on its companion,
            // so that both can lean alike. The pointers are kept because the weights are set anew
            // each frame.
            for (int n : {0x092, 0x093}) {
                char path[48];
                std::snprintf(path, sizeof path, "em0090.dat\\em0090_%03x.mot", n);
                std::uint32_t size = 0;
                void* data = FindFile(path, &size);
                cMotion::Layer* l = motion.AddLayer(data != nullptr ? MotFile::Make(data, size) : MotFile{}, 0.0f, 0);
                (n == 0x092 ? layer092 : layer093) = l;
                std::snprintf(path, sizeof path, "em0094.dat\\em0094_%03x.mot", n);
                data = FindFile(path, &size);
                cMotion::Layer* cl = c->motion.AddLayer(data != nullptr ? MotFile::Make(data, size) : MotFile{}, 0.0f, 0);
                (n == 0x092 ? c->layer092 : c->layer093) = cl;
            }
            // Starting from 0 keeps the lean of an earlier strike out of this one.
            c->lean = 0.0f;
        }
        stepCounter = 0;
        step = 1;
    }
    bool companionEnded = false;
    if (action == kActStrike91) {
        // Strike91 runs 0x050 in step 1 and may go on to a second part, 0x051, started by step 2
        // and run by step 3. The attack ends when the companion's current motion ends.
        switch (step) {
        case 2:
            PlayPackMotion(*this, "em0090.dat", "em0090", 0x051, true, 0, 0.0f, 0, 0);
            playCompanion(0x051, 0);
            companionEffect(14);
            step = 3;
            // Falls through so that the new motion gets its first update in the frame that starts
            // it.
            [[fallthrough]];
        case 1:
        case 3:
            motion.Update();
            c->Activate();
            companionEnded = c->motion.Update() != 0;
            // stepCounter remembers a hit for the rest of the attack, which rules out the second
            // part.
            if (c->HasHit() != 0)
                stepCounter = 1;
            // The draw is repeated in each frame that flag 4 is up and nothing has been hit: over
            // three such frames the second part follows with chance 1 - 0.5 * 0.5 * 0.5 = 0.875.
            if (step == 1 && stepCounter == 0 && c->motion.seq.TestFlagA(4) != 0 &&
                gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
                step = 2;
            break;
        case 4:
            waitTimer = 15.0f;
            step = 5;
            [[fallthrough]];
        case 5:
            PlayPackMotion(*this, "em0090.dat", "em0090", 0x051, true, 0, 0.0f, 0, 0);
            motion.Update();
            c->Activate();
            c->motion.Update();
            if (waitTimer > 0.0f)
                waitTimer -= timeScale;
            if (waitTimer <= 0.0f)
                step = 2;
            break;
        default:
            break;
        }
        std::uint32_t size = 0;
        char path[48];
        // The scale fix needs the motion the step stands for, so the file is looked up again here;
        // a missing one gives an empty MotFile, which changes nothing.
        std::snprintf(path, sizeof path, "em0091.dat\\em0091_%03x.mot", step <= 1 ? 0x050 : 0x051);
        void* data = FindFile(path, &size);
        c->CompensateScale(data != nullptr ? MotFile::Make(data, size) : MotFile{});
        if (gPlayer != nullptr)
            TurnToPoint(gPlayer->Position(), 0.05f, ac::kHalfPi);
        if (motion.seq.TestFlagA(0) != 0)
            c->flags.fetch_or(kFlagBodyPush);
    } else {
        motion.Update();
        c->Activate();
        companionEnded = c->motion.Update() != 0;
        // Actions 4 to 6 track the player throughout, and action 7 just while the player is more
        // than 4 units away (16 squared). Actions 8 and 9 have their own rules below, and 10 does
        // not turn.
        const bool turnAlways = action == kActStrike92A || action == kActStrike92B || action == kActStrike93A;
        if (gPlayer != nullptr && (turnAlways || (action == kActStrike93B && playerDistSq > 16.0f)))
            TurnToPoint(gPlayer->Position(), 0.05f, ac::kHalfPi);
        if (action == kActStrike94A || action == kActStrike94B) {
            if (action == kActStrike94A && c->motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr) {
                if (playerDistSq > 16.0f)
                    TurnToPoint(gPlayer->Position(), 0.05f, ac::kHalfPi);
                // Going into the ring's space, zeroing y and coming back removes the part along
                // its own up axis. The step is a tenth of what is left, with no cap as in
                // ActApproach: 20 units away moves 2 units at timeScale 1.
                D3DXVECTOR4 d = sh::Through(gPlayer->centre - Position(), InverseRotationMatrix());
                d.y = 0.0f;
                const D3DXVECTOR4 world = sh::Through(d, RotationMatrix());
                Position() = Position() + world * (0.1f * timeScale);
            }
            if (action == kActStrike94B) {
                float a = 0.0f;
                if (gPlayer != nullptr)
                    a = WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y);
                // Nearly facing the player, the lean fades by a tenth a frame instead of flipping
                // sides on tiny angles.
                if (std::fabs(a) < 0.1f * sh::kDegree) {
                    c->lean *= 0.9f;
                } else {
                    // The target lean grows with the angle and is full at pi / 6: an angle of pi /
                    // 12 gives 0.5. Moving a tenth of the way each frame, lean goes 0, 0.05, 0.095
                    // and so on, and stays within -1 and 1.
                    const float w = std::min(std::fabs(a) * 6.0f / sh::kPi, 1.0f);
                    c->lean = c->lean * 0.9f + 0.1f * (a < 0.0f ? -w : w);
                }
                // Splits the signed lean into two weights of which at least one is 0: a lean of
                // -0.3 gives up 0 and down 0.3, so the opposite layers do not mix.
                const float up = c->lean > 0.0f ? c->lean : 0.0f, down = c->lean > 0.0f ? 0.0f : -c->lean;
                for (cMotion::Layer* l : {layer093, c->layer093})
                    if (l != nullptr)
                        l->weight = up;
                for (cMotion::Layer* l : {layer092, c->layer092})
                    if (l != nullptr)
                        l->weight = down;
                if (c->motion.seq.TestFlagA(6) != 0)
                    FireShot();
            }
            // This reads the ring's own sequence, while the move above reads the companion's, so
            // the two flags 3 can be up at different times.
            if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr)
                TurnToPoint(gPlayer->centre, 0.1f, sh::kPi / 6.0f);
            if (motion.seq.TestFlagA(0) != 0)
                c->flags.fetch_or(kFlagBodyPush);
        }
        if (action == kActStrike95) {
            std::uint32_t size = 0;
            void* data = FindFile("em0095.dat\\em0095_080.mot", &size);
            c->CompensateScale(data != nullptr ? MotFile::Make(data, size) : MotFile{});
        }
    }
    attackActive = 1;
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The companion's motion alone decides the end; the result of the ring's own update is
    // ignored. It is tested last so that the final frame still applies its root motion.
    if (companionEnded)
        ReturnToIdle();
}

void em0090::ActStun()
{
    inStun = 1;
    // Steps 0 and 1 play the fall into the stun, 2 and 3 hold it for a set time, and 4 and 5 play
    // the way out, after which the ring goes idle.
    switch (step) {
    case 0:
        PlayMotion(0x010, true);
        EspManager::CallEffectOnHandle(&thirdEffect, kOwner, 24, &timeScaleHandle, this,
                                       static_cast<int>(ac::kEffectKey), nullptr, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        // Topped up each frame of steps 1 and 3, and left alone once the way out begins.
        stunMeter = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x011, true, 0.0f, 0x40);
        stunTimer2 = 180.0f;
        // Starting at 0 makes the sound play in the first held frame. At timeScale 1 it then
        // repeats in frames 31, 61, 91, 121 and 151, six times before the 180 run out.
        soundTimer = 0.0f;
        step = 3;
        break;
    case 3:
        stunMeter = 2.0f;
        soundTimer -= timeScale;
        if (soundTimer <= 0.0f) {
            soundTimer = 30.0f;
            PlaySe(110, static_cast<int>(kOwner), 1, 0);
        }
        motion.Update();
        stunTimer2 -= timeScale;
        if (stunTimer2 <= 0.0f)
            step = 4;
        break;
    case 4:
        PlayMotion(0x012, true, 3.0f);
        EspManager::CallEffectOnObject(kOwner, 25, &timeScaleHandle, this, static_cast<int>(ac::kEffectKey),
                                       nullptr, 0);
        // Given as the way out starts, once per stun, because step 5 does not come back here.
        FinisherHints();
        step = 5;
        break;
    default:
        if (motion.Update() != 0)
            ReturnToIdle();
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0090::ActFinisher()
{
    DisableSlopeAlign();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    usePlayerTime = inStun = 1;
    applyVelocity = 0;
    // Even steps start a motion and odd steps wait: 1, 3 and 5 run through the default case, which
    // moves on when the motion ends. Step 7 holds until CheckFinisher sets 8, and step 9 leads to
    // the death.
    switch (step) {
    case 0:
        PlayMotion(0x104, false);
        EspManager::CallEffectOnObjectSub(kOwner, 30, 3, &timeScaleHandle, this, static_cast<int>(ac::kEffectKey),
                                          nullptr, 0);
        flags.fetch_or(ac::kFlag10000);
        step = 1;
        break;
    case 2:
        PlayMotion(0x100, false);
        // The player view also maps the object id, so without a player the three objects are left
        // out; the step still moves on.
        if (cPlayerView* player = MainPlayerView())
            for (std::int32_t mode : {16, 17, 18}) {
                ObjSpawnInfo record;
                record.position = Position();
                record.angles[1] = Angles().y;
                record.rotation = RotationMatrix();
                record.scale[0] = record.scale[1] = record.scale[2] = 3.0f;
                record.variant = mode;
                ObjManager::Create(player->MapPropObjectId(ac::kEt0061), &record, -1);
            }
        SoundBeginSpecialBgm(ac::InArena() ? 1 : 0);
        flags.fetch_or(ac::kFlag10000);
        step = 3;
        break;
    case 4:
        PlayMotion(0x101, true);
        EspManager::CallEffectOnObject(kOwner, 27, &timeScaleHandle, this, static_cast<int>(ac::kEffectKey),
                                       nullptr, 0);
        // The scale is multiplied, not set, so this must run once: a second pass would take 0.4
        // down to 0.16. Step 4 lasts a single frame, which ensures it.
        if (ac::InArena())
            Scale() = Scale() * 0.4f;
        step = 5;
        break;
    case 6:
        PlayMotion(0x102, true);
        holdTimer = 60.0f;
        stepCounter = 0;
        step = 7;
        break;
    case 7:
        // The camera track base goes up by one each time 60 run out and stays at 3, reached after
        // 180 at timeScale 1, however long the hold lasts. The value stays in 0 to 3, so the
        // narrowing cast loses nothing.
        motion.SetCameraTrackBase(static_cast<std::uint8_t>(stepCounter));
        motion.Update();
        holdTimer -= timeScale;
        if (holdTimer <= 0.0f) {
            stepCounter = std::min(stepCounter + 1, 3);
            holdTimer = 60.0f;
        }
        break;
    case 8:
        PlayMotion(0x103, true, 3.0f);
        EspManager::CallEffectOnObject(kOwner, 29, &timeScaleHandle, this, static_cast<int>(ac::kEffectKey),
                                       nullptr, 0);
        // The camera's finisher view, through this object's own record.
        wideView = 1;
        step = 9;
        break;
    case 9:
        if (motion.Update() != 0) {
            // Closes the special music begun in step 2, before the action changes and this code
            // stops running.
            SoundEndSpecialBgm();
            defeated = 1;
            SetAction(kModeNormal, kActDeath, 0, 1);
        }
        break;
    default:
        if (motion.Update() != 0)
            ++step;
        break;
    }
    // The flags are read after the switch, so they work in whichever step the sequence raises
    // them.
    if (motion.seq.TestFlagA(7) != 0) {
        Deactivate();
        EspManager::KillByKey(static_cast<int>(ac::kEffectKey), this, 0);
    }
    if (motion.seq.TestFlagA(30) != 0)
        SoundBgmFade(1, 0.0f, 24.0f, -1.0f, 0.0f);
    if (motion.seq.TestFlagA(31) != 0)
        SoundBgmFade(1, 1.0f, 60.0f, -1.0f, 0.0f);
    struct cRumble {
        int flag;
        float strength;
        int frames;
    };
    // Flags raised in the same frame each make their own call, in the order listed, so the one for
    // flag 21 comes last.
    for (const cRumble& r : {cRumble{25, 1.0f, 2}, cRumble{26, 0.7f, 2}, cRumble{20, 0.2f, 5}, cRumble{21, 0.5f, 2}})
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0090::ActCollapse()
{
    if (step == 0) {
        PlayMotion(0x010, true);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0090::ActDeath()
{
    // This block is repeated each frame of the death, which keeps the speed at 1 and renews
    // noDamageTimer before it can run out.
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    noDamageTimer = 2.0f;
    defeated = 1;
    filterWords[0] = 1;
    applyVelocity = 0;
    usePlayerTime = 1;
    // The one-time part: the drops, the combo bonus and the slow-motion count would repeat each
    // frame if they stood outside it.
    if (step == 0) {
        setWords.counted = 0;
        effect.KillAll(0);
        secondEffect.KillAll(0);
        thirdEffect.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            ++gSlowMotionKillCount;
        // Must come before the death effects below. They carry key 0 instead of kEffectKey and
        // start after the kill, so it does not take them.
        EspManager::KillByKey(static_cast<int>(ac::kEffectKey), this, 0);
        if (parameter == 0) {
            EspManager::CallEffect(nullptr, kOwner, 6, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
            EspManager::CallEffect(nullptr, kOwner, 9, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
            PlaySe(113, static_cast<int>(kOwner), 1, 0);
        }
        DropDefaultCurrency();
        DropItem(0);
        deathTimer = 242.0f;
        step = 1;
    }
    Deactivate();
    // The delay runs on a global time scale, not on the ring's own, which is held at 1 above.
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[2].GetScale()))
        RetireAfter::Finish(*this);
}

void em0090::ActVanish()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    noDamageTimer = 2.0f;
    filterWords[0] = 1;
    applyVelocity = 0;
    usePlayerTime = 1;
    // A quiet end beside ActDeath: no drops, bonus, effects or sound, defeated is not set, and the
    // delay is half as long, 121 against 242.
    if (step == 0) {
        setWords.counted = 0;
        effect.KillAll(0);
        secondEffect.KillAll(0);
        hp = 0;
        deathTimer = 121.0f;
        motion.seq.Reset();
        gaugeEnabled = 0;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[2].GetScale())) {
        word6 = 1;
        // The children go first, while the ring that holds them has not yet been finished.
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}
