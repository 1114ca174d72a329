// The em0020's two sequences with the player: the ride, offered on its
// perch, where the player clings to its head and mashes while the body
// takes the hits, and the finisher, offered when it lies beaten as the last
// of its kind, which ends in its death. The player's frame, attach, detach
// and answers go through its queue (the first frames run beside other
// enemies that read the player); the props are the body's children.

#include "enemy/em0020.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PairedRequest.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"
#include "scene/GameOver.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace em0020Ride {

constexpr float kPi = 3.14159265f, kHalfPi = 1.5707964f;
constexpr std::uint32_t kSeqFlags = 32;
constexpr std::uint32_t kOffersOff = 0x2000000;
constexpr int kFlagWord = 2;
constexpr std::uint32_t kKillSceneBit = 0x20000000;
constexpr std::uint32_t kFinisherFlag = 0x10000;
// Both reaches are squared, as they are compared with summed squares without a root: the finisher
// needs the player within 5 units of the body, the ride within 8 units of a point 5 units ahead of
// the root.
constexpr float kFinisherReachSq = 25.0f, kRideReachSq = 64.0f, kRideAhead = 5.0f;
constexpr float kOfferCooldown = 300.0f, kOfferSlowScale = 0.025f;
constexpr int kOfferSlowFrames = 40;
constexpr float kMashFrames = 240.0f, kStageFrames = 90.0f;
constexpr int kMashChannel = 50;
// The speed changes by these amounts per call, not per scaled frame. From 1.0 a held button
// reaches 4.0 in 15 calls, while letting go takes 150 calls to fall all the way back.
constexpr float kMashRise = 0.2f, kMashFall = 0.02f, kMashMin = 1.0f, kMashMax = 4.0f;
// The mash speed is drained from this amount, so a hit lands about every 11 calls at speed 1.0 and
// about every 2.75 calls at speed 4.0.
constexpr float kMashHitEvery = 11.0f;
constexpr int kMashHit = 50, kRideFinalHit = 1500;
constexpr int kRideDownFrames = 300;
constexpr int kMashAction = 4;
constexpr std::uint32_t kFinisherMashMask = 64;
constexpr int kKillSceneFollow = 15, kKillSlowFrames = 20;
constexpr std::uint32_t kRideProp = 0x60062, kRidePropB = 0x60063, kRidePropTwin = 0x60072, kRidePropTwinB = 0x60073;
constexpr std::uint32_t kPlayerProp = 0x60066;
constexpr ObjSeqRumble kRideRumble[] = {{30, 0.7f}, {31, 0.7f}, {20, 0.2f}};
constexpr ObjSeqRumble kFinisherRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

// A place on the ground plan with its height and facing. With keepYaw set, RideSpot ignores yaw
// and leaves the body's current facing alone.
struct cSpot {
    float x, y, z, yaw;
    bool keepYaw;
};
constexpr cSpot K(float x, float y, float z, float yaw = 0.0f) { return {x, y, z, yaw, false}; }
// The same point as the first row of kStart, so a ride there is released where it was staged and
// without a turn.
constexpr cSpot kKept{-283.0f, 253.75f, -166.0f, 0.0f, true};

// Placements 1, 2/3, 7/8, 10/11: the start spot, the release spots, the
// final spots.
constexpr cSpot kStart[] = {K(-283.0f, 253.75f, -166.0f), K(0.0f, -2.0f, -25.0f), K(314.0f, -59.8f, 184.0f),
                            K(0.0f, 0.0f, 0.0f)};
constexpr cSpot kReleaseOne[] = {kKept};
constexpr cSpot kReleaseTwo[] = {K(-22.1f, -2.0f, -9.3f), K(-22.1f, -2.0f, -40.0f), K(14.1f, -2.0f, -43.0f),
                                 K(14.1f, -2.0f, -16.0f), K(-4.1f, -2.0f, -3.0f, kHalfPi)};
