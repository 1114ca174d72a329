/*
 * Runs the large structures built of breakable segments. The shared class sets up the model, a hit
 * sphere and hit points for each segment, breaks segments as hits come in, and fades meshes that
 * stand between camera and player. The gm0200 and gm0201 classes add an Update that turns the
 * action number into a motion, an effect and a visibility state. In most actions step 0 starts the
 * motion and step 1 advances it, so a new action has to begin at step 0. The loopingEffect flag is
 * shared by all of them and keeps repeated start and stop calls harmless.
 */
#include "gimmick/gm02/gm0200.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm0050.h"
#include "gimmick/gm02/gm02Common.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSegSide = 3;
constexpr std::uint32_t kSegVolumeFlag2 = 0x2;
constexpr int kSegSmallSegments = 6;
constexpr int kSegSmallHp = 50, kSegLargeHp = 80;
constexpr float kSegSmallRadius = 3.0f, kSegLargeRadius = 3.8f;
constexpr int kSegBreakKey = static_cast<int>(0x80000000u);
constexpr int kSegTimeChannel = 3;
// GameFlags word 2: an event plays.
constexpr std::uint32_t kSegEventBits = 0x40400000;
// Mesh draw flags of a mesh that takes the fade (shown, fades).
constexpr std::uint32_t kSegFadingMesh = 0x4000001;
constexpr std::uint32_t kSegColAttrWord = 1024;
constexpr std::uint32_t kSegColFlags = 32 | 64;
constexpr int kSegColAttrBit = 42;
constexpr int kSegTowerCollisionBone = 10;

// Both tables are read by segment number less one: segment 11 gives effect 14 here and 11 in the
// table below.
constexpr int kSegGm0200Effects[cSegmentStructure::kSegments] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13};
constexpr int kSegGm0201Effects[cSegmentStructure::kSegments] = {4, 5, 3, 7, 8, 6, 9, 14, 13, 12, 11, 10};

bool SegEventPlays()
{
    return GameFlags::Test(ObjFlags::kAppWord, kSegEventBits);
}

D3DXVECTOR3 SegNormalised(const D3DXVECTOR3& v, bool* ok)
{
    // A zero, infinite or NaN length clears ok and gives a zero vector, so the caller never works
    // with a bad direction.
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    *ok = n > 0.0f && std::isfinite(n);
    return *ok ? D3DXVECTOR3(v.x / n, v.y / n, v.z / n) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

// The bones' collision meshes: attribute word 1024, flags 32 and 64, on.
void SegTakeBoneMeshes(cObjMot& object, int lastBone)
{
    // The last bone is included. A bone without a mesh of its own skips the attributes, but its
    // collision is still switched on.
    for (int bone = 0; bone <= lastBone; ++bone) {
        if (cHitScr* m = ColMeshManager::FindOwnerMesh(&object.colOwner, bone)) {
            m->OrAttrWordChain(kSegColAttrWord);
            m->SetFlagsChain(kSegColFlags);
        }
        gm02::SetBoneCollision(object, bone, true);
    }
}

} // namespace

cSegmentStructure* AsSegmentStructure(cObj* object)
{
    return dynamic_cast<cSegmentStructure*>(object);
}

// ---- the shared segments, motions and fade

cDmgWk* cSegmentStructure::SegmentVolume(int k) const
{
    // Segments are numbered from 1 and the member volumes from 0, so segment 1 owns volume 0.
    if (k < 1 || k > kSegments)
        return nullptr;
    return static_cast<cDmgWk*>(Member(ObjMem::DmgWk, k - 1));
}

int cSegmentStructure::InitStructure(int lastBoneMesh, bool soundBank)
{
    // Nothing below runs without a model: the segments need its bones.
    if (GimmickInitModel() == 0)
        return 0;
    EnableCollision();
    SetFadeMode(1);
    gm02::TakeCollision(*this, -1);
    if (cModelMesh* m = GetMesh(0))
        m->SetBatchValue(1);
    SegTakeBoneMeshes(*this, lastBoneMesh);
    SetUpSegments();
    LoadEffectBank(objId, GetName());
    if (soundBank)
        LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kSegTimeChannel);
    // Kept because Placed overwrites the position with the origin; gm0201's action 5 goes back to
    // this point.
    startPosition = Position();
    loopingEffect = 0;
    SetAction(kModeNormal, 0, 0, 0);
    UpdateMatrices();
    return 1;
}

void cSegmentStructure::Run(int a)
{
    SetAction(kModeNormal, a, 0, 0);
}

