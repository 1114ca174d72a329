/*
 * Runs a prop that repeats a motion or drifts until it is thrown, the figure beside it, and the
 * turning holder they can hang from. The prop's Init picks a motion and an action from its spawn
 * parameter, then CreateChildren spawns the others and ties them together. In each Update the prop
 * and the figure first drain their queued commands, then test the pause flag, then run the current
 * action's handler; PostUpdate rebuilds the matrices from the result. A drifting prop steers its
 * followers by queueing its pose to them. The handlers do their setup while step is 0.
 */
#include "gimmick/gm01/gm01c4.h"

#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using PropActions = ObjActionTable<gm01c4, gm01c4::kActionCount>;
using FigureActions = ObjActionTable<gm01c5, gm01c5::kActionCount>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kPropPauseBit = 0x20000000u;
constexpr int kPropPauseWord = 6;
constexpr std::uint32_t kPropOffBit = 0x1;
// 45 degrees in radians.
constexpr float kPropPitch = 0.7853982f;
constexpr float kPropBoundsScale = 2.0f;
constexpr int kPropLayer = 8;
constexpr std::uint32_t kPropSortKey = 8;
// The turn is 0.05 degrees in radians, so 7200 updates make a full circle.
constexpr float kDriftStep = 0.05f, kDriftTurn = 0.0008726646f;
constexpr int kCompanionCategory = 9;
constexpr int kSeqCountFlag = 2;
// Degrees to radians, then halved: a turn rate of 1 gives half a degree a frame at time scale 1.
constexpr float kHolderTurnScale = 0.017453292f * 0.5f;
constexpr int kHolderRoot = -1;

bool PropPaused()
{
    return (GameFlags::Word(kPropPauseWord).load(std::memory_order_relaxed) & kPropPauseBit) != 0;
}

// Brings an angle into [-pi, pi] by whole turns, for the sum of two angles that may pass the end.
// A yaw of 2.0 plus pi is 5.14, which comes back as -1.14.
float WrapPropAngle(float a)
{
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

int PlayPackMotion(cGameObj& object, const char* path, float blend, const char* seq)
{
    return object.PlayMotionFile(path, blend, 0.0f, object.timeScale, 0, seq);
}

// One frame of the motion with its root motion; 1 when it ended or wrapped.
int StepRooted(cGameObj& object)
{
    const int wrapped = object.motion.Update();
    object.motion.ApplyRootMotion(1.0f, 1.0f);
    return wrapped != 0 || object.motion.GetEnded() != 0 ? 1 : 0;
}

// Fills a spawn record with a yaw but no pitch, since gm01c4's Init sets its own. Word B stays as
// spawn.Init leaves it; the mark in word C is what keeps a second prop from drifting, whatever
// word B holds.
cObj* CreateCompanion(std::uint32_t id, const D3DXVECTOR4& at, float yaw, std::int32_t variant, std::uint32_t parameter,
                      std::uint32_t mark)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = at;
    spawn.angles[1] = yaw;
    spawn.variant = variant;
    spawn.spawnWordA = parameter;
    spawn.spawnWordC = mark;
    return ObjManager::Create(id, &spawn, kCompanionCategory);
}

} // namespace

// Null for a null object as well as for one of another class, so callers need a single test.
gm01c4* AsGm01c4(cObj* object) { return dynamic_cast<gm01c4*>(object); }

// ---- gm01c4

cAtHit* gm01c4::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cGameObj* gm01c4::Companion() const { return dynamic_cast<cGameObj*>(companion.Get()); }
cGameObj* gm01c4::Second() const { return dynamic_cast<cGameObj*>(second.Get()); }
cGameObj* gm01c4::Holder() const { return dynamic_cast<cGameObj*>(holder.Get()); }

