// The follow camera's frame: the lock-on, the nearest special enemy, the
// look-around hold, the sub-mode choice and the dispatch to its handler.

#include "camera/CameraFollowMath.h"
#include "camera/CameraObjectRequests.h"
#include "camera/CameraTrackSet.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/ObjCameraRecord.h"

#include <cmath>
#include <cstdio>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr int kPlayerWord = 6;
constexpr std::uint32_t kInputLockBits = 0x4000000 | 0x200000;
constexpr std::uint32_t kButtonBit = 0x8000; // bit 15 of control words 0 and 1
// Compared with a counter that gains 1 per call, not frameStep, and must be exceeded: the
// look-around begins on the 46th frame in a row.
constexpr float kLookAroundHold = 45.0f;
constexpr float kReacquireFrames = 50.0f;
constexpr float kLockLinger = 10.0f;
constexpr std::uint32_t kLockExcluded = 0x20000;
constexpr float kNearCount = 12.0f;
constexpr float kSpecialRange = 500.0f;
// Stands in for the distance while no special enemy counts, so a "closer than" test against it
// fails.
constexpr float kNoSpecialDistance = 100000000.0f;
constexpr float kDefaultDistanceEase = 0.08f;
constexpr int kLogInterval = 60;

constexpr int kSubModeLockOn = 1;
constexpr int kSubModeFar = 4;
constexpr int kSubModeLookAt = 32;
constexpr int kSubModeOverheadA = 55, kSubModeOverheadB = 56;
constexpr int kSubModeForcedView = 69;
constexpr int kSubModeLookAround = 70;
constexpr int kSubModeEm1000 = 54;
constexpr float kFarDistance = 8.0f, kFarFrames = 2.0f;

// The sub-mode the nearest special enemy's kind picks (0: none); ignore
// set when the enemy does not count this frame.
int SpecialSubMode(cGameObj& e, bool* ignore)
{
    *ignore = false;
    const std::uint32_t kind = e.objId;
    const std::int32_t phase = e.phaseWord;
    // The family is tested ahead of the switch because it spans several kinds. Phase 4 sets ignore
    // and still returns 36, so a caller has to look at the flag as well as the number.
    if (IsEm0070Family(kind)) {
        if (phase == 4)
            *ignore = true;
        return phase == 2 ? 37 : phase == 3 ? 38 : 36;
    }
    switch (kind) {
    case 0x20020:
        return 40;
    case 0x20090:
        return 39;
    case 0x200b0:
        return 46;
    case 0x200c0:
        return 41;
    case 0x200d0:
    case 0x20300:
        return 49;
    case 0x200e0:
        return 42;
    case 0x20100:
        return 45;
    case 0x20200:
        *ignore = phase == 1;
        return 47;
    case 0x20400:
        return 50;
    case 0x20500:
        return 52;
    case 0x20510:
        return 53;
    case 0x20600:
        return 51;
    case 0x21000:
    case 0x21001:
    case 0x21002:
        *ignore = cObjCameraRecord::CounterOf(e.CameraRecord()) <= 0;
        return kSubModeEm1000;
    // Phase 0 gives 34. Phase 1 gives 35 only while rideSubState is set. Otherwise the answer is
    // 0, and ChooseSpecialSubMode still drops the lock-on for this kind.
    case kKindGm0180:
        if (phase == 0)
            return 34;
        return phase == 1 && Gm0180RecordOf(&e).rideSubState != 0 ? 35 : 0;
    default:
        return 0;
    }
}

// The radius inside which specialNear is set. The -1 for other kinds means they have none;
// FindSpecialEnemy checks for a positive value before it compares.
float NearDistanceOf(cGameObj& e)
{
    const std::uint32_t kind = e.objId;
    if (kind == 0x20020 || kind == 0x20090)
        return 10.0f;
    if (IsEm0070Family(kind))
        return e.Scale().y > 1.5f ? 14.0f : 10.0f;
    return -1.0f;
}

// False for the kinds whose presence shuts out lock-on: FindSpecialEnemy stores the answer in
// lockPermitted, and ChooseSubMode then clears lockActive instead of picking sub-mode 1.
bool LockPermittedBy(std::uint32_t kind)
{
    return !(kind == 0x20020 || IsEm0070Family(kind) || kind == 0x20090 || kind == 0x20500);
}

