#pragma once
// The game object: hit points, time scale, the ground record, attachment,
// bone links, movement records and the game side of the common virtual
// table, with the services behaviour code of every class calls. Every
// object of the game world is one.
//
// Threads: the services run on the worker that updates the object. They
// read the player and the attach parent without a lock; those update in
// earlier categories of the same phase.

#include "hit/cColliderContact.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cObjMot.h"
#include "obj/cObjMove.h"
#include "platform/math/D3DXMathInline.h"
#include "state/TimeScale.h"

struct cColInfo;
struct cObjCameraRecord;
class cFieldGimmick;
class cHitScr;
namespace Hw {
class cHeap;
}

class cGameObj : public cObjMot {
public:
    static constexpr std::int32_t kDefaultCurrency = 30;
    static constexpr float kContactRadius = 2.0f;
    static constexpr std::int32_t kNoBone = 4095;
    static constexpr std::int32_t kNoFace = -1;
    static constexpr std::int32_t kNoMeshNumber = -1;
    // Attach flags.
    static constexpr std::uint32_t kAttachFrozen = 0x1;
    // Area kinds.
    static constexpr std::uint32_t kAreaNone = 0;
    static constexpr std::uint32_t kAreaWater = 1;
    static constexpr std::uint32_t kAreaCurrent = 2;

    cGameObj();
    ~cGameObj() override;

    void PreUpdate() override { ClearLastHit(); }
    // By the action number: 0 time scale from the handle, motion and
    // Activate; 1 motion and Activate; 2 with root motion; 3 as 2 then
    // ApplyAttackRequest. The first run stops the motion's effects and
    // resets its sequence and sounds; then the matrices.
    void EventUpdate() override;
    // Frees the bone links, clears the alive link, releases the motion part
    // and tells the player the object is gone.
    void Release() override;
    void EnterEventMode() override { SetAction(kModeEvent, 0, 0, 0); }
    void LeaveEventMode() override { SetAction(kModeNormal, 0, 0, 0); }
    void SetFadeAlpha(float alpha) override { occludedAlpha = alpha; }
    float GetFadeAlpha() override { return occludedAlpha; }
    // The position, or bone 0's while attached (the position without one).
    void UpdateCenter() override;
    // 1 while a parent is stored.
    int IsAttached() const { return attachParent != nullptr ? 1 : 0; }
    cGameObj* GetAttachParent() const { return attachParent; }