// Returns 0 before any other setup when the model does not load. The last SetAction argument is
// the motion variant that the handlers read back as parameter, so each case here must agree with
// the motion number chosen in ActRepeat or ActDrift.
int gm01c4::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    Angles().x = kPropPitch;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag2(1);
    const char* first = "100";
    switch (Parameter()) {
    case 1: first = "101"; SetAction(kModeNormal, kActionRepeat, 0, 1); break;
    case 2: first = "101"; SetAction(kModeNormal, kActionRepeat, 0, 2); break;
    case 3: first = "200"; SetAction(kModeNormal, kActionDrift, 0, 0); break;
    case 4:
        // Two props share parameter 4: the leader, which drifts, takes motion 201, and the second
        // prop it spawns carries the mark, fails Drifts() and takes 202.
        if (!Drifts()) {
            first = "202";
            SetAction(kModeNormal, kActionDrift, 0, 2);
        } else {
            first = "201";
            SetAction(kModeNormal, kActionDrift, 0, 1);
        }
        break;
    case 5: first = "100"; SetAction(kModeNormal, kActionRepeat, 0, 3); break;
    // No motion is started here, because ActPose starts its own without a blend on its first step.
    case kOwnParameter: first = nullptr; SetAction(kModeNormal, kActionPose, 0, 0); break;
    default: SetAction(kModeNormal, kActionRepeat, 0, 0); break;
    }
    // Started without a blend and advanced once, so the model has left its rest pose before the
    // first Update. The handler then plays its motion again with a blend of 20.
    if (first != nullptr) {
        PlayProp(first, 0.0f);
        motion.Update();
    }
    SetDrawLayer(kPropLayer);
    SetLightMask(kPropSortKey);
    killHeight = kKillHeight;
    SetBoundsScale(kPropBoundsScale);
    // ActDrift writes Position() from this running copy, so it must start at the placed point or
    // the first drifting frame would jump to the origin.
    drift = Position();
    UpdateMatrices();
    return 1;
}

// Spawns the figure, the second prop and the holder as the parameter asks. The figure is first
// placed in world space, then placed again in the holder's frame if there is a holder, so it still
// stands correctly when the holder is not created.
void gm01c4::CreateChildren()
{
    const int p = Parameter();
    // The mark test ends the recursion: a second prop also has parameter 4 and would otherwise
    // spawn children in its turn.
    if (SceneManager::GetRoomId() == kNoChildrenRoom || p == kOwnParameter || spawnWordC == kSecondPropMark)
        return;
    const float yaw = Angles().y;
    const bool held = p == 0 || p == 1 || p == 2 || p == 5;
    // The companion's place and turn in the prop's frame.
    D3DXVECTOR4 local(0.0f, 0.0f, 3.0f, 1.0f);
    float turn = kPi;
    // Parameters 1 and 2 bring the figure in from 3 units to 2, facing the prop's way for 1 and
    // turned half round for 2. Parameters 3 and 4 put it on the prop itself, unturned, as ActDrift
    // sends it the prop's own pose.
    if (p == 1 || p == 2) {
        local.z = 2.0f;
        turn = p == 2 ? kPi : 0.0f;
    } else if (p == 3 || p == 4) {
        local.z = 0.0f;
        turn = 0.0f;
    }
    if (Drifts()) {
        // The offset goes through the prop's rotation, which includes its pitch, so "3 units
        // ahead" also changes the height.
        const D3DXVECTOR3 offset = ObjMath::Turned(Hw::Xyz(local), RotationMatrix());
        const D3DXVECTOR4 at(Position().x + offset.x, Position().y + offset.y, Position().z + offset.z, 1.0f);
        companion.Set(CreateCompanion(gm01c5::kId, at, WrapPropAngle(yaw + turn), variant, spawnWordA, 0));
        // The second prop starts at the same point and takes over the full rotation matrix, since
        // the spawn record passes on no more than the yaw.
        if (p == 4) {
            if (cObj* o = CreateCompanion(kId, Position(), yaw, variant, 4, kSecondPropMark)) {
                if (auto* g = dynamic_cast<cGameObj*>(o)) {
                    g->SetRotationMatrix(RotationMatrix());
                    g->RebuildInverseRotation();
                }
                second.Set(o);
            }
        }
    }
    if (held) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = Position();
        spawn.angles[0] = Angles().x;
        spawn.angles[1] = yaw;
        holder.Set(ObjManager::Create(gm01c8::kId, &spawn, kCompanionCategory));
        if (cGameObj* h = Holder()) {
            // On the holder's root, which stands where the prop stood with
            // its angles: the prop at its origin unturned, the companion at
            // its place and turn in that frame.
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
            // The holder's matrices are built before anything is attached to its root, so the
            // children start from its real place.
            h->UpdateMatrices();
            AttachToBone(h, kHolderRoot);
            if (cGameObj* c = Companion()) {
                c->Position() = local;
                c->Angles() = D3DXVECTOR4(0.0f, turn, 0.0f, c->Angles().w);
                c->AttachToBone(h, kHolderRoot);
            }
        }
    }
    // The same steps as PostUpdate, run once now so that the prop's matrices already follow the
    // holder before its first frame.
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    expression.Update();
}

