/*
 * Keeps a table of up to fifteen meshes for each of nine groups. Add and Select change only this
 * table; Apply then hides the meshes of the groups not selected and shows those of the current
 * one.
 */
#include "model/cMeshCtrl.h"

#include "model/cModel.h"
#include "model/cModelMesh.h"

cMeshCtrl::cMeshCtrl()
{
    for (int g = 0; g < kGroups; ++g) {
        counts_[g] = 0;
        for (int e = 0; e < kEntries; ++e) {
            numbers_[g][e] = -1;
            meshes_[g][e] = nullptr;
        }
    }
}

void cMeshCtrl::Add(const cModel& model, int group, int meshNumber)
{
    if (group < 0 || group >= kGroups || counts_[group] >= kMaxEntries)
        return;
    const int e = counts_[group]++;
    numbers_[group][e] = meshNumber;
    meshes_[group][e] = model.GetMesh(meshNumber);
}

void cMeshCtrl::Select(int group)
{
    if (group >= 0 && group <= kNoGroup)
        current_ = group;
}

void cMeshCtrl::Apply() const
{
    const auto each = [this](int group, int on) {
        for (int e = 0; e < counts_[group]; ++e)
            if (numbers_[group][e] >= 0 && meshes_[group][e] != nullptr)
                meshes_[group][e]->SetFlags(cModelMesh::kShown, on);
    };
    // Hiding comes first, so a mesh listed in two groups ends up shown when one of them is
    // current.
    for (int g = 0; g < kGroups; ++g)
        if (g != current_)
            each(g, 0);
    if (current_ < kGroups)
        each(current_, 1);
}
