/*
 * Moves a hazard in one of two ways, chosen by difficulty on each update. Below difficulty 2 it
 * plays its motion on the model with a fixed texture scroll. From 2 up, the scroll value is also
 * the clock: it places points along the same motion, and those points carry two bones, start and
 * fade their effects, and switch the collision. The steps of that second path depend on their
 * order, since each reads the points sampled just before. Update then puts the scroll on all
 * meshes.
 */
#include "gimmick/gm03/gm0339.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cHitScr.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

using HazardActions = ObjActionTable<gm0339, gm0339::kActionCount>;

constexpr char kHazardPath[] = "gm0339.dat\\gm0339_000.mot";
constexpr float kScrollStep = 0.002f;
constexpr float kEasyV = 0.28f;
constexpr std::uint32_t kPartFlag = cModelNode::kWorldFixed;

float Wrap01(float x)
{
    // Brings a value into 0 up to but not including 1: -0.002 becomes 0.998. A tiny negative value
    // can round to exactly 1 after the subtraction, which the next line turns into 0.
    x -= std::floor(x);
    return x >= 1.0f ? 0.0f : x;
}

bool Hard()
{
    return gGameProgress.difficulty >= 2;
}

} // namespace

int gm0339::Init()
{
    if (InitModel() == 0)
        return 0;
    SetBlendMode(1);
    SetMeshFlag40(0);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0339");
    pathMotion = MotionAtPath(kHazardPath);
    if (!pathMotion)
        pathMotion = OwnPackMotionNamed(ownPack, "gm0339_000.mot");
    // Only the harder path writes world positions into these bones; on the easier one the motion
    // moves the model.
    if (Hard())
        for (int b = 1; b <= 2; ++b)
            if (cModelNode* n = GetBone(b))
                n->flags |= kPartFlag;
    scrollU = 0.5f;
    modeFlag = 1;
    SetAction(kModeNormal, kActRun, 0, 0);
    return 1;
}

void gm0339::Update()
{
    static constexpr HazardActions::Handler kTable[kActionCount] = {&gm0339::ActStill, &gm0339::ActRun};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    HazardActions::RunEntry(*this, kTable);
    // Comes after the action so that the meshes get the scroll of this update.
    ApplyScroll();
}

void gm0339::ApplyScroll()
{
    for (int i = 0; i < GetMeshCount(); ++i)
        if (cModelMesh* m = GetMesh(i))
            m->SetUvScroll2(scrollU, scrollV);
}

void gm0339::ActRun()
{
    if (!Hard()) {
        // Set again on each update, so the value given by StartOnce has no lasting effect at this
        // difficulty.
        scrollU = 0.5f;
        scrollV = kEasyV;
        if (step == 0) {
            if (pathMotion)
                motion.Play(pathMotion, 0.0f, 0.0f, timeScale, 0, 0);
            EspManager::CallEffectOnObject(kId, 2, &timeScaleHandle, this, 2, this, 0);
            step = 1;
        }
        if (step == 1 && motion.Update() != 0)
            step = 2;
        UpdateMatrices();
        return;
    }
    // One full cycle takes about 500 updates, whatever the time scale.
    scrollV = Wrap01(scrollV - kScrollStep);
    // A start with scrollU at 0 changes to 0.5 once scrollV has come down to the half, about 250
    // updates when it begins from 0.
    if (scrollV <= 0.5f && scrollU == 0.0f)
        scrollU = 0.5f;
    SamplePoints();
    PlaceParts();
    UpdatePartEffects();
    UpdateCollision();
}