constexpr cSpot kFinalTwo[] = {K(-20.9f, -2.0f, -42.0f),         K(-22.9f, -2.0f, -13.5f), K(-22.9f, -2.0f, -0.3f),
                               K(-2.9f, -2.0f, -2.1f, kHalfPi), K(12.9f, -2.0f, -12.4f),  K(16.3f, -2.0f, -43.1f)};
// Serves as both the release and the final list of its row, so step 8 of the ride picks the same
// spot again that step 6 picked.
constexpr cSpot kArena[] = {K(314.5f, -59.8f, 205.7f, kHalfPi), K(289.5f, -59.8f, 191.6f), K(336.5f, -59.8f, 185.7f)};
constexpr cSpot kOrigin[] = {K(0.0f, 0.0f, 0.0f)};
constexpr cSpot kFinisher[] = {K(-283.0f, 253.75f, -166.0f), K(-3.4f, -2.0f, -0.9f, kHalfPi),
                               K(339.0f, -59.8f, 188.5f), K(0.0f, 0.0f, 0.0f)};

// The row of the placement (-1: none).
int SpotRow(int placement)
{
    // The row indexes kStart and kFinisher directly, so a new row needs an entry in both tables
    // and a case in Spots. Callers must test for -1 before indexing: it refuses the offers and
    // leaves the body where it stands.
    switch (placement) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 7:
    case 8: return 2;
    case 10:
    case 11: return 3;
    default: return -1;
    }
}

std::span<const cSpot> Spots(int row, int table)
{
    // Table 0 is the single start spot, 1 the release list and 2 the final list. The row must
    // already be known to be 0 to 3, because kStart is indexed without a check. Only row 1 has
    // different lists for tables 1 and 2.
    if (table == 0)
        return {&kStart[row], 1};
    switch (row) {
    case 0: return kReleaseOne;
    case 1: return table == 1 ? std::span<const cSpot>(kReleaseTwo) : std::span<const cSpot>(kFinalTwo);
    case 2: return kArena;
    default: return kOrigin;
    }
}

float HorizontalSq(const D3DXVECTOR4& a, float x, float z)
{
    // Height is left out, so spots are ranked by ground distance alone.
    const float dx = a.x - x, dz = a.z - z;
    return dx * dx + dz * dz;
}

pl0000* ThePlayer()
{
    // Gives null both when there is no player and when the player is of another class, so callers
    // need just one test.
    return dynamic_cast<pl0000*>(gPlayer);
}

} // namespace em0020Ride

namespace rd = em0020Ride;

// ---- the offers

void em0020::OfferPlayerMoves()
{
    // The gauge is hidden on every call, before any early return, and shown again only in the
    // finisher branch. It therefore disappears as soon as that offer no longer holds.
    HideHealthGauge();
    const cPlayerView* view = MainPlayerView();
    // None of the offers is made to a player already in a forced action, nor for a placement
    // without a spot row, since the sequences would have no place to stage the body.
    if (hp <= 0 || !IsActive() || gPlayer == nullptr || view == nullptr || view->InForcedAction() != 0 ||
        GameFlags::Test(rd::kFlagWord, rd::kOffersOff) || IsSecond() || rd::SpotRow(placement) < 0)
        return;
    const D3DXVECTOR4 centre = gPlayer->centre;
    if (IsDownedLast() != 0) {
        const D3DXVECTOR4 d = centre - Position();
        if (view->IsGrounded() == 0 || d.x * d.x + d.y * d.y + d.z * d.z >= rd::kFinisherReachSq)
            return;
        noHitNotify = 1;
        SerpentPrompts::OfferFinisherPrompt(this);
        ShowHealthGauge();
        return;
    }
    // The ride is tied to the perch loops: Perch sets perching, except when hanging, and fills
    // speedUpTimer with 600 when its cooldown has run out. The offer ends with that timer.
    if (perching == 0 || speedUpTimer <= 0.0f)
        return;
    // A w of 1 makes the transform apply the root's translation too, giving a world point 5 units
    // along the root's own z axis rather than a mere direction.
    const D3DXVECTOR4 local(0.0f, 0.0f, rd::kRideAhead, 1.0f);
    D3DXVECTOR4 ahead;
    D3DXVec4Transform(&ahead, &local, &Root().world);
    const D3DXVECTOR4 d(ahead.x - centre.x, ahead.y - centre.y, ahead.z - centre.z, 0.0f);
    if (d.x * d.x + d.y * d.y + d.z * d.z >= rd::kRideReachSq)
        return;
    // The cooldown limits only the slowed world. The prompt below is offered on each call that
    // gets this far, whether or not the slowdown was pushed.
    if (offerCooldown <= 0.0f) {
        offerCooldown = rd::kOfferCooldown;
        // The command carries just the frame count, so this check keeps the scale expected here
        // equal to the constant that belongs to the command.
        static_assert(rd::kOfferSlowScale == kPlayerSlowWorldScale);
        ObjCommandQueue::Push(gPlayer, kPlayerSlowWorld, rd::kOfferSlowFrames);
    }
    SerpentPrompts::OfferRidePrompt(this);
}

