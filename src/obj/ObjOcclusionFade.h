#pragma once
// Occlusion fades: an object standing between the camera and the player
// turns transparent while it hides the player, and back once it does not.
// Called from the UpdateFade of props, gimmicks and enemies.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

namespace ObjOcclusionFade {

// The segment from the player's bone 0 to the camera's eye, and the sphere
// that has it as a diameter.
struct cSight {
    D3DXVECTOR3 player;
    D3DXVECTOR3 eye;
    D3DXVECTOR3 centre;
    float radius;
};
cSight MakeSight(const D3DXVECTOR3& player, const D3DXVECTOR3& eye);
// The sight of this frame; false without a player or a camera.
bool CurrentSight(cSight* out);

// The pause bits that hold every fading mesh opaque.
bool FadesHeldOpaque();
// a moved toward t by step, not past it, within [0, 1].
float Toward(float a, float t, float step);

// A box (maximum corner first) and its sphere in model space.
struct cBounds {
    D3DXVECTOR3 max;
    D3DXVECTOR3 min;
    D3DXVECTOR3 centre;
    float radius;
};
// One fade step of a model or mesh placed by w: toward 1 while it does not
// hide the player, else toward inside (the camera in the box) or occluded;
// back up by step once its sphere leaves the sight.
float FadeStep(const cSight& sight, const D3DXMATRIX& w, const cBounds& b, float alpha, float step, float inside,
               float occluded);

// A mesh's own rule: whether mesh i may fade with the eye at eyeLocal (in
// the reference matrix's space); a mesh that may not aims at 1.
using MeshFadeRule = bool (*)(int mesh, const D3DXVECTOR3& eyeLocal);
// What holds every mesh that meets the sight at 1: the pause bits of game
// flags word 6, or word 2 at 0x40000000 or more.
enum eHeldOpaque { kHeldWhilePaused, kHeldByWordTwo };
// The most flag words a per-mesh fade reads.
constexpr int kMaxFlaggedMeshes = 129;
// What a class's own per-mesh fade changes: its step (below 0: the
// object's), a mesh it leaves alone (-1: none), the share of each box's X
// extent about its centre, the only meshes it fades (null: all from
// `first` on; an index may stand more than once), the flag words of the
// first flagCount meshes (non-zero fades; null: every mesh), a rule per
// mesh, what holds the meshes opaque, and whether a clear mesh at 1 has its
// alpha written again all the same.
struct cPerMeshOptions {
    int first = 0;
    float step = -1.0f;
    int skipMesh = -1;
    float boxXShare = 1.0f;
    const int* only = nullptr;
    int onlyCount = 0;
    const std::int32_t* flags = nullptr;
    int flagCount = 0;
    MeshFadeRule rule = nullptr;
    eHeldOpaque heldBy = kHeldWhilePaused;
    bool rewriteClear = false;
};
// FadeStep for each drawable mesh the options pick, its sphere and box
// placed by w, toward the object's fade alpha while it hides the player and
// 0 with the camera in its box.
void PerMeshWith(cObj& o, const cSight& sight, const D3DXMATRIX& w, const cPerMeshOptions& options);
// PerMeshWith over the meshes i < count whose flags[i] is set (none without
// flags), by step, held opaque by word 2, with the rule if one is given.
void FadeFlaggedMeshes(cObj& o, const cSight& sight, const D3DXMATRIX& w, const std::int32_t* flags, int count,
                       float step, MeshFadeRule rule = nullptr);

// The fades of cObj::UpdateOcclusionFade, UpdateOcclusionFadeAnyMesh and
// UpdateOcclusionFadePerMesh for a given sight.
// The whole model fades as one (the object's fade alpha).
void Whole(cObj& o, const cSight& sight);
// The first occluding mesh decides one alpha for every mesh.
void AnyMesh(cObj& o, const cSight& sight);
// The same with the model's matrix scaled by (x, y, z) first.
void AnyMeshScaled(cObj& o, const cSight& sight, const D3DXVECTOR3& scale);
// Each mesh fades by itself.
void PerMesh(cObj& o, const cSight& sight);
// PerMesh over the meshes from `first` on, their spheres and boxes in the
// space that w places (a bone's, say).
void PerMeshIn(cObj& o, const cSight& sight, const D3DXMATRIX& w, int first);

// The player's head point (its root matrix applied to (0, 1.3, 0)) and the
// current camera's eye; false without a player or a camera.
bool HeadAndEye(D3DXVECTOR3* head, D3DXVECTOR3* eye);
// The alpha a mesh's sphere fades toward by the sight from head to eye:
// within its reach (radius x reachFactor) of the sight, the ratio of its
// distance to the reach, not below least; 1 beyond it.
float ReachTarget(const D3DXVECTOR3& centre, float radius, const D3DXVECTOR3& head, const D3DXVECTOR3& eye,
                  float reachFactor, float least);
// Each mesh fades toward its ReachTarget by the object's fade step.
void PerMeshByReach(cObj& o, const D3DXVECTOR3& head, const D3DXVECTOR3& eye, float reachFactor, float least);

} // namespace ObjOcclusionFade
