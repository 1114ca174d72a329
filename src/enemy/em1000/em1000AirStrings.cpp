// em1000's air strings: the launcher with its repeated air kick (18), the
// rising air string (19) and the two dive kicks (20 straight down, 21
// slanted), which chain into each other by the player's distance.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "obj/Player.h"

namespace em1000AirStrings {

constexpr float kShortFade = 10.0f;
constexpr float kRise = 30.0f, kDive = -60.0f;
constexpr int kRepeats = 3;
constexpr std::uint32_t kSlantMask = 0x400022;
constexpr int kWaterKind = 16;
constexpr std::uint32_t kSplashOwner = 0xf510;
constexpr int kSplashCue = 23, kLandCue = 10;
constexpr int kCommonSounds = 0;

} // namespace em1000AirStrings

namespace as = em1000AirStrings;
namespace ru = em1000Rules;
namespace sh = em1000Shared;

namespace {

// Holds it at the top of its rise.
void Hover(em1000& e)
{
    if (e.velocity.y < 0.0f) {
        e.velocity.y = 0.0f;
        e.physicsOn = 0;
    }
}

} // namespace

int em1000::DiveProbe(std::uint32_t mask)
{
    if (WindowB(ru::kPushBit) == 0)
        return 0;
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 up = sh::UpAxis(r), forward = sh::ForwardAxis(r);
    return ColQueryThreadTestSegment(Position() + up * 0.5f, Position() + up * 0.2f + forward * 0.7f, mask, 0,
                                     nullptr);
}

void em1000::ActLauncher()
{
    switch (step) {
    case 0:
        OpenStep("pl0010_1c2.mot", 6.0f, 23, 30.0f);
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_1c3.mot", 3.0f);
        velocity.y = gravity * as::kRise;
        step = 3;
        [[fallthrough]];
    case 3:
        AttackLandedStep();
        Hover(*this);
        if (Advance() != 0)
            step = attackLanded != 0 ? 4 : 6;
        break;
    case 4:
        Play("pl0010_248.mot", 3.0f);
        Effect(24, fadeEffects());
        motion.SetEffectFadeFrames(as::kShortFade);
        onceFlag = as::kRepeats;
        step = 5;
        [[fallthrough]];
    case 5:
        AttackStep();
        Hover(*this);
        if (Advance() != 0 && --onceFlag < 1)
            step = 6;
        break;
    case 6:
        OpenStep("pl0010_1ca.mot", 3.0f);
        [[fallthrough]];
    default:
        AttackStep();
        Hover(*this);
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail();
    RootMotion();
}

void em1000::CheckLauncher()
{
    if (CheckRecoil() != 0)
        return;
    if (step >= 1 && WindowA(ru::kDecideBit) != 0)
        ChainChoice();
}

void em1000::ActAirString()
{
    airStringWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_15b.mot", 6.0f);
        FullEffect(25, fadeEffects());
        motion.SetEffectFadeFrames(as::kShortFade);
        actionTimer = 10.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_15c.mot", 3.0f);
        velocity.y = velocity.z = 0.0f;
        step = 3;
        [[fallthrough]];
    default:
        AttackLandedStep();
        Hover(*this);
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail(0.3f);
    RootMotion();
    if (WindowB(ru::kPushBit) != 0) {
        const float k = Difficulty() >= 3 ? 1.5f : 1.0f;
        velocity = D3DXVECTOR4(0.0f, 0.25f * k, 0.4f * k, 1.0f);
    } else {
        velocity.z *= 0.95f;
    }
}

void em1000::CheckAirString()
{
    if (CheckRecoil() != 0)
        return;
    if (step >= 3 && WindowA(ru::kDecideBit) != 0)
        ChainChoice();
}

void em1000::ActDiveDown()
{
    switch (step) {
    case 0:
        OpenStep("pl0010_1cb.mot", 6.0f, 21, 20.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        physicsOn = 0;
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_13a.mot", 6.0f);
        velocity.y = gravity * as::kDive;
        step = 3;
        [[fallthrough]];
    case 3:
        AttackStep();
        Advance();
        break;
    case 4:
        Play("pl0010_13b.mot", 3.0f);
        Effect(22);
        if (surfaceKind == as::kWaterKind) {
            EspManager::CallEffectMatrixDefault(as::kSplashOwner, 0, &timeScaleHandle, &Root().world, -1, nullptr, 0);
            PlaySe(as::kSplashCue, as::kCommonSounds, 1, 0);
            lastCue = as::kSplashCue;
        } else {
            PlaySe(as::kLandCue, as::kCommonSounds, 1, 0);
            lastCue = as::kLandCue;
        }
        step = 5;
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail(0.3f);
    RootMotion();
}

void em1000::CheckDiveDown()
{
    if (CheckRecoil() != 0)
        return;
    if (step == 1 && (SeqHitLanded() != 0 || DiveProbe(0) != 0))
        step = 2;
    else if (step == 3 && groundFlag != 0)
        step = 4;
}

void em1000::ActDiveSlant()
{
    switch (step) {
    case 0:
        Play("pl0010_138.mot", 6.0f);
        FullEffect(28, fadeEffects());
        motion.SetEffectFadeFrames(as::kShortFade);
        actionTimer = 10.0f;
        drift = D3DXVECTOR4(0.0f, -0.3f, 0.4f, 1.0f);
        armorTimer = 15.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        noCounter = 1;
        if (EndAtMotionEnd())
            return;
        if (groundFlag != 0) {
            Start(kActLand);
            return;
        }
        break;
    case 2:
        Play("pl0010_03a.mot", 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.2f, -0.05f, 1.0f);
        step = 3;
        [[fallthrough]];
    default:
        if (Advance() != 0) {
            if (Kind() != 3 || ChainChoice() == 0)
                EndAction();
            return;
        }
        break;
    }
    TurningTail(0.3f);
    RootMotion();
    if (step < 2) {
        if (WindowB(ru::kPushBit) != 0)
            velocity = drift;
        else
            physicsOn = 0;
    }
}

void em1000::CheckDiveSlant()
{
    if (CheckRecoil() != 0)
        return;
    if (step == 1 && (SeqHitLanded() != 0 || DiveProbe(as::kSlantMask) != 0))
        step = 2;
    else if (step == 3 && groundFlag != 0)
        Start(kActLand);
}
