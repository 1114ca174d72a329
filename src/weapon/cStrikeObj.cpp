/*
 * Drives a strike from loading to fade-out. Init loads the model and leaves the object inactive;
 * Start places it, picks the motion and sequence for its type and activates it. From then on
 * PostUpdate advances the motion, or the fade once motionEnded is set, and rebuilds the attack
 * volume from the active sequence window until the alpha runs out.
 */
#include "weapon/cStrikeObj.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "model/cSeqPlayer.h"
#include "obj/HitShapeBuild.h"
#include "obj/Player.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <numbers>

namespace {

// Below this the fade-out counts as done (ten steps of 0.1 leave a rest).
constexpr float kFadeFloor = 1e-5f;

} // namespace

cAtHit* cStrikeObj::AttackVolume() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// For 0x30091 window type 2 gives 22, while for 0x30090 it falls to the default 280.
int cStrikeObj::AttackKind(int windowType) const
{
    if (IsWp0091())
        return windowType == 1 ? 284 : windowType == 2 ? 22 : 281;
    return windowType == 1 ? 283 : 280;
}

int cStrikeObj::Init()
{
    if (objId != 0x30090 && objId != 0x30091)
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, "cStrikeObj") == 0)
        return 0;
    UpdateMatrices();
    cPlayerWeapon::PlayPackMotionOn(*this, IsWp0091() ? "wp0091.dat\\wp0091_000.mot" : "wp0090.dat\\wp0090_000.mot",
                                    nullptr, 0.0f, 1.0f);
    motion.Update();
    strikeType = 0;
    // Keeps PostUpdate idle until Start activates the strike.
    Deactivate();
    fadeAlpha = 0.0f;
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    return 1;
}

void cStrikeObj::Start(cGameObj* source, std::uint32_t type, const D3DXVECTOR4& position)
{
    if (source != nullptr) {
        SetRotationMatrix(source->RotationMatrix());
        RebuildInverseRotation();
        Angles() = source->Angles();
        Position() = source->Position();
    }
    // The given position wins over the source's, so the source only supplies the rotation and
    // angles.
    Position() = position;
    const char* mot = nullptr;
    const char* seq = nullptr;
    if (!IsWp0091()) {
        mot = type == 1 ? "wp0090.dat\\wp0090_001.mot" : "wp0090.dat\\wp0090_000.mot";
        seq = type == 1 ? "wp0090.dat\\wp0090_001_0.seq" : "wp0090.dat\\wp0090_000_0.seq";
    } else if (type == 1) {
        mot = "wp0091.dat\\wp0091_001.mot";
        seq = "wp0091.dat\\wp0091_001_1.seq";
        // Half a turn, wrapped back into the angle range. It needs a source: without one, the
        // angles are left from before, and repeated starts would keep turning them.
        if (source != nullptr)
            Angles().y = WrapAngle(Angles().y + std::numbers::pi_v<float>);
    } else if (type == 2) {
        mot = "wp0091.dat\\wp0091_000.mot";
        seq = "wp0091.dat\\wp0091_000_0.seq";
    } else {
        mot = "wp0091.dat\\wp0091_001.mot";
        seq = "wp0091.dat\\wp0091_001_0.seq";
    }
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seq, 0.0f, 1.0f);
    fadeAlpha = 0.0f;
    Activate();
    strikeType = type;
    motionEnded = 0;
}

// The strike's frame. Inputs: its motion and sequence windows, gPlayer.
// State: alpha, motion-ended. Outputs: the colour, the matrices and the
// attack volume of this frame.
void cStrikeObj::PostUpdate()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0 || IsActive() == 0)
        return;
    // Once the end is flagged the motion is no longer updated, so the flag stands until the next
    // Start. Fade-in takes 20 frames at 0.05, fade-out from full alpha 10 frames at 0.1; a motion
    // ending at alpha 0.5 fades in about 5.
    if (motionEnded != 0) {
        fadeAlpha -= kFadeOut;
        if (fadeAlpha <= kFadeFloor) {
            fadeAlpha = 0.0f;
            Deactivate();
        }
    } else {
        motionEnded = motion.Update() != 0 ? 1 : 0;
        fadeAlpha = std::min(fadeAlpha + kFadeIn, 1.0f);
    }
    SetColor(1.0f, 1.0f, 1.0f, fadeAlpha);
    UpdateMatrices();
    cAtHit* hit = AttackVolume();
    if (hit == nullptr)
        return;
    // Reset comes before the window test, so a frame with no active window adds no shape. The
    // buffer holds one window, hence at most one shape per frame.
    hit->Reset();
    SeqWindow window{};
    if (motion.seq.GetActiveWindows(&window, 1) > 0)
        BuildHitShape(*this, hit, window, kFilterAll, AttackKind(window.kind), 1.0f, 0.0f, -1, 0);
    if (gPlayer != nullptr)
        hit->SetSecondOwner(&gPlayer->hitOwner);
}

void cStrikeObj::Release()
{
    // Effects keyed to this object are killed while it still exists, before the base release.
    EspManager::KillByKey(0, this, 1);
    cGameObj::Release();
}