void em0020::EnterPairedAction(int a, int s)
{
    // These two actions need their own preparation before SetAction's step 0 can run; other
    // actions go to the base class.
    if (a == kActRide) {
        BeginRide();
        return;
    }
    if (a == kActFinisher) {
        BeginFinisher();
        return;
    }
    cEnemyObj::EnterPairedAction(a, s);
}

void em0020::BeginRide()
{
    // The body is not moved yet. ActRide first has to record where it was, and stages it only at
    // step 2.
    category0Request = 1;
    channel1Request = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActRide, 0, 0);
    HwDebugPrint("[em0020] ride\n");
}

void em0020::BeginFinisher()
{
    channel1Request = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActFinisher, 0, 0);
    // The old rotation is cleared first, with its inverse rebuilt to match, so that the table's
    // yaw alone sets the facing. The player is given the frame last, once position and yaw are
    // final. Without a spot row the body keeps its position but the player still gets the frame.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    if (gPlayer != nullptr) {
        if (const int row = rd::SpotRow(placement); row >= 0) {
            const rd::cSpot& s = rd::kFinisher[row];
            Position() = D3DXVECTOR4(s.x, s.y, s.z, 1.0f);
            Angles().y = s.yaw;
        }
        GivePlayerFrame();
    }
    HwDebugPrint("[em0020] finisher\n");
}

// ---- the props

void em0020::CreatePairedProps()
{
    // Props held from an earlier ride are released before the references are set again.
    for (cObjRef& p : pairedProps)
        FanOut(p).Release();
    const bool second = gGameProgress.variantClass == 1;
    ObjSpawnInfo record;
    record.position = Position();
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    record.variant = 6;
    if (cObj* o = ObjManager::Create(second ? rd::kRidePropTwin : rd::kRideProp, &record, -1))
        pairedProps[0].Set(o);
    // The record is reused with only the variant changed, so both props start at the same place
    // and rotation. This one goes into slot 2, which the ride lets go of earlier than slots 0 and
    // 1.
    record.variant = 1;
    if (cObj* o = ObjManager::Create(second ? rd::kRidePropTwinB : rd::kRidePropB, &record, -1))
        pairedProps[2].Set(o);
}

// Mode 1: on bone 1 at stage 1; mode 2: the first two off the body at its
// frame and stage 2, the third off without a stage; others: all off.
void em0020::SyncPairedProps(int mode)
{
    for (int i = 0; i < 3; ++i) {
        cObj* p = pairedProps[i].Get();
        if (p == nullptr || p->IsRetired())
            continue;
        if (mode == 1) {
            PairedRequest::Push(p, PlayerPairedRequest::kAttachBone1, *this);
            ObjCommandQueue::Push(p, PropCommands::kSetStep, 1);
            continue;
        }
        // The prop is detached before it is told to take the body's frame, so the requests are
        // queued in the order they have to take effect.
        PairedRequest::Push(p, PlayerPairedRequest::kDetach, *this);
        PairedRequest::Push(p, PlayerPairedRequest::kTakeFrame, *this);
        if (mode == 2 && i < 2)
            ObjCommandQueue::Push(p, PropCommands::kSetStep, 2);
    }
}