// Sub-modes whose handler starts from a cleared lock-on.
bool ClearsLockOn(int n)
{
    // What keeps its lock-on is 0, 1, 5 to 12, 15, 29 and 69. A new sub-mode has to be placed in
    // or out of these ranges by hand.
    return (n >= 2 && n <= 4) || n == 13 || n == 14 || (n >= 16 && n <= 28) || (n >= 30 && n <= 68) || n == 70;
}

bool InputLocked() { return GameFlags::Test(kPlayerWord, kInputLockBits); }

} // namespace

// The position in this list is the sub-mode number, so an entry inserted or removed shifts all
// those after it. Handlers shared by several sub-modes take the number as an argument, which has
// to match the slot.
const cCamera::SubModeHandler cCamera::SubModeTable[kSubModes] = {
    [](cCamera& c) { c.FollowDefault(); },
    [](cCamera& c) { c.FollowLockOn(); },
    [](cCamera& c) { c.FollowOrbit(2); },
    [](cCamera& c) { c.FollowOrbit(3); },
    [](cCamera& c) { c.FollowFar(); },
    [](cCamera& c) { c.FollowNearView(); },
    [](cCamera& c) { c.FollowFixedShot(6); },
    [](cCamera& c) { c.FollowFixedShot(7); },
    [](cCamera& c) { c.FollowStickTurn(); },
    [](cCamera& c) { c.FollowStickTurnPlaced(); },
    [](cCamera& c) { c.FollowFixedShot(10); }, [](cCamera& c) { c.FollowFixedShot(11); }, // 10-11
    [](cCamera& c) { c.FollowFixedShot(12); },                                            // 12
    [](cCamera& c) { c.FollowOrbit(13); }, [](cCamera& c) { c.FollowOrbit(14); }, // 13-14
    [](cCamera& c) { c.FollowFixedShot(15); },                                    // 15
    [](cCamera& c) { c.FollowOrbit(16); }, [](cCamera& c) { c.FollowOrbit(17); }, // 16-17
    [](cCamera& c) { c.FollowOrbit(18); }, [](cCamera& c) { c.FollowOrbit(19); }, // 18-19
    [](cCamera& c) { c.FollowOrbit(20); }, [](cCamera& c) { c.FollowOrbit(21); }, // 20-21
    [](cCamera& c) { c.FollowOrbit(22); }, [](cCamera& c) { c.FollowOrbit(23); }, // 22-23
    [](cCamera& c) { c.FollowOrbit(24); }, [](cCamera& c) { c.FollowOrbit(25); }, // 24-25
    [](cCamera& c) { c.FollowOrbit(26); }, [](cCamera& c) { c.FollowOrbit(27); }, // 26-27
    [](cCamera& c) { c.FollowOrbit(28); }, [](cCamera& c) { c.FollowOrbit(29); }, // 28-29
    [](cCamera& c) { c.FollowOrbit(30); }, [](cCamera& c) { c.FollowOrbit(31); }, // 30-31
    [](cCamera& c) { c.FollowLookAtBone(); }, [](cCamera& c) { c.FollowWithPartner(); }, // 32-33
    [](cCamera& c) { c.FollowGimmickBoss(); }, [](cCamera& c) { c.FollowRidingBoss(); }, // 34-35
    [](cCamera& c) { c.FollowEnemyRaised(); },                                          // 36
    [](cCamera& c) { c.FollowEnemyPhase2(); }, [](cCamera& c) { c.FollowEnemyPhase3(); }, // 37-38
    [](cCamera& c) { c.FollowFramingEnemy(39); },                                 // 39
    [](cCamera& c) { c.FollowEnemyGround(); }, [](cCamera& c) { c.FollowFramingEnemy(41); }, // 40-41
    [](cCamera& c) { c.FollowFramingHeading(42); }, [](cCamera& c) { c.FollowFramingHeading(43); },
    [](cCamera& c) { c.FollowFramingHeading(44); },                               // 42-44
    [](cCamera& c) { c.FollowEnemyBands(); }, [](cCamera& c) { c.FollowEnemyBandsAlt(); },
    [](cCamera& c) { c.FollowEnemyScripted(); },                                  // 45-47
    [](cCamera& c) { c.FollowOverheadObject(); },
    // 49-70.
    [](cCamera& c) { c.FollowEnemyFlanks(); }, [](cCamera& c) { c.FollowEnemyArena(); }, // 49-50
    [](cCamera& c) { c.FollowEnemyStages(); },                                            // 51
    [](cCamera& c) { c.FollowEnemyStaged(); }, [](cCamera& c) { c.FollowEnemyStagedAlt(); }, // 52-53
    [](cCamera& c) { c.FollowEnemyCounter(); },                                             // 54
    [](cCamera& c) { c.FollowOverhead(55); }, [](cCamera& c) { c.FollowOverhead(56); }, // 55-56
    [](cCamera& c) { c.FollowOrbit(57); },                                  // 57
    [](cCamera& c) { c.FollowFixedShot(58); }, [](cCamera& c) { c.FollowFixedShot(59); }, // 58-59
    [](cCamera& c) { c.FollowFixedShot(60); }, [](cCamera& c) { c.FollowFixedShot(61); }, // 60-61
    [](cCamera& c) { c.FollowFixedShot(62); }, [](cCamera& c) { c.FollowFixedShot(63); }, // 62-63
    [](cCamera& c) { c.FollowRideProp(); }, [](cCamera& c) { c.FollowLookDown(); },      // 64-65
    [](cCamera& c) { c.FollowOrbit(66); },                                  // 66
    [](cCamera& c) { c.FollowLinkedBone(); }, [](cCamera& c) { c.FollowViewObject(); }, // 67-68
    [](cCamera& c) { c.FollowOrbit(69); },                                  // 69
    [](cCamera& c) { c.FollowLookAround(); },                               // 70
};

