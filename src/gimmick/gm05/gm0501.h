#pragma once
// gm0501, the tall tower of room 0x5a0: 77 pieces on their own bones, each
// a damage volume that breaks once (its mesh hidden, a hit spark, debris
// sized to the piece and a cue); Collapse plays the fall and the tower
// retires at its end. Actions: 0 stand, 1 collapse (others run 0).

#include "gimmick/gm05/RocketStructures.h"
#include "gimmick/gm05/gm0501Pieces.h"

#include <cstdint>

class cCollider;
class cDmgWk;
class EspHandle;

class gm0501 : public cRocketStructureObj {
public:
    using cRocketStructureObj::cRocketStructureObj;
    static constexpr std::uint32_t kId = 0x50501;
    static constexpr int kPieces = gm0501_pieces::kPieces;
    enum eAction : int { kActionStand = 0, kActionCollapse = 1, kActionCount = 2 };
    static constexpr int kCueBreak = 673;
    static constexpr int kEffectIdle = 0, kEffectCollapse = 1;
    static constexpr float kIdleFadeFrames = 60.0f, kOutward = 50.0f;
    static constexpr float kColliderDown = 1000.0f, kColliderUp = 770.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;

    // The room's signal that the tower falls (again from the start when
    // it falls already).
    void Collapse() { SetAction(kModeNormal, kActionCollapse, 0, 0); }
    // Breaks piece i by the hit its volume holds: once, nothing for a
    // broken piece or a null volume.
    void BreakPiece(int i, cDmgWk* volume);

    // Every mesh shown, each piece's volume on its bone and its effect
    // handle on that bone, offset 50 outward from bone 0 (Init's step).
    void SetupPieces();
    // The 77 capsules registered, none broken.
    void RegisterPieceVolumes();
    void AimPieceEffects();

    // The class members: the pieces' volumes and effect handles.
    cDmgWk* PieceVolume(int i) const;
    EspHandle* PieceEffect(int i) const;

    // The class's members, found at Init (null when the class lacks them).
    cDmgWk* pieceVolumes = nullptr;
    EspHandle* pieceEffects = nullptr;
    std::int32_t pieceBroken[kPieces] = {};
    cCollider* colliders[2] = {};

private:
    void ExecStand();
    void ExecCollapse();
};

// The object as a gm0501, or null.
gm0501* AsGm0501(cObj* object);