void em0020::CreatePlayerProp()
{
    FanOut(playerProp).Release();
    const cPlayerView* view = MainPlayerView();
    ObjSpawnInfo record;
    record.position = Position();
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    record.spawnWordA = 0;
    // The player view may map the prop to another object id; without a view the plain id is used.
    if (cObj* o = ObjManager::Create(view != nullptr ? view->MapPropObjectId(rd::kPlayerProp) : rd::kPlayerProp,
                                     &record, -1))
        playerProp.Set(o);
}

void em0020::SetPairedPropSpeed(float speed)
{
    for (cObjRef& r : pairedProps)
        if (cObj* p = r.Get(); p != nullptr && !p->IsRetired())
            ObjCommandQueue::Push(p, PropCommands::kSpeed, PlayerCommandFloat(speed));
}

// ---- the spots and the player

bool em0020::RideSpot(int table, D3DXVECTOR4* at, float* yaw)
{
    const int row = rd::SpotRow(placement);
    if (row < 0)
        return false;
    const std::span<const rd::cSpot> spots = rd::Spots(row, table);
    const rd::cSpot* best = &spots[0];
    // Distance is measured from rideStart, the position before the ride was staged, not from where
    // the body is now. The strict comparison keeps the earlier entry on a tie.
    for (const rd::cSpot& s : spots)
        if (rd::HorizontalSq(rideStart, s.x, s.z) < rd::HorizontalSq(rideStart, best->x, best->z))
            best = &s;
    *at = D3DXVECTOR4(best->x, best->y, best->z, 1.0f);
    // The spot's yaw is an axis usable both ways: if it is more than a quarter turn from the
    // current facing, the opposite way is taken. With a spot yaw of 1.57 and a current yaw of -1.0
    // the difference is 2.57, so the result is 1.57 + 3.14 wrapped, or -1.57.
    const float current = Angles().y;
    if (table == 0 || best->keepYaw) {
        *yaw = table == 0 ? best->yaw : current;
        return true;
    }
    *yaw = std::fabs(WrapAngle(best->yaw - current)) > rd::kHalfPi ? WrapAngle(best->yaw + rd::kPi) : best->yaw;
    return true;
}

void em0020::MoveToSpot(int table)
{
    D3DXVECTOR4 at;
    float yaw = 0.0f;
    if (RideSpot(table, &at, &yaw)) {
        // The previous position is set as well, so the two do not differ by the length of the
        // jump. The matrices are rebuilt at once to match the new place.
        Position() = previousPosition = at;
        Angles().y = yaw;
        UpdateMatrices();
    }
    // Sent even when no spot was found, so the player still lines up with the body where it
    // stands.
    GivePlayerFrame();
}

void em0020::GivePlayerFrame()
{
    PairedRequest::Push(gPlayer, PlayerPairedRequest::kTakeFrame, *this);
}

void em0020::AnswerPlayer(int value, bool finisher)
{
    if (gPlayer == nullptr)
        return;
    // A value of 2 ends a hold and has its own call for each sequence. Other values travel as link
    // signals, which the finisher wraps in a paired request and the ride pushes directly.
    if (value == 2) {
        if (finisher)
            LetGoCompanionHold(gPlayer);
        else
            PassHoldPhase(gPlayer);
        return;
    }
    if (finisher)
        ObjCommandQueue::Push(gPlayer, kPlayerPairedRequest,
                              PlayerBossRequest::Make(PlayerPairedRequest::kLinkSignal, static_cast<std::uint32_t>(value)));
    else
        ObjCommandQueue::Push(gPlayer, kPlayerLinkSignal, value);
}

float em0020::StepMashSpeed(float speed, bool held)
{
    return std::clamp(speed + (held ? rd::kMashRise : -rd::kMashFall), rd::kMashMin, rd::kMashMax);
}

// ---- 43: the ride

