#pragma once
// The objects carried by the collision meshes they stand on: lifts,
// turning floors, the moving parts of large enemies. Registered objects get
// their ground triangle refreshed and are moved with their mesh, rigidly or
// by following their triangle of a deforming mesh; the transform lands in
// each object's move record.
//
// Threads: Add and Purge take the list's lock (objects register from their
// Init, on workers). Entries are a fixed array of 384 with an atomic count:
// Add publishes with a release store, walks read up to the acquired count;
// entries are only dropped by Purge, at serial points of the frame.
// BeginFrame, RefreshGrounds and Carry run serially and take no lock.

#include "platform/math/D3DXMath.h"

#include <span>

class cGameObj;
class cHitScr;

namespace OnMoveObjList {

constexpr int kCapacity = 384;
// Squared move below which a rigid carry leaves the position (0.0009 units).
constexpr float kMinCarrySq = 8.1e-7f;
// Instance flags: carries nothing; carries airborne objects' positions and
// rotations.
constexpr unsigned kMeshNoCarry = 0x10;
constexpr unsigned kMeshCarryAirbornePosition = 0x20;
constexpr unsigned kMeshCarryAirborneRotation = 0x40;

void Init();
void Shutdown();
bool IsStarted();

// 0 for a null object, a full list or before Init; otherwise the record's
// owner and switches are set and its leave word cleared, and the object is
// listed unless it is already; 1.
int Add(cGameObj* object, int carryPosition, int carryRotation);
// Purge, then for every listed object neither retired nor disabled: the
// delta moves to the previous delta and the record is cleared.
void BeginFrame();
// Every listed object neither retired nor disabled refreshes its ground
// triangle (or loses its ground record with its mesh).
void RefreshGrounds();
// After the collision meshes' update: every listed object is carried by
// the mesh under it.
void Carry();
// Drops retired objects and those that asked to leave, clearing their
// records.
void Purge();
// Drops every entry of the object without touching it (it is being
// destroyed).
void Forget(const cGameObj* object);

// Listed objects alive, enabled and on the ground on that mesh.
int CountOnMesh(const cHitScr* mesh);
cGameObj* GetOnMesh(const cHitScr* mesh, int n);
inline int CountObjectsOnMesh(const cHitScr* mesh) { return CountOnMesh(mesh); }
inline cGameObj* GetObjectOnMesh(const cHitScr* mesh, int n) { return GetOnMesh(mesh, n); }
// The test of both for one object (a walk over Count/EntryAt asks it).
bool IsOnMesh(const cGameObj* object, const cHitScr* mesh);
// The mesh the object stands on as those count it (alive, enabled, on the
// ground), else null: one look for a walk that compares several meshes.
const cHitScr* StandingMesh(const cGameObj* object);
// The record cleared; the next purge drops the object.
void Remove(cGameObj* object);
// The first live entry of the object: record cleared (both deltas) and
// carrying suspended / resumed.
void Suspend(cGameObj* object);
// The shots' name for Suspend: the move record cleared.
inline void ResetMove(cGameObj* object) { Suspend(object); }
void Resume(cGameObj* object);
int Count();
cGameObj* EntryAt(int i);
// The listed entries as they stand (for a serial walk: nothing is added or
// purged while it runs).
std::span<cGameObj* const> Entries();

// While set the camera does not follow the player's carry.
void SetCameraStays();
void ClearCameraStays();
bool IsCameraStays();

// The frame of a triangle: rows x = b - a, y = (c - a) x x, z = x x y
// (normalised), translation the centroid.
D3DXMATRIX TriangleFrame(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c);

} // namespace OnMoveObjList
