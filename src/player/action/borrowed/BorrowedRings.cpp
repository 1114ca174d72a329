// The shock-ring foot moves of wp0126 and wp0163 (270 on the ground, 271
// in the air; motions in "wp0162.dat", after 233 and 234): a wind-up, a
// loop while the foot button stays down, the release; in A6 the weapon
// breaks and the rings go out (8 after a full hold, else 4), and the
// weapon is released at the next B14. 271 then falls and lands.

#include "player/action/borrowed/Borrowed.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/wset/WsetFrame.h"
#include "scene/GameProgress.h"

namespace borrowed {

namespace {

constexpr char kRingPack[] = "wp0162.dat";
constexpr int kRingFullHold = 0;  // actInt[0]
constexpr int kRingHold = 4;      // actFloat[4]
constexpr int kRingAirTime = 1;   // actFloat[1]
constexpr std::uint32_t kRingLoopFlags = 0x40;
constexpr int kRingLoopCue = 7;

struct cRingStage {
    std::int16_t motion;
    std::int16_t command;
    cEffect effect;
};
struct cRingMove {
    cRingStage windUp, loop, release, fall, landing;
};
const cRingMove k270{{0x890, 1, OnHandle(12, 2)}, {0x891, 2, {}}, {0x892, 3, Full(13)}, {-1, -1, {}}, {-1, -1, {}}};
const cRingMove k271{{0x896, 1, OnHandle(17, 2)}, {0x897, 2, {}}, {0x898, 7, Full(18, 2)}, {0x89c, 8, {}},
                     {0x89d, 9, OnHandle(19)}};

bool FootDown(pl0000& p) { return (p.padDown & cGameProgress::GetActionButtons(own_moves::kFootButton)) != 0; }

void RingHoldCount(pl0000& p)
{
    if (FootDown(p)) {
        SetFloat(p, kRingHold, Float(p, kRingHold) + p.timeScale);
        if (Float(p, kRingHold) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, kRingHold, 0.0f);
        p.attackHold = 0;
    }
}

void PlayStage(pl0000& p, const cRingStage& s, std::uint32_t flags = 0)
{
    p.PlayActionMotion(kRingPack, s.motion, 0, 6.0f, 0.0f, flags);
    SetInt(p, kUseLatch, 1);
    const std::uint32_t bank = OwnBank(p);
    StartEffect(p, bank, s.effect);
    if (s.effect.call != eCall::kNone)
        StartEffect(p, bank, Obj(s.effect.number, s.effect.handle));
    Command(p, s.command);
}

void RingDamp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

void Hang(pl0000& p)
{
    if (p.action == HeavyRingAir)
        p.mVelocity.y = 0.0f;
}

} // namespace

void ExecRing(pl0000& p)
{
    Prologue(p, false);
    const bool air = p.action == HeavyRingAir;
    const cRingMove& m = air ? k271 : k270;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.mPauseWindowAlt = 1;
            PlayStage(p, m.windUp);
            p.attackHold = 0;
            SetFloat(p, kRingHold, 0.0f);
            SetInt(p, kRingFullHold, 0);
            SetFloat(p, kRingAirTime, 0.0f);
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, m.windUp.command);
            RingDamp(p);
            Hang(p);
            RingHoldCount(p);
            if (p.UpdateActionMotion() != 0)
                p.step = p.attackHold != 0 ? 2 : 4;
            return eFrame::kOn;
        case 2:
            PlayStage(p, m.loop, kRingLoopFlags);
            if (cEnemyWeapon* w = p.HeldWeapon())
                w->PlaySe(kRingLoopCue);
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, m.loop.command);
            p.Vibrate(0.5f, 0.5f, 2);
            RingDamp(p);
            Hang(p);
            if (p.UpdateActionMotion() != 0) {
                SetInt(p, kRingFullHold, 1);
                p.step = 4;
            } else if (!FootDown(p)) {
                p.attackHold = 0;
                p.step = 4;
            }
            return eFrame::kOn;
        case 4:
            PlayStage(p, m.release);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, m.release.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            RingDamp(p);
            if (!air)
                return EndIf(p, p.UpdateActionMotion() != 0);
            Hang(p);
            if (p.UpdateActionMotion() != 0)
                p.step = 6;
            return eFrame::kOn;
        case 6:
            PlayStage(p, m.fall, kRingLoopFlags);
            p.mVelocity.y = p.mGravity * -60.0f;
            go(7);
            return eFrame::kOn;
        case 7:
            Command(p, m.fall.command);
            SetFloat(p, kRingAirTime, Float(p, kRingAirTime) + p.timeScale);
            p.UpdateActionMotion();
            return eFrame::kOn;
        case 8:
            PlayStage(p, m.landing);
            go(9);
            return eFrame::kOn;
        case 9:
            Command(p, m.landing.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    CountUses(p);
    BreakRule(p);
    if (own_moves::A(p, kChainWindow)) {
        if (cEnemyWeapon* w = p.HeldWeapon())
            w->BreakNow();
        p.SpawnShockRing(Int(p, kRingFullHold));
        p.Vibrate(1.0f, 1.0f, 15);
    }
}

} // namespace borrowed

void pl0000::ExecBorrowedRing() { borrowed::ExecRing(*this); }
