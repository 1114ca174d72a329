// em0604: the checkpoints in order, the solid sections while time runs,
// the sliding meshes and their effects, the goal and the end.

#include "enemy/em0600/em0604.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/Player.h"

#include <algorithm>

namespace ct = CourseTable;

// Runs a timed course: the player touches bones in a fixed order, and a touch latches a flag that
// turns one collision section solid and may bring out a mesh. Init gives the first checkpoint and
// starts the clock; Update then runs CheckpointPass before MeshPass, so the meshes act on flags
// set in the same frame. Both passes test timeLeft, so when it runs out the sections open and the
// meshes slide away. From then on overtime counts up, and past its limit it closes the goal test
// and reports the course finished.
em0604* AsEm0604(cObj* object)
{
    return object != nullptr && (object->objId == em0604::kId || object->objId == em0604::kSecondId)
               ? dynamic_cast<em0604*>(object)
               : nullptr;
}

em0604::em0604(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage) {}

// em0604::Init. In: by its id "em0604.dat" or "em060f.dat" (bank, sounds,
// collision and motion optional). Out: the course running with checkpoint
// 0 reached and mesh 2 out; 0 when the model does not load.
int em0604::Init()
{
    const bool second = objId == kSecondId;
    const char* pack = second ? "em060f" : "em0604";
    const char* model = second ? "em060f.dat\\em060f.wmb" : "em0604.dat\\em0604.wmb";
    const char* textures = second ? "em060f.dat\\em060f.wtb" : "em0604.dat\\em0604.wtb";
    if (FamilyBody::LoadModelAndLayers(*this, pack, model, textures) == 0)
        return 0;
    std::uint32_t size = 0;
    const void* bank = FindFile(second ? "em060f.dat\\em060f.eff" : "em0604.dat\\em0604.eff", &size);
    // Either id registers its own file under the one number kBank, so the effect calls and Release
    // need no branch on the id.
    EspManager::RegisterBank(kBank, pack, bank, size);
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    LoadSoundBank();
    static const MotionNames first("em0604.dat", "em0604", "em0604"), other("em060f.dat", "em0604", "em0604");
    (second ? other : first).Play(motion, 0x000, -1, 0.0f, 1.0f);
    motion.Update();
    timeScale = timeScaleHandle.SetChannel(1);
    UpdateMatrices();
    fadeAlpha = 1.0f;
    SetDrawLayer(7);
    SetSortKey(2);
    SetAction(kModeNormal, 0, 0, 0);
    ready = 1;
    pathEffectShown = goalEffectShown = 0;
    CheckpointPass();
    MeshPass();
    for (int i = 1; i < ct::kCheckpoints; ++i)
        reached[i] = 0;
    meshOn[0] = meshOn[1] = 0;
    timeLeft = kTime;
    overtime = 0.0f;
    // Checkpoint 0 has no bone to touch, and CheckpointPass wants the one before each checkpoint
    // reached, so without this line checkpoint 1 could not be reached. Mesh 2 has no checkpoint
    // either and is put on by hand.
    reached[0] = 1;
    meshOn[2] = 1;
    EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    // Key 1 is the slot MeshPass hands from effect to effect as the course advances; effect 0
    // above keeps key 0 until the last mesh has gone.
    EspManager::CallEffect(nullptr, kBank, 2, &timeScaleHandle, this, nullptr, nullptr, 1, this, 0);
    return 1;
}

void em0604::Release()
{
    cEnemyObj::Release();
    EspManager::ReleaseBank(kBank, 0);
}

void em0604::UpdateFade()
{
    if ((flags.load() & 0x400u) == 0)
        return;
    if ((GameFlags::Get(em0600Shared::kAppWord) & 0x40400000u) != 0)
        SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFadeAnyMesh();
}

int em0604::GoalPoint(D3DXVECTOR4* out)
{
    cModelNode* b = GetBone(kGoalBone);
    if (b == nullptr)
        return 0;
    const D3DXMATRIX& w = b->world;
    // The w of 1 makes the bone's translation apply as well as its rotation.
    const D3DXVECTOR4 local(5.0f, 1.2f, 0.0f, 1.0f);
    D3DXVec4Transform(out, &local, &w);
    out->w = 1.0f;
    return 1;
}

// The goal counts within 5 units (25 squared), edge included, and stays open after the time runs
// out until overtime passes 180. GoalPoint is tested last, so goal is filled whenever the distance
// is taken.
int em0604::IsPlayerAtGoal()
{
    D3DXVECTOR4 goal;
    if (overtime > kOvertime || gPlayer == nullptr || GoalPoint(&goal) == 0)
        return 0;
    const D3DXVECTOR4 d = gPlayer->centre - goal;
    return d.x * d.x + d.y * d.y + d.z * d.z <= 25.0f ? 1 : 0;
}