// Zero, a negative number, one past the table and an empty slot all end at entry 0, so the caller
// gets a handler it can call without a check.
cCamera::SubModeHandler cCamera::HandlerOf(int n)
{
    const SubModeHandler h = n >= 1 && n < kSubModes ? SubModeTable[n] : nullptr;
    return h != nullptr ? h : SubModeTable[0];
}

void cCamera::SetProbeWorkers(JobManager* workers) { CameraProbeBatch::SetWorkers(workers); }

int cCamera::TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t type)
{
    return TestSegmentMasks(a, b, CameraCollisionMask, type);
}

// Runs the query directly on colck, while ThreadTestSegment goes through the query thread's
// function; the last argument of Trace tells the two apart. Both count in queriesIssued, which
// FollowFrame zeroes at its start.
int cCamera::TestSegmentMasks(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, std::uint32_t type)
{
    ++queriesIssued;
    CameraProbeBatch::Trace(a, b, exclude, type, false);
    return colck.TestSegment(a, b, exclude, type);
}

// Casts from reach above the point down to clearance below it, so a floor just under the point
// counts too. With up = (0, 1, 0), height 1, reach 2 and clearance 0.5 the segment runs from 3 to
// 0.5; a hit at 0.8 puts the point at 1.3. Without a hit the point and the lags stay untouched.
bool cCamera::KeepAboveFloor(D3DXVECTOR4* point, const D3DXVECTOR3& up, float reach, float clearance)
{
    const D3DXVECTOR3 p = Xyz(*point);
    const D3DXVECTOR4 from = Point(p + up * reach), to = Point(p - up * clearance);
    ++queriesIssued;
    CameraProbeBatch::Trace(from, to, CameraCollisionMask, 2, true);
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, CameraCollisionMask, 2, nullptr) == 0)
        return false;
    // Only a correction changes the lags: the vertical one is capped at 2 (5 becomes 2, 1 stays)
    // and the horizontal one is raised to at least 2 (1 becomes 2, 5 stays).
    FollowLag[kLagEyeY] = std::min(FollowLag[kLagEyeY], 2.0f);
    FollowLag[kLagEyeXZ] = std::max(FollowLag[kLagEyeXZ], 2.0f);
    *point = Point(Xyz(info.GetPos()) + up * clearance, point->w);
    return true;
}

int cCamera::ThreadTestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t type)
{
    ++queriesIssued;
    CameraProbeBatch::Trace(a, b, CameraCollisionMask, type, true);
    return ColQueryThreadTestSegment(a, b, CameraCollisionMask, type, nullptr);
}

