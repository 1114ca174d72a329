/*
 * Flies a spinning piece towards the player until it strikes something or its time runs out, then
 * explodes it and retires it after a wait. Init aims once and the course is not corrected
 * afterwards. Each Update tests last frame's attack volumes and a sphere probe before it moves the
 * piece, and PostUpdate then rebuilds the volumes at the new place. The flying word links the two:
 * PostUpdate does nothing unless Update has set it in the same pass. Three ids share the code and
 * differ in boxes, probe spheres and fading.
 */
#include "gimmick/arena/gm01e9.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/cGimmickObj.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"

#include <algorithm>

namespace {

constexpr int kNoEffectKey = static_cast<int>(0x80000000u);
constexpr int kNearMissCue = 0, kExplodeCue = 1;
constexpr int kBoxOrder = 5;
constexpr std::uint32_t kProbeKind = 2;

// A box in bone 0's frame: turn in radians, half extents and centre offset.
struct cBox {
    D3DXVECTOR3 angles;
    D3DXVECTOR4 half;
    D3DXVECTOR3 at;
};

// Five tilted boxes follow a bent shape along y, with centres from -9 to 13. The tilts are whole
// degrees: -0.349066 is -20 and 0.261799 is 15.
constexpr cBox kLongBoxes[gm01e9::kVolumes] = {
    {{0.0f, 0.0f, -0.349066f}, {0.8f, 3.0f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {{0.0f, 0.0f, 0.0f}, {0.6f, 3.9f, 0.6f, 0.0f}, {1.4f, 6.0f, 0.0f}},
    {{-0.087266f, 0.0f, 0.261799f}, {0.4f, 3.1f, 0.4f, 0.0f}, {0.0f, 13.0f, -0.5f}},
    {{-0.349066f, 0.0f, 0.139626f}, {0.9f, 2.5f, 0.9f, 0.0f}, {-0.3f, -4.6f, 1.4f}},
    {{0.0f, 0.0f, 0.226893f}, {1.2f, 2.2f, 1.2f, 0.0f}, {0.7f, -9.0f, 2.0f}},
};
constexpr cBox kSmallBox = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
constexpr cBox kLargeBox = {{0.0f, 0.0f, 0.0f}, {2.5f, 2.5f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};

// Bone 0's frame without its scale: the boxes keep their size at any
// scale, the probes take the scale explicitly.
D3DXMATRIX UnscaledFrame(const D3DXMATRIX& m)
{
    D3DXMATRIX out = m;
    // Only the three axis rows are normalized, so an axis (0, 3, 0) becomes (0, 1, 0) while the
    // translation row keeps its place.
    for (int r = 0; r < 3; ++r) {
        D3DXVECTOR3 row(out.m[r][0], out.m[r][1], out.m[r][2]);
        Vec3Normalize(&row, &row);
        out.m[r][0] = row.x;
        out.m[r][1] = row.y;
        out.m[r][2] = row.z;
    }
    return out;
}

D3DXVECTOR4 Point(const D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    const D3DXVECTOR3 v = ObjMath::Through(p, m);
    return D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
}

D3DXVECTOR4 Direction(const D3DXVECTOR3& v) { return D3DXVECTOR4(v.x, v.y, v.z, 0.0f); }

} // namespace

const char* gm01e9::Tag(std::uint32_t id)
{
    switch (id) {
    case kId: return "gm01e9";
    case kIdSmall: return "gm01ea";
    case kIdLarge: return "gm01eb";
    default: return nullptr;
    }
}

int gm01e9::Init()
{
    const char* tag = Tag(objId);
    if (tag == nullptr || cBreakObj::Init() == 0)
        return 0;
    ShowAllMeshes();
    LoadEffectBank(objId, tag);
    DisableCollision();
    SetCenterBone(0);
    SetMeshFlag8(0);
    // Launch uses the inverse rotation, so the rotation matrix has to be current before the aim is
    // taken.
    UpdateRotationMatrix();
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    if (gPlayer != nullptr) {
        // Aims 2 above the player's root, measured in the root's own frame. With no player the
        // velocity stays zero and the piece hangs where it was made until its flight time ends.
        const D3DXVECTOR3 aim = ObjMath::Through(D3DXVECTOR3(0.0f, 2.0f, 0.0f), gPlayer->Root().world);
        D3DXVECTOR3 d(aim.x - Position().x, aim.y - Position().y, aim.z - Position().z);
        Vec3Normalize(&d, &d);
        Launch(Direction(d * kAimSpeed));
    }
    spin = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    // One axis alone gets a spin, at a random rate of either sign up to kMostSpin.
    const int axis = gRandom.RangeInt(0, 2);
    const float rate = gRandom.RangeFloat(-1.0f, 1.0f) * kMostSpin;
    (axis == 0 ? spin.x : axis == 1 ? spin.y : spin.z) = rate;
    UpdateMatrices();
    ResetVolumes();
    OnMoveObjList::Add(this, 1, 1);
    CopyGround(gPlayer);
    companionPlaced = 0;
    return 1;
}

void gm01e9::CreateChildren()
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.rotation = RotationMatrix();
    spawn.position = Position();
    spawn.variant = kCompanionVariant;
    companion.Set(ObjManager::Create(kCompanionId, &spawn, ObjManager::kCategoryAsTable));
}

// The length of the direction is the speed, so it is not normalized here. The velocity is kept in
// the object's local frame, and WorldVelocity turns it back for each move.
void gm01e9::Launch(const D3DXVECTOR4& direction)
{
    const D3DXVECTOR3 local = ObjMath::Turned(Hw::Xyz(direction), InverseRotationMatrix());
    velocity = Direction(local);
}

D3DXVECTOR3 gm01e9::WorldVelocity() const { return ObjMath::Turned(Hw::Xyz(velocity), RotationMatrix()); }

// The long piece scales its spheres: at scale 1 they have radius 5 at y -8, 0 and 8 and reach from
// -13 to 13; at scale 2 they reach from -26 to 26. The other two ids ignore the scale and line up
// along z: radius 1.5 reaches 3.5 each way, radius 3 reaches 5.
int gm01e9::ProbeSpheres(std::uint32_t id, float scale, float* radius, D3DXVECTOR4 centres[3])
{
    if (id == kId) {
        *radius = 5.0f * scale;
        centres[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        centres[1] = D3DXVECTOR4(0.0f, 8.0f * scale, 0.0f, 1.0f);
        centres[2] = D3DXVECTOR4(0.0f, -8.0f * scale, 0.0f, 1.0f);
        return 3;
    }
    *radius = id == kIdSmall ? 1.5f : 3.0f;
    centres[0] = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    centres[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    centres[2] = D3DXVECTOR4(0.0f, 0.0f, -2.0f, 1.0f);
    return 3;
}

int gm01e9::Probe()
{
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return 0;
    // The spheres already include the scale, so the raw bone matrix would apply it twice.
    const D3DXMATRIX frame = UnscaledFrame(bone->world);
    float radius = 0.0f;
    D3DXVECTOR4 centres[3];
    const int n = ProbeSpheres(objId, Scale().y, &radius, centres);
    for (int i = 0; i < n; ++i)
        if (ColQueryThreadSphere(Point(frame, centres[i]), radius, 0, kProbeKind, &colOwner) != 0)
            return 1;
    return 0;
}

void gm01e9::Update()
{
    flying = 0;
    // Done before the switch so that a strike explodes in this same update, without another move.
    // The hit words belong to the volumes built by an earlier PostUpdate.
    if (step == kStepFlight) {
        bool struck = false;
        for (int i = 0; i < kVolumes; ++i)
            if (cAtHit* a = Attack(i); a != nullptr && a->hit.load(std::memory_order_relaxed) != 0)
                struck = true;
        if (struck || Probe() != 0)
            step = kStepExplode;
    }
    switch (step) {
    case kStepStart:
        lifetime = kFlightFrames;
        alpha = 0.0f;
        nearMiss = 1;
        step = kStepFlight;
        break;
    case kStepFlight:
        Fly();
        break;
    case kStepExplode:
        Explode();
        // Explode has just set lifetime to the wait time, so the countdown to Retire begins in the
        // same frame. Later frames come here directly through kStepWait.
        [[fallthrough]];
    default:
        lifetime -= timeScale;
        if (lifetime <= 0.0f)
            Retire();
        break;
    }
    UpdateMatrices();
}

void gm01e9::Fly()
{
    alpha = std::min(alpha + kAlphaStep * timeScale, 1.0f);
    SetAlpha(alpha);
    lifetime -= timeScale;
    // Out of time: the explosion follows on the next update. Returning here leaves flying at 0, so
    // the volumes are not rebuilt in between.
    if (lifetime <= 0.0f) {
        step = kStepExplode;
        return;
    }
    const D3DXVECTOR3 v = WorldVelocity();
    Position().x += v.x * timeScale;
    Position().y += v.y * timeScale;
    Position().z += v.z * timeScale;
    D3DXVECTOR4* angles = &Angles();
    // The spin goes to bone 0 when there is one, which leaves the object's own angles, and so the
    // frame its velocity is kept in, unturned.
    if (cModelNode* bone = GetBone(0))
        angles = &bone->rotation;
    angles->x = WrapAngle(angles->x + spin.x * timeScale);
    angles->y = WrapAngle(angles->y + spin.y * timeScale);
    angles->z = WrapAngle(angles->z + spin.z * timeScale);
    flying = 1;
    // Measured from the camera eye, not the player. Clearing nearMiss limits the cue and the
    // vibration to once per flight.
    if (nearMiss != 0 && Hw::DistanceSq(ObjCameraEye(0), Position()) < kNearMissSq) {
        Cue(kNearMissCue);
        SetPadVibration(0, 0.3f, 0.3f, 15, 0);
        nearMiss = 0;
        ++nearMisses;
    }
}

void gm01e9::Explode()
{
    EspManager::CallEffectMatrixDefault(objId, 0, &timeScaleHandle, &Root().world, kNoEffectKey, this, 0);
    cGimmickObj::ReleaseChild(companion);
    if (gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, Position()) < kShakeReachSq)
        SetPadVibration(0, 0.5f, 0.5f, 15, 0);
    Cue(kExplodeCue);
    Deactivate();
    // Lets a following PostUpdate place the boxes once more at the point of explosion; the next
    // Update sets the word back to 0.
    flying = 1;
    lifetime = kWaitFrames;
    step = kStepWait;
    HwDebugPrint("[%s] explode\n", Tag(objId));
}

void gm01e9::PostUpdate()
{
    if (flying == 0)
        return;
    ResetVolumes();
    BuildBoxes();
}

void gm01e9::ResetVolumes()
{
    for (int i = 0; i < kVolumes; ++i)
        if (cAtHit* a = Attack(i))
            a->Reset();
}

// Only the long piece fills all five volumes. The others fill volume 0 and leave the rest as
// ResetVolumes left them, since their box pointer covers a single entry.
void gm01e9::BuildBoxes()
{
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXMATRIX frame = UnscaledFrame(bone->world);
    const cBox* boxes = objId == kId ? kLongBoxes : objId == kIdSmall ? &kSmallBox : &kLargeBox;
    const int count = objId == kId ? kVolumes : 1;
    for (int i = 0; i < count; ++i) {
        cAtHit* a = Attack(i);
        if (a == nullptr)
            continue;
        D3DXMATRIX local;
        MatrixRotationEuler(&local, boxes[i].angles, kBoxOrder);
        local._41 = boxes[i].at.x;
        local._42 = boxes[i].at.y;
        local._43 = boxes[i].at.z;
        D3DXMATRIX world;
        // Local times frame turns and offsets the box first, then carries it with the bone. With
        // an unturned bone at (100, 0, 0), the long piece's second box is centred at (101.4, 6,
        // 0).
        D3DXMatrixMultiply(&world, &local, &frame);
        a->SetTypePower(kAttackType, kDamage, 0.0f);
        a->SetBox(0, &hitOwner, world, boxes[i].half);
    }
}

// The long piece only fades in. The others fade out while either of two points near their ends is
// close to the camera: within 8 for the small one, 10 for the large one. The sum is clamped so
// that they never drop below kLeastFade.
void gm01e9::UpdateFade()
{
    float a = fadeAlpha;
    if (objId == kId) {
        a += kFadeStep;
    } else if (const cModelNode* bone = GetBone(0)) {
        const D3DXVECTOR4& eye = ObjCameraEye(0);
        const float limit = objId == kIdSmall ? 64.0f : 100.0f;
        const float c = objId == kIdSmall ? 0.0f : 1.0f;
        const D3DXVECTOR4 p = Point(bone->world, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        const D3DXVECTOR4 q = Point(bone->world, D3DXVECTOR4(0.0f, c, -2.0f, 1.0f));
        const bool near = Hw::DistanceSq(p, eye) < limit || Hw::DistanceSq(q, eye) < limit;
        a += near ? -kFadeStep : kFadeStep;
    } else {
        a += kFadeStep;
    }
    a = std::clamp(a, kLeastFade, 1.0f);
    if ((GameFlags::Get(2) & kFadeOffBits) != 0)
        a = 1.0f;
    // Stored after the override, so once the flag bits are cleared the fade goes on from 1.
    fadeAlpha = a;
    cModel::SetFadeAlpha(a);
}

// Init fails for an id without a tag, so a running piece always has a name to pass here.
void gm01e9::Cue(int cue) { ObjSoundPlaySeOnObject(Tag(objId), cue, this, -1); }

void gm01e9::Release()
{
    // Explode also releases the companion; this call covers a piece that is removed before it
    // explodes.
    cGimmickObj::ReleaseChild(companion);
    cGameObj::Release();
    ReleaseEffectBank();
}

gm01e9* AsGm01e9(cObj* object)
{
    return object != nullptr && gm01e9::IsDebris(object->objId) ? dynamic_cast<gm01e9*>(object) : nullptr;
}
