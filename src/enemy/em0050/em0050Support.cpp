// The em0050's movement outside its motions (velocity and gravity, the
// ground and slope, its up axis, the warp in front of the player, the
// jitter) and its attacks outside the action bodies (the sequence's
// volumes, the two special volumes, the beam's marks).

#include "enemy/em0050.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/GroundHelpers.h"
#include "obj/HitEffects.h"
#include "obj/HitShapeBuild.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"

#include <cmath>


void em0050::ApplyVelocity()
{
    if (moveEnable == 0)
        return;
    // Gravity is added before the move, so this frame's step already contains it.
    if (gravityOn != 0)
        velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, kFallFactor);
    // velocity is in the body's own axes, so a tilted em0050 falls along its own down and not the
    // world's. Both the fall and the step are scaled by timeScale.
    const D3DXVECTOR4 step = Through(velocity, Root().world);
    D3DXVECTOR4& at = Position();
    at.x += step.x * timeScale;
    at.y += step.y * timeScale;
    at.z += step.z * timeScale;
}

// em0050::UpdateGround. 1 on the ground after the probe: landed on a hit
// above it, or kept on one up to 0.5 below while it held the ground.
int em0050::UpdateGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    // With time stopped groundFlag keeps its value although 0 is returned, so the lasting state is
    // to be read from groundFlag and not from the result.
    if (timeScale <= 0.0f)
        return 0;
    const bool contactGround = TurnUpOntoContact(*this);
    // A rising body cannot land. Without this test a jump would be caught by the ground it is just
    // leaving.
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    // Only a body that already stood on the ground is held down to it over a small drop. One in
    // the air must really reach the surface.
    const bool held = moveEnable != 0 && groundFlag != 0;
    cColck& probe = groundQuery();
    if (GroundSnap(*this, probe, previousPosition, held, kSnapDepth) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    cColckResult& result = groundResult();
    SetGround(result);
    // On a surface with kKeepTilt, or with contact ground, the up axis has been settled and must
    // not be eased back here.
    if ((result.GetSurfaceFlags() & kKeepTilt) != 0 || contactGround)
        return 1;
    // _22 is the height part of the body's up axis: 1 when upright and 0.5 at 60 degrees of tilt.
    // A leaning body eases toward the ground's normal, at most one degree a call. One that is
    // nearly upright eases to the world's up and stops counting as tilted.
    if (RotationMatrix()._22 < kUpright) {
        const D3DXVECTOR4& n = result.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 0.1f, kOneDegree);
    } else {
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, kOneDegree);
        tilted = 0;
    }
    return 1;
}

void em0050::StepPhysics()
{
    // moveEnable has to be set first, as ApplyVelocity does nothing without it and UpdateGround
    // uses it to hold the ground. The move then comes before the probe, which works from
    // previousPosition to the new place.
    moveEnable = 1;
    ApplyVelocity();
    UpdateGround();
}


void em0050::TurnUpAbout(const D3DXVECTOR3& up)
{
    // The turn is made about bone 0 so that the body does not swing around its origin. Upside down
    // with the origin at height 5 and bone 0 at 4, the own-space offset is -1. After turning
    // upright the origin lands at 3 and the bone is still at 4.
    const cModelNode* root = GetBone(0);
    const D3DXVECTOR4 pivot =
        root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f) : Position();
    D3DXVECTOR4 local;
    const D3DXVECTOR4 offset = Position() - pivot;
    // The offset must go into own space before TurnUpToward changes the rotation. It is brought
    // back out afterwards through the new matrix.
    D3DXVec4Transform(&local, &offset, &InverseRotationMatrix());
    TurnUpToward(up, 1.0f, kPi);
    const D3DXVECTOR4 turned = Through(local, RotationMatrix());
    Position() = D3DXVECTOR4(pivot.x + turned.x, pivot.y + turned.y, pivot.z + turned.z, 1.0f);
    tilted = 0;
}

void em0050::StandUpright()
{
    TurnUpAbout(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}

void em0050::AlignUpWithPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    // The second row of the rotation matrix is the player's up axis in world space, so this also
    // works for a player standing on a wall or a slope.
    TurnUpAbout(D3DXVECTOR3(r._21, r._22, r._23));
}

// em0050::PlaceInFrontOfPlayer: 7.5 ahead of the player, or short of the
// wall between, half a unit back toward the player, on the ground under
// that point, facing the player.
void em0050::PlaceInFrontOfPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& pw = gPlayer->Root().world;
    const D3DXVECTOR4 a = OwnPoint(pw, 0.0f, 1.0f, 0.0f);
    D3DXVECTOR4 b = OwnPoint(pw, 0.0f, 1.0f, 7.5f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, a, b, 0, 2, nullptr) != 0)
        b = D3DXVECTOR4(info.position.x, info.position.y, info.position.z, 1.0f);
    D3DXVECTOR3 back(a.x - b.x, a.y - b.y, a.z - b.z);
    // The length is tested because a wall hit right at the start point would leave nothing to
    // normalize.
    if (D3DXVec3Length(&back) > 0.0f)
        D3DXVec3Normalize(&back, &back);
    // The half unit back is taken with or without a wall: an open path ends 7 units ahead, and a
    // wall at 4 units gives 3.5.
    b = D3DXVECTOR4(b.x + back.x * 0.5f, b.y + back.y * 0.5f, b.z + back.z * 0.5f, 1.0f);
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    // The probe runs along the player's own up axis. As b is already 1 above the player's root, it
    // reaches from 2 above that level to 2 below it, and with no ground found the lower end is
    // used.
    const D3DXVECTOR4 top = b + Through(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), pr);
    const D3DXVECTOR4 bottom = b + Through(D3DXVECTOR4(0.0f, -3.0f, 0.0f, 0.0f), pr);
    D3DXVECTOR4 ground = bottom;
    if (ColQueryThreadSegment(&info, D3DXVECTOR4(top.x, top.y, top.z, 1.0f), D3DXVECTOR4(bottom.x, bottom.y, bottom.z, 1.0f),
                              0, 2, nullptr) != 0)
        ground = info.position;
    Position() = D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f);
    Angles().y = WrapAngle(gPlayer->Angles().y + kPi);
    SetRotationMatrix(gPlayer->RotationMatrix());
    // The inverse has to match the rotation just copied, because TurnUpAbout uses both together.
    RebuildInverseRotation();
    CopyGround(gPlayer);
    // With this flag cleared UpdateGround reports the body as airborne and skips the probe until
    // the flag is set again. The sweep restarts so that it does not run from the old place to the
    // new one.
    flags.fetch_and(~kFlagBackground);
    bodySweep().RestartSweep();
}