void cCamera::RunProbes() { queriesIssued += probes_.Run(); }

// Steps 4 and 7: a frame that the direct view or a cut volume drove.
void cCamera::CloseCutFrame()
{
    LastSubMode = kSubModeCutFrame;
    // Update copies the request into LastSubMode after the frame.
    RequestedSubMode = kSubModeCutFrame;
    // A cut frame returns before Dispatch, so the overrides asked for it are dropped here rather
    // than carried into the next ordinary frame.
    overrides.distanceOn = overrides.ratesOn = overrides.heightOn = overrides.pitchOn = overrides.lagOn = 0;
    overrides.pitchUpOffsetOn = overrides.pitchDownOffsetOn = overrides.pitchUpFixedOn = 0;
    overrides.pitchDownFixedOn = overrides.pitchCeilingOn = 0;
    lookAroundPitchRequest = 0;
    noLockRequest = 0;
    spareWord = climbLook = 0;
    // The lock is released in all its parts: with the target gone but lockLinger still running,
    // UpdateLockOn would report an active lock again. lockReacquire and the look-around state are
    // left as they are.
    lockOneFrame[0] = lockOneFrame[1] = 0;
    lockTarget = nullptr;
    lockActive = 0;
    lockLinger = 0.0f;
    specialDistanceTime = 0.0f;
}

// Two timers decide the lock. lockReacquire holds the view on a target that has died and blocks
// new candidates meanwhile; lockLinger keeps a living target for a while after it has left the
// candidate slots. Both count down by frameStep.
void cCamera::UpdateLockOn()
{
    const cGameObj* before = lockTarget;
    // The check on lockReacquire starts the countdown once; without it a dead target would set the
    // timer back to 50 on each frame and the lock would not end.
    if (lockTarget != nullptr && lockTarget->hp <= 0 && lockReacquire <= 0.0f)
        lockReacquire = kReacquireFrames;
    if (lockReacquire > 0.0f) {
        lockReacquire -= frameStep;
        if (lockReacquire <= 0.0f)
            lockTarget = nullptr;
        // Keeps lockActive set below while the countdown runs. With frameStep 1 the target is
        // cleared on the 50th frame, and the candidates are read again on the next one.
        lockLinger = 1.0f;
    } else {
        // The linger has run out, so the target is let go before the slots are read. If a slot
        // still offers the same object it is taken again, and since it equals before, the line of
        // sight is not tested anew.
        if (lockLinger <= 0.0f) {
            lockTarget = nullptr;
            lockReacquire = 0.0f;
        }
        // There is no break, so the last eligible slot wins when several are filled. A find
        // refills the linger to 10; with frameStep 1 and no further candidate, the lock then lasts
        // ten frames, counting the one that found it.
        for (const std::atomic<cGameObj*>& slot : gPlayerRecord.lockOnTargets) {
            cGameObj* c = slot.load();
            if (c != nullptr && (c->flags.load() & kLockExcluded) == 0 && !c->IsRetired()) {
                lockTarget = c;
                lockLinger = kLockLinger;
            }
        }
    }
    // Line of sight is tested only when the target changes, from one unit above the player's root.
    // A blocked candidate clears the lock altogether, even if another target was held before, and
    // is tested again on the next frame because before is then null.
    if (lockTarget != nullptr && lockTarget != before) {
        const D3DXVECTOR4 from = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 0.0f), TargetObject->Root().world));
        if (ThreadTestSegment(from, SubTargetPos(*lockTarget)) != 0) {
            lockTarget = nullptr;
            lockLinger = 0.0f;
        }
    }
    if (lockTarget != nullptr) {
        // Point, kind and size are copied out of the target and keep their last values after it is
        // cleared. The copy comes before the aimWord test, so a target dropped by that test has
        // still updated them.
        lockPoint = SubTargetPos(*lockTarget);
        lockKind = static_cast<std::int32_t>(lockTarget->objId);
        lockSize = lockTarget->aimFloatC;
        if (lockTarget->aimWord == 0) {
            lockTarget = nullptr;
            lockLinger = lockReacquire = 0.0f;
        }
    }
    // The active state follows the timer, not the pointer: it can be 1 on a frame whose lockTarget
    // is already null.
    if (lockLinger > 0.0f) {
        lockActive = 1;
        lockLinger -= frameStep;
    } else {
        lockActive = 0;
    }
    // Comes after the timer step so that the request beats whatever the candidate scan has just
    // set.
    if (noLockRequest != 0)
        DropLockOn();
    // Has to follow the refresh of lockPoint above, which would overwrite the offset.
    AddXyz(&lockPoint, pendingOffset);
}

