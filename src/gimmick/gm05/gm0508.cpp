/*
 * Runs a piece of debris as a step machine: it waits, flies at a launch point, or drifts past the
 * player and turns aside on contact. Init picks waiting or drifting from the spawn word, and
 * Launch must store the aim before the fly action's first step reads it. That step fixes start,
 * heading and crossing marker once; the later ones move the piece, refresh its attack sphere, and
 * burst or retire it. The marker is a separate object held by reference, so Update drops it once
 * retired and Release retires it if it still lives.
 */
#include "gimmick/gm05/gm0508.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace {

using DebrisActions = ObjActionTable<gm0508, gm0508::kActionCount>;
constexpr float kGm0508Pi = std::numbers::pi_v<float>;
constexpr int kGm0508TrailKey = 1;
constexpr int kGm0508NoKey = static_cast<int>(0x80000000u);

float LengthXZ(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

bool Finite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

D3DXVECTOR4 Unit3(const D3DXVECTOR4& v)
{
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back as zero instead of dividing by zero, so callers may pass the
    // difference of two equal points. w is 0 either way.
    return n > 0.0f ? D3DXVECTOR4(v.x / n, v.y / n, v.z / n, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

int gm0508::Init()
{
    attack_ = static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
    if (LoadOwnModel() == 0)
        return 0;
    if (const int bank = ownPack.IndexByExt("eff", 0); bank >= 0)
        ObjRegisterEffectBank(kId, "gm0508", ownPack.GetData(bank), ownPack.GetSize(bank));
    marker.Clear();
    // Word 0 gives a piece that waits for Launch, word 1 one that drifts at once; another value
    // sets no action here. Sound bank and radius queries are set up for word 0 alone.
    if (spawnWordA == 0) {
        LoadSoundBank();
        for (int n = 0; n < 2; ++n)
            if (auto* q = static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, n)))
                q->BeginRadiusQuery(&colOwner, kRadius);
        SetAction(kModeNormal, kActionWait, 0, 0);
    } else if (spawnWordA == 1) {
        SetAction(kModeNormal, kActionDrift, 0, 0);
    }
    UpdateMatrices();
    return 1;
}

void gm0508::Release()
{
    // Must come before Clear, after which this object can no longer reach the marker.
    if (cObj* m = marker.Get(); m != nullptr && !m->IsRetired())
        m->Retire();
    marker.Clear();
    ObjReleaseEffectBank(kId, 0);
    cGameObj::Release();
}

void gm0508::Launch(float x, float z)
{
    launchX = x;
    launchZ = z;
    SetAction(kModeNormal, kActionFly, 0, 0);
}

void gm0508::Update()
{
    // The entries stand in the order of eAction, so a new action needs its handler at the matching
    // index.
    static constexpr DebrisActions::Handler kTable[kActionCount] = {&gm0508::ExecWait, &gm0508::ExecFly,
                                                                    &gm0508::ExecDrift, &gm0508::ExecTouched};
    timeScale = timeScaleHandle.GetScale();
    if (cObj* m = marker.Get(); m != nullptr && m->IsRetired())
        marker.Clear();
    DebrisActions::RunEntry(*this, kTable);
}

void gm0508::ExecWait()
{
    if (step == 0) {
        Deactivate();
        step = 1;
    }
}

void gm0508::ExecFly()
{
    cGameObj* player = gPlayer;
    if (step == 0) {
        Deactivate();
        EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, kGm0508TrailKey, this, 0);
        timer = 0.0f;
        soundDone = 0;
        // Drawing the spread first and then an offset within it crowds the aim toward the player's
        // height: h = 10 keeps it within 10, and an offset near 80 needs a large h as well.
        // Without a player the height is 0.
        const float h = gRandom.RangeFloat(1.0f, 80.0f);
        const float y = player != nullptr ? player->Position().y + gRandom.RangeFloat(-h, h) : 0.0f;
        const D3DXVECTOR4 aim(launchX, y, launchZ, 1.0f);
        const float bearing = gRandom.RangeFloat(-kGm0508Pi, kGm0508Pi);
        // (0, 600, 0) turned 30 degrees about X, then by the bearing about Y.
        const float tilt = 0.5235988f;
        // Here up is about 519.6 and out is 300. At speed 5 the piece closes 2.5 a frame
        // horizontally, so with an aim on the axis it reaches the circle after about (300 - 10) /
        // 2.5 = 116 frames at time scale 1.
        const float up = kStartDistance * std::cos(tilt), out = kStartDistance * std::sin(tilt);
        const D3DXVECTOR4 offset(out * std::sin(bearing), up, out * std::cos(bearing), 0.0f);
        Position() = D3DXVECTOR4(aim.x + offset.x, aim.y + offset.y, aim.z + offset.z, 1.0f);
        speed = kSpeed;
        dir = Unit3(D3DXVECTOR4(-offset.x, -offset.y, -offset.z, 0.0f));
        if (cModelNode* bone = GetBone(0)) {
            const float rx = gRandom.RangeFloat(-kGm0508Pi, kGm0508Pi);
            const float ry = gRandom.RangeFloat(-kGm0508Pi, kGm0508Pi);
            const float rz = gRandom.RangeFloat(-kGm0508Pi, kGm0508Pi);
            bone->rotation = D3DXVECTOR4(rx, ry, rz, bone->rotation.w);
        }
        tumble = kTumble;
        // The aim is the inner end and the start the outer one; swapped, CrossingShare would
        // refuse the pair. Position has to be set by now.
        PlaceMarker(aim, Position());
        step = 1;
        return;
    }
    if (step == 1) {
        const D3DXVECTOR4 p = Position();
        Position() = D3DXVECTOR4(p.x + dir.x * speed * timeScale, p.y + dir.y * speed * timeScale,
                                 p.z + dir.z * speed * timeScale, p.w);
        if (cModelNode* bone = GetBone(0))
            bone->rotation.x += tumble * timeScale;
        // Set again after each move so that the sphere sits at the new position.
        SetStrike(kStrikePower, dir);
        if (soundDone == 0 && Hw::Distance(Position(), ObjCameraEye(0)) < 20.0f) {
            soundDone = 1;
            ObjSoundPlaySeOnObject("gm0508", 2, this, -1);
        }
        // Tests the step from outside to inside, so the burst follows the entry itself, and step 2
        // runs on the next Update. A piece that does not enter the circle is ended by the timer
        // below.
        if (LengthXZ(previousPosition) > kCircle && LengthXZ(Position()) <= kCircle) {
            step = 2;
            return;
        }
        timer += timeScale;
        if (timer >= kFlightFrames) {
            Deactivate();
            Retire();
        }
    } else if (step == 2) {
        Deactivate();
        // The trail is ended through the key and owner that step 0 started it with, so both calls
        // must keep the same pair.
        EspManager::EndByKey(20.0f, kGm0508TrailKey, this, 0);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kGm0508NoKey, nullptr, 0);
        ObjSoundPlaySeOnObject("gm0508", 0, this, -1);
        timer = 0.0f;
        step = 3;
    } else if (step == 3) {
        timer += timeScale;
        if (timer >= kBurstFrames) {
            Deactivate();
            Retire();
        }
    }
}

