#pragma once
// What the tower gm0501 and the structures gm0502-gm0504 of room 0x5a0
// share: their Init and Release steps, their numbered motions, the room
// bank's cues (an absent bank plays nothing and says so once), the cue
// point below bone 0 and the turn of bone 1 toward the player.

#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCollider;

namespace RocketStructures {

// Room 0x5a2's bank, whose cues the structures play.
inline constexpr const char* kRoomBank = "r5a2";
// GameFlags word 6's bit that holds the matrices of the post-update.
inline constexpr std::uint32_t kMatricesHeld = 0x10000000u;
// The largest turn of bone 1 a frame (1.2 degrees) and its gain.
inline constexpr float kTurnLimit = 0.02094395f, kTurnGain = 0.7f;

// The room object's model, collision file 0 as its mesh (flag 32 on the
// chain) and its effect bank under its id; 0 without a model.
int InitStructure(cRoomObj& object);
// The effect bank released (a missing one reported), mesh flag 8 on, then
// the room object's Release.
void ReleaseStructure(cRoomObj& object);
// The matrices unless GameFlags word 6 holds them.
void PostUpdateStructure(cRoomObj& object);
// "<name>.dat\<name>_<nnn>.mot" from its first frame at speed 1; 0 when
// the pack has no such motion.
int PlayNumbered(cRoomObj& object, int number);
// Cue of a room bank on the object (part: its bone, -1 its centre) or at
// a point; 0 when nothing played.
std::uint32_t PlayRoomCue(const char* bank, int cue, const cObj& object, int part);
std::uint32_t PlayRoomCueAt(const char* bank, int cue, const D3DXVECTOR4& point);
// The cue of kRoomBank at bone 0's world point plus (0, -depth, 0) turned
// by its matrix; nothing without bone 0.
void PlayCueBelowBone0(cGameObj& object, int cue, float depth);
// Bone 1's local Y angle turned toward the player's heading, seen in bone
// 0's local frame, by at most kTurnLimit x multiplier.
void TurnBone1TowardPlayer(cGameObj& object, float multiplier);
// A numbered stage: motion `number` played at step 0 (step 1 then), and
// every frame the motion's speed set from the time scale and, unless held,
// one step; 1 in the frame the motion ends.
int StepStage(cRoomObj& object, int number, bool held);
// The two capsules of radius 60 on bone 0, one reaching `down` below it,
// one `up` above.
void CreateTallColliders(cGameObj& object, cCollider* (&out)[2], float down, float up);
// The world translation of the bone; false without it.
bool BoneWorld(cGameObj& object, int bone, D3DXVECTOR4* out);

} // namespace RocketStructures

// The gimmick frame of the tower and the structures: the post-update's
// matrices unless held, and the release of the bank with mesh flag 8.
class cRocketStructureObj : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    void PreUpdate() override {}
    void PostUpdate() override { RocketStructures::PostUpdateStructure(*this); }
    void Release() override { RocketStructures::ReleaseStructure(*this); }

protected:
    // The end of each Update: mesh flag 8 off, the matrices.
    void EndUpdate()
    {
        SetMeshFlag8(0);
        UpdateMatrices();
    }
};

// The three collapsing structures: the room's first and second stages.
class cCollapsingStructureObj : public cRocketStructureObj {
public:
    using cRocketStructureObj::cRocketStructureObj;

    void SetAction1() { SetAction(kModeNormal, 1, 0, 0); }
    void SetAction3() { SetAction(kModeNormal, 3, 0, 0); }

protected:
    std::uint32_t loggedActions_[1] = {};
    // "[tag] #0 action n" the first time the structure enters action n
    // (below `count`).
    void LogAction(const char* tag, int count)
    {
        if (action >= 0 && action < count)
            ObjLogFirstEntry(tag, loggedActions_, 0, action);
    }
};