void cSegmentStructure::SetUpSegments()
{
    for (int k = 1; k <= kSegments; ++k) {
        // Segments 1 to 6 are small, with 50 hit points and a radius of 3; the later ones have 80
        // and 3.8.
        const bool small = k <= kSegSmallSegments;
        cSegment& s = segments[k - 1];
        s.hp = small ? kSegSmallHp : kSegLargeHp;
        s.broken = 0;
        cDmgWk* v = SegmentVolume(k);
        // The hit points are already reset by now; a missing volume or bone only skips the sphere.
        if (v == nullptr || GetBone(k) == nullptr)
            continue;
        const D3DXVECTOR4 centre(0.0f, small ? -0.5f : 0.0f, 0.0f, 1.0f);
        v->SetSphere(kSegSide, &hitOwner, k, centre, small ? kSegSmallRadius : kSegLargeRadius);
        v->flags |= kSegVolumeFlag2;
    }
}

void cSegmentStructure::TakeHits()
{
    for (int k = 1; k <= kSegments; ++k) {
        cSegment& s = segments[k - 1];
        cDmgWk* v = SegmentVolume(k);
        // A broken segment takes no more hits, so its effect is called once for each set-up.
        if (s.broken != 0 || GetBone(k) == nullptr || !cPillarHit::Pending(v) || s.hp <= 0)
            continue;
        // With 50 hit points, two hits of 30 leave 20 and then -10, which is stored as 0 and
        // breaks the segment.
        s.hp -= v->power;
        if (s.hp > 0)
            continue;
        s.hp = 0;
        s.broken = 1;
        const int effect = BreakEffect(k);
        // The result only goes to the log: when no effect starts, the segment still breaks and its
        // mesh is still hidden.
        const int started = EspManager::CallEffect(nullptr, BreakBank(), effect, &timeScaleHandle, this, nullptr,
                                                   nullptr, kSegBreakKey, this, 0, EspManager::kAnyVariant, 0,
                                                   nullptr, EspManager::kAnyVariant, 1.0f);
        char text[8];
        // The mesh name carries the segment number in two digits, so segment 7 hides "T07".
        std::snprintf(text, sizeof text, "T%02d", k);
        HideMeshesByName(text);
        HwDebugPrint("[%s] segment %d broken, effect %d of %05x%s\n", GetName(), k, effect, BreakBank(),
                     started != 0 ? "" : " (none)");
    }
}

void cSegmentStructure::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void cSegmentStructure::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // During an event the whole model is held opaque, and neither kind of fade runs.
    if (SegEventPlays()) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    if (fadeMode != 0)
        UpdateCameraFade();
    else
        UpdateOcclusionFade();
}

// Gives the cosine of the angle at the eye between the two points: 1 when they lie in the same
// direction, 0 at a right angle, and also 0 when either one coincides with the eye.
float cSegmentStructure::Facing(const D3DXVECTOR3& eye, const D3DXVECTOR3& middle, const D3DXVECTOR3& reference)
{
    bool a = false, b = false;
    const D3DXVECTOR3 u = SegNormalised(middle - eye, &a), v = SegNormalised(reference - eye, &b);
    if (!a || !b)
        return 0.0f;
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

void cSegmentStructure::UpdateCameraFade()
{
    ObjOcclusionFade::cSight s;
    if (!ObjOcclusionFade::CurrentSight(&s))
        return;
    D3DXVECTOR3 reference = FadeReference();
    // The reference point is given relative to the root bone; as a row vector it goes through the
    // rotation rows and then adds the translation, so it follows the structure.
    if (const cModelNode* root = GetBone(0)) {
        const D3DXVECTOR3 r = reference;
        const D3DXMATRIX& m = root->world;
        reference = D3DXVECTOR3(r.x * m._11 + r.y * m._21 + r.z * m._31 + m._41,
                                r.x * m._12 + r.y * m._22 + r.z * m._32 + m._42,
                                r.x * m._13 + r.y * m._23 + r.z * m._33 + m._43);
    }
    // One value serves every mesh, since it depends on the structure's reference point and not on
    // the mesh.
    const float d = Facing(s.eye, s.centre, reference);
    const cModelNode* centre = GetCenterNode();
    const D3DXMATRIX& w = centre != nullptr ? centre->world : Root().world;
    const float step = GetFadeStep();
    for (int i = 0; i <= kSegments && i < GetMeshCount(); ++i) {
        cModelMesh* mesh = GetMesh(i);
        // Both bits must be set, hence the compare with the mask instead of a test for non-zero.
        if (i == FadeSkippedMesh() || mesh == nullptr || (mesh->GetFlags() & kSegFadingMesh) != kSegFadingMesh)
            continue;
        // A mesh whose sphere doesn't reach the sight's sphere becomes opaque at once; only those
        // within reach change by steps.
        if (!Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre,
                                    s.radius)) {
            mesh->SetFadeAlpha(1.0f);
            continue;
        }
        // The facing test comes first, so the segment against box test is run only when the camera
        // looks roughly toward the reference.
        const bool hides =
            d >= kFadeFacing &&
            Geom::SegmentObbTest(s.player, s.eye, mesh->GetBoxCorner0(), mesh->GetBoxCorner1(), w) != 0;
        const float a = ObjOcclusionFade::Toward(mesh->GetFadeAlpha(), hides ? kFadeTarget : 1.0f, step);
        // Keeps the alpha between the fade target and 1, whatever the step was.
        mesh->SetFadeAlpha(std::clamp(a, kFadeTarget, 1.0f));
    }
}

