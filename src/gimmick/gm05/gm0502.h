#pragma once
// gm0502, the first of room 0x5a0's collapsing structures: stages 0-3 of
// its pack's motions, 37 damage volumes the player's attacks connect with
// (nothing breaks), cues as the player passes its pieces, and a last stage
// whose speed the room's flags hold, raise and freeze while bone 1 turns
// toward the player; it retires at the end of that stage. Actions above 3
// run 0.

#include "gimmick/gm05/RocketStructures.h"
#include "gimmick/gm05/gm0502Pieces.h"

#include <cstdint>

class cCollider;
class cDmgWk;

class gm0502 : public cCollapsingStructureObj {
public:
    using cCollapsingStructureObj::cCollapsingStructureObj;
    static constexpr std::uint32_t kId = 0x50502;
    static constexpr int kPieces = gm0502_pieces::kPieces;
    enum eAction : int { kActionStand = 0, kActionShake = 1, kActionStage2 = 2, kActionFinal = 3, kActionCount = 4 };
    static constexpr float kMark = 600.0f, kNear = 20.0f;
    static constexpr int kCueShake = 670, kCueNear = 674;
    static constexpr float kCueDepth = 900.0f;
    static constexpr float kColliderReach = 890.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;


    cDmgWk* PieceVolume(int i) const;

    // The room's words. Out: set in the last stage past frame 600 while
    // `boost` is set (cleared each frame).
    std::int32_t holdSignal = 0;
    // In: before frame 600 the last stage runs one faster.
    std::int32_t boost = 0;
    std::int32_t past600 = 0;
    // In: the last stage's motion stands still.
    std::int32_t freezeMotion = 0;
    // Out: the last stage's frame is 600 or more (cleared each frame).
    std::int32_t atOrPast600 = 0;
    // The class's member, found at Init (null when the class lacks it).
    cDmgWk* pieceVolumes = nullptr;
    std::int32_t pieceNear[kPieces] = {};
    cCollider* colliders[2] = {};

private:
    void ExecStand();
    void ExecShake();
    void ExecStage2();
    void ExecFinal();
    void NearCues();
};

gm0502* AsGm0502(cObj* object);
