// The foot links of hand weapon code 18 (218 on the ground, 219 in the
// air: no motion of their own, they drive whatever plays), the
// three-motion moves 225 and 226 with their looping middle, the one-motion
// moves 227 and 228 and the three-stage string 231.

#include "player/action/code18/Code18Set.h"

namespace code18 {

namespace {

constexpr int kMiddleLoops = 3;
constexpr int kLoopsLeft = 1;   // actInt[1]
constexpr int kSoundCount = 2;  // actInt[2]
constexpr int kTripleCues[3] = {49, 50, 51};
constexpr int kRapidMotionStages = 3;

const cCode18Row kLinkGround{kNone, 1, {}, kNone, eDamp::kGround, own_moves::kFootButton, Code18ShotBarrage, 3.0f};
const cCode18Row kLinkAir{kNone, 1, {}, kNone, eDamp::kAirAlways, own_moves::kFootButton, Code18ShotBarrage, 2.0f};

struct cTriple {
    cCode18Row first, middle, last;
};
const cTriple k225{{0x860, 1, {DAH(kWp0050, 0)}, 46, eDamp::kGround, 0, Code18ShotBarrage, 2.0f},
                   {0x861, 1, {}, 47, eDamp::kGround, 0, Code18ShotBarrage, 2.0f},
                   {0x862, 1, {}, 48, eDamp::kGround, 0, Code18ShotBarrage, 2.0f}};
const cTriple k226{{0x864, 1, {DAH(kWp0050, 3)}, 50, eDamp::kGround, 0, Code18ShotBarrage, 2.0f},
                   {0x865, 1, {}, 51, eDamp::kGround, 0, Code18ShotBarrage, 2.0f},
                   {0x866, 1, {}, 52, eDamp::kGround, 0, Code18ShotBarrage, 2.0f}};

const cCode18Row k227{0x863, 1, {DAH(kWp0050, 1)}, 49, eDamp::kGround, own_moves::kFootButton, Code18ShotBarrage,
                      2.0f, kVibA20 | kVibA21};
const cCode18Row k228{0x867, 1, {DAH(kWp0050, 4)}, 53, eDamp::kGround, own_moves::kFootButton, Code18ShotBarrage,
                      2.0f, kVibA20 | kVibA21};

// 231's stages: the ground and the air motion with their codes; stage 1
// starts its display effects before the player effect.
struct cRapidStage {
    cCode18Row ground, air;
};
constexpr cCode18Row RapidRow(int motion, int code, int n)
{
    return {static_cast<std::int16_t>(motion), 1,
            {DA(kWp0051, n, 3), DB(kWp0051, n, 4)}, static_cast<std::int16_t>(code), eDamp::kHangUnlessA4,
            own_moves::kFootButton, Code18ShotBarrage, 3.0f};
}
const cRapidStage kRapidStages[kRapidMotionStages] = {
    {RapidRow(0x800, 58, 1), RapidRow(0x8a0, 68, 1)},
    {RapidRow(0x801, 60, 2), RapidRow(0x8a1, 60, 2)},
    {RapidRow(0x802, 60, 3), RapidRow(0x8a2, 60, 3)},
};

// The start step's closing words.
void ArmHold(pl0000& p)
{
    p.attackHold = 1;
    SetFloat(p, 4, 0.0f);
    p.mAutoRangeAsked = 0;
}

} // namespace

} // namespace code18

using namespace code18;
using own_moves::eFrame;

// 218 and 219: item 1 of the start step, then the motion step on the
// current motion. 219 with parameter 2 waits at its end for the Check.
void pl0000::ExecCode18FootLink()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const bool air = action == Code18FootLinkAir;
    const cCode18Row& row = air ? kLinkAir : kLinkGround;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            StartItems(*this, true);
            if (!air)
                ArmHold(*this);
            go(1);
            return eFrame::kOn;
        case 1: {
            if (!air)
                return MotionStep(*this, row);
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, row.damp);
            if (!end)
                return eFrame::kOn;
            if (parameter == 2) {
                step = 2;
                return eFrame::kOn;
            }
            EndMove(*this);
            return eFrame::kLeft;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    Tail(*this, t, row);
}

// 225 and 226: the first motion, the middle one until it has ended three
// times, the last one; a sound a frame of A18 in turn.
void pl0000::ExecCode18Triple()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cTriple& m = action == Code18AirTriple ? k226 : k225;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            StartItems(*this);
            PlayRow(*this, t, m.first);
            SetInt(*this, kSoundCount, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            Damp(*this, eDamp::kGround);
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            PlayRow(*this, t, m.middle);
            SetInt(*this, kLoopsLeft, kMiddleLoops);
            go(3);
            return eFrame::kOn;
        case 3: {
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kGround);
            if (end) {
                SetInt(*this, kLoopsLeft, Int(*this, kLoopsLeft) - 1);
                if (Int(*this, kLoopsLeft) < 1)
                    step = 4;
            }
            return eFrame::kOn;
        }
        case 4:
            PlayRow(*this, t, m.last);
            go(5);
            return eFrame::kOn;
        case 5:
            Damp(*this, eDamp::kGround);
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    Tail(*this, t, m.first);
    if (own_moves::A(*this, code18::kPulseWindowA)) {
        const int n = Int(*this, kSoundCount);
        PlaySe(kTripleCues[n % 3], static_cast<int>(code18::kCues), 1, 0);
        SetInt(*this, kSoundCount, n + 1);
    }
}

// 227 and 228: one motion; the turn and the count come after its start.
void pl0000::ExecCode18Single()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cCode18Row& row = action == Code18AirSingle ? k228 : k227;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            PlayRow(*this, t, row);
            TurnForAttack(0);
            CountChallengeA();
            wset::DischargeAndFlash(*this);
            ArmHold(*this);
            go(1);
            return eFrame::kOn;
        case 1:
            return MotionStep(*this, row);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    Tail(*this, t, row);
}

// 231: stages at steps 0, 2 and 4 (the move table enters the later ones),
// each with the ground or the air motion at the motion speed factor.
void pl0000::ExecCode18Rapid()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cCode18Row* row = &code18::kRapidStages[0].ground;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        const int stage = std::min(step / 2, kRapidMotionStages - 1);
        const cRapidStage& s = code18::kRapidStages[stage];
        switch (step) {
        case 0:
        case 2:
        case 4: {
            wset::NoteStart(*this);
            StartItems(*this, true);
            row = IsGrounded() != 0 ? &s.ground : &s.air;
            Play(*this, row->motion, row->seq);
            if (t.Exists()) {
                const cEffect player = P0(code18::kWp0051, stage + 1);
                if (stage != 0)
                    StartEffect(*this, t, player);
                t.SendCode(row->code);
                for (const cEffect& e : row->effects)
                    StartEffect(*this, t, e);
                if (stage == 0)
                    StartEffect(*this, t, player);
            }
            ArmHold(*this);
            if (stage == 0)
                parameter = 0;
            go(step + 1);
            return eFrame::kOn;
        }
        case 1:
        case 3:
        case 5:
            row = &s.ground;
            motion.SetSpeed(weaponSpeedFactor * timeScale);
            return MotionStep(*this, *row);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    Tail(*this, t, *row);
}