void em0050::UpdateShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // The count drops by 1 a call whatever timeScale is, and it is also the strength: 20 becomes
    // 19 and moves the bone by up to 0.19 each way, fading out as it runs down.
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void em0050::ResetBoneScales()
{
    for (int id : {1, 4, 30})
        if (cModelNode* bone = GetBone(id))
            bone->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

int em0050::SeqAttackType(int kind, float* extra)
{
    static constexpr AttackTypeTable kKinds{kKindRows};
    // An unknown kind gets an extra of 0 and never indexes kKindExtras. That table must have an
    // entry for each row of kKindRows.
    const bool known = kind >= 0 && static_cast<std::size_t>(kind) < kKinds.Count();
    if (extra != nullptr)
        *extra = known ? kKindExtras[kind] : 0.0f;
    return kKinds.TypeOf(kind, nullptr);
}

// em0050::UpdateSeqAttacks: one volume a window of the motion's sequence,
// its type and extra value by the window's kind (extra 0 while noExtraTimer
// runs), double power in the timed state.
void em0050::UpdateSeqAttacks()
{
    // At such a low time scale the volumes are left as they were, neither cleared nor rebuilt.
    if (timeScale <= kSeqAttackMinScale)
        return;
    // All volumes are reset before noSeqAttacks is tested, so turning the attacks off also removes
    // last frame's volumes.
    for (int i = 0; i < kSeqVolumes; ++i)
        seqAttackVolume(i).Reset();
    if (noSeqAttacks != 0)
        return;
    const int n = motion.seq.GetActiveWindows(seqWindows, kSeqVolumes);
    const float factor = timedStateActive != 0 ? kSeqAttackTimedFactor : 1.0f;
    for (int i = 0; i < n; ++i) {
        float extra = 0.0f;
        const int type = SeqAttackType(seqWindows[i].kind, &extra);
        if (noExtraTimer > 0.0f)
            extra = 0.0f;
        BuildHitShape(*this, &seqAttackVolume(i), seqWindows[i], kSeqFilter, type, factor, extra, -1, 0);
    }
}

void em0050::SetVolumeOnPlayer()
{
    // Beyond 25 units the volume is not set at all, so the pull has a limited reach although its
    // sphere is placed on the player.
    if (gPlayer == nullptr || playerDistSq > 625.0f)
        return;
    cAtHit& v = playerVolume();
    v.SetTypePower(375, 0, 0.0f);
    const D3DXVECTOR4 centre = OwnPoint(gPlayer->Root().world, 0.0f, 1.0f, 0.0f);
    // The direction runs from the em0050 to the player and is not normalized, so its length is the
    // distance between them.
    const D3DXVECTOR4 direction = gPlayer->Position() - Position();
    v.SetSphereDir(0, &hitOwner, D3DXVECTOR4(centre.x, centre.y, centre.z, 1.0f), 1.0f,
                   D3DXVECTOR4(direction.x, direction.y, direction.z, 0.0f));
}

void em0050::SetBurstVolume()
{
    cAtHit& v = burstVolume();
    v.SetTypePower(266, 400, 0.0f);
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetSphere(1, &hitOwner, centre, 2.5f);
}

// em0050::MarkBeamHits: out along bone 164's z to 50 units and back, up to
// three marks each way where the beam meets the background.
void em0050::MarkBeamHits()
{
    const cModelNode* bone = GetBone(kBeamBone);
    if (bone == nullptr)
        return;
    const D3DXVECTOR4 origin = OwnPoint(bone->world, 0.0f, 0.0f, 0.0f);
    const D3DXVECTOR4 end = OwnPoint(bone->world, 0.0f, 0.0f, 50.0f);
    // The second pass goes back from the far end, so a wall the beam pierces is marked on its far
    // side too.
    for (int pass = 0; pass < 2; ++pass) {
        D3DXVECTOR4 from = pass == 0 ? origin : end;
        const D3DXVECTOR4 to = pass == 0 ? end : origin;
        D3DXVECTOR3 along(to.x - from.x, to.y - from.y, to.z - from.z);
        D3DXVec3Normalize(&along, &along);
        const D3DXVECTOR4 direction(along.x, along.y, along.z, 0.0f);
        for (int k = 0; k < 3; ++k) {
            cColInfo info;
            if (ColQueryThreadSegment(&info, from, to, 0, 2, nullptr) == 0)
                break;
            SpawnHitEffect(static_cast<int>(kOwner), kBeamMark, info.position, direction, 0, 0.0f);
            // The next query starts half a unit past the hit, or it would find the same surface
            // again: a hit at 10 units resumes from 10.5.
            from = D3DXVECTOR4(info.position.x + along.x * 0.5f, info.position.y + along.y * 0.5f,
                               info.position.z + along.z * 0.5f, 1.0f);
        }
    }
}
