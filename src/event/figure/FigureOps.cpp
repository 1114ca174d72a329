/*
 * Small helpers that figure classes call from their own init, update and release steps. They keep
 * no state of their own: counters, tables and child slots belong to the caller and are passed in.
 * Missing files, meshes, bones, cloths and children are tolerated, so a figure with incomplete
 * data still runs.
 */
#include "event/figure/FigureOps.h"

#include "file/FileRegistry.h"
#include "file/ObjFileManager.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "model/cModel.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/cObjMot.h"
#include "obj/cObjRef.h"

#include <cstdio>

MotFile FigureMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

MotFile FigurePoseMotion(const char* source, int n)
{
    char path[48];
    // The number is printed in hex, not decimal: n = 16 asks for the file ending in _010.mot.
    std::snprintf(path, sizeof path, "ra80.dat\\%s_%03x.mot", source, static_cast<unsigned>(n));
    return FigureMotion(path);
}

void StepFigureMotion(cObjMot& figure, bool drift)
{
    figure.motion.Update();
    figure.motion.ApplyRootMotion(1.0f, 1.0f);
    if (!drift)
        return;
    // The pull comes after the root movement, so it also covers this frame's step. All four
    // components are scaled, w included; an x of 100 becomes 99.999.
    D3DXVECTOR4& p = figure.Position();
    p.x *= FigureOps::kDrift;
    p.y *= FigureOps::kDrift;
    p.z *= FigureOps::kDrift;
    p.w *= FigureOps::kDrift;
}

float SettleFigureCloth(std::uint32_t& settleFrames, cCloth* const* cloths, int count, FigureOps::eClothPush kind)
{
    ++settleFrames;
    if (settleFrames >= FigureOps::kSettleFrames)
        return 0.0f;
    // One rounding, from double.
    const double n = FigureOps::kSettleFrames;
    // The counter was raised before this, so starting from 0 the pushes are -0.8, -0.6, -0.4 and
    // -0.2, and the fifth call returns 0 above without touching the cloths.
    const float value = static_cast<float>((n - static_cast<double>(settleFrames)) * -1.0 / n);
    const D3DXVECTOR4 v = kind == FigureOps::kPushZ ? D3DXVECTOR4(0.0f, 0.0f, value, 0.0f)
                                                    : D3DXVECTOR4(0.0f, value, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i)
        if (cloths[i] != nullptr)
            cloths[i]->AddVelocity(v);
    return value;
}

void UpdateBoneDrivenMeshes(cModel& figure, const FigureOps::BoneDrivenMesh* table, int count, float r, float g,
                            float b, float alphaScale)
{
    UpdateBoneDrivenMeshesFrom(figure, figure, table, count, r, g, b, alphaScale);
}

void UpdateBoneDrivenMeshesFrom(cModel& figure, cModel& bones, const FigureOps::BoneDrivenMesh* table, int count,
                                float r, float g, float b, float alphaScale)
{
    for (int i = 0; i < count; ++i) {
        cModelMesh* mesh = figure.GetMesh(table[i].mesh);
        const cModelNode* bone = bones.GetBone(table[i].bone);
        // A pair lacking its mesh or bone is skipped, and the mesh keeps its last scroll, colour
        // and visibility.
        if (mesh == nullptr || bone == nullptr)
            continue;
        const D3DXVECTOR4& t = bone->translation;
        mesh->SetUvScroll(1.0f - t.x, 1.0f - t.y);
        float alpha = t.z;
        // The ends are snapped before scaling, so a nearly closed bone hides its mesh completely.
        // A z of 0.995 with alphaScale 0.5 gives 1 and then 0.5; a z of 0.005 gives 0 and the mesh
        // is hidden.
        if (alpha > FigureOps::kAlphaHigh)
            alpha = 1.0f;
        else if (alpha < FigureOps::kAlphaLow)
            alpha = 0.0f;
        alpha *= alphaScale;
        mesh->SetColor(r, g, b, alpha);
        if (alpha > 0.0f)
            figure.ShowMesh(table[i].mesh);
        else
            figure.HideMesh(table[i].mesh);
    }
}

void ReleaseFigureChild(cObjRef& slot)
{
    // The pointer has to be read before the slot is cleared, since the slot can't give it back
    // afterwards.
    cObj* child = slot.Get();
    slot.Clear();
    if (child == nullptr)
        return;
    child->Deactivate();
    child->Retire();
}

bool BindSourcePack(cObj& figure, std::uint32_t source)
{
    std::uint32_t size = 0;
    void* pack = ObjFileManager::GetPackData(static_cast<int>(source), &size);
    if (pack == nullptr)
        return false;
    figure.ownPack.Set(pack, size);
    return true;
}

void ReleaseFigureChild(cObj*& slot)
{
    if (slot == nullptr)
        return;
    slot->Deactivate();
    slot->Retire();
    slot = nullptr;
}