// The words the three sequences hold every frame: channel 1 at its own
// scale 1, no body push, untouchable, category 0 asked for.
void em0020::HoldSequenceFrame()
{
    channel1Request = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~kFlagBodyPush);
    // Renewed on every call, so the protection lasts through the sequence and then runs out by
    // itself.
    noDamageTimer = 2.0f;
    category0Request = 1;
}

void em0020::ActRide()
{
    busy = 1;
    HoldSequenceFrame();
    // Steps 0 and 1 still run at the speed factor they came in with; normal speed is forced once
    // the staged part begins.
    if (step >= 2)
        speedFactor = 1.0f;
    motion.SetSpeed(speedFactor * timeScale);
    // Even steps set up a motion and the odd step after each one runs it. Step 1 ignores
    // StepBody's result and this method does not take it to step 2, so the body holds there until
    // the step is set from elsewhere.
    switch (step) {
    case 0:
        // Must be taken before step 2 moves the body, because RideSpot later chooses the release
        // and final spots nearest to this point.
        rideStart = Position();
        rideHits = 0;
        step = 1;
        [[fallthrough]];
    case 1: StepBody(); break;
    case 2:
        MoveToSpot(0);
        PlayBody(0x301, 0.0f, -1, rd::kSeqFlags);
        CreatePairedProps();
        // The sound service's sequence mode for the ride.
        SoundBeginSpecialBgm(0);
        // Clearing the timer also withdraws the ride offer, which needs it above zero, until a
        // perch loop fills it again.
        speedUpTimer = 0.0f;
        step = 3;
        break;
    case 4:
        PlayBody(0x302, 0.0f, -1, rd::kSeqFlags);
        PairedRequest::Push(gPlayer, PlayerPairedRequest::kAttachBone1, *this);
        SyncPairedProps(1);
        mashSpeed = 1.0f;
        // The roar layer from this frame on (the jaw runs only while active).
        jawStep = 6;
        jawActive = 1;
        actionTimer = rd::kMashFrames;
        mashSlot = cButtonMash::Start(static_cast<int>(rd::kMashFrames), 0, 2, rd::kMashChannel);
        cButtonMash::FlagSlot(mashSlot);
        mashStage = 0;
        mashInterval = rd::kStageFrames;
        // Starting at zero makes the first mash call score a hit. With the button held the speed
        // becomes 1.2, the accumulator drops to -1.2, a hit is dealt and 9.8 is left to drain.
        mashAccumulator = 0.0f;
        step = 5;
        break;
    case 5: {
        mashInterval -= timeScale;
        // The stage goes up every 90 scaled frames and stops at 2, so over the 240 frames it
        // changes at about 90 and 180.
        if (mashInterval <= 0.0f) {
            mashStage = std::min(mashStage + 1, 2);
            mashInterval = rd::kStageFrames;
        }
        jawActive = 1;
        const cPlayerView* view = MainPlayerView();
        // This tests for a held button, not for new presses, and a missing view counts as
        // released.
        const bool held =
            view != nullptr && (view->HeldButtons() & cGameProgress::GetActionButtons(rd::kMashAction)) != 0;
        mashSpeed = StepMashSpeed(mashSpeed, held);
        SetPairedPropSpeed(mashSpeed);
        StepBody();
        actionTimer -= timeScale;
        // The time limit runs on scaled time, but the accumulator drains once per call. Adding the
        // interval instead of resetting to it carries the remainder over, so the hit rate stays
        // true to the speed.
        if (actionTimer > 0.0f) {
            mashAccumulator -= mashSpeed;
            if (mashAccumulator <= 0.0f) {
                mashAccumulator += rd::kMashHitEvery;
                ApplyDamage(rd::kMashHit, 1, 0);
                ++rideHits;
            }
        } else {
            AnswerPlayer(2, false);
            step = 6;
        }
        break;
    }
    case 6:
        // The body moves to its release spot first, since the props and the player are then told
        // to take its frame. The third prop is released before the sync, which leaves the first
        // two to be detached and set to stage 2.
        MoveToSpot(1);
        PlayBody(0x303, 0.0f, 0, rd::kSeqFlags);
        FanOut(pairedProps[2]).Release();
        SyncPairedProps(2);
        PairedRequest::Push(gPlayer, PlayerPairedRequest::kDetach, *this);
        GivePlayerFrame();
        EspManager::CallEffectOnObject(kOwner, 33, &timeScaleHandle, this, -1, nullptr, 0);
        step = 7;
        break;
    case 8:
        MoveToSpot(2);
        PlayBody(0x304, 0.0f, 0, rd::kSeqFlags);
        FanOut(pairedProps[0], pairedProps[1]).Release();
        step = 9;
        break;
    case 10: {
        PlayBody(0x305, 0.0f, 0, rd::kSeqFlags);
        EspManager::CallEffectOnObject(kOwner, 32, &timeScaleHandle, this, -1, nullptr, 0);
        // Passed to the last hit as 1 only when a knockdown is enabled, a revive is allowed and at
        // most one is counted near. The outcome is read from hp when the motion ends.
        const int keep = knockDownEnabled != 0 && reviveAllowed != 0 && nearCount <= 1 ? 1 : 0;
        ApplyDamage(rd::kRideFinalHit, keep, 0);
        ++rideHits;
        step = 11;
        break;
    }
    case 3:
    case 7:
    case 9:
        // Shared wait of the steps that simply play out: when the motion ends, the step moves on
        // to the next even one.
        if (StepBody() != 0)
            ++step;
        break;
    default:
        if (StepBody() == 0)
            break;
        // Closes the sound mode opened at step 2, so it must come before either way out of the
        // ride. With hp left the body lies down for 300 frames; otherwise it goes to its defeat.
        SoundEndSpecialBgm();
        if (hp > 0) {
            downTimer = static_cast<float>(rd::kRideDownFrames);
            SetAction(kModeNormal, kActDowned, 0, 0);
        } else {
            SetAction(kModeNormal, kActDefeat, 0, 0);
        }
        HwDebugPrint("[em0020] ride over (hp %d)\n", hp);
        break;
    }
    ObjRumbleOnSeqFlags(*this, rd::kRideRumble);
}