void gm0339::SamplePoints()
{
    const int frames = pathMotion ? pathMotion.FrameCount() : 0;
    const D3DXMATRIX& w = Root().world;
    const D3DXVECTOR4& at = Position();
    for (int k = 0; k < kPoints; ++k) {
        cPathPoint& p = points[k];
        // Saved before the new state is worked out; UpdatePartEffects compares the two to find the
        // update in which a point appears or goes.
        p.wasActive = p.active;
        // Each point is active for half the cycle. If phase plus scroll wraps to 0.3, b is 0.6 and
        // the point sits at frame 60 of 100; at 0.7, b is 1.4 and it is off. As scrollV falls, a
        // point travels from the motion's end to its start.
        const float b = 2.0f * Wrap01(kPhases[k] + scrollV);
        p.active = 0;
        // Without a motion the frame count is 0 and all points stay inactive.
        if (frames <= 0 || b < 0.0f || b >= 1.0f)
            continue;
        D3DXVECTOR3 r(0.0f, 0.0f, 0.0f);
        MotGetBonePosition(&r, pathMotion, b * static_cast<float>(frames), MotLayout::kRootBone);
        // The sampled position is local: it is turned by the root's world axes, then moved by the
        // object's position.
        p.position = D3DXVECTOR4(r.x * w._11 + r.y * w._21 + r.z * w._31 + at.x,
                                 r.x * w._12 + r.y * w._22 + r.z * w._32 + at.y,
                                 r.x * w._13 + r.y * w._23 + r.z * w._33 + at.z, 1.0f);
        p.active = 1;
    }
}

// Bones 1 and 2 are world-fixed from Init on: the points are world
// positions, so they go into the bones' world translation.
void gm0339::PlaceParts()
{
    // Pairs of bone and point: bone 1 follows point 2, bone 2 follows point 7. While its point is
    // inactive, a bone is not written.
    const int part[2][2] = {{1, 2}, {2, 7}};
    for (const auto& bp : part)
        if (points[bp[1]].active != 0)
            if (cModelNode* n = GetBone(bp[0])) {
                const D3DXVECTOR4& at = points[bp[1]].position;
                n->world._41 = at.x;
                n->world._42 = at.y;
                n->world._43 = at.z;
            }
}

void gm0339::UpdatePartEffects()
{
    // Pairs of point and effect, unlike the table in PlaceParts. The effect number is also its
    // key, so the fade finds what the start created.
    const int part[2][2] = {{2, 0}, {7, 1}};
    for (const auto& pe : part) {
        const cPathPoint& p = points[pe[0]];
        if (p.active != 0 && p.wasActive == 0)
            EspManager::CallEffectOnObject(kId, pe[1], &timeScaleHandle, this, pe[1], this, 0);
        else if (p.active == 0 && p.wasActive != 0)
            EspManager::FadeByKey(150.0f, 60.0f, pe[1], this, 0);
    }
}

int gm0339::IsPlayerClear() const
{
    // Without a player the answer is 0, which makes UpdateCollision disable the mesh.
    if (gPlayer == nullptr)
        return 0;
    for (const cPathPoint& p : points) {
        if (p.active == 0)
            continue;
        const float x = gPlayer->centre.x - p.position.x, y = gPlayer->centre.y - p.position.y,
                    z = gPlayer->centre.z - p.position.z;
        // Squared distances are compared, which avoids a root for each point. Inactive points are
        // skipped, so with none active the player counts as clear.
        if (x * x + y * y + z * z < kClearance * kClearance)
            return 0;
    }
    return 1;
}

void gm0339::UpdateCollision()
{
    if (mesh == nullptr)
        return;
    // The collision is off while the player is within kClearance of an active point and returns
    // once the player is clear of them all.
    if (IsPlayerClear() != 0)
        mesh->ClearFlagsChain(kMeshDisabled);
    else
        mesh->SetFlagsChain(kMeshDisabled);
}

void gm0339::StartOnce(float u)
{
    // Only the first start counts. Stop does not reset the flag, so a start after it is ignored.
    if (started != 0)
        return;
    started = 1;
    scrollU = u;
    SetAction(kModeNormal, kActRun, 0, 0);
}

void gm0339::Start(int easy)
{
    // A non-zero argument starts with scrollU at 0, which ActRun later moves to 0.5 on the harder
    // path.
    StartOnce(easy != 0 ? 0.0f : 0.5f);
}

void gm0339::StartScroll()
{
    StartOnce(0.5f);
}

void gm0339::StartStill()
{
    StartOnce(0.0f);
}

void gm0339::Stop()
{
    scrollU = scrollV = 0.0f;
    SetAction(kModeNormal, kActStill, 0, 0);
}