// Handles one queued command. Pose commands are taken by ApplyPose; velocity parts gather in the
// caller's vector, and kThrow uses whatever has gathered so far. A part that was not sent keeps
// the value of the last flightVelocity, which Update puts there first.
void gm01c4::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context)
{
    auto& prop = static_cast<gm01c4&>(target);
    auto* velocity = static_cast<D3DXVECTOR4*>(context);
    if (PropCommands::ApplyPose(prop, command.command, command.value))
        return;
    switch (command.command) {
    case PropCommands::kVelocityX: velocity->x = CommandFloat(command.value); break;
    case PropCommands::kVelocityY: velocity->y = CommandFloat(command.value); break;
    case PropCommands::kVelocityZ: velocity->z = CommandFloat(command.value); break;
    case PropCommands::kThrow: prop.StartThrow(prop.Position(), *velocity); break;
    default: break;
    }
}

// Ignores objects that are not a gm01c4. The order matters: kThrow reads the position and velocity
// that the six commands before it have set, so it must be pushed last.
void gm01c4::Throw(cObj* prop, const D3DXVECTOR4& position, const D3DXVECTOR4& velocity)
{
    if (AsGm01c4(prop) == nullptr)
        return;
    ObjCommandQueue::Push(prop, PropCommands::kPlaceX, PlayerCommandFloat(position.x));
    ObjCommandQueue::Push(prop, PropCommands::kPlaceY, PlayerCommandFloat(position.y));
    ObjCommandQueue::Push(prop, PropCommands::kPlaceZ, PlayerCommandFloat(position.z));
    ObjCommandQueue::Push(prop, PropCommands::kVelocityX, PlayerCommandFloat(velocity.x));
    ObjCommandQueue::Push(prop, PropCommands::kVelocityY, PlayerCommandFloat(velocity.y));
    ObjCommandQueue::Push(prop, PropCommands::kVelocityZ, PlayerCommandFloat(velocity.z));
    ObjCommandQueue::Push(prop, PropCommands::kThrow, 0);
}

void gm01c4::StartThrow(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity)
{
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    Detach(0);
    Position() = D3DXVECTOR4(position.x, position.y, position.z, 1.0f);
    // The velocity is kept in the object because ActThrown applies it again each frame; w is 0 as
    // it is a direction.
    flightVelocity = D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f);
    SetAction(kModeNormal, kActionThrown, 0, 0);
}

void gm01c4::Update()
{
    // Both tables are indexed by eAction, so their entries must stay in the order of that enum.
    static constexpr PropActions::Handler kCheck[kActionCount] = {&gm01c4::CheckNone, &gm01c4::CheckNone,
                                                                  &gm01c4::CheckNone, &gm01c4::CheckNone,
                                                                  &gm01c4::CheckNone};
    static constexpr PropActions::Handler kExec[kActionCount] = {&gm01c4::ActIdle, &gm01c4::ActRepeat,
                                                                 &gm01c4::ActDrift, &gm01c4::ActPose,
                                                                 &gm01c4::ActThrown};
    D3DXVECTOR4 velocity = flightVelocity;
    // Drained before the pause test, so a throw that arrives during a pause is still accepted; its
    // flight begins when the pause ends.
    ObjCommandQueue::Drain(*this, &gm01c4::ApplyCommand, &velocity);
    if (PropPaused())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Activated before the handler runs, so that a Deactivate inside ActThrown has the last word
    // for the frame. attackOn is cleared here for the same reason: the handler sets it again while
    // the volume is live.
    Activate();
    attackOn = 0;
    PropActions::Run(*this, kCheck, kExec);
    if (Position().y < killHeight) {
        Retire();
        return;
    }
    if (TestStateBits(kPropOffBit) != 0)
        Deactivate();
}

// The attachment is resolved first because the matrices are built from the place it gives, and the
// bone links need finished matrices.
void gm01c4::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    expression.Update();
}

// The children are retired with the prop and their references cleared, so that none outlives it
// and no reference is left to one on its way out.
void gm01c4::Release()
{
    for (cObjRef* r : {&companion, &second, &holder})
        if (cObj* o = r->Get()) {
            o->Deactivate();
            o->Retire();
            r->Clear();
        }
    cGameObj::Release();
}

// Passes the change on to the figure and the second prop; the holder is left as it is. Enable
// mirrors this.
void gm01c4::Disable()
{
    cGameObj::Disable();
    for (cObjRef* r : {&companion, &second})
        if (cObj* o = r->Get())
            o->Disable();
}

void gm01c4::Enable()
{
    cGameObj::Enable();
    for (cObjRef* r : {&companion, &second})
        if (cObj* o = r->Get())
            o->Enable();
}

