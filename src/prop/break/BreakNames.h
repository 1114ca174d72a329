#pragma once
// The names other code gives the breakable operations, on the breakable's
// own: BreakPiece / BreakPieces = SetBreakStage, BreakWithImpact = InjectHit,
// AllPiecesBroken = IsBroken(-1), ReleasePieces = ResetPart,
// UpdateBreakMeshes = ShowStageMeshes, SetHitVolume = SetDamageVolumes,
// SetPieceHitPoints(250) = SetPartHp250, OnStateCommand (the state command
// of room scripts and events) = cGameObj::SetSwitch. Nothing for a null object or one
// that is no breakable.

#include "prop/break/BreakMultiPart.h"
#include "prop/break/BreakThrown.h"
#include "prop/break/cBreakObj.h"

namespace cBreakObjOps {

inline cBreakObj* AsBreakable(cObj* object)
{
    return dynamic_cast<cBreakObj*>(object);
}

inline void BreakPiece(cObj* object, int stage, int part)
{
    if (cBreakObj* b = AsBreakable(object))
        b->SetBreakStage(stage, part);
}

inline void BreakPieces(cObj* object, int stage, int part)
{
    BreakPiece(object, stage, part);
}

// The hit (direction dx, dy, dz; position px, py, pz) of the forced-break
// type and power written into every part.
inline void BreakWithImpact(cObj* object, float dx, float dy, float dz, float px, float py, float pz)
{
    if (cBreakObj* b = AsBreakable(object))
        b->InjectHit(BreakObjData::kForcedHitType, BreakObjData::kForcedHitPower, D3DXVECTOR4(dx, dy, dz, 0.0f),
                     D3DXVECTOR4(px, py, pz, 1.0f), cBreakObj::kAllParts);
}

inline bool AllPiecesBroken(const cObj* object)
{
    return ObjAllPiecesBroken(object);
}

inline void ReleasePieces(cObj* object, int part)
{
    ObjReleasePieces(object, part);
}

inline void UpdateBreakMeshes(cObj* object)
{
    if (cBreakObj* b = AsBreakable(object))
        b->ShowStageMeshes();
}

inline void SetHitVolume(cObj* object, cDmgWk* volumes, int count, int part)
{
    if (cBreakObj* b = AsBreakable(object))
        b->SetDamageVolumes(volumes, count, part);
}

inline void SetPieceHitPoints250(cObj* object, int part)
{
    if (cBreakObj* b = AsBreakable(object))
        b->SetPartHp250(part);
}

} // namespace cBreakObjOps

// The gimmicks' names of bm0024's collision levels and side meshes:
// SetColLevel0-3 = CollisionStage0-3, HideCoverMeshes = HideSideMeshes.
namespace bm0024Ops {

inline void SetColLevel0(bm0024& b) { b.CollisionStage0(); }
inline void SetColLevel1(bm0024& b) { b.CollisionStage1(); }
inline void SetColLevel2(bm0024& b) { b.CollisionStage2(); }
inline void SetColLevel3(bm0024& b) { b.CollisionStage3(); }
inline void HideCoverMeshes(bm0024& b) { b.HideSideMeshes(); }

} // namespace bm0024Ops

// The breakables' name for the placement's kept byte: GetSavedByte /
// SetSavedByte = cObjSetLink::GetStateByte / SetStateByte.
namespace cObjSetLinkOps {

inline int GetSavedByte(const cObjSetLink& link) { return link.GetStateByte(); }
inline void SetSavedByte(cObjSetLink& link, int value) { link.SetStateByte(value); }

} // namespace cObjSetLinkOps