void em0604::CheckpointPass()
{
    if (gPlayer != nullptr) {
        for (int i = 0; i < ct::kCheckpoints; ++i) {
            // A checkpoint needs its predecessor, so if the bone of checkpoint 3 were missing, 4
            // to 6 would stay out of reach.
            if (ct::kBones[i] < 0 || reached[i] != 0 || (i > 0 && reached[i - 1] == 0))
                continue;
            cModelNode* b = GetBone(ct::kBones[i]);
            if (b == nullptr)
                continue;
            const D3DXVECTOR4& c = gPlayer->centre;
            const float dx = b->world._41 - c.x, dy = b->world._42 - c.y, dz = b->world._43 - c.z;
            if (dx * dx + dy * dy + dz * dz <= 225.0f) {
                reached[i] = 1;
                // At most one checkpoint per pass: without the break, the flag just set would let
                // the next one count at once if its 15-unit sphere also held the player.
                break;
            }
        }
    }
    if (collisionMesh == nullptr)
        return;
    // Section i owns attribute bit i. The bits are rewritten on each pass, so they clear on the
    // first pass after timeLeft reaches 0, although the reached flags stay set.
    for (int i = 0; i < ct::kCheckpoints; ++i)
        IsSectionSolid(i) != 0 ? collisionMesh->SetAttrBitChain(i) : collisionMesh->ClearAttrBitChain(i);
}

// The scroll v is the slide's whole state. In, at scale 1: 0 steps to -0.01, wraps to 0.99 and
// falls until it rests at 0.5. Out: 0.5 climbs past 1, wraps to about 0.01 and snaps to 0, where
// later calls hold it. A missing mesh gives 0, which MeshPass takes as fully out.
float em0604::SlideMesh(int i, bool in)
{
    cModelMesh* mesh = GetMesh(i);
    if (mesh == nullptr)
        return 0.0f;
    const float* uv = mesh->GetUvScroll();
    const float u = uv != nullptr ? uv[0] : 0.0f;
    float v = uv != nullptr ? uv[1] : 0.0f;
    if (in) {
        v -= timeScale * 0.01f;
        if (v < 0.0f)
            v += 1.0f;
        if (v < 0.5f)
            v = 0.5f;
    } else {
        v += timeScale * 0.01f;
        if (v > 1.0f)
            v -= 1.0f;
        if (v < 0.5f)
            v = 0.0f;
    }
    mesh->SetUvScroll(u, v);
    return v;
}

void em0604::MeshPass()
{
    HideAllMeshes();
    const int meshes = std::min(GetMeshCount(), ct::kMeshes);
    if (timeLeft > 0.0f) {
        // meshOn latches: checkpoint 2 brings mesh 1 and checkpoint 5 brings mesh 0.
        for (int i = 0; i < ct::kMeshes; ++i)
            if (meshOn[i] == 0 && ct::kMeshCheckpoint[i] >= 0 && reached[ct::kMeshCheckpoint[i]] != 0)
                meshOn[i] = 1;
        if (meshOn[1] != 0 && pathEffectShown == 0) {
            pathEffectShown = 1;
            // The old effect on key 1 must end before the new one starts, as this call made
            // afterwards would match both.
            EspManager::EndByKey(30.0f, 1, this, 0);
            EspManager::CallEffect(nullptr, kBank, 3, &timeScaleHandle, this, nullptr, nullptr, 1, this, 0);
        }
        if (meshOn[0] != 0 && goalEffectShown == 0) {
            goalEffectShown = 1;
            EspManager::EndByKey(30.0f, 1, this, 0);
            EspManager::CallEffect(nullptr, kBank, 4, &timeScaleHandle, this, nullptr, nullptr, 1, this, 0);
        }
        for (int i = 0; i < meshes; ++i) {
            if (meshOn[i] != 0) {
                ShowMesh(i);
                SlideMesh(i, true);
            } else if (SlideMesh(i, false) > 0.0f) {
                ShowMesh(i);
            }
        }
        return;
    }
    for (int i = 0; i < meshes; ++i)
        if (meshOn[i] != 0)
            ShowMesh(i);
    // The break at the bottom lets only the lowest mesh still on slide, so they leave in the order
    // 0, 1, 2. A full slide takes about 50 updates at scale 1, so three fit into the 180 of
    // overtime.
    for (int i = 0; i < meshes; ++i) {
        if (meshOn[i] == 0)
            continue;
        if (SlideMesh(i, false) <= 0.0f) {
            HideMesh(i);
            meshOn[i] = 0;
            if (i == 2) {
                EspManager::EndByKey(30.0f, 0, this, 0);
                EspManager::EndByKey(30.0f, 1, this, 0);
            }
        }
        break;
    }
}

void em0604::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (static_cast<std::uint32_t>(action) >= 1u)
        action = 0;
    if (step == 0)
        step = 1;
    // CheckpointPass reads the bones' world matrices, so they are rebuilt first. The clock moves
    // after both passes, which therefore see the time run out one update later.
    UpdateMatrices();
    CheckpointPass();
    MeshPass();
    timeLeft -= timeScale;
    if (timeLeft <= 0.0f)
        overtime += timeScale;
    else
        GameFlags::SetBits(em0600Shared::kFightWord, kRunningBit);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
}