// The number is three digits, so the path takes 26 bytes with its end mark and fits the buffer.
void gm01c4::PlayProp(const char* number, float blend)
{
    char path[40];
    std::snprintf(path, sizeof path, "gm01c4.dat\\gm01c4_%s.mot", number);
    PlayPackMotion(*this, path, blend, nullptr);
}

void gm01c4::ActIdle()
{
    if (step == 0) {
        PlayProp("000", 20.0f);
        motion.SetLoop();
        step = 1;
    }
    StepRooted(*this);
}

// Plays the motion variant times, then idles. With variant 3 the endings find 3, 2 and 1 in the
// counter: the first two replay the motion and the third switches to ActIdle.
void gm01c4::ActRepeat()
{
    const char* number = parameter == 1 || parameter == 2 ? "101" : "100";
    if (step == 0) {
        PlayProp(number, 20.0f);
        repeat = variant;
        step = 1;
    }
    if (StepRooted(*this) == 0)
        return;
    // A counter of 0 or less never comes down to 0 from 1: the motion
    // repeats for ever.
    const std::int32_t was = repeat--;
    if (was == 1) {
        SetAction(kModeNormal, kActionIdle, 0, 0);
        return;
    }
    PlayProp(number, 20.0f);
}

// Queues the pose instead of writing it; the follower takes it when its own Update drains the
// queue.
void gm01c4::SendPose(cObj* follower)
{
    if (follower != nullptr)
        PropCommands::PushPose(follower, drift, RotationMatrix());
}

// Moves a leader forward along its own heading and then turns it a little, which makes a wide
// curve. The second prop leaves after its motion step, because its place comes from the leader's
// commands. The followers are sent the pose last, so they get both the move and the turn.
void gm01c4::ActDrift()
{
    if (step == 0) {
        PlayProp(parameter == 1 ? "201" : parameter == 2 ? "202" : "200", 20.0f);
        motion.SetLoop();
        step = 1;
    }
    motion.Update();
    if (!Drifts())
        return;
    const D3DXVECTOR3 ahead = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, kDriftStep), RotationMatrix());
    // The step follows the time scale: 0.05 units a frame at scale 1, 0.025 at 0.5.
    drift.x += ahead.x * timeScale;
    drift.y += ahead.y * timeScale;
    drift.z += ahead.z * timeScale;
    Position() = D3DXVECTOR4(drift.x, drift.y, drift.z, 1.0f);
    // The turn is folded into the rotation matrix (the angles are a delta).
    Angles().y = kDriftTurn;
    UpdateRotationMatrix();
    SendPose(companion.Get());
    SendPose(second.Get());
}

// Starts the motion and its sound once and then holds; nothing here ends it, so the prop waits for
// a kThrow command.
void gm01c4::ActPose()
{
    if (step == 0) {
        PlayProp("300", 0.0f);
        PlaySe(0, static_cast<int>(kId), 0, 0);
        step = 1;
    }
    motion.Update();
}

// Flies in a straight line at constant velocity, with no gravity. Step 0 falls through, so the
// prop moves in the very frame it is thrown. The timers count scaled time: 45 frames of flight at
// scale 1 become 90 at 0.5.
void gm01c4::ActThrown()
{
    switch (step) {
    case 0:
        PlayProp("301", 0.0f);
        PlaySe(1, static_cast<int>(kId), 0, 0);
        timer = kFlightFrames;
        step = 1;
        [[fallthrough]];
    case 1: {
        Position().x += flightVelocity.x * timeScale;
        Position().y += flightVelocity.y * timeScale;
        Position().z += flightVelocity.z * timeScale;
        motion.Update();
        // The attack sphere is set again each flight frame at bone 0, or at the prop's position if
        // the model has no such bone, with the flight velocity as its direction.
        if (cAtHit* a = Attack()) {
            a->SetTypePower(kAttackType, kAttackDamage, 0.0f);
            const cModelNode* bone = GetBone(0);
            const D3DXVECTOR4 at = bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                                   : Position();
            a->SetSphereDir(0, &hitOwner, at, kAttackRadius, flightVelocity);
            attackOn = 1;
        }
        timer -= timeScale;
        if (timer <= 0.0f) {
            Deactivate();
            step = 2;
        }
        break;
    }
    case 2:
        timer = kRetireFrames;
        step = 3;
        break;
    default:
        // Repeated each frame because Update has activated the prop again just before this.
        Deactivate();
        timer -= timeScale;
        if (timer <= 0.0f)
            Retire();
        break;
    }
}

