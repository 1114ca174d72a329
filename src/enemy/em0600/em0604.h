#pragma once
// em0604 (and em060f, the same course for player character 1): the timed
// course em0600 raises on the arena wall. Seven checkpoints touched in
// order make its collision sections solid while its 60 seconds run, three
// meshes slide out to show the way; em0600 offers its prompt while the
// player stands at the goal, and removes the course 180 frames after the
// time ran out.
//
// Threads: its own worker writes it; word 18's bit 0x4000 is set with an
// atomic bit operation.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"

#include <cstdint>

class cHitScr;

// The course's checkpoint bones (-1: none) and the checkpoint that extends
// each mesh (-1: on from the start).
namespace CourseTable {
inline constexpr int kCheckpoints = 7, kMeshes = 3;
inline constexpr int kBones[kCheckpoints] = {-1, 2, 3, 4, 5, 6, 7};
inline constexpr int kMeshCheckpoint[kMeshes] = {5, 2, -1};
} // namespace CourseTable

class em0604 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x20604, kSecondId = 0x2060f, kBank = 0x20604;
    static constexpr float kTime = 3600.0f, kOvertime = 180.0f;
    static constexpr std::uint32_t kRunningBit = 0x4000u;
    static constexpr int kGoalBone = 8;

    em0604(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;

    int IsFinished() override { return overtime > kOvertime ? 1 : 0; }
    int IsPlayerAtGoal();
    // The goal point (bone 8's place and (5, 1.2, 0) in its frame); 0
    // without bone 8.
    int GoalPoint(D3DXVECTOR4* out);
    // Section i is solid: reached while time remains.
    int IsSectionSolid(int i) const
    {
        return static_cast<unsigned>(i) < static_cast<unsigned>(CourseTable::kCheckpoints) && timeLeft > 0.0f &&
                       reached[i] != 0
                   ? 1
                   : 0;
    }
    void CheckpointPass();
    void MeshPass();

    cHitScr* collisionMesh = nullptr;
    std::int32_t ready = 0, pathEffectShown = 0, goalEffectShown = 0;
    float timeLeft = kTime, overtime = 0.0f;
    std::int32_t reached[CourseTable::kCheckpoints] = {};
    std::int32_t meshOn[CourseTable::kMeshes] = {};

private:
    // One mesh slid in (v toward 0.5) or out (toward 0; 1 when it is in).
    float SlideMesh(int i, bool in);
};

em0604* AsEm0604(cObj* object);