// ---- 44: the finisher

void em0020::ActFinisher()
{
    busy = 1;
    HoldSequenceFrame();
    speedFactor = 1.0f;
    motion.SetSpeed(timeScale);
    // Laid out like the ride, with even steps starting a motion and odd ones running it. No step
    // moves the body, because BeginFinisher has already placed it.
    switch (step) {
    case 0:
        PlayBody(0x310, 0.0f, 0, rd::kSeqFlags);
        CreatePlayerProp();
        flags.fetch_or(rd::kFinisherFlag);
        step = 1;
        break;
    case 2:
        PlayBody(0x311, 0.0f, 0);
        step = 3;
        break;
    case 4:
        PlayBody(0x312, 0.0f, 0);
        EspManager::CallEffectOnObject(kOwner, 30, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        break;
    case 6:
        PlayBody(0x313, 0.0f);
        // The layer may be null, so step 7 tests it before writing its weight.
        finisherLayer = motion.AddLayer(Motions().FindMotion(0x315), 0.0f, 0);
        actionTimer = rd::kMashFrames;
        mashSlot = cButtonMash::Start(static_cast<int>(rd::kMashFrames), 0, 2, rd::kMashChannel);
        mashStage = 0;
        mashInterval = rd::kStageFrames;
        // The player's gauge is the player's own: touched only once the
        // body runs in category 0, before the player's phase.
        if (pl0000* p = rd::ThePlayer(); p != nullptr && category == 0)
            p->SetMashMode(0);
        step = 7;
        break;
    case 7: {
        if (pl0000* p = rd::ThePlayer(); p != nullptr && category == 0) {
            // The clamped gauge goes to the body's layer and to the prop alike, so a value of 0.4
            // gives both the weight 0.4 and the two poses stay matched.
            const float w = std::clamp(p->UpdateMashGauge(rd::kFinisherMashMask), 0.0f, 1.0f);
            if (finisherLayer != nullptr)
                finisherLayer->weight = w;
            // The player's prop blends its hold layer by the same gauge.
            if (cObj* prop = playerProp.Get(); prop != nullptr && !prop->IsRetired())
                ObjCommandQueue::Push(prop, PropCommands::kLayerWeight, PlayerCommandFloat(w));
        }
        StepBody();
        actionTimer -= timeScale;
        // The timer alone ends this step. The gauge shapes the pose but neither shortens the mash
        // nor changes what follows.
        if (actionTimer > 0.0f) {
            SetPadVibration(0, 0.2f, 0.2f, 2, 0);
        } else {
            AnswerPlayer(1, true);
            step = 8;
        }
        break;
    }
    case 8:
        // The pointer is dropped before the next body motion starts, so the old layer is not
        // written to again.
        finisherLayer = nullptr;
        PlayBody(0x314, 0.0f, 0);
        EspManager::CallEffectOnObject(kOwner, 31, &timeScaleHandle, this, -1, nullptr, 0);
        SetPadVibration(0, 0.2f, 0.2f, 70, 0);
        step = 9;
        break;
    case 1:
    case 3:
    case 5:
        if (StepBody() != 0)
            ++step;
        break;
    default:
        // Death falls on a flag inside the last motion, not at its end. The flag is tested before
        // StepBody, so it is read as the previous update left it.
        if (motion.seq.TestFlagA(4) != 0) {
            hp = 0;
            defeated = 1;
        }
        if (StepBody() != 0) {
            // The player is let go and the prop released before the change to the defeat action,
            // which gets parameter 1 here where the ride passes 0.
            AnswerPlayer(2, true);
            FanOut(playerProp).Release();
            SetAction(kModeNormal, kActDefeat, 0, 1);
            HwDebugPrint("[em0020] finished\n");
        }
        break;
    }
    // Flag 6 shows mesh group 2.
    if (motion.seq.TestFlagA(6) != 0)
        meshGroupFlags[0] = 1;
    ObjRumbleOnSeqFlags(*this, rd::kFinisherRumble);
}

// ---- 45: the kill scene

void em0020::ActKillScene()
{
    HoldSequenceFrame();
    flags.fetch_and(~kFlagBackground);
    speedFactor = 1.0f;
    motion.SetSpeed(timeScale);
    GameFlags::SetBits(rd::kFlagWord, rd::kKillSceneBit);
    if (step == 0) {
        PlayBody(0x10f, 0.0f, 0, rd::kSeqFlags);
        EspManager::CallEffectOnObject(kOwner, 26, &timeScaleHandle, this, -1, nullptr, 0);
        actionTimer = static_cast<float>(rd::kKillSceneFollow);
        step = 1;
    }
    // Moving to step 2 makes the game over start just once. After that the body's motion is no
    // longer stepped, while the code below still runs.
    if (step == 1 && StepBody() != 0) {
        StartGameOver(0);
        HwDebugPrint("[em0020] kill scene over\n");
        step = 2;
    }
    // Placed after the motion handling, so that the scene reaches its game over even with no
    // player.
    if (gPlayer == nullptr)
        return;
    // Counts down by whole calls, not by timeScale, so the slowed world does not stretch it: the
    // body stays on the player's position for 15 calls unless flag 2 ends it sooner.
    if (actionTimer > 0.0f) {
        actionTimer -= 1.0f;
        Position() = gPlayer->Position();
    }
    if (motion.seq.TestFlagA(6) != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerPairedRequest,
                              PlayerBossRequest::Make(PlayerPairedRequest::kSlowWorldTenth, rd::kKillSlowFrames));
    // The player's death is timed by the motion's flag, and clearing the timer stops the body from
    // following from the next call on.
    if (motion.seq.TestFlagA(2) != 0) {
        PairedRequest::Push(gPlayer, PlayerPairedRequest::kDieByEnemy, *this);
        actionTimer = 0.0f;
    }
}
