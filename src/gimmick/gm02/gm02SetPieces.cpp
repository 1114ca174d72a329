/*
 * Runs six independent kinds of stage object, one class each. Each Init loads the model first and
 * returns 0 if that fails, so the steps after it can count on a model. The per-frame work then
 * advances a motion, a counter or a small state machine, and the matrices are rebuilt last so that
 * they take in that frame's changes. gm0208 and gm0209 hold still until a test on gPlayer passes,
 * and from then on they move by whole frames, whatever the time scale.
 */
#include "gimmick/gm02/gm02SetPieces.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"

#include <algorithm>
#include <cstdio>

namespace {

// Only the sign bit is set. The calls that use it cast it to int and pass it where the touch
// effect of gm0209 passes 0.
constexpr std::uint32_t kUnbound = 0x80000000u;

} // namespace

// ---- gm0206

cAtHit* gm0206::Attack(int i) const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

cObjHit* gm0206::Body(int i) const
{
    return static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
}

int gm0206::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    // Without a "mot" entry the MotFile is empty and no motion plays, but the bodies are still set
    // up. The variant picks the phase: variant 2 starts 120 frames in.
    const int i = ownPack.IndexByExt("mot", 0);
    if (const MotFile m = i >= 0 ? MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i)) : MotFile{})
        motion.Play(m, 0.0f, static_cast<float>(variant) * 60.0f, 1.0f, kPosePlayFlags, 0);
    StartOperate();
    GimmickFlags |= KeepOperating;
    // The bodies follow the x scale alone, so scale 2 gives a radius of 3.5. The attack spheres in
    // Update are given a fixed 2.0.
    const float radius = Scale().x * 1.75f;
    for (int b = 0; b < kPieces; ++b) {
        if (cObjHit* body = Body(b)) {
            body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), radius, 0.0f, b, &hitOwner, 0, 0x10000);
            body->weight = 9999990.0f;
        }
    }
    SetMeshFlag8(0);
    SetMeshFlag(0x10, 1);
    return 1;
}

void gm0206::Update()
{
    motion.Update();
    for (int b = 0; b < kPieces; ++b) {
        if (cAtHit* a = Attack(b)) {
            a->SetTypePower(331, 20, 0.0f);
            a->SetSphereOnBone(0, &hitOwner, b, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 2.0f);
        }
    }
    UpdateMatrices();
}

// ---- gm0208

bool gm0208::WaitsToBeStoodOn(int v)
{
    return v == 2 || v == 3 || v == 6 || v == 9 || v == 10;
}

int gm0208::Init()
{
    if (InitModel() == 0)
        return 0;
    SetAction(kModeNormal, 0, 0, 0);
    gm02::TakeCollision(*this, -1);
    char text[16];
    std::snprintf(text, sizeof text, "T%02d", variant);
    // Hiding must come first, or it would undo the showing. Variant 3 shows the meshes that match
    // "T03".
    HideAllMeshes();
    ShowMeshesByName(text);
    ClearAllColAttrs();
    SetColAttr(static_cast<std::uint8_t>(variant));
    triggered = 0;
    UpdateMatrices();
    return 1;
}

// Tried on each Update until triggered is set. Move then runs in that same Update, with counter at
// 0.
void gm0208::Trigger()
{
    if (gPlayer == nullptr)
        return;
    const int v = variant;
    if (WaitsToBeStoodOn(v)) {
        if (gPlayer->IsOnObject(this) == 0)
            return;
        triggered = 1;
        counter = 0.0f;
        velocity = D3DXVECTOR4(0.0f, v == 9 ? -1.0f : -0.4f, 0.0f, 0.0f);
        return;
    }
    if (Hw::DistanceXZ(gPlayer->Position(), Position()) >= (v == 8 ? 24.0f : 13.0f))
        return;
    triggered = 1;
    counter = 0.0f;
    // A single lift. The velocity isn't set here because Move builds it up from zero.
    Position().y += 0.3f;
}

// The counter holds the frames since the trigger, and the position changes only once it is above
// 10, so frames 0 to 10 bring no travel. A random tilt replaces x and z outright, so the last one
// drawn stays when the shaking ends.
void gm0208::Move()
{
    constexpr float kSmallTilt = 0.06981317f, kWideTilt = 0.1745329f;
    const int v = variant;
    const float c = counter;
    D3DXVECTOR4& a = Angles();
    auto tilt = [&a](float r) {
        a.x = gRandom.RangeFloat(-r, r);
        a.z = gRandom.RangeFloat(-r, r);
    };
    switch (v) {
    case 2:
    case 6:
        // Travel falls on frames 11 to 15: five steps of 0.4, or 2.0 down in all.
        if (c <= 15.0f)
            tilt(kSmallTilt);
        else
            velocity.y = 0.0f;
        break;
    case 3:
    case 10: {
        // Variant 3 travels on frames 11 to 20, 4.0 down; variant 10 on frames 11 to 37, 10.8
        // down.
        const float end = v == 3 ? 20.0f : 37.5f;
        if (c > 10.0f && c <= end)
            tilt(kSmallTilt);
        else if (c > end)
            velocity.y = 0.0f;
        break;
    }
    case 9:
        if (c <= 10.0f) {
            counter += 1.0f;
            UpdateMatrices();
            return;
        }
        // The speed is cut before each step, so from -1.0 the steps are 0.8, 0.64, 0.512 and so
        // on, and the whole sink nears 4. From level, the tilt reaches its limit of 25 degrees in
        // nine frames.
        velocity.y *= 0.8f;
        a.x = std::min(a.x + 0.05235988f, 0.43633232f);
        break;
    default:
        // The speed already grows during the wait, so the first step, on frame 11, is 12 x 0.006 =
        // 0.072 down.
        velocity.y -= 0.006f;
        if (c < 1.0f)
            tilt(kWideTilt);
        if (c > 600.0f)
            velocity.y = 0.0f;
        break;
    }
    if (counter > 10.0f)
        Position() = Position() + velocity;
    counter += 1.0f;
    UpdateMatrices();
}