// Step 12; an enemy the kind table ignores counts as none from here on.
void cCamera::FindSpecialEnemy()
{
    // The results are first set to their "no enemy" values, so both early returns leave a
    // consistent state: not near, very far, lock-on allowed.
    nearbyTargets = TargetManager::CountNearPlayer(kNearCount);
    specialEnemy = TargetManager::FindNearestEnemy(kSpecialRange, 1);
    specialNear = 0;
    specialDistance2D = kNoSpecialDistance;
    lockPermitted = 1;
    if (specialEnemy == nullptr)
        return;
    bool ignore = false;
    // Only the ignore flag matters here. The number is asked for again in ChooseSpecialSubMode,
    // once the enemy is known to count.
    SpecialSubMode(*specialEnemy, &ignore);
    if (ignore) {
        specialEnemy = nullptr;
        return;
    }
    // Both points go through the inverse of the player's root, so the height that LengthXZ leaves
    // out is the one along the player's own up axis, also when the player stands tilted.
    const D3DXMATRIX local = Inverse(TargetObject->Root().world);
    const D3DXVECTOR3 d =
        TransformPoint(Xyz(specialEnemy->Position()), local) - TransformPoint(Centre(*TargetObject), local);
    specialDistance2D = LengthXZ(d);
    const float nearDistance = NearDistanceOf(*specialEnemy);
    // The comparison is strict: an enemy of kind 0x20020 at exactly 10 units is not near, at 9.9
    // it is.
    specialNear = nearDistance > 0.0f && specialDistance2D < nearDistance ? 1 : 0;
    lockPermitted = LockPermittedBy(specialEnemy->objId) ? 1 : 0;
}

void cCamera::ChooseSpecialSubMode()
{
    if (specialEnemy == nullptr)
        return;
    // Requests 2 and 3 give way to a special enemy. Another nonzero request stands, and the enemy
    // then chooses nothing.
    if (RequestedSubMode == 2 || RequestedSubMode == 3)
        RequestedSubMode = 0;
    if (RequestedSubMode != 0)
        return;
    // The framed enemy's own request (its record, written in its frame).
    if (const cObjCameraRecord* r = specialEnemy->CameraRecord(); r != nullptr && r->requestedMode != 0) {
        RequestMode(r->requestedMode);
        return;
    }
    bool ignore = false;
    const int n = SpecialSubMode(*specialEnemy, &ignore);
    // Sub-mode 54 is spared here, but it lies in the range 30 to 68 of ClearsLockOn, so Dispatch
    // drops the lock if 54 does run.
    if (n != kSubModeEm1000 && (n != 0 || specialEnemy->objId == kKindGm0180))
        DropLockOn();
    if (n != 0)
        RequestMode(n);
}

// Uses the padBlock copy that FollowFrame takes earlier in the same frame. Bit 15 of word 0 has to
// stay set to start the look-around; the same bit in word 1, or the loss of permission, ends it.
// The input lock prevents a start but does not end one that is running.
void cCamera::UpdateLookAround()
{
    const cPlayerCameraWords& w = PlayerCameraWords();
    // Its start flag cleared as it begins and ends: each look-around starts level.
    if (lookAround != 0) {
        if ((padBlock[1] & kButtonBit) != 0 || w.lookAroundAllowed == 0) {
            lookAround = lookAroundSecond = 0;
            lookAroundCounter = 0.0f;
        }
        // Returning here also on the frame that ends it means a new hold begins counting on the
        // next frame at the earliest.
        return;
    }
    if ((padBlock[0] & kButtonBit) != 0 && w.lookAroundAllowed != 0 && !InputLocked()) {
        lookAroundCounter += 1.0f;
        if (lookAroundCounter > kLookAroundHold) {
            lookAround = 1;
            lookAroundSecond = 0;
        }
    } else {
        // A single frame without the button or the permission starts the hold from zero again.
        lookAroundCounter = 0.0f;
    }
}

