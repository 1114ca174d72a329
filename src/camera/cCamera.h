#pragma once
// The game camera: the base camera plus the control modes (follow, script,
// free placement), the per-component smoothing with lags, the one-frame
// overrides that other subsystems set each frame, the reset behind the player
// and the saved view.

#include "camera/CameraPlayer.h"
#include "camera/CameraProbeBatch.h"
#include "camera/cCameraBase.h"
#include "hit/cColck.h"
#include "hw/input/HwPad.h"

class cGameObj;
class cModel;

class cCamera : public cCameraBase {
public:
    enum eControlMode : std::int32_t { kModeNone = 0, kModeFollow = 1, kModeScript = 2, kModeFreePlacement = 3 };
    static constexpr int kControlModes = 6;
    using ModeOperation = void (*)(cCamera&);
    // Indexed by the control mode.
    static const ModeOperation ControlModeTable[kControlModes];

    void Update() override;
    int ClearLockOn() override;
    void DetachTarget() override { TargetObject = nullptr; }
    void ResetBehindPlayer(int type) override;
    // The full game-camera initialisation at every scene start.
    void Init() override;

    void RequestMode(int subMode);
    // The track ride's rider velocity in world space, written every frame.
    D3DXVECTOR4 trackCameraVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    // Raised by the gm017c paired move at its start.
    std::int32_t cameraHoldRequest = 0;
    // Raised for one frame by the linked actions (cleared at the update's
    // end): this frame's target corrections are left out.
    std::int32_t adjustOffFrame = 0;
    void Reset(float frames, int flag);
    void SaveView();
    void RestoreView();
    void SetViewOffset(const D3DXVECTOR4& translation, const D3DXVECTOR4& rotation);
    void SmoothView();
    // The re-timing rule: each wanted value that moved restarts its smoothing
    // from the shown one (only once the blend has ended).
    void Retime();

