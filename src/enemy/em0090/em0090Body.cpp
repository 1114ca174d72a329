// The em0090's segmented body: its own attack volumes, the six body
// effects, the dents hits leave in the 40 segments, the fade of segments
// that hide the player, the segment visibility, the two body shapes, the
// shot of action 9, the fall, the ground and the player's distance.

#include "enemy/em0090.h"
#include "enemy/em0090/em0090Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cObjHit.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"

#include <algorithm>
#include <cmath>

namespace em0090Body {

constexpr AttackKindRow kKindRows[] = {{335, false}};
constexpr AttackTypeTable kKinds{kKindRows};
constexpr float kExtra = 120.0f;
constexpr std::uint32_t kEt0002 = 0x60002;
constexpr float kDentReach = 3.0f;
constexpr float kTimerSliver = 1.0e-4f;
constexpr float kFadeFloor = 0.3f;
constexpr float kFadeStep = 0.1f;
constexpr float kHideCone = 0.8f;

float Length(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float DistSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

} // namespace em0090Body

namespace bo = em0090Body;
namespace sh = em0090Shared;

const em0090::cSegment em0090::kSegmentTable[kSegments] = {
    {1, 3},   {2, 0},   {3, 1},   {4, 2},   {5, 5},   {6, 7},   {7, 6},   {8, 4},   {9, 12},  {10, 9},
    {11, 8},  {12, 13}, {13, 10}, {14, 14}, {15, 15}, {16, 11}, {17, 22}, {18, 17}, {19, 16}, {20, 19},
    {21, 18}, {22, 21}, {23, 23}, {24, 20}, {25, 28}, {26, 25}, {27, 24}, {28, 27}, {29, 26}, {30, 30},
    {31, 31}, {32, 29}, {33, 37}, {34, 33}, {35, 32}, {36, 34}, {37, 35}, {38, 39}, {39, 38}, {40, 36},
};

void em0090::FindSegmentBones()
{
    for (int i = 0; i < kSegments; ++i)
        segmentBones[i] = GetBone(kSegmentTable[i].bone);
}

void em0090::UpdateAttacks()
{
    const cSeqAttackFrame frame{0, bo::kExtra, -1, timedStateActive != 0, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, bo::kKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

int em0090::HasHit() const
{
    for (int i = 0; i < kAttackVolumes; ++i)
        if (attackVolume(i).hit.load() != 0)
            return 1;
    return 0;
}

// Body 0 is em0090 (off while its sequence flag 7 is set), 1-5 the
// companions; effect i on body i while it is on, key i + 1.
void em0090::UpdateBodyEffects()
{
    for (int i = 0; i < kBodies; ++i) {
        cObj* body = i == 0 ? static_cast<cObj*>(this) : static_cast<cObj*>(Companion(i - 1));
        bool on = body != nullptr && body->IsActive() != 0;
        if (i == 0 && motion.seq.TestFlagA(7) != 0)
            on = false;
        if (on && bodyEffectOn[i] == 0) {
            EspManager::CallEffect(nullptr, kOwner, i, &timeScaleHandle, body, nullptr, nullptr, i + 1, body, 0);
            bodyEffectOn[i] = 1;
        } else if (!on && bodyEffectOn[i] != 0) {
            EspManager::KillByKey(i + 1, body != nullptr ? static_cast<const void*>(body) : nullptr, 0);
            bodyEffectOn[i] = 0;
        }
    }
}

void em0090::ResetDents()
{
    for (cDent& d : dents)
        d = cDent{};
    for (float& a : segmentAlpha)
        a = 1.0f;
}

float em0090::DentStrength(int type)
{
    if (type >= 5 && type <= 7)
        return 0.3f;
    if (type >= 0 && type <= 4)
        return 0.02f;
    return 0.5f;
}

// Each segment bone within 3 units of the point takes an impulse along the
// hit direction, falling off linearly to 0 at 3 units, for 5 frames.
void em0090::AddDent(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int type)
{
    D3DXVECTOR4 dir(direction.x, direction.y, direction.z, 0.0f);
    const float len = bo::Length(dir);
    if (len > 1.0e-6f)
        dir = dir * (1.0f / len);
    const float s = DentStrength(type);
    for (int i = 0; i < kSegments; ++i) {
        const cModelNode* bone = segmentBones[i];
        if (bone == nullptr)
            continue;
        const float rSq = bo::DistSq(sh::PointOf(bone->world), point);
        if (rSq > bo::kDentReach * bo::kDentReach)
            continue;
        const float r = std::sqrt(rSq);
        const float f = std::clamp((bo::kDentReach - r) / bo::kDentReach, 0.0f, 1.0f);
        cDent& d = dents[i];
        d.impulse = D3DXVECTOR4(dir.x * f * s, dir.y * f * s, dir.z * f * s, dir.w * f * s);
        d.timer = 1.0f;
    }
}

void em0090::UpdateDents()
{
    for (int i = 0; i < kSegments; ++i) {
        cModelNode* bone = segmentBones[i];
        if (bone == nullptr)
            continue;
        cDent& d = dents[i];
        if (d.timer > 0.0f) {
            d.velocity = d.velocity + d.impulse * (d.timer * timeScale);
            d.timer -= 0.2f * timeScale;
            // Five steps of 0.2 end the push (not a sliver left by rounding).
            if (d.timer < bo::kTimerSliver)
                d.timer = 0.0f;
        } else {
            d.velocity = d.velocity * 0.8f;
        }
        bone->world._41 += d.velocity.x;
        bone->world._42 += d.velocity.y;
        bone->world._43 += d.velocity.z;
    }
}

// A segment nearer the eye than the point and inside the cone of cos 0.8
// around the eye's line to it fades toward 0.3; others come back to 1.
void em0090::FadeSegments(const D3DXVECTOR4& eye, const D3DXVECTOR4& point)
{
    D3DXVECTOR4 u = point - eye;
    u.w = 0.0f;
    const float reachSq = bo::DistSq(point, eye);
    const float len = std::sqrt(reachSq);
    if (len > 1.0e-6f)
        u = u * (1.0f / len);
    for (int i = 0; i < kSegments; ++i) {
        const cSegment& s = kSegmentTable[i];
        float& a = segmentAlpha[i];
        const cModelNode* bone = segmentBones[i];
        bool hides = false;
        if (bone != nullptr) {
            const D3DXVECTOR4 at = sh::PointOf(bone->world);
            const float dSq = bo::DistSq(at, eye);
            if (dSq < reachSq && dSq > 0.0f) {
                // cos > 0.8 without the root: dot > 0 and dot^2 > 0.64 d^2.
                const float dot = (at.x - eye.x) * u.x + (at.y - eye.y) * u.y + (at.z - eye.z) * u.z;
                hides = dot > 0.0f && dot * dot > bo::kHideCone * bo::kHideCone * dSq;
            }
        }
        a = hides ? std::max(bo::kFadeFloor, a - bo::kFadeStep) : std::min(1.0f, a + bo::kFadeStep);
        if (cModelMesh* m = GetMesh(s.mesh))
            m->SetAlpha(a);
    }
}

void em0090::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kScriptHolds)) {
        SetAlpha(1.0f);
        for (float& a : segmentAlpha)
            a = 1.0f;
    } else {
        const D3DXMATRIX& root = gPlayer->Root().world;
        const D3DXVECTOR4 point(root._41 + root._21, root._42 + root._22, root._43 + root._23, 1.0f);
        if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
            FadeSegments(camera->View().GetEye(), point);
    }
    UpdateGauge();
}