// Steps 17 and 18; the sub-mode this frame runs.
int cCamera::ChooseSubMode()
{
    const cPlayerCameraWords& w = PlayerCameraWords();
    // The automatic choices apply only when nothing has been requested. Each later test overwrites
    // n, so forced view beats look-around, which beats lock-on.
    if (RequestedSubMode == 0) {
        int n = 0;
        if (lockPermitted == 0)
            lockActive = 0;
        else if (lockActive != 0)
            n = kSubModeLockOn;
        if (lookAround != 0)
            n = kSubModeLookAround;
        if (w.forcedView != 0) {
            n = kSubModeForcedView;
            if (w.lockDrop != 0)
                lockTarget = nullptr;
        }
        if (n != 0)
            RequestMode(n);
    }
    // These three are requested even when a sub-mode already stands, in this order, with the
    // second overhead view last.
    if (lookAtObject != nullptr)
        RequestMode(kSubModeLookAt);
    if (w.overheadView[0] != 0)
        RequestMode(kSubModeOverheadA);
    if (w.overheadView[1] != 0)
        RequestMode(kSubModeOverheadB);
    return RequestedSubMode;
}

void cCamera::Dispatch(int n)
{
    // The lock goes before the handler runs, so the handler finds it cleared.
    if (ClearsLockOn(n))
        DropLockOn();
    // The time is set after FollowFrame has counted it down for this frame. With frameStep 1 the
    // next frame sees 1 and the one after 0, so a sub-mode that follows 4 and reads
    // specialDistance keeps the 8 units for one more frame.
    if (n == kSubModeFar) {
        specialDistance = kFarDistance;
        specialDistanceTime = kFarFrames;
    }
    SubModeHandler handler = HandlerOf(n);
    // Only the handler is swapped for the default one. RequestedSubMode and the number passed to
    // the log stay n, and a lock dropped above stays dropped.
    if ((n == kSubModeLockOn && lockOnSuppress != 0) || (n >= 13 && n <= 16 && overrides.pitchCeilingOn != 0))
        handler = SubModeTable[0];
    handler(*this);
}

// Only stores what the frame did; LogFollow does the formatting. A track of -1 marks a frame
// driven by a sub-mode.
void cCamera::NoteFollowLog(int subMode, int track)
{
    followLog_.subMode = subMode;
    followLog_.track = track;
    followLog_.pending = 1;
}

void cCamera::LogFollow()
{
    cFollowLog& log = followLog_;
    if (log.pending == 0)
        return;
    // Clearing the mark lets one noted frame be counted and logged once, however often this is
    // called.
    log.pending = 0;
    const int frame = log.frames++;
    const bool changed = log.subMode != log.loggedSubMode || log.track != log.loggedTrack;
    // A change prints at once and skips the countdown. Otherwise wait falls from 60, so 59
    // unchanged frames are silent and the 60th prints. The frame number advances on silent frames
    // too.
    if (!changed && --log.wait > 0)
        return;
    log.wait = kLogInterval;
    log.loggedSubMode = log.subMode;
    log.loggedTrack = log.track;
    const D3DXVECTOR4& eye = view_.GetEye();
    char line[128];
    if (log.track >= 0)
        std::snprintf(line, sizeof line, "[Camera] follow frame %d: track %d eye %.3f %.3f %.3f", frame, log.track,
                      eye.x, eye.y, eye.z);
    else
        std::snprintf(line, sizeof line, "[Camera] follow frame %d: sub-mode %d distance %.3f eye %.3f %.3f %.3f",
                      frame, log.subMode, Distance, eye.x, eye.y, eye.z);
    HwDebugNotice(line);
}

