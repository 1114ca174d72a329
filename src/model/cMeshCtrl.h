#pragma once
// Switches between groups of a model's meshes: shows the current group's
// meshes and hides those of the other groups.

#include <cstdint>

class cModel;
class cModelMesh;

class cMeshCtrl {
public:
    static constexpr int kGroups = 9;
    static constexpr int kEntries = 16;
    static constexpr int kMaxEntries = 15; // the last entry stays free
    // Selecting it shows no group (every group's meshes hidden).
    static constexpr int kNoGroup = kGroups;

    cMeshCtrl();
    // Groups outside 0..8 and full groups are ignored.
    void Add(const cModel& model, int group, int meshNumber);
    // 0..8, or kNoGroup; other values are ignored.
    void Select(int group);
    void Apply() const;
    int GetCount(int group) const { return group >= 0 && group < kGroups ? counts_[group] : 0; }
    int GetCurrent() const { return current_; }

private:
    std::int32_t numbers_[kGroups][kEntries];
    std::int32_t counts_[kGroups];
    cModelMesh* meshes_[kGroups][kEntries];
    std::int32_t current_ = 0;
};