    // Control modes and script shots.
    void FollowFrame();
    void ScriptFrame();
    void FreePlacementFrame();
    // The player becomes the target object and the wanted and current
    // angles are measured from the view in its gravity frame; the player or
    // null.
    cGameObj* BindPlayer();
    void SetControlMode(int mode);
    void SetControlModeBlend(int mode, float frames);
    void SetScriptView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXMATRIX* upObject);
    void SetScriptTarget(const D3DXVECTOR4& target, const D3DXMATRIX* upObject);
    void SetScriptViewAngles(const D3DXVECTOR4& eye, const D3DXVECTOR4& angles, float distance,
                             const D3DXMATRIX* upObject);
    // Script view from the target: the eye stands the distance behind it
    // along the angles (pitch, yaw, roll); the orbit distance is kept.
    void SetOrbit(const D3DXVECTOR4& target, const D3DXVECTOR4& angles, float distance, const D3DXMATRIX* upObject);
    float OrbitDistance() const { return orbitDistance_; }
    void SetDirectViewActive(int flag);
    // A script's camera motion: a running motion with the script-mode flag
    // hands the camera to script control first (the flag cleared).
    void PlayMotionInScript(const void* data, std::size_t size, const cCameraAttachTarget* object, float blendFrames,
                            float speed, float startFrame, int flags);
    // The event camera (control mode 3): the wanted pose and the shown view
    // from the points; the view turned about its own axes (the roll given as
    // (0, 0, roll)); the field of view shown and wanted.
    void SetLookAt(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up);
    void SetRoll(const D3DXVECTOR4& angles);
    void SetFov(float x) { fovy = TargetFovy = x; }
    // Binds the camera to the object's bone; without an object nothing
    // changes. 0 when the object's model lacks the bone.
    int AttachToBone(int bone, const cCameraAttachTarget* object);
    // The wanted pose and angles from the view; both mode words = value.
    void SyncAndHold(int value);
    // The first mode word copied into the second.
    void KeepMode() { modeWords[1] = modeWords[0]; }
    // The second game camera under the debug menus: type 2 opens and closes
    // the menu; the menu or the pad-driven view runs on a copy of the pad.
    void DebugFrame(int type);
    void DebugMenu();
    void DebugPadView(int type);

    // One-frame overrides.
    // The main camera (another takes nothing): what objects asked from their
    // phases (CameraObjectRequests) becomes its own (Update's start).
    void TakeObjectRequests();
    // The height and pitch objects asked for this frame.
    void TakeObjectViewRequests();
    // An object's sway request (interval, amplitude), renewed each frame
    // while wanted; clearing it stops only the sway it started.
    void SetRequest(float interval, float amplitude);
    void ClearRequest();
    int HasRequest() const { return swayRequest; }
    // Drops every override set so far this frame (the next setter counts).
    void ClearOverrides();
    void SetDistanceOverride(float distance);
    void SetDistance(float distance) { SetDistanceOverride(distance); }
    void SetDistanceSpeed(float x);
    void SetDistanceRates(float grow, float shrink);
    void SetHeightParams(float goal, float rate, float maxStep);
    int SetPitch(float pitch, float lowerLimit);
    void SetPitchUpOffset(float x);
    void SetPitchDownOffset(float x);
    void SetPitchUpFixed(float x);
    void SetPitchDownFixed(float x);
    void SetPitchCeiling(float x);
    void SetLagOverride(float eye, float target);
    void SetLookAtObject(cModel* object, float angle, int bone);
    void SetLookAtObjectPoint(cModel* object, const D3DXVECTOR4& point, float angle, int bone);
    // The look at the object from an eye point (the point is the eye).
    void SetLookAtObjectFrom(cModel* object, const D3DXVECTOR4& eye, float angle, int bone)
    {
        SetLookAtObjectPoint(object, eye, angle, bone);
    }
    void SetLookAtPoint(const D3DXVECTOR4& up);
    // A room script's aim at an object with an offset and an angle. Least
    // form: the request is kept (by the object's serial, 0 for none) and no
    // control mode reads it yet.
    struct cObjectAim {
        std::uint32_t serial = 0;
        D3DXVECTOR4 offset{0.0f, 0.0f, 0.0f, 1.0f};
        float angle = 0.0f;
        std::int32_t flag = 0;
        std::uint32_t requests = 0;
    };
    void SetTargetObject(const cGameObj* object, const D3DXVECTOR4& offset, float angle, int flag);
    cObjectAim objectAim;
    void EnableLookAround();
    int DisableLookAround();
    // The room scripts' aim override: the point, its blend and speed, and the
    // flag up. Nothing is checked or cleared here.
    void SetAimOverride(const D3DXVECTOR4& point, float blend, float speed);
    void DropLockOn();

    // Follow sub-modes ---------------------------------------------------------
    static constexpr int kSubModes = 71;       // handlers 0-70
    static constexpr int kSubModeCutFrame = 71; // a cut-volume or direct-view frame
    static constexpr std::uint32_t CameraCollisionMask = 0x400090;
    using SubModeHandler = void (*)(cCamera&);
    // Indexed by the sub-mode; 0 and rows without a handler of their own
    // run the default handler.
    static const SubModeHandler SubModeTable[kSubModes];
    // The handler of sub-mode n (the default one outside 1-70).
    static SubModeHandler HandlerOf(int n);

    void FollowOverheadObject();
    void FollowDefault();
    void FollowLockOn();
    void FollowFar();
    void FollowStickTurn();
    void FollowStickTurnPlaced();
    // The orbit sub-modes (2, 3, 13, 14, 16-31, 57, 66, 69); others run the
    // default handler.
    void FollowOrbit(int subMode);
    // The fixed shots (6, 7, 10-12, 15, 58-63). Sub-mode 6 pulls the ride
    // back onto its circle through the ride's own setter; the camera step
    // runs after the object phases, so the ride then lags one frame.
    void FollowFixedShot(int subMode);
    // The framing sub-modes: toward the special enemy (39, 41) or along a
    // fixed heading (42-44).
    void FollowFramingEnemy(int subMode);
    void FollowFramingHeading(int subMode);
    // Sub-mode 70: the view from the player's head.
    void FollowLookAround();
    // Sub-mode 5: close behind the shoulder, over the ground under the
    // player, the shown eye and target pushed out of walls.
    void FollowNearView();
    void UpdateAnglesNearView();
    // Without ground within 20 units the target is the far-hit one.
    void PlaceTargetOverGround();
    // Sub-modes 55 and 56: straight down from above the player.
    void FollowOverhead(int subMode);
    // Sub-mode 64: behind the prop the player rides; 65: along the player's
    // local down direction.
    void FollowRideProp();
    void FollowLookDown();
    // The object-anchored sub-modes: a bone of the look-at object (32), the
    // player with the second player-side object (33), the ride of the gm0180
    // fight (35), along bone 2 of the player's linked object (67), through
    // the view object (68). Without its object each runs the default
    // handler (67 keeps last frame's points).
    void FollowLookAtBone();
    void FollowWithPartner();
    void FollowRidingBoss();
    void FollowLinkedBone();
    void FollowViewObject();
    // The enemy-fight orbits (36, 40, 52-54): the enemy kept in front, the
    // pitch from the height between the player and the enemy, the distance
    // per fight; 52 and 53 keep their situation in SubModeStep.
    void FollowEnemyFight(int subMode);
    // The large-enemy fights: the gm0180 fight's first phase (34), the
    // em0070 family's phases 2 and 3 (37, 38), the em00b0 bands (46), the
    // flanks of em00d0 and em0300 (49). The view turns toward the enemy.
    void FollowGimmickBoss();
    void FollowEnemyPhase(int subMode);
    // The handlers of those modes.
    void FollowEnemyRaised() { FollowEnemyFight(36); }
    void FollowEnemyGround() { FollowEnemyFight(40); }
    void FollowEnemyStaged() { FollowEnemyFight(52); }
    void FollowEnemyStagedAlt() { FollowEnemyFight(53); }
    void FollowEnemyCounter() { FollowEnemyFight(54); }
    void FollowEnemyPhase2() { FollowEnemyPhase(37); }
    void FollowEnemyPhase3() { FollowEnemyPhase(38); }
    void FollowEnemyBandsAlt();
    void FollowEnemyFlanks();
    // The em0100 fight (45): a distance band or a situation from its words
    // in SubModeStep.
    void FollowEnemyBands();
    // The stage-driven bosses: the em0200 script step (47; a step outside
    // its table takes the row of every other step), the em0400 arena (50),
    // the em0600 platforms and parts (51).
    void FollowEnemyScripted();
    void FollowEnemyArena();
    void FollowEnemyStages();
    // Sub-mode 63's intro (program-wide): its state and its slow frames.
    static int sideViewIntroState;
    static int sideViewIntroFrames;
    // The auxiliary setting a boss asks for while it is framed: on with its
    // two values, or off.
    void SetAuxParams(float a, float b)
    {
        auxOn = 1;
        auxValues[0] = a;
        auxValues[1] = b;
    }
    void ClearAuxParams() { auxOn = 0; }
    std::int32_t auxOn = 0;
    float auxValues[2] = {0.0f, 0.0f};

    // Solvers: lags, angles, the up vector and player input.
    void UpdateFollowLag();
    int UpdateAngles();
    void UpdateUpVector();
    void ApplyManualRotation();
    void ApplyManualPitchOffset();
    float GetManualYawInput();
    float GetViewYaw() const;
    void SyncAnglesInPlayerFrame();
    float GetYawFromPlayerTo(const D3DXVECTOR4& point, float* distanceOut) const;
    float GetLocalYawBetween(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float* distanceOut) const;
    float GetSideTurnStep(const D3DXVECTOR4& point, float outer, float inner, float step) const;
    float ApproachYawBesidePoint(const D3DXVECTOR4& point, float offset, float rate, float maxStep) const;
    void GetBehindPlayerView(D3DXVECTOR4* eyeOut, D3DXVECTOR4* targetOut, D3DXVECTOR4* upOut) const;
    // The default view behind the followed object (the shown view without
    // one): its eye and target.
    void GetDefaultView(D3DXVECTOR4* eyeOut, D3DXVECTOR4* targetOut) const
    {
        D3DXVECTOR4 up;
        GetBehindPlayerView(eyeOut, targetOut, &up);
    }
    void SetTargetAbovePlayer();
    void SetTargetFromPlayerOffset();
    void ResetDistance();
    void ResetDistanceAlt() { ResetDistance(); }
    void KeepSyncFlag();

    // Obstruction, surroundings probes and automatic pitch.
    int ResolveObstruction(int flags);
    void ProbeSurroundings();
    void UpdateAutoPitch();
    void PitchTowardLockPoint();
    void ChooseLockOnYaw();
    // Turns TargetYaw so that the eye stands on the far side of the player
    // from the object (null: the nearest special enemy), dodging walls with
    // three probes (none when useProbes is 0).
    void ChooseEnemyYaw(float minDistance, float threshold, cGameObj* object, int useProbes);
    int IsPlayerNearMarkPoint(int mode) const;
    float GetFitDistance(const D3DXVECTOR4& point, float margin) const;
    float GetFitDistanceForObject(cGameObj* object) const;

    // Common steps of the sub-mode handlers.
    void PlaceFollowEyeFromAngles(int useTargetDistance);
    void PlaceFollowTarget();
    void PlaceFollowTargetEnemyRaise();
    void PlaceFollowTargetFarRaise();
    void DriftYawToFacing();
    void PitchForSpecialEnemy();
    // The pitch step rule toward g: a thirtieth of the error, at most
    // maxStep, nothing within 1 degree; true when it moved.
    bool PitchStep(float g, float rate = 1.0f / 30.0f, float maxStep = 0.017453292f);
    // The side-swing yaw rule.
    void SideSwingYaw(float swing, float rate, float maxStep);

    // The default handler's shared operations.
    void AutoYaw();
    void ChooseFollowTarget();
    void UpdateGoalDistance();
    void UpdateGoalDistanceNearEnemy();
    float GetFitDistanceForObjects(cGameObj* a, cGameObj* b, cGameObj* c) const;
    float GetFitDistanceForPointAndObjects(const D3DXVECTOR4& point, cGameObj* b, cGameObj* c) const;

    // The "MoveJob" queue the probes run on (null: the calling thread).
    static void SetProbeWorkers(JobManager* workers);

    enum eLag { kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance, kLagFovy, kLags };
    enum eCounter {
        kCountEyeX, kCountEyeY, kCountEyeZ, kCountEyeW, kCountTargetX, kCountTargetY, kCountTargetZ, kCountTargetW,
        kCountUp, kCountDistance, kCountFovy, kCounters
    };

    std::int32_t RequestedSubMode = 0;
    std::int32_t LastSubMode = 0;
    std::int32_t SubModeStep = 0;
    float SubModeTimer = 0.0f;
    std::int32_t padBlock[36]{};
    // The camera's own query object for its segment tests.
    cColck colck;
    // The followed object: the player while one is bound, else null.
    cGameObj* TargetObject = nullptr;
    D3DXVECTOR4 localTargetOffset{0.0f, 1.3f, 0.0f, 1.0f};
    D3DXVECTOR4 localEyeOffset{0.0f, 1.3f, 0.0f, 1.0f};
    D3DXVECTOR4 lastNewEye{0, 0, 0, 1}, lastNewTarget{0, 0, 0, 1}, lastNewUp{0, 1, 0, 1};
    float lastTargetFovy = 0.0f, lastTargetDistance = 0.0f;

    D3DXVECTOR4 baseEye{0, 0, 0, 1}, baseTarget{0, 1.3f, 0, 1}, baseUp{0, 0.017453292f, 0, 1};
    D3DXVECTOR4 autoPitchGoal{-0.13962634f, CameraConst::kPi, 0.0f, 0.0f};

    // Lock-on.
    std::int32_t lockActive = 0;
    float lockLinger = 0.0f;
    D3DXVECTOR4 lockPoint{0, 0, 0, 1};
    std::int32_t lockKind = 0;
    float lockReacquire = 0.0f;
    float lockSize = 0.0f;
    float landingTime = 0.0f;
    cGameObj* lockTarget = nullptr;
    std::int32_t lockOneFrame[2] = {0, 0};
    // The camera-area options raised for this frame (0x10000, 0x80): by the
    // camera areas with those option bits, or by a room script.
    std::uint32_t areaOptions = 0;
    void RaiseAreaOption(std::uint32_t option) { areaOptions |= option; }
    float lockYawRate = 0.025f;
    float lockYawMaxStep = 0.02617994f;

    float FollowLag[kLags] = {20, 10, 20, 10, 20, 20, 30};
    float counters[kCounters]{};

    float pitchBiasSmoothed = 0.0f, pitchBiasGoal = 0.0f;
    std::int32_t pitchBiasClass = 0;
    std::int32_t upBlendActive = 0;
    float upBlendLeft = 0.0f;
    float upBlendStep = 0.0f;
    D3DXMATRIX upBlendMatrix{}, upBlendMatrixInv{};
    float obstructionRatio = 1.0f;
    std::int32_t obstructed = 0;
    std::int32_t airBias = 1;
    // The ledge test: enabled (persistent), requested and disabled (one frame).
    std::int32_t ledgeTest = 1;
    std::int32_t ledgeTestRequest = 0;
    std::int32_t ledgeTestDisable = 0;
    std::int32_t tightSpace = 0;
    std::int32_t secondSituation = 0;
    std::int32_t lockSide = 0;
    float climbTime = 0.0f;
    std::int32_t pitchSettling = 0;
    float extraPitchOffset = 0.0f;

    // Surroundings probes: ground under the player, 1 and 6 units ahead, the
    // wall ahead at head height, and the step height in the view direction.
    D3DXVECTOR4 groundPoint{0, 0, 0, 1}, aheadPoint1{0, 0, 0, 1}, aheadPoint6{0, 0, 0, 1}, wallPoint{0, 0, 0, 1};
    float groundDepth = 15.0f, aheadDepth1 = 15.0f, aheadDepth6 = 15.0f, wallFree = 7.0f;
    float stepHeight = 0.0f;

    // The nearest special enemy and the nearby targets.
    cGameObj* specialEnemy = nullptr;
    std::int32_t specialNear = 0;
    float specialDistance2D = 100000000.0f;
    std::int32_t nearbyTargets = 0;
    std::int32_t lockPermitted = 1;

    // Per-frame input flags.
    std::int32_t rotated = 0, pitchInput = 0, yawInput = 0, wasRotated = 0;
    float manualPitchOffset = 0.0f;
    // The default handler's two countdowns and the follow frame's
    // camera-distance switch.
    float autoYawCountdowns[2] = {0.0f, 0.0f};
    std::int32_t distanceSwitch = 0;
    // Segment queries the last follow frame issued.
    std::int32_t queriesIssued = 0;
    float snapTime = 0.0f;
    std::int32_t noLockRequest = 0;
    std::int32_t lockOnSuppress = 0;
    std::int32_t skipObstruction = 0;
    // Raised (and kept) by a boss's summon and phase drop.
    std::int32_t bossView = 0;
    // This frame: a linked prop began its sequence / runs one.
    std::int32_t sequenceBegin = 0;
    std::int32_t sequenceHold = 0;
    std::int32_t probePitchRequest = 0;
    std::int32_t lookAroundPitchRequest = 0;

    // Look-at.
    cModel* lookAtObject = nullptr;
    float lookAtAngle = 0.6981317f;
    std::int32_t lookAtBone = 0;
    std::int32_t lookAtPointOn = 0;
    std::int32_t lookAtUpOn = 0;
    D3DXVECTOR4 lookAtPoint{0, 0, 0, 1};
    D3DXVECTOR4 lookAtUp{0, 1, 0, 0};

    // Pitch lower limit.
    std::int32_t pitchLimitHold = 0;
    float pitchLimitGoal = 0.7853982f;
    float pitchLimitSmoothed = 0.7853982f;

    std::int32_t followEnabled = 1;
    std::int32_t lookAround = 0;
    std::int32_t lookAroundSecond = 0;
    float lookAroundCounter = 0.0f;

    struct cSavedView {
        float distance = 0.0f;
        float fovy = CameraConst::kDefaultFovy;
        D3DXMATRIX frame{};
        D3DXVECTOR4 eye{0, 0, 0, 1}, target{0, 0, 1, 1}, up{0, 1, 0, 1};
    } saved;

    // The debug frame's copy of the combined pad record.
    Hw::cPadState debugPad{};
    // What sub-mode 68 looks through (set by the object that requests it).
    cModel* viewObject = nullptr;
    // Sub-mode 5's idle times (frames; kept across sub-modes).
    float pitchIdle = 0.0f, yawIdle = 0.0f;
    // Sub-mode 64's view of the ridden prop (reset on its first frame).
    struct cPropView {
        float yawOffset = 0.0f, side = 0.0f, lean = 0.0f, leanDelay = 0.0f, targetHeight = 0.0f;
    } propView;

    std::int32_t spareWord = 0;
    std::int32_t climbLook = 0;

    // What room scripts write for the follow camera: a point to turn to, the
    // turn's blend and speed (radians) and its flag; the one-frame steering
    // flag.
    struct cAimOverride {
        D3DXVECTOR4 point{0, 0, 0, 1};
        float blend = 0.0f;
        float speed = 0.0f;
        std::int32_t on = 0;
    } aimOverride;
    std::int32_t steerRequest = 0;

    // What room scripts set around their events: the override mode and its
    // two offsets, the two blend values, the follow height (A) and
    // distance (B), two one-frame requests, the aim point above the player
    // with its height and flag, and the script word the rooms give values.
    struct cScriptWords {
        std::int32_t overrideMode = -1;
        D3DXVECTOR4 offsets[2] = {{0, 0, 0, 1}, {0, 0, 0, 1}};
        float blendValues[2] = {30.0f, 30.0f};
        float followValueA = 0.0f, followValueB = 0.0f;
        std::int32_t requestA = 0, requestB = 0;
        float aimHeight = 1.3f;
        D3DXVECTOR4 aimPoint{0, 0, 0, 1};
        std::int32_t aimFlag = 0;
        std::int32_t word = 0;
    } scriptWords;
    void ClearOffsets();
    void SetBlendValues(float frames);
    // The blend time of the next change, from the current values.
    void SetBlendFrames(float frames) { TakeSnapshot(frames); }
    void SetFollowValueA(float value) { scriptWords.followValueA = value; }
    void SetFollowValueB(float value) { scriptWords.followValueB = value; }
    // One frame each: cleared by the next camera update.
    void SetScriptRequestA() { scriptWords.requestA = 1; }
    void SetScriptRequestB() { scriptWords.requestB = 1; }
    // Nothing without a player.
    void AimAbovePlayer();

    struct cOverrides {
        float distance = 0.0f;
        std::int32_t distanceOn = 0;
        float rateShrink = 2.0f; // the largest change per frame
        float rateGrow = 0.5f;   // the largest change while moving away
        std::int32_t ratesOn = 0;
        float heightGoal = 0.0f, heightLift = 0.0f, heightRate = 0.1f, heightStep = 0.0f;
        std::int32_t heightOn = 0;
        float pitch = 0.0f;
        std::int32_t pitchOn = 0;
        float lagEye = 0.0f, lagTarget = 0.0f;
        std::int32_t lagOn = 0;
        float pitchUp = 0.0f, pitchDown = 0.0f;
        std::int32_t pitchUpOffsetOn = 0, pitchDownOffsetOn = 0, pitchUpFixedOn = 0, pitchDownFixedOn = 0;
        float pitchCeiling = 0.0f;
        std::int32_t pitchCeilingOn = 0;
        float eyeHeightClamp = 0.0f;
        std::int32_t eyeHeightClampOn = 0;
    } overrides;
    std::int32_t syncFlag = 0;
    std::uint32_t areaWords[4] = {0, 0, 0, 0};
    // What an event left: its field of view and its space (the settings'
    // root transform) with the inverse.
    float storedFovy = CameraConst::kDefaultFovy;
    float orbitDistance_ = 0.0f;
    D3DXMATRIX eventSpace{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXMATRIX eventSpaceInv{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t swayRequest = 0;

private:
    void ClearOneFrameWords();
    void SmoothPoint(D3DXVECTOR4* viewPoint, const D3DXVECTOR4& wanted, const D3DXVECTOR4& snapshot, int firstCounter,
                     float lagXZ, float lagY);
    // The follow frame's steps.
    void CloseCutFrame();
    void UpdateLockOn();
    void FindSpecialEnemy();
    void ChooseSpecialSubMode();
    void UpdateLookAround();
    int ChooseSubMode();
    void Dispatch(int subMode);
    // The follow log: the frame's sub-mode (or applied track, -1 none) noted
    // by the follow frame, and written after the smoothing, every 60th frame
    // and at once when either changes.
    void NoteFollowLog(int subMode, int track);
    void LogFollow();
    // Segment tests on the camera's own query object (counted).
    int TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t type = 2);
    int ThreadTestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t type = 2);
    int TestSegmentMasks(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, std::uint32_t type);
    // A calling-thread segment from `reach` above the point to `clearance`
    // below it along up; on a hit the point becomes the hit raised by the
    // clearance and the eye lags are limited (eye y at most 2, eye x/z at
    // least 2). True on a hit.
    bool KeepAboveFloor(D3DXVECTOR4* point, const D3DXVECTOR3& up, float reach, float clearance);
    void RunProbes();
    void ObstructionSideChecks(const D3DXMATRIX& J, const D3DXMATRIX& K, float n);
    void ObstructionFan(const D3DXMATRIX& J, const D3DXVECTOR4& raised);
    // The three side probes around the player along the bearing b (from the
    // object to the player, r apart): the wanted yaw when a side is blocked
    // (lock side 1), else `open` (lock side 0).
    float SideProbeYaw(float b, float r, float open, bool useProbes);
    // TargetYaw toward y beyond minDistance and the threshold (or on the
    // lock side): a jump when the lock side just came on while obstructed.
    void TurnToSideYaw(float y, float r, float minDistance, float threshold, int sideBefore);
    // The large-enemy pitch step toward g, the angles and the height goal h.
    void LargeEnemyPitch(float g, float h, float rate = 1.0f / 30.0f);
    // The point 100 units ahead of the player (the aim override).
    D3DXVECTOR4 AheadOfPlayer() const;
    // The view turn toward the bearing past a 10-degree dead band, or the
    // drift toward the player's facing without an aim.
    void TurnOrDrift(bool aimed, float bearing, float rate, float limit);
    // The bearing from one point to another in the reference frame.
    float BearingInFrame(const D3DXVECTOR3& from, const D3DXVECTOR3& to) const;
    float FitDistanceOf(cGameObj* object, float margin) const;
    // The two fight variants of the follow target (far: the far raise).
    void PlaceFollowTargetRaised(bool far);
    // The aiming turn-in of sub-modes 2 and 3 (writes TargetYaw).
    void OrbitTurnIn();
    // The view-bearing yaw rule: TargetYaw turns until the view bearing v
    // looks along b (rate, limit, dead band).
    void TurnToBearing(float b, float v, float rate, float limit, float deadBand);
    // The lags a fixed shot sets.
    void SetShotLags(int subMode);
    // TargetDistance = DefaultDistance (the special distance while its time
    // runs), distance lag 10.
    void DefaultOrSpecialDistance();

    CameraProbeBatch probes_;
    struct cFollowLog {
        std::int32_t frames = 0; // follow frames noted
        std::int32_t wait = 0;   // frames until the next line
        std::int32_t subMode = -1, track = -1;
        std::int32_t loggedSubMode = -1, loggedTrack = -1;
        std::int32_t pending = 0;
    };
    cFollowLog followLog_;
};