void gm0508::SetStrike(int power, const D3DXVECTOR4& direction)
{
    if (attack_ == nullptr)
        return;
    attack_->SetTypePower(kStrikeType, power, 0.0f);
    attack_->SetSphereDir(4, &hitOwner, Position(), kRadius, direction);
}

bool gm0508::CrossingShare(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float* t)
{
    if (!Finite(a) || !Finite(b))
        return false;
    // The share is taken from the distances to the axis instead of solving for the circle: b at
    // 300 and a at 0 give 290 / 300, about 0.967, which leaves the point 10 from the axis.
    const float outside = LengthXZ(b), inside = LengthXZ(a);
    if (!(outside > kCircle && inside <= kCircle))
        return false;
    // The guard keeps the divisor positive.
    const float span = (outside - kCircle) + (kCircle - inside);
    assert(span > 0.0f);
    if (!(span > 0.0f))
        return false;
    *t = (outside - kCircle) / span;
    return true;
}

int gm0508::PlaceMarker(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    float t = 0.0f;
    if (!CrossingShare(a, b, &t))
        return 0;
    const D3DXVECTOR4 c = b + (a - b) * t;
    if (spawnWordA == 0)
        PadVibrateAtPosition(10, 8, &c, 0, 0, 1.0f);
    // Height is dropped so that the marker's heading points inward however steep the path is: an
    // approach from +X gives d = (-1, 0, 0) and a Y angle of -pi/2.
    const D3DXVECTOR4 d = Unit3(D3DXVECTOR4(a.x - b.x, 0.0f, a.z - b.z, 0.0f));
    ObjSpawnInfo s;
    s.Init();
    s.position = c;
    s.angles[0] = kGm0508Pi * 0.5f;
    s.angles[1] = std::atan2(d.x, d.z);
    s.angles[2] = 0.0f;
    cObj* made = ObjManager::Create(kMarkerId, &s, ObjManager::kCategoryAsTable);
    if (made != nullptr)
        marker.Set(made);
    return 1;
}

