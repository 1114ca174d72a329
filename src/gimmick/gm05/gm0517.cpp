// gm0517, room r510's collapsing structure.

#include "gimmick/gm05/gm0517.h"

#include "esp/EspCallEffect.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"

#include <algorithm>
#include <cstring>

namespace {

using StructureActions = ObjActionTable<gm0517, gm0517::kActionCount, eActionGuard::kNoGuard>;

constexpr int kMergeBlend517 = 1, kMergeLayer517 = 2;

} // namespace

int gm0517::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0517");
    // Made after InitModel has succeeded and disabled at once, so the structure starts without
    // active collision.
    mesh = CreateCollisionFromPack(0, -1, 1);
    DisableCollision();
    MarkMergeMeshes();
    SetBatchValue(1);
    return 1;
}

// The handlers stand in the order of kHidden = 0 and kShow = 1, because the action number picks
// the entry. Matrices are rebuilt last so that they include the pose the handler has just
// advanced.
void gm0517::Update()
{
    static constexpr StructureActions::Handler kTable[kActionCount] = {&gm0517::ExecHidden, &gm0517::ExecShow};
    StructureActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

// Caches which meshes carry the marker, so the fade needs no name search on each update. The
// marker may stand anywhere in the name, and meshes past the first 128 are left alone.
void gm0517::MarkMergeMeshes()
{
    const int n = std::min(GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < n; ++i) {
        mergeMesh[i] = 0;
        cModelMesh* m = GetMesh(i);
        if (m == nullptr || std::strstr(m->GetNameText(), "_AL_MERGE_") == nullptr)
            continue;
        mergeMesh[i] = 1;
        m->SetBlendMode(kMergeBlend517);
        m->SetDrawLayer(kMergeLayer517);
    }
}

// Needs the marks from MarkMergeMeshes; before that every mark is 0 and the call changes nothing.
void gm0517::SetMergeAlpha(float a)
{
    const int n = std::min(GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < n; ++i)
        if (mergeMesh[i] != 0)
            if (cModelMesh* m = GetMesh(i))
                m->SetFadeAlpha(a);
}

int gm0517::PlayFirstMotion()
{
    const int i = ownPack.IndexByExt("mot", 0);
    const MotFile mot = i < 0 ? MotFile() : MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i));
    if (!mot)
        return 0;
    motion.Play(mot, 0.0f, 0.0f, 1.0f, 0, 0);
    return 1;
}

// A second call does nothing, even after the fade has ended, since step 3 still belongs to kShow.
// Reset has to come first for a replay.
void gm0517::Start()
{
    if (!IsAction(kModeNormal, kShow))
        SetAction(kModeNormal, kShow, 0, 0);
}

void gm0517::Reset()
{
    // Playing alone does not advance the motion, so one update follows to apply the opening pose.
    if (PlayFirstMotion() != 0)
        motion.Update();
    SetMergeAlpha(0.0f);
    SetAction(kModeNormal, kHidden, 0, 0);
}

void gm0517::Start(cObj* object)
{
    if (auto* g = object != nullptr && object->objId == kId ? dynamic_cast<gm0517*>(object) : nullptr)
        g->Start();
}

void gm0517::Reset(cObj* object)
{
    if (auto* g = object != nullptr && object->objId == kId ? dynamic_cast<gm0517*>(object) : nullptr)
        g->Reset();
}

void gm0517::ExecHidden()
{
    if (step != 0)
        return;
    timer = 0.0f;
    SetMergeAlpha(0.0f);
    step = 1;
}

void gm0517::ExecShow()
{
    switch (step) {
    case 0:
        timer = 0.0f;
        PlayFirstMotion();
        // Kills the effect of an earlier run first, so a replay does not show two at once.
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        SetMergeAlpha(0.0f);
        step = 1;
        return;
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            timer = 0.0f;
            fadeSteps = 0;
        }
        return;
    case 2:
        // Counted, not summed: the 20th step is the full alpha.
        timer = static_cast<float>(++fadeSteps) * kFadeStep;
        // Update 19 gives 0.95 and update 20 gives 1.0, which ends the fade; step 3 then rests.
        if (timer >= 1.0f) {
            timer = 1.0f;
            step = 3;
        }
        SetMergeAlpha(timer);
        return;
    default: return;
    }
}