// ---- gm01c5

int gm01c5::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(gm01c4::kTimeChannel);
    SetMeshFlag2(1);
    const char* first = "002";
    bool seq = true;
    switch (static_cast<std::int32_t>(spawnWordA)) {
    case 1: first = "004"; SetAction(kModeNormal, kActionRepeat, 0, 1); break;
    case 2: first = "004"; SetAction(kModeNormal, kActionRepeat, 0, 2); break;
    case 3: first = "200"; seq = false; SetAction(kModeNormal, kActionDrift, 0, 0); break;
    case 4: first = "201"; seq = false; SetAction(kModeNormal, kActionDrift, 0, 1); break;
    case 5: SetAction(kModeNormal, kActionRepeat, 0, 3); break;
    default: SetAction(kModeNormal, kActionRepeat, 0, 0); break;
    }
    PlayFigure(first, 0.0f, seq);
    motion.Update();
    SetDrawLayer(kPropLayer);
    SetLightMask(kPropSortKey);
    SetBoundsScale(kPropBoundsScale);
    return 1;
}

void gm01c5::PlayFigure(const char* number, float blend, bool withSeq)
{
    char path[40], seq[40];
    std::snprintf(path, sizeof path, "gm01c5.dat\\gm01c5_%s.mot", number);
    std::snprintf(seq, sizeof seq, "gm01c5.dat\\gm01c5_%s_0.seq", number);
    PlayPackMotion(*this, path, blend, withSeq ? seq : nullptr);
}

void gm01c5::Update()
{
    static constexpr FigureActions::Handler kCheck[kActionCount] = {&gm01c5::CheckNone, &gm01c5::CheckNone,
                                                                    &gm01c5::CheckNone};
    static constexpr FigureActions::Handler kExec[kActionCount] = {&gm01c5::ActLoop, &gm01c5::ActRepeat,
                                                                   &gm01c5::ActDrift};
    // Taken before the pause test, so the figure keeps to the pose its prop last sent.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            PropCommands::ApplyPose(static_cast<gm01c5&>(target), c.command, c.value);
        },
        nullptr);
    if (PropPaused())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(gm01c4::kTimeChannel);
    FigureActions::Run(*this, kCheck, kExec);
    if (TestStateBits(kPropOffBit) != 0)
        Deactivate();
    else
        Activate();
}

void gm01c5::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    expression.Update();
}

void gm01c5::Disable() { cGameObj::Disable(); }
void gm01c5::Enable() { cGameObj::Enable(); }

// The parameter comes over from ActRepeat, so each repeated motion has its own loop: 004 leads to
// 003 or 005, and 002 to 001 or 006.
void gm01c5::ActLoop()
{
    if (step == 0) {
        const char* number = parameter == 1 ? "003" : parameter == 2 ? "005" : parameter == 3 ? "006" : "001";
        PlayFigure(number, 10.0f, false);
        motion.SetLoop();
        step = 1;
    }
    StepRooted(*this);
}

void gm01c5::ActRepeat()
{
    if (step == 0) {
        PlayFigure(parameter == 1 || parameter == 2 ? "004" : "002", 20.0f, true);
        repeat = variant;
        step = 1;
    }
    StepRooted(*this);
    // Counts flagged frames of the sequence, not motion endings, which is why this motion is
    // played with its sequence file. With variant 2 the second flag finds 1 and starts the loop; a
    // start of 0 or less keeps the figure here.
    if (motion.seq.TestFlagA(kSeqCountFlag) == 0)
        return;
    const std::int32_t was = repeat--;
    if (was == 1)
        SetAction(kModeNormal, kActionLoop, 0, parameter);
}

// Advances the motion alone; the place and turn come from the prop's queued poses.
void gm01c5::ActDrift()
{
    if (step == 0) {
        PlayFigure(parameter == 1 ? "201" : "200", 20.0f, false);
        motion.SetLoop();
        step = 1;
    }
    motion.Update();
}

// ---- gm01c8

int gm01c8::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Drawn once per holder, so its sign fixes the direction of the turn and its size the speed.
    turnRate = random.RangeFloat(-1.0f, 1.0f);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, Scale().w);
    SetBoundsScale(kPropBoundsScale);
    return 1;
}

void gm01c8::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // The turn is folded into the rotation matrix (the angles are a delta).
    Angles().y = timeScale * turnRate * kHolderTurnScale;
    UpdateRotationMatrix();
    UpdateMatrices();
}