void gm0508::RetireBehindPlayer()
{
    // Without a player this test does not retire the piece.
    if (gPlayer != nullptr && Position().z <= gPlayer->Position().z - 10.0f)
        Retire();
}

void gm0508::ExecDrift()
{
    if (step == 0) {
        // Step 1 follows in the same call, so a scale of 1 drops to 0.01, ends the first frame at
        // 0.02 and is back at 1 after about 99 frames.
        Scale() = D3DXVECTOR4(Scale().x * 0.01f, Scale().y * 0.01f, Scale().z * 0.01f, Scale().w);
        const float sx = gRandom.Signed() * 0.008726646f;
        const float sy = gRandom.Signed() * 0.0052359877f;
        spin = D3DXVECTOR4(sx, sy, 0.0f, 1.0f);
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    if (step == 1) {
        D3DXVECTOR4& s = Scale();
        s.x += 0.01f, s.y += 0.01f, s.z += 0.01f;
        if (s.x > 1.0f)
            s.x = s.y = s.z = 1.0f;
        if (cGameObj* player = gPlayer) {
            D3DXVECTOR4 d = Unit3(player->Position() - Position());
            // Fixing z at 1.5 before normalising limits the sideways pull: x and y together reach
            // at most 1 / sqrt(1 + 2.25), about 0.55, so steering stays within about 0.11 a frame
            // against a steady -1.4 along z. None of this is multiplied by the time scale.
            d.z = 1.5f;
            d = Unit3(d);
            drift = D3DXVECTOR4(d.x * 0.2f, d.y * 0.2f, -1.4f, 1.0f);
        }
        Angles() = D3DXVECTOR4(Angles().x + spin.x, Angles().y + spin.y, Angles().z + spin.z, Angles().w);
        Position() = D3DXVECTOR4(Position().x + drift.x, Position().y + drift.y, Position().z + drift.z, 1.0f);
        if (gPlayer != nullptr && Hw::Distance(gPlayer->Position(), Position()) < 2.5f)
            SetAction(kModeNormal, kActionTouched, 0, 0);
    }
    RetireBehindPlayer();
}

D3DXVECTOR4 gm0508::AwayFromPlayer()
{
    D3DXVECTOR4 d = gPlayer != nullptr ? Unit3(Position() - gPlayer->Position()) : D3DXVECTOR4(0, 0, 0, 0);
    // With the piece almost straight along +z from the player, x and y together are below about
    // 0.31 and hardly give a direction, so a random one replaces them.
    if (d.z > 0.95f) {
        d.x = gRandom.RangeFloat(-1.0f, 1.0f);
        d.y = gRandom.RangeFloat(-1.0f, 1.0f);
    }
    d.z = 0.0f;
    return Unit3(d);
}

void gm0508::ExecTouched()
{
    if (step == 0) {
        const float sx = gRandom.Signed() * 0.008726646f;
        const float sy = gRandom.Signed() * 0.0017453292f;
        spin = D3DXVECTOR4(sx, sy, 0.0f, 1.0f);
        // Chosen once, so the piece holds its course after the touch. Without a player the
        // direction is zero and only the -0.1 along z remains.
        const D3DXVECTOR4 away = AwayFromPlayer();
        drift = D3DXVECTOR4(away.x * 0.1f, away.y * 0.1f, -0.1f, 1.0f);
        step = 1;
    }
    Angles() = D3DXVECTOR4(Angles().x + spin.x, Angles().y + spin.y, Angles().z + spin.z, Angles().w);
    Position() = D3DXVECTOR4(Position().x + drift.x, Position().y + drift.y, Position().z + drift.z, 1.0f);
    RetireBehindPlayer();
}

void gm0508::UpdateFade()
{
    if (spawnWordA == 1) {
        UpdateOcclusionFade();
        return;
    }
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Near the eye alpha goes 1, 0.84, 0.68, 0.52, 0.36 and then stops at 0.3; from 44 away or
    // more it climbs back by the same amount per call.
    alpha += Hw::Distance(at, ObjCameraEye(0)) < 44.0f ? -0.16f : 0.16f;
    alpha = std::clamp(alpha, 0.3f, 1.0f);
    const float c = std::min(fadeAlpha, 1.0f);
    SetColor(c, c, c, alpha);
}

gm0508* AsGm0508(cObj* object)
{
    return object != nullptr && object->objId == gm0508::kId ? dynamic_cast<gm0508*>(object) : nullptr;
}