// Shows the structure at the world's origin, and updates the matrices at once so that the rest of
// the frame uses the new place.
void cSegmentStructure::Placed()
{
    Show();
    SetMeshFlag8(0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateMatrices();
}

void cSegmentStructure::PlayNumbered(int n, float start)
{
    char path[40];
    // The number is written as three hex digits, so 0x40 ends in "_040.mot". A motion that can't
    // be played is logged, and the action carries on.
    std::snprintf(path, sizeof path, "%s.dat\\%s_%03x.mot", GetName(), GetName(), static_cast<unsigned>(n));
    if (gm02::PlayOwnMotion(*this, path, start, 1.0f) == 0)
        HwDebugPrint("[%s] no motion %s\n", GetName(), path);
}

void cSegmentStructure::StepMotion()
{
    // The speed is set before every step because the time scale may differ from frame to frame.
    motion.SetSpeed(timeScale);
    motionEnded = motion.Update();
}

void cSegmentStructure::StopLoopingEffect()
{
    // Action bodies call this every frame; the flag lets only the first call after a start kill
    // the effects.
    if (loopingEffect == 0)
        return;
    loopingEffect = 0;
    KillKeyedEffects();
}

// Leaves the loopingEffect flag alone, so the caller decides whether this start counts as the
// running one.
void cSegmentStructure::CallLoopingEffect(std::uint32_t bank)
{
    EspManager::CallEffectOnObject(bank, 0, &timeScaleHandle, this, 0, this, 0);
    HwDebugPrint("[%s] looping effect of %05x\n", GetName(), bank);
}

void cSegmentStructure::StartLoopingEffect(std::uint32_t bank)
{
    if (loopingEffect != 0)
        return;
    loopingEffect = 1;
    CallLoopingEffect(bank);
}

// ---- gm0200 and gm0215

int gm0200::BreakEffect(int k) const
{
    // A number outside the segments gives -1 instead of reading past the table.
    return k >= 1 && k <= kSegments ? kSegGm0200Effects[k - 1] : -1;
}

D3DXVECTOR3 gm0200::FadeReference() const
{
    return D3DXVECTOR3(2.31f, 25.0f, -0.03f);
}

int gm0200::Init()
{
    lateHide = 0;
    return InitStructure(2, true);
}

void gm0200::Release()
{
    SetMeshFlag8(1);
    cRoomObj::Release();
}

void gm0200::SetSegmentCollision(int on)
{
    for (int bone = 0; bone <= 2; ++bone)
        gm02::SetBoneCollision(*this, bone, on != 0);
}

void gm0200::SetDormant(int on)
{
    if (on != 0) {
        StopLoopingEffect();
        Deactivate();
        SetSegmentCollision(0);
        return;
    }
    // gm0200 itself also starts its own bank's effect first.
    if (loopingEffect == 0 && !IsTower())
        CallLoopingEffect(kId);
    // This raises the flag that the direct call above left at 0, so waking the object twice
    // doesn't double either effect.
    StartLoopingEffect(kIdTower);
    Activate();
    SetSegmentCollision(1);
}

// Enters action 3 part of the way into its motion. Setting step to 1 keeps the tower's body from
// starting that motion again from its beginning on the next Update.
void gm0200::StartCollapse()
{
    SetAction(kModeNormal, 3, 0, 0);
    Placed();
    ShowAllMeshes();
    PlayNumbered(1, kCollapseStart);
    StartLoopingEffect(objId);
    step = 1;
    // The counter is set as if the skipped frames had been counted, so the late meshes vanish at
    // the same point of the motion as in a full run.
    lateHide = static_cast<std::int32_t>(kCollapseStart) + 1;
    StepMotion();
    HideMeshesByName("stage");
    LateHide();
    UpdateMatrices();
}

void gm0200::LateHide()
{
    // Counts calls, not scaled time. Once the limit is reached, the two meshes are hidden again on
    // every call.
    if (lateHide < kLateHideFrames) {
        ++lateHide;
        return;
    }
    HideMeshesByName("poly5");
    HideMeshesByName("poly9");
}

void gm0200::Update()
{
    // Read before the bodies run, since StepMotion passes this value on as the motion's speed.
    timeScale = timeScaleHandle.GetScale();
    if (SegEventPlays())
        Show();
    UpdateMatrices();
    MeshOn();
    if (IsTower())
        TowerBody();
    else
        ActionBody();
    // The body may have moved the object or stepped its motion, so the matrices from before it are
    // out of date.
    UpdateMatrices();
}

void gm0200::ActionBody()
{
    // The room writes the number: one out of range does nothing.
    if (static_cast<std::uint32_t>(action) >= static_cast<std::uint32_t>(kActions))
        return;
    switch (action) {
    case 0:
        SetMeshFlag8(1);
        StopLoopingEffect();
        return;
    case 1:
        Placed();
        if (step == 0) {
            PlaySe(0, -1, 0.0f);
            PlayNumbered(0);
            // Unlike actions 2 and 6, this one also steps its motion on the frame it starts.
            StepMotion();
            StartLoopingEffect(kId);
            step = 1;
            return;
        }
        break;
    case 2:
        Placed();
        if (step == 0) {
            Activate();
            PlayNumbered(1);
            StopLoopingEffect();
            step = 1;
            return;
        }
        break;
    case 6:
        Placed();
        if (step == 0) {
            PlayNumbered(2);
            step = 1;
            return;
        }
        break;
    default:
        return;
    }
    StepMotion();
    // Action 2 switches the object on at its start and off again when its motion ends.
    if (action == 2 && motionEnded != 0)
        Deactivate();
}

void gm0200::TowerBody()
{
    // The cast turns a negative action into a very large number, so one compare rejects both ends.
    if (static_cast<std::uint32_t>(action) >= static_cast<std::uint32_t>(kActions))
        return;
    switch (action) {
    case 0:
        SetMeshFlag8(1);
        StopLoopingEffect();
        return;
    case 1:
        Show();
        SetMeshFlag8(0);
        StopLoopingEffect();
        return;
    case 2:
        Placed();
        // Called on every frame of the action, before the step test; the flag makes it start once.
        StartLoopingEffect(kIdTower);
        if (step == 0) {
            PlaySe(0, -1, 0.0f);
            PlayNumbered(0);
            step = 1;
            return;
        }
        break;
    case 3:
        Placed();
        if (step == 0) {
            ShowAllMeshes();
            PlayNumbered(1);
            StartLoopingEffect(kIdTower);
            lateHide = 0;
            step = 1;
            return;
        }
        // Steps and returns here because the late meshes must be counted after the motion; the
        // count begins on the frame after the start.
        StepMotion();
        LateHide();
        return;
    case 4:
        Show();
        SetMeshFlag8(0);
        // The same placing as Placed but without its matrix update, which Update makes after the
        // body.
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (step == 0) {
            PlayNumbered(2);
            step = 1;
        } else {
            StepMotion();
        }
        // Repeated on every frame of action 4, the first included, so the bone stays without
        // collision while it lasts.
        gm02::SetBoneCollision(*this, kSegTowerCollisionBone, false);
        return;
    case 5:
        Placed();
        if (step == 0) {
            PlayNumbered(3);
            StopLoopingEffect();
            step = 1;
            return;
        }
        break;
    case 6:
        Placed();
        if (step == 0) {
            PlayNumbered(4);
            step = 1;
            return;
        }
        break;
    default:
        return;
    }
    StepMotion();
}

// ---- gm0201

int gm0201::BreakEffect(int k) const
{
    return k >= 1 && k <= kSegments ? kSegGm0201Effects[k - 1] : -1;
}

D3DXVECTOR3 gm0201::FadeReference() const
{
    return D3DXVECTOR3(27.46f, 13.43f, -0.31f);
}

void gm0201::Update()
{
    timeScale = timeScaleHandle.GetScale();
    UpdateMatrices();
    // The room writes the number: one out of range does nothing.
    if (static_cast<std::uint32_t>(action) >= static_cast<std::uint32_t>(kActions))
        return;
    if (action == 0) {
        SetMeshFlag8(1);
    } else {
        Show();
        SetMeshFlag8(0);
        // Action 4 is shown like the others but gets the mesh flag back.
        if (action == 4)
            SetMeshFlag8(1);
    }
    if (action == 5 && mesh != nullptr)
        mesh->ClearAttrBitChain(kSegColAttrBit);
    if (step == 0) {
        // Set only as an action starts: action 5 stands where the object was first placed, the
        // others at the origin.
        Position() = action == 5 ? startPosition : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        static constexpr int kMotions[kActions] = {4, 0, 1, 2, 3, 0x40};
        // The range check above protects this lookup: action 0 plays motion 4, action 1 motion 0,
        // action 5 motion 0x40.
        PlayNumbered(kMotions[action]);
        // Action 4 starts the loop and the others stop it, except action 5, which leaves it as it
        // was.
        if (action == 4)
            StartLoopingEffect(kId);
        else if (action != 5)
            StopLoopingEffect();
        step = 1;
    } else {
        StepMotion();
    }
    UpdateMatrices();
}