void gm0208::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (triggered == 0) {
        Trigger();
        if (triggered == 0) {
            UpdateMatrices();
            return;
        }
    }
    Move();
}

// ---- gm0209

int gm0209::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    gm02::TakeCollision(*this, -1);
    effectStarted = touched = 0;
    return 1;
}

void gm0209::Release()
{
    ReleaseEffectBank();
    cRoomObj::Release();
}

bool gm0209::PlayerBelow()
{
    if (gPlayer == nullptr)
        return false;
    if (Position().y - gPlayer->centre.y > 18.0f)
        return false;
    const D3DXVECTOR4& r = Angles();
    // The test point lies 2 units along the block's own negative x axis and turns with its angles,
    // so the 7 unit circle isn't centred on the block's position.
    const D3DXVECTOR3 d = TurnByEuler(D3DXVECTOR3(-2.0f, 0.0f, 0.0f), D3DXVECTOR3(r.x, r.y, r.z), 5);
    const D3DXVECTOR4 point(Position().x + d.x, Position().y + d.y, Position().z + d.z, 1.0f);
    return Hw::DistanceXZ(gPlayer->Position(), point) < 7.0f;
}

// First called on the frame that PlayerBelow passes. The sixtieth call brings the timer to 0 and
// also makes the first Fall step.
void gm0209::Shake()
{
    if (effectStarted == 0) {
        effectStarted = 1;
        EspManager::CallEffectOnObject(objId, 0, nullptr, this, static_cast<int>(kUnbound), nullptr, 0);
    }
    if (cModelNode* bone = GetBone(0)) {
        // Set, not added, so the bone stays within 0.1 of zero on each axis instead of drifting.
        bone->translation.x = gRandom.RangeFloat(-1.0f, 1.0f) * 0.1f;
        bone->translation.z = gRandom.RangeFloat(-1.0f, 1.0f) * 0.1f;
    }
    timer -= 1.0f;
    if (timer > 0.0f)
        return;
    timer = kFallFrames;
    fallSpeed = 0.0f;
    if (mesh != nullptr)
        mesh->SetFlagsChain(2);
    action = kFalling;
    Fall();
}

// Each frame falls 0.01 further than the last: 0.01, 0.02, 0.03, and about 451 units over the full
// 300 frames.
void gm0209::Fall()
{
    fallSpeed += 0.01f;
    Position().y -= fallSpeed;
    if (gPlayer != nullptr && touched == 0 &&
        Hw::Distance(gPlayer->Position(), gm02::BoneWorld(*this, 0)) < 3.2f) {
        // Latches the hit so that effect 1 can't start again on a later frame.
        touched = 1;
        EspManager::CallEffectOnObject(objId, 1, nullptr, this, 0, this, 0);
        Deactivate();
    }
    timer -= 1.0f;
    if (timer <= 0.0f)
        action = kFallen;
}

void gm0209::Update()
{
    timeScale = timeScaleHandle.GetScale();
    switch (action) {
    case kWaiting:
        if (PlayerBelow()) {
            action = kShaking;
            timer = kShakeFrames;
            Shake();
        }
        break;
    case kShaking:
        Shake();
        break;
    case kFalling:
        Fall();
        break;
    default:
        break;
    }
    UpdateMatrices();
}

// ---- gm0214

int gm0214::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    gm02::PlayOwnMotion(*this, "gm0214.dat\\ef0056_000.mot", 0.0f, 1.0f);
    offsetA[0] = offsetA[1] = offsetB[0] = offsetB[1] = 0.0f;
    return 1;
}

// Both ends are kept as they are: 1.0 stays 1.0, while -0.0125 becomes 0.9875. The callers step by
// far less than 1, so one pass is enough for them.
float gm0214::Wrap(float v)
{
    while (v > 1.0f)
        v -= 1.0f;
    while (v < 0.0f)
        v += 1.0f;
    return v;
}

void gm0214::Update()
{
    cGimmickObj::Update();
    // The rates give loops of 80 and 100 frames for pair A, and of 200 and 400 for pair B.
    offsetA[0] = Wrap(offsetA[0] - 0.0125f);
    offsetA[1] = Wrap(offsetA[1] - 0.01f);
    offsetB[0] = Wrap(offsetB[0] - 0.005f);
    offsetB[1] = Wrap(offsetB[1] - 0.0025f);
    static constexpr int kMeshA[2] = {0, 3}, kMeshB[2] = {1, 2};
    for (int n : kMeshA)
        if (cModelMesh* m = GetMesh(n))
            m->SetUvScroll(offsetA[0], offsetA[1]);
    for (int n : kMeshB)
        if (cModelMesh* m = GetMesh(n))
            m->SetUvScroll(offsetB[0], offsetB[1]);
    motion.Update();
    UpdateMatrices();
}

// ---- gm0216

int gm0216::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collision = CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    return 1;
}

// ---- gm0217

int gm0217::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(objId, "gm0217");
    effectStarted = 0;
    return 1;
}

void gm0217::Update()
{
    cGimmickObj::Update();
    // Step 1 comes from SetSwitch, so code 0x101 counts too. The latch lets the effect start once
    // per Init, however often the signal comes.
    if (step == 1 && effectStarted == 0) {
        effectStarted = 1;
        EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, static_cast<int>(kUnbound), this, 0);
    }
    UpdateMatrices();
}