void em0090::UpdateMeshVisibility()
{
    if (motion.seq.TestFlagA(7) != 0) {
        HideAllMeshes();
        ShowMesh(40);
    } else {
        ShowAllMeshes();
    }
}

// A motion hides a segment by scaling its bone's x to 0.
void em0090::UpdateSegmentVisibility()
{
    for (int i = 0; i < kSegments; ++i) {
        const cSegment& s = kSegmentTable[i];
        const cModelNode* bone = segmentBones[i];
        if (bone == nullptr || s.mesh >= GetMeshCount())
            continue;
        if (bone->scale.x > 0.01f)
            ShowMesh(s.mesh);
        else
            HideMesh(s.mesh);
    }
}

void em0090::SetBodyShape(int isExposed)
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    if (isExposed != 0) {
        upperPush().SetUpright(origin, 1.2f, 0.0f);
        lowerPush().SetUpright(origin, 0.1f, 0.0f);
    } else {
        upperPush().SetUpright(origin, 5.5f, 0.0f);
        lowerPush().SetUpright(D3DXVECTOR4(0.0f, -5.5f, 0.0f, 1.0f), 3.0f, 0.0f);
    }
}

// The shot from bone 42 toward the player's bone 2, at most 10 degrees off
// its forward axis.
void em0090::FireShot()
{
    const cModelNode* muzzleBone = GetBone(kCoreBone);
    if (gPlayer == nullptr || muzzleBone == nullptr)
        return;
    const cModelNode* target = gPlayer->GetBone(2);
    if (target == nullptr)
        return;
    et0002* shot = AsEt0002(ObjManager::Create(bo::kEt0002, nullptr, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 muzzle = sh::PointOf(muzzleBone->world);
    const D3DXMATRIX& world = Root().world;
    D3DXVECTOR3 forward(world._31, world._32, world._33), up(world._21, world._22, world._23);
    const D3DXVECTOR4 to = sh::PointOf(target->world) - muzzle;
    D3DXVECTOR3 want(to.x, to.y, to.z);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, forward, want, up, 1.0f, 10.0f * sh::kDegree);
    D3DXMATRIX combined = world * turn;
    const D3DXVECTOR4 direction(combined._31, combined._32, combined._33, 0.0f);
    shot->Start(muzzle, direction, 45);
}

void em0090::ApplyVelocity()
{
    if (applyVelocity == 0)
        return;
    fallVelocity.y -= (fallVelocity.y > 0.0f ? gravity : 0.35f * gravity) * timeScale;
    const D3DXVECTOR4 v = sh::Through(fallVelocity, Root().world);
    Position() = Position() + v * timeScale;
}

// Lands the body on the ground below it; 1 when it landed.
int em0090::FollowGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    if (timeScale <= 0.0f)
        return 0;
    // The slope alignment of the body's contact, while it touches.
    const bool sloped = contact.IsEnabled() && contact.IsTouching();
    if (sloped) {
        const D3DXVECTOR4& n = contact.GetNormal();
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), contact.GetSurfaceA(), contact.GetSurfaceB());
    }
    if (fallVelocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    // The kit's snap: landed on a hit above its height, or within the
    // margin below it while it held the ground (0.5 while it moves).
    cColck& q = groundQuery();
    const float margin = applyVelocity != 0 ? 0.5f : 0.0f;
    if (GroundSnap(*this, q, previousPosition, groundFlag != 0, margin) == 0) {
        groundFlag = 0;
        AlignToArenaAxis();
        return 0;
    }
    fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    groundFlag = 1;
    SetGround(q.Result());
    if (AlignToArenaAxis() != 0)
        return 1;
    if ((q.Result().GetSurfaceFlags() & 0x2000u) != 0 || sloped)
        return 1;
    const D3DXVECTOR4& n = q.Result().GetNormal();
    if (n.y < 0.7f) {
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 0.1f, sh::kDegree);
    } else {
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, sh::kDegree);
        tilted = 0;
    }
    return 1;
}

void em0090::UpdateTargetInfo()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 d = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerDistSq = d.x * d.x + d.z * d.z;
}
