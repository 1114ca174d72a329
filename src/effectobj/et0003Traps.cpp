// The attack object's vortex, proximity trap, humming and released holders
// and the player's reach marks (actions 28 to 53).

#include "effectobj/et0003.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "obj/Player.h"
#include "obj/place/PlaceAreaManager.h"

#include <cmath>

namespace {

constexpr int kTrapSceneWord = 2;
constexpr std::uint32_t kTrapEventBits = 0x42000000u;
constexpr int kTrapWord = 18;
constexpr std::uint32_t kTrapBit = 0x2000u;

float TrapSquared(const D3DXVECTOR4& d)
{
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

// The vortex: armed after 90 frames, it pulls the player toward a point 10
// ahead of them on their line to the object for 360 frames. The pull grows
// by 1/600 a frame (unscaled) to 0.4, and is 0.26666668 within 15 units.
void et0003::ActVortex()
{
    if (GameFlags::Test(kTrapSceneWord, kTrapEventBits)) {
        End();
        return;
    }
    if (step == 0) {
        Keyed(et0003::kEm0600, 38);
        actionTimer = 360.0f;
        timer2 = 0.01f;
        timer3 = 0.0f;
        timer4 = 90.0f;
        step = 1;
    }
    if (step == 1) {
        if (timer4 > 0.0f)
            timer4 -= timeScale;
        else
            attackOn = 1;
        if (Count(actionTimer)) {
            step = 2;
            return;
        }
        if (Count(timer3)) {
            timer3 = 30.0f;
            Sound(96, et0003::kEm0600);
        }
        if (gPlayer != nullptr) {
            const float a = gPlayer->GetAngleToPos(Position());
            const D3DXMATRIX& pm = gPlayer->Root().world;
            const float lx = -10.0f * std::sin(a), lz = -10.0f * std::cos(a);
            const D3DXVECTOR4 centre(gPlayer->centre.x + lx * pm._11 + lz * pm._31,
                                     gPlayer->centre.y + lx * pm._12 + lz * pm._32,
                                     gPlayer->centre.z + lx * pm._13 + lz * pm._33, 1.0f);
            AreaForceSetCenter(centre, timer2);
            timer2 += 1.0f / 600.0f;
            if (timer2 > 0.4f)
                timer2 = 0.4f;
            if (TrapSquared(gPlayer->centre - Position()) < 225.0f)
                timer2 = 0.26666668f;
            const float v = timer4 > 60.0f ? 0.3f : (timer4 > 30.0f ? 0.5f : 0.7f);
            SetPadVibration(0, v, v, 2, 0);
        }
        return;
    }
    if (step == 2) {
        EspManager::EndByKey(30.0f, 0, this, 0);
        actionTimer = 30.0f;
        step = 3;
        return;
    }
    if (Count(actionTimer))
        End();
}

// The proximity trap: while its flag bit stays set it waits 120 frames,
// then for the player within 30 (across) and below 40 (up), bursts, holds
// its volume and re-arms.
void et0003::ActTrap()
{
    if (!GameFlags::Test(kTrapWord, kTrapBit) || gPlayer == nullptr) {
        KillKeyed();
        End();
        return;
    }
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    // Into the frame: the transposed rotation.
    const float fx = d.x * m._11 + d.y * m._12 + d.z * m._13;
    const float fy = d.x * m._21 + d.y * m._22 + d.z * m._23;
    const float fz = d.x * m._31 + d.y * m._32 + d.z * m._33;
    const float across = fx * fx + fz * fz;
    if (step == 0) {
        actionTimer = 120.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        if (actionTimer > 0.0f) {
            Count(actionTimer);
            return;
        }
        if (across < 900.0f && fy < 40.0f)
            step = 2;
        return;
    }
    if (step == 2) {
        EspManager::CallEffectOnObjectSub(et0003::kEm0600, 54, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        Sound(97, et0003::kEm0600);
        if (TrapSquared(d) < 900.0f)
            SetPadVibration(0, 0.5f, 0.5f, 15, 0);
        actionTimer = 10.0f;
        timer2 = 45.0f;
        attackLanded = 1;
        step = 3;
        return;
    }
    ClearLandedOnHit();
    if (actionTimer > 0.0f) {
        Count(actionTimer);
    } else if (attackLanded != 0) {
        attackOn = 1;
    }
    if (Count(timer2))
        step = 0;
}

// The humming holder: its effect, sound 91 every 25 frames and 92 every
// 30; it fades out when its owner sets releaseRequest.
void et0003::ActHum()
{
    if (step == 0) {
        Keyed(et0003::kEm0600, parameter == 1 ? 64 : 9);
        actionTimer = timer2 = 0.0f;
        step = 1;
    }
    if (step == 1) {
        if (releaseRequest != 0) {
            EspManager::EndByKey(30.0f, 0, this, 0);
            timer3 = 30.0f;
            step = 2;
            return;
        }
        if (Count(actionTimer)) {
            actionTimer = 25.0f;
            Sound(91, et0003::kEm0600);
        }
        if (Count(timer2)) {
            timer2 = 30.0f;
            Sound(92, et0003::kEm0600);
        }
        return;
    }
    if (Count(timer3))
        End();
}

// The scene's holder: effect 0, 4 or 5 by its parameter until released.
void et0003::ActReleaseHolder()
{
    if (step == 0) {
        Keyed(et0003::kEs010c, parameter == 1 ? 4 : (parameter == 2 ? 5 : 0));
        step = 1;
    }
    if (step == 1) {
        if (releaseRequest == 0)
            return;
        EspManager::EndByKey(30.0f, 0, this, 0);
        actionTimer = 30.0f;
        step = 2;
        return;
    }
    if (Count(actionTimer))
        End();
}

// The reach marks: with a player, its own effect 8 (caught) or 46
// (repelled) on the mark; the mark follows its bone and ends after 90
// frames.
void et0003::ActMark()
{
    if (step == 0) {
        if (gPlayer != nullptr)
            Unkeyed(gPlayer->objId, action == 52 ? 8 : 46);
        actionTimer = kMarkLife;
        step = 1;
        return;
    }
    UpdateAttach();
    if (Count(actionTimer)) {
        Detach(0);
        End();
    }
}