// The heart of the follow camera.
// Inputs: the player (gPlayer) and its camera words, the one-frame requests
// and overrides, the lock candidates, the target list, the collision meshes.
// State: the lock-on, the look-around hold, the special-distance time, the
// probe results, the angles and lags.
// Outputs: the new pose (NewEye, NewTarget, NewUp, TargetDistance) for
// SmoothView, the sub-mode in RequestedSubMode (LastSubMode after Update).
void cCamera::FollowFrame()
{
    rotated = 0;
    queriesIssued = 0;
    // Without a player the frame ends here, with TargetObject null and the previous pose goals
    // still in place.
    TargetObject = gPlayer;
    if (TargetObject == nullptr)
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    if (w.specialMovement == 0 || TargetPitch <= 0.0f)
        pitchInput = 0;
    yawInput = 0;
    // Last frame's goals are saved before the base pose overwrites them further down;
    // FollowFramingHeading reads lastNewEye to keep its eye still.
    lastNewTarget = NewTarget;
    lastNewEye = NewEye;
    lastNewUp = previousUp = NewUp;
    lastTargetFovy = TargetFovy;
    lastTargetDistance = TargetDistance;

    // A direct view takes the whole frame: pad copy, probes, lock-on and sub-mode choice are
    // skipped, and CloseCutFrame leaves the state clean for the frame after it.
    if (direct.active != 0) {
        DirectViewFrame();
        BindPlayer();
        CloseCutFrame();
        return;
    }
    // An object's request (em0500: the last motion of its struggle) as the
    // player's.
    if (CameraObjectRequests::TakeResetReference())
        direct.resetReference = 1;
    if (direct.resetReference != 0) {
        direct.resetReference = 0;
        PlayerResetCameraReference();
    }
    // The size comes from padBlock, so controlBlock must hold at least as many bytes.
    std::memcpy(padBlock, w.controlBlock, sizeof padBlock);
    CameraTrackSet::Update();
    if (CameraTrackSet::IsApplied()) {
        Retime();
        CloseCutFrame();
        const CameraTrack* track = CameraTrackSet::Current();
        NoteFollowLog(kSubModeCutFrame, track != nullptr ? track->GetKey() : 0);
        return;
    }

    FrameMatrix = w.gravityFrame;
    FrameMatrixInv = w.gravityFrameInverse;
    // The pose is rebuilt from the base on each frame. A handler that leaves one of these alone
    // gets the base value, not last frame's goal.
    NewTarget = baseTarget;
    NewEye = baseEye;
    NewUp = baseUp;
    localEyeOffset = localTargetOffset;

    ProbeSurroundings();
    TargetFovy = defaultFovy;
    // Order matters from here to Dispatch: the lock state, then the enemy that may forbid it, then
    // the enemy's and the look-around's claims, and last the choice that reads them all.
    UpdateLockOn();
    if (specialDistanceTime > 0.0f)
        specialDistanceTime -= frameStep;
    FindSpecialEnemy();
    // Moves 8 percent of the gap per frame, whatever frameStep is: from 4 toward a goal of 6 the
    // first frame gives 4.16.
    DefaultDistance = (1.0f - kDefaultDistanceEase) * DefaultDistance + kDefaultDistanceEase * defaultDistanceGoal;
    ChooseSpecialSubMode();
    UpdateLookAround();
    const int n = ChooseSubMode();
    Dispatch(n);
    // Cleared after the handler has run, so a request to turn to a point serves one dispatched
    // frame.
    turnToPoint = 0;

    // Both lock yaw limits shrink a little per frame to a floor: the rate by 0.005 down to 0.025
    // (0.04 needs three frames), the step by 0.1 degrees down to 1.5 degrees.
    lockYawRate = std::max(lockYawRate - 0.005f, 0.025f);
    lockYawMaxStep = std::max(lockYawMaxStep - 0.0017453292f, 0.02617994f);
    Retime();
    NoteFollowLog(n, -1);
}

// Sub-mode 48. Without a special enemy there is no one to look down from:
// the default handler runs.
void cCamera::FollowOverheadObject()
{
    if (specialEnemy == nullptr) {
        FollowDefault();
        return;
    }
    // The offset is in the enemy's own frame, so the eye turns with the enemy. The up vector below
    // is the fixed world Y axis, and this handler calls no obstruction test.
    NewEye = Point(TransformPoint(D3DXVECTOR3(-10.0f, 120.0f, 60.0f), specialEnemy->Root().world));
    NewTarget = TargetObject->centre;
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    UpdateFollowLag();
}