    // The common virtual table: the game object's part.
    // Touching the player (see the .cpp); needs the contact-test switch.
    virtual int IsNearPlayer();
    virtual int IsTargetable() { return 0; }
    virtual int CanBeCaught() { return 0; }
    virtual int IsCaughtFromAfar() { return 0; }
    virtual int CanBeFlung() { return 0; }
    virtual int OnCaught() { return 0; }
    virtual int OnCaughtFromAfar() { return 0; }
    // The player's pull line (322) catches only what answers yes, and calls
    // OnPullCaught on it; the leap (323) goes onto what the fling predicate
    // answers yes for.
    virtual int CanBePulled() { return 0; }
    virtual void OnPullCaught() {}
    int CanBeLeapedAt() { return CanBeFlung(); }
    virtual void OnCatchMissed() {}
    // After OnCaught: the object to hold in this one's place (null: itself).
    virtual cGameObj* CatchSubstitute() { return nullptr; }
    // Nonzero while the object is held by a paired move of the player.
    virtual int GetHoldPartnerState() { return 0; }
    virtual void OnFlungDown() {}
    virtual int AllowsBoundMoveA() { return 0; }
    virtual int AllowsBoundMoveB() { return 0; }
    virtual void OnFlung() {}
    // Whether a partner still plays its half of the player's paired move
    // (0: the player drops it).
    virtual int IsPartnerActive() { return 0; }
    virtual int AllowsPlayerDamageMove() { return 0; }
    // An attack of the object runs, its lunge window is open (the player's
    // defence reads them).
    virtual int IsAttacking() { return 0; }
    virtual int IsLunging() { return 0; }
    // Only above 0 and for n above 0: adds n, capped at the maximum; the
    // new value.
    virtual int AddHp(int n);
    // Doubling by difficulty and by the player's words, the damage-free
    // words, the floor (1 with keep-alive) and the cap; the new value.
    virtual int ApplyDamage(int n, int keepAlive, int noDouble);
    virtual int IsValidTarget() { return 0; }
    virtual void SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int refresh);
    // Hit stop: 0.01 of the speed for that many frames; 0 or less ends it.
    virtual void SetFreeze(float frames);
    virtual void ApplyAttackRequest() {}
    virtual void AddClothForce(int value) { static_cast<void>(value); }
    // A wind force on the object's cloth (cloth-wearing props take it).
    virtual void ApplyWindForce(const D3DXVECTOR4& force) { static_cast<void>(force); }
    virtual void OnCommand(int value) { static_cast<void>(value); }
    void OnScriptCommand(int value) { OnCommand(value); }
    // The physics of a body the event-mode step moves by its motion (its
    // fall and ground); nothing by default.
    virtual void EventPhysicsStep() {}
    // The object's record for the camera that frames it; null: none.
    virtual const cObjCameraRecord* CameraRecord() const { return nullptr; }
    virtual int IsFinished() { return 1; }
    // The linked actions: the partner's own side of a player's link
    // (nothing by default), and whether it still follows the object's link.
    virtual void EnterLinkedAction() {}
    virtual int IsLinkedWith(const cObj* object) const
    {
        static_cast<void>(object);
        return 1;
    }
    virtual void ForceDeath(int value) { static_cast<void>(value); }
    virtual int IsDefeated() { return 0; }
    // The alert state the object's held props show (0: calm).
    virtual int GetAlertState() { return 0; }
    virtual void BeforeClearState() {}
    virtual void BeforeSetState() {}
    virtual void OnPlayerBound() {}
    virtual std::uint32_t GetFilterWordA() { return 0; }
    virtual std::uint32_t GetFilterWordB() { return 0; }
    virtual std::uint32_t GetFilterWordC() { return 0; }
    virtual std::uint32_t GetFilterWordD() { return 0; }
    virtual void EventHide() {}
    // After an event handed the object back and cleared its event state.
    virtual void OnEventRelease() {}
    virtual int GetEventPart(int value)
    {
        static_cast<void>(value);
        return 0;
    }
    virtual std::uint32_t GetLinkedObject() { return 0; }
    virtual void SetSwitch(int value) { static_cast<void>(value); }
    // The position, the saved position and the second saved point taken
    // through the matrix.
    virtual void TransformPositions(const D3DXMATRIX& m);
    // Rotation matrix x m, translation row cleared, the inverse rebuilt.
    virtual void ApplyRotationMatrix(const D3DXMATRIX& m);
    virtual int CanReceiveHit() { return 0; }
    // The commands of the player's field actions, for a gimmick that takes
    // them (null: the object takes none).
    virtual cFieldGimmick* FieldGimmick() { return nullptr; }
    // The player starts a paired action with this object: the held word
    // raised, the own time scale back to 1.0, the pairing timer cleared and
    // the action set. Partner classes that do more override it.
    virtual void EnterPairedAction(int action, int step);

    // The same operations under their other names.
    int PlayerQueryA() { return AllowsBoundMoveA(); }
    int PlayerQueryB() { return AllowsBoundMoveB(); }
    int IsAttackerQuery() { return AllowsPlayerDamageMove(); }
    int IsTargetCandidate() { return IsValidTarget(); }
    // What the search for an object just below a point asks.
    int IsFootTarget() { return IsValidTarget(); }
    void ExtraHookA(int value) { AddClothForce(value); }
    void ExtraHookB() { BeforeClearState(); }
    void ExtraHookC() { BeforeSetState(); }
    void ExtraHookD() { OnPlayerBound(); }
    void ExtraHookE(int value) { SetSwitch(value); }
    std::uint32_t GetTargetFilterA() { return GetFilterWordA(); }
    std::uint32_t GetTargetFilterB() { return GetFilterWordB(); }
    std::uint32_t GetTargetFilterC() { return GetFilterWordC(); }
    std::uint32_t GetTargetFilterD() { return GetFilterWordD(); }
    std::uint32_t GetTimedStateWord() { return GetLinkedObject(); }
    int IsSpecialCase() { return CanReceiveHit(); }

    // ---- hit points
    // Current and previous = hp; maximum and initial maximum = max, or hp
    // for -1.
    int SetHp(int hp, int max);
    // Drops (ObjDrops.cpp): currency pickups and one item, each once.
    int SetDropBones(const std::int32_t* bones, int count);
    void GetDropPos(D3DXVECTOR4* out);
    int GetDropClass() const;
    static bool IsNoItemDropRoom();
    static bool IsRoomB00();
    bool RollDropItem(std::uint32_t* outItem);
    void SetLinkedPlacement(int number);
    void DropLinkedPlacement();
    cObj* DropCurrency(int amount, int force);
    cObj* DropDefaultCurrency();
    cObj* DropItem(int bone);
    cObj* SpawnDropItem(int bone);
    void PrepareDropRecord() {}

    // Both last-hit words cleared.
    void ClearLastHit()
    {
        lastHitValue = 0;
        lastHitAttacker = 0;
    }

    // ---- time scale and hit stop
    // The attach parent's time scale while attached to a game object, else
    // the own one.
    float GetTimeScale() const;
    // Hit-stop frames for the player's action (at least 12 when strong);
    // freezes the player (the et0062 objects for action 314) and stores the
    // frames as the hit-stop length. 0 does nothing.
    int ApplyHitStop(std::uint32_t playerAction, bool strong);
    // The group 0-6 of a player action.
    static int GetPlayerActionGroup(std::uint32_t playerAction);

    // ---- turning (radians)
    void TurnToTargetAngle(float rate, float maxStep);
    // Turns the y angle by the step from a toward the target angle; wrap(a + step).
    float TurnWithAngle(float a, float rate, float maxStep);
    // The heading to the point, measured in the object's base frame.
    void SetTargetAngleToPos(const D3DXVECTOR4& point) { targetAngle = GetAngleToPos(point); }
    float GetAngleToPos(const D3DXVECTOR4& point);

    // ---- sound cues by table (sound id, 0 for none)
    int PlaySe(int index, int ownerId, int unused, int offset);
    int PlaySeAtPos(const D3DXVECTOR4& position, int index, int ownerId, int unused, int offset);
    // Cue n of the owner's table at a point (the shots' name).
    int PlayOwnerSeAt(int index, int ownerId, const D3DXVECTOR4& position)
    {
        return PlaySeAtPos(position, index, ownerId, 0, 0);
    }
    // The same at the object's own position.
    int PlayOwnerSe(int index, int ownerId) { return PlayOwnerSeAt(index, ownerId, Position()); }

    // ---- aim points and views
    // The lock-on offset through the lock-on bone, or the position.
    void GetTargetPos(D3DXVECTOR4* out) { AimPoint(lockOnBone, lockOnOffset, out); }
    // The same with the sub-aim bone; 0 (and the position) without it.
    int GetSubTargetPos(D3DXVECTOR4* out) { return AimPoint(subAimBone, subAimOffset, out); }
    // The offset through the bone's matrix (1), or the position without the
    // bone (0). Inline: the target searches run it for every candidate. A
    // model without bones has none of an id from 0 up (negative ids name
    // the root), so it skips the look-up.
    int AimPoint(int bone, const D3DXVECTOR4& offset, D3DXVECTOR4* out)
    {
        const cModelNode* node = AimNode(bone);
        *out = node != nullptr ? AimThrough(*node, offset) : Position();
        return node != nullptr ? 1 : 0;
    }
    // The node AimPoint aims through, or null for the position.
    const cModelNode* AimNode(int bone) { return bone >= 0 && GetBoneCount() == 0 ? nullptr : GetBone(bone); }
    static D3DXVECTOR4 AimThrough(const cModelNode& node, const D3DXVECTOR4& offset)
    {
        const D3DXVECTOR3 p(offset.x, offset.y, offset.z);
        return D3DXVECTOR4(Vec3TransformCoordInline(p, node.world), 1.0f);
    }
    // The point lies within the current camera's view cone (cosine 0.8).
    int IsPosInCameraView(const D3DXVECTOR4& point) const;
    int IsPointInCameraCone(const D3DXVECTOR4& point) const { return IsPosInCameraView(point); }
    int IsInCameraCone();
    void StartPullToPlayer(float frames) { pullTimer = frames; }
    void SetPullTimer(float frames) { StartPullToPlayer(frames); }
    void UpdatePullToPlayer();

    // ---- the ground record
    void SetGround(const cColInfo& result);
    void SetGroundFromQuery(const cColInfo& result) { SetGround(result); }
    // Null: only the ground flag.
    void SetGroundFromContact(const cColInfo* record);
    // Copies another object's record; its mesh number, or -1 when other is null.
    int CopyGround(const cGameObj* other);
    void GetGroundTriangle(const D3DXVECTOR3* out[3]) const;
    void SetGroundMesh(cObj* object, const cHitScr* mesh);
    // The object's mesh of that key (its bind matrix), when registered.
    void SetGroundOnMesh(cObjMot* object, const void* meshKey);
    void ClearGround();
    int IsOnObject(const cObj* object) const { return object != nullptr && object == groundObject ? 1 : 0; }
    // The ground triangle from the mesh when it is still registered under
    // the recorded number; a switched-off mesh keeps the record.
    void RefreshGround();
    // The recorded mesh, or null when it is no longer registered (its block
    // may hold another instance by now).
    cHitScr* LiveGroundMesh() const;

    // ---- the object's own state bits
    std::uint32_t SetStateBits(std::uint32_t bits) { return stateBits |= bits; }
    void ClearStateBits(std::uint32_t bits) { stateBits &= ~bits; }
    int TestStateBits(std::uint32_t bits) const { return (stateBits & bits) != 0 ? 1 : 0; }

    // ---- attachment to a bone of another object
    int AttachToBone(cGameObj* parent, int bone);
    // Mode 1 keeps the world place as the position; the attachment ends.
    int Detach(int mode);
    void DetachKeepWorld();
    // Once a frame, before the matrices: follows the parent's bone; drops
    // a retired parent. 1 while following.
    int UpdateAttach();
    int RefreshAttach() { return UpdateAttach(); }
    void SetAttachFrozen(int on) { attachFlags = on != 0 ? attachFlags | kAttachFrozen : attachFlags & ~kAttachFrozen; }
    int IsAttachFrozen() const { return (attachFlags & kAttachFrozen) != 0 ? 1 : 0; }
    // The cut-scene names of the same bit.
    void SetAttachSuspended(int on) { SetAttachFrozen(on); }
    int IsAttachSuspended() const { return IsAttachFrozen(); }

    // ---- bone links: poses of another object's bones copied onto own bones
    struct BoneLink {
        std::int32_t ownBone;
        std::int32_t parentBone;
        cGameObj* source;
        // The two nodes last found for the link.
        cFoundBone from = {};
        cFoundBone to = {};
    };
    int AllocBoneLinks(int n, Hw::cHeap* heap);
    void ClearBoneLinks();
    void FreeBoneLinks();
    BoneLink* AddBoneLink(int ownBone, int parentBone, cGameObj* source);
    BoneLink* FindBoneLink(int ownBone) const;
    int HasBoneLink(int ownBone) const { return FindBoneLink(ownBone) != nullptr ? 1 : 0; }
    int GetLinkedParentBone(int ownBone) const;
    void RemoveBoneLink(int ownBone, int restore);
    int ApplyBoneLinks(int value);
    // The same with `holder` standing for the attach parent (a part that
    // follows its parent by reference).
    int ApplyBoneLinksFrom(cGameObj& holder, int value);

    // The rotation matrix's up axis turned toward `to` by MatrixTurnToward
    // (rate at most 1, limit in radians), the inverse rebuilt.
    void TurnUpToward(const D3DXVECTOR3& to, float rate, float limit);

    // ---- slope alignment of the background contact
    void EnableSlopeAlign() { contact.Enable(); }
    void DisableSlopeAlign() { contact.Disable(); }
    int GetSlopeAlign() const { return contact.IsEnabled() ? 1 : 0; }
    void Nop() {}

    // ---- move delta and anchors (paired motion)
    void SavePrevPosition() { previousPosition = Position(); }
    // Own move of this frame without the carry, added to the anchor.
    void UpdateMoveDelta();
    void ClearMoveDelta();
    void AddAnchorMove(const D3DXVECTOR4& v);
    void MoveAnchorRotated(float yaw, const D3DXVECTOR4& v);
    void MoveAnchorForward(float yaw, float distance);
    void RotateAnchor(float angle);
    void TurnAnchorToward(float target, float rate, float maxStep);

    // ---- plain steps of the position
    void MoveAlongAngle(float distance, float yaw);
    void MoveAlongAngles(float distance, float pitch, float yaw);
    // By the distance along the heading taken in the frame of the blend
    // record's matrix (the rotation matrix before a blend has set one).
    void MoveAlongGroundYaw(float heading, float distance);
    D3DXVECTOR4* GetPointAlongAngle(D3DXVECTOR4* out, float distance, float yaw);
    void PushStep(const D3DXVECTOR4& v, float yaw);
    void MoveByRotatedVector(const D3DXVECTOR4& v, float yaw) { PushStep(v, yaw); }

    // ---- paired motion and transform blends
    void SetPairedTransform(cGameObj* partner, int type, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotationOffset,
                            float weight, float step);
    void PlayPairedMotion(const MotFile& motionFile, const void* seq, std::size_t seqSize, cGameObj* partner,
                          int type, float weight, float frame, float step, std::uint32_t playFlags);
    void PlayPairedMotionNoSeq(const MotFile& motionFile, cGameObj* partner, int type, float weight, float frame,
                               float step, std::uint32_t playFlags);
    void PlayPairedMotionWith(const MotFile& motionFile, const void* seq, std::size_t seqSize, cGameObj* partner,
                              int type, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotationOffset, float weight,
                              float step, std::uint32_t playFlags);
    void PlayPairedMotionWithNoSeq(const MotFile& motionFile, cGameObj* partner, int type,
                                   const D3DXVECTOR4& offset, const D3DXVECTOR4& rotationOffset, float weight,
                                   float step, std::uint32_t playFlags);
    void BeginTransformBlend(const D3DXMATRIX& base, const D3DXVECTOR4& position, const D3DXVECTOR4& angles,
                             float weight, float step);
    int UpdateTransformBlend();
    int UpdatePairedBlend();
    // The stored blend target moved, turned toward a yaw (rate x time scale,
    // at most maxStep) or moved along a yaw by a local vector; the blend's
    // other object, while it lives, moves and turns with it.
    void AddToBlendTarget(const D3DXVECTOR4& v);
    void TurnBlendTargetToAngle(float angle, float rate, float maxStep);
    // Turns the stored target (and the blend's other object about it) by
    // the angle.
    void RotateBlendTarget(float angle);
    // The paired blend step: the motion, the blend toward the stored
    // target and the parent's movement; 1 at the motion's end.
    int UpdateTransformBlendOnParent() { return UpdatePairedBlend(); }
    void MoveBlendAlong(float yaw, const D3DXVECTOR4& local);

    // ---- area forces and surface classes
    int InitAreaForce();
    int IsInWaterArea() const { return areaKind == kAreaWater ? 1 : 0; }
    float GetWaterHeight() const { return waterHeight; }
    void UpdateAreaForce();
    // Its two steps: the sway of the orientation vector by the current, and
    // the push: while armed in a current the object moves by the push
    // vector x time scale; the call arms it for the next.
    void SwayAreaForce();
    void ApplyPushVector(const D3DXVECTOR4& push);
    // The push's arming word: an action that clears it every frame holds
    // the object out of the current.
    std::uint32_t& driftEnabled() { return areaForce; }
    // The ground material of the query record (enable: the object stands on
    // it), 12 below the water height of a water area; kept in groundSurface.
    std::uint32_t ClassifySurface(const cColInfo* record, int enable);

    // The power in percent of an owner's attack entry in the attack power
    // table; 100 when the table, owner or entry is absent.
    static int GetAttackPower(std::uint32_t owner, int entry);

    // ---- hit effects
    // One effect of the bank at the position, turned against the direction
    // (flags bit 0: the first shared handle, bit 2: scaled by the object's
    // scale); 1. See ::SpawnHitEffect.
    int SpawnHitEffect(int bank, int effect, const D3DXVECTOR4& position, const D3DXVECTOR4& direction, int flags,
                       float roll);

    std::int32_t hp = 0;
    std::int32_t previousHp = 0;
    // Frames of protection: while above 0 the damage intake takes no hit.
    float noDamageTimer = 0.0f;
    // Raised while the player holds this object in a paired action.
    std::int32_t pairHeld = 0;
    float pairTimer = 0.0f;
    // Raised when the player accepts a prompt this object offered.
    std::int32_t promptAccepted = 0;
    // Set when a room offered this object to the player for lifting.
    std::int32_t liftOffered = 0;
    std::int32_t maxHp = 0;
    std::int32_t initialMaxHp = 0;
    TimeScaleHandle timeScaleHandle;
    float timeScale = 0.0f;
    float hitStopLength = 0.0f;
    // A frame off the hit stop: the enemy base's hit intake refuses hits
    // while more than one frame of it is left.
    void CountHitStopDown() { hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f; }
    float targetAngle = 0.0f;
    float occludedAlpha = kOccludedAlpha;
    // The ground mesh's registration number: with the instance, the pair
    // checked before the instance is used.
    std::int32_t groundMeshNumber = kNoMeshNumber;
    std::uint8_t positionSet = 0;
    std::uint32_t groundFlag = 0;
    cObj* groundObject = nullptr;
    D3DXVECTOR4 groundNormal{0.0f, 0.0f, 0.0f, 0.0f};
    const cHitScr* groundMesh = nullptr;
    std::int32_t groundFace = kNoFace;
    D3DXVECTOR3 groundTriangle[3] = {};
    D3DXVECTOR4 savedPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 savedPoint{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 savedRotation{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 unitPoints[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    cObjMove move;
    // The move flag: the velocity step runs while it is set (the move
    // record's position carry).
    std::int32_t& moveFlag() { return move.carryPosition; }
    // The second keeps hit points at 1 or more, the third makes damage zero.
    std::uint32_t damageFree[3] = {0, 0, 0};
    // Aim record.
    std::uint32_t aimWords[3] = {0, 0, 0};
    std::uint32_t aimWord = 1;
    std::int32_t lockOnBone = 0;
    // The target radius of searches.
    float aimFloatA = 2.0f;
    float aimFloatB = 0.0f;
    std::int32_t subAimBone = 0;
    float aimFloatC = 1.5f;
    D3DXVECTOR4 lockOnOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 subAimOffset{0.0f, 0.0f, 0.0f, 1.0f};
    // Target-list words: kept out of FindNearest while set; set by
    // MarkNearTargets; required by FindNearestEnemy (enemy classes set it).
    std::uint32_t lockOnExclusion = 0;
    std::uint32_t nearMark = 0;
    std::uint32_t enemyCandidate = 0;
    // Set when the position changed this frame.
    std::uint32_t movePending = 0;
    D3DXMATRIX baseMatrix{};
    D3DXVECTOR4 anchorPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 anchorAngles{0.0f, 0.0f, 0.0f, 0.0f};
    cGameObj* partner = nullptr;
    float blendWeight = 0.0f;
    float blendStep = 0.0f;
    // Raised by the flying mount's stagger.
    std::int32_t pairBlendFlag = 0;
    D3DXVECTOR4 previousPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 frameMoveDelta{0.0f, 0.0f, 0.0f, 1.0f};
    cGameObj* attachParent = nullptr;
    std::int32_t attachBone = 0;
    // The parent's node of attachBone, found again once the parent's bones
    // are rebuilt or another parent or bone is taken.
    cFoundBone attachNode;
    // Bit 0: keep the last transform, do not follow.
    std::uint32_t attachFlags = 0;
    BoneLink* boneLinks = nullptr;
    std::int32_t boneLinkCount = 0;
    std::uint32_t words1[3] = {0, 0, 0};
    // The classes' cloth steps run while set.
    std::uint32_t clothEnabled = 1;
    // Enables IsNearPlayer.
    std::uint32_t contactTest = 0;
    std::uint32_t word2 = 0;
    std::int32_t contactBones[2] = {0, 0};
    float contactRadii[2] = {kContactRadius, kContactRadius};
    float pullTimer = 0.0f;
    std::uint32_t hitTaken = 0;
    std::uint32_t lastHitValue = 0;
    // The last hit's attacker (ObjId in lastAttackerId).
    const cObj* lastHitAttacker = nullptr;
    std::int32_t lastAttackerId = -1;
    std::uint32_t word3 = 0;
    std::uint32_t itemDropped = 0;
    std::uint32_t currencyDropped = 0;
    std::int32_t currencyAmount = kDefaultCurrency;
    std::int32_t dropBoneCursor = 0;
    const std::int32_t* dropBones = nullptr;
    std::int32_t dropBoneCount = 0;
    std::uint32_t word4 = 50;
    std::uint32_t words5[2] = {0, 0};
    std::uint32_t noCurrencyDrop = 0;
    std::uint32_t linkedPlacement = 0;
    std::int32_t linkedPlacementNumber = 0;
    std::uint32_t word6 = 1;
    std::uint32_t words7[3] = {0, 0, 0};
    D3DXVECTOR4 areaForceVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 areaForceOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t areaForce = 0;
    float waterHeight = 0.0f;
    float phases[3] = {0.0f, 0.0f, 0.0f};
    // 0 none, 1 water surface, 2 current.
    std::uint32_t areaKind = kAreaNone;
    // Cleared by Release.
    std::uint32_t aliveLink = 1;
    std::uint32_t stateBits = 0;
    std::uint32_t word8 = 0;
    // Set by some enemies and room scripts: a thrown object that hits this
    // one bursts at once.
    std::uint32_t burstOnContact = 0;
    // The ground material 0-18 of the last ClassifySurface (the footfall and
    // landing rows, water 11 and 12); -1 before the first. Not the mesh key
    // above: ClearGround leaves it.
    std::int32_t groundSurface = -1;
    std::uint32_t word9 = 0;
    // The phase of a special enemy's fight, written by its class (the camera
    // chooses its framing by it).
    std::int32_t phaseWord = 0;
    // The hold words of an object that catches the player: the bone the
    // player hangs on, raised while it holds (cleared to let go), raised
    // while it is hurt (it loses its hold), and its sub-mode word.
    std::int32_t mHoldBone = 0;
    std::int32_t mHolding = 0;
    std::int32_t mHurtFlag = 0;
    std::int32_t mSubMode = 0;
    // The owner this object's hit volumes hold.
    cGameObjHitOwner hitOwner{this};
    cColliderContact contact;
};
