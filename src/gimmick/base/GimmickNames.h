#pragma once
// The other names the gimmick bases go by, mapped onto the one body each.
//
// Classes: the landed names of the three bases.
//
// cGimmickObj's nine appended operations, virtual table slots 84-92, and
// the fading platforms' own nine in the same places (cFloatPlatformObj
// declares them as new operations and keeps none of the base's meanings):
//   84 ResetToStart   = SetStartPose  = ResetMotion      | SetShown
//   85 SetToEnd       = SetEndPose    = SetMotionToEnd   | FadeShown
//   86 StartOperate   = Start         = StartMotion      | Configure
//   87 Signal         = the fourth hook = MotionSpareHook | IsInArea
//   88 ExecIdle       = ActionIdle                       | OnPlayerLanded
//   89 ExecOperate    = ExecRun       = ActionPlay       | ExecHidden
//   90 ExecDone       = ActionDone                       | ExecFadeIn
//   91 OnOperateBegin = OnStartCall   = OnMotionBegin    | ExecShown
//   92 OnOperateEnd   = OnEndCall     = OnMotionEnd      | ExecFadeOut
// The platforms' OnEventCommand is cGameObj::SetSwitch (below); their
// gravity turn cColliderSet::SetTurnRate is cColliderSet::SetSurface(rate,
// angle) under that name too; PointInQuadPrism and PointInCylinder are Geom::PointInQuadPrism
// and Geom::PointInUprightCylinder; pl0000::IsGrounded is the player view's
// IsGrounded; the platform's IsShown is IsPlatformShown (cObj's IsShown is
// the draw flag).
// GimmickFlags = the run flags = motionFlags; KeepOperating = bit 0 of
// the run flags = kHoldPlay.
//
// The one-word command of events and room scripts (OnSignal, OnEventCommand)
// is cGameObj::SetSwitch, the slot after GetEventPart and before
// TransformPositions; gimmicks never override OnCommand.
//
// The room object's collision-mesh operations:
//   EnableColMesh = CollisionFlagOff = cRoomObj::MeshOn (clears flag 2)
//   DisableColMesh = CollisionFlagOn = cRoomObj::MeshOff (sets flag 2)
//   SetColAttr = SetCollisionAttr = cRoomObj::SetMeshAttrBit
//   ClearColAttr = ClearCollisionAttr = cRoomObj::ClearMeshAttrBit
//   SetAllColAttrs = SetAllCollisionAttrs = cRoomObj::SetAllMeshAttrBits
//   ClearAllColAttrs = ClearAllCollisionAttrs = cRoomObj::ClearAllMeshAttrBits
//
// The swing door: its swing is the one appended operation after the nine;
// the player's door offer pl0000::OfferDoorPrompt is OfferAction370 (prompt
// 131, entry 370) with the door's offer height, distance and angle
// (swingScale, swingReach, swingLimit), which the door logs as each offer
// begins ("[gm012f] offer"); EnterAction370 opens it through
// pl0000::DoorOpen. Fields: swingStep the closing step, swingOn the
// hit-effect flag, swingDistance the wait frames, idling the idle flag,
// kickBlock the kick-block flag.
//
// The swinging doors gm0210/gm0211 as the room scripts name them (a door
// "switch"): ResetSwitch = gm0210::SetLock(0); "switch on with rate r" =
// gm0210::SetClosed(1, r) (shut at r radians a frame and locked); the
// switched-on word = scriptLock (GimmickSwitchIsOn); the 20-degree "off form" (tilt by 20) =
// gm0210::SetOpen(0, 20); "tilt by 90" = gm0210::SetOpen(1, 90).
// gm0149::SetTint(v x 100) is the hold door's brightness v, its done word
// the gate at step 7 (AircraftGimmicks::IsDoorDone); the one-way
// door gm0170's "first set-up", "closed" and "locked" operations are
// SetSideWatch, SetBlocked and SetFrozen, its closed report IsBlocked.
//
// The holder's operations (cHolderObj, the weapon stand's names):
//   ResetFields = ClearFlags, SetHeldPose = SetAttach,
//   CreateHeld = CreateWeapon, HasHeld = HasWeapon, SeatHeld = AttachWeapon,
//   MarkTaken = GiveWeapon, MarkAttached = DropWeapon,
//   UpdateHighlight = UpdatePrompt, ReleaseHeld = ReleaseWeapon,
//   ReleaseChildren = WeaponStand::Release = ReleaseStand (both children);
// the block's marker is effectObject, its weapon heldObject, its taken and
// attached flags holdState[kTaken] and holdState[kAttached].
// wp0128::SetStand and ReturnToStand are Wp0128SetStand and
// Wp0128ReturnToStand (wp0128::SetAnchor, ReturnToAnchor).
//
// The breakable-part base cBrPartsObj (landed as cRoomPartsObj, whose
// PartsOp1-PartsOp12 are its twelve appended operations in order) under its
// other names: ReleaseMarkers = ReleaseChildren, OnBroken = BeginBreak,
// SetupDamageVolumes = Setup, IsBreakDone = IsBreakPauseOver, PlayRestMotion =
// PlaySettleMotion, StartCrackEffects = StartPartEffects, IsIdle = CanSway,
// IsShakeBone = IsSwayPart, SetCrackColour = ColorGroup, PlayCue = PlaySe,
// EndCrackEffects = EndPartEffects, FindOwnMotion = FindMotion, and
// UpdateNearCamera is its proximity effect (UpdateProximityEffect). Its
// "object state bits" are cGameObj's stateBits; its camera take-over is
// cameraRequest, asked through CameraObjectRequests::AskTakeover and applied
// by the main camera at its update (the lowest serial wins); its
// pl0000::CheckSlopeStart is kCommandSlopeStart on the player's queue.
//
// gm0340 (the base of gm0360 and gm0362): the landed Gm0340Op1-Gm0340Op7 are
// ReleaseChildren, Break, SetInitialState, UpdateNearSet, SetIntact,
// SetBroken and PlayTriggerEffect; its OnEventCommand is SetSwitch, its
// PostUpdate UpdateAttackBox; the role word is spawnKey, the placement
// parameter spawnWordA.
//
// The chests gm0090/gm0091/gm0095 (one class, gm0090): the placement link's
// RecordOpened, SpawnDropItem and DetachEntry are cObjSetLink's
// NoteChestOpened, SpawnDrop and ForgetDrop; the chest's GiveReward (room
// scripts) is gm0090::SpawnDrop; the key option of room 0x110 is
// gm0090::kChestKeyOption in ChestFlags; the room-object visibility bit its
// idle effect follows is cRoomObj::kShownInIntro of stageState.
//
// The two-motion door base cTwoMotionDoorObj is MotionPairGimmick
// (scene/MotionPairGimmick.h): its Open is PlayA, its Close PlayB, its snap
// open action 3 (kChildOpen); its RegisterBank and PlayEffect are the door
// gm0127's own bank (cOwnEffectBank::Load and Start). The floating-object
// base cFloatObj is cTumbleBox (event/cTumbleBox.h): GetBone0 is
// GetRootBone, BonePoint PredictPoint, ResolveSphereContact ResolvePoint.
// Room 0x210's gate calls (gm022b.h) are gm011f's: IsIdle = IsClosed,
// StartMove = Open, SetModeSpeed = LowerNow, CheckLineUp = UpdateFromPlates,
// GimmickKillEffects = KillPlateEffects.
//
// The placeholder class gm0005 is the object factory's default class
// StaticModelObj (row kDefaultClass, which the factory also gives every id
// without a row); its OnSignal is SetSwitch (0 off, 1 on).

#include "gimmick/base/cBrPartsObj.h"
#include "gimmick/base/cFloatPlatformObj.h"
#include "gimmick/base/cGimmickObj.h"
#include "gimmick/base/cHolderObj.h"
#include "gimmick/base/cSwingDoorObj.h"
#include "obj/StaticModelObj.h"

using cRoomMotionObj = cGimmickObj;
using cRoomMotionExObj = cSwingDoorObj;
using cRoomHolderObj = cHolderObj;
using cBreakGimmickObj = cBrPartsObj;
using gm0005 = StaticModelObj;
