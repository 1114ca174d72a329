#pragma once
// The player object as the rest of the game sees it: the main pl0000 (set
// by its set-up and every update, cleared by its release) and its view.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;
class cPlayerView;
struct cPlayerPairedHold;

// The player object, or null while none exists.
extern cGameObj* gPlayer;

// The player's variant: 1 makes em0300's link prop the et0072 twin (0 at
// start; only the tests set it for now).
extern std::int32_t gPlayerVariant;

// The player object as the player class, or null (none, or another class).
cPlayerView* MainPlayerView();

// The main player's side of a paired action (null without a player).
cPlayerPairedHold* MainPlayerPairedHold();

// The main player stands on the ground (false while none exists).
bool MainPlayerGrounded();

// The stand-on check of an object the player may stand on (a downed
// drone): while the player takes stand-on requests and stands grounded
// within 4 units of the object with its up axis within 0.8 of the object's,
// the object's serial is queued for the player, which takes it as its
// update starts. True when queued. Safe from any worker.
bool PlayerStandOnCheck(cGameObj& object);

// Clears every reference of the player that equals the object (called when
// an object is released).
void PlayerForgetObject(const cObj* object);

// The commands other objects queue for the player (ObjCommandQueue), applied
// as its Update starts: the link signal sets its paired hold's linkState to
// the value (a boss's head that holds it reports which head).
constexpr std::int32_t kPlayerLinkSignal = 0x7e26;
// Ends the player's slow state (the value: keep its guard).
constexpr std::int32_t kPlayerEndSlowState = 0x7e27;
// A battle began: the player's battle-start hook (pl0000::BattleStartHook).
constexpr std::int32_t kPlayerBattleStart = 0x7e93;
// Starts the player's slow state of the value's kind (its own length).
constexpr std::int32_t kPlayerStartSlowState = 0x7eb2;
// A sliding part near the player asks for its slope start: the player runs
// its own test, which may start its fall down the surface.
constexpr std::int32_t kPlayerSlopeStart = 0x7b01;
// A hazard kills the player at once (pl0000::ForceDeath on its worker).
constexpr std::int32_t kPlayerForceDeath = 0x7ec8;
// The world slowed to kPlayerSlowWorldScale for the value's frames (forced,
// as a boss's finisher window asks).
constexpr std::int32_t kPlayerSlowWorld = 0x7e36;
// A catcher's slow world: kPlayerCatchSlowScale for the value's frames
// (forced).
constexpr std::int32_t kPlayerCatchSlowWorld = 0x7e3c;
constexpr float kPlayerCatchSlowScale = 0.1f;
// A catcher holds the player in its caught death (held lifeless, 456): the
// value is the catcher's serial (one no longer alive: nothing).
constexpr std::int32_t kPlayerEnterCaughtDeath = 0x7e3d;
// A boss's button-mash struggle: the mash gauge reset to the value's mode
// (pl0000::SetMashMode), and one frame of the gauge for the value's button
// mask (pl0000::UpdateMashGauge), its result read through the view's
// MashGauge.
constexpr std::int32_t kPlayerMashMode = 0x7e37, kPlayerMashStep = 0x7e38;
constexpr float kPlayerSlowWorldScale = 0.025f;
// A boss's holds and throws of the player (the value: the kind or
// variant).
constexpr std::int32_t kPlayerHoldByEnemy = 0x7e30, kPlayerKnockByEnemy = 0x7e31, kPlayerThrowByEnemy = 0x7e32,
                       kPlayerFlingByEnemy = 0x7e33, kPlayerReactWeakPoint = 0x7e34;
// The same boss's chest and core breaks: the player's reaction (variant 0-4);
// its core's catch: the player's struggle byte (its hold state: 1 the catch
// holds it, 2 won, 3 lost), which the catcher reads back through the view.
constexpr std::int32_t kPlayerReactCoreHit = 0x7e35, kPlayerStruggleByte = 0x7e39;
// The player's up-turn rate and its cap become the float whose bits the
// value holds (that boss's collapse and core keep both at 0.2 a frame).
constexpr std::int32_t kPlayerUpTurnRate = 0x7e3e;
// The player's side of a catch by that boss's core, queued from the player's
// damage intake: the catcher's caught flag, and the boss's no-damage frames
// (the value).
constexpr std::int32_t kCatcherCaught = 0x7e59, kBossNoDamageFrames = 0x7e67;
// em0300's requests, taken on the player's worker: the value is the kind in
// its top four bits and, below, the boss's serial (the fall and the catch
// entries, the crushed death, the snap onto its core) or the argument (the slow world's frames,
// the finale stage).
constexpr std::int32_t kPlayerBossRequest = 0x7e3a;
namespace PlayerBossRequest {
// (The slow world is kPlayerSlowWorld; the timed float's argument is its
// rate in thousandths, 0 for 0.02.)
enum : int { kFall = 1, kCatch = 2, kCrushedDeath = 3, kTimedFloat = 5, kFinaleStage = 6, kSnapToCore = 7 };
constexpr std::uint32_t kLowMask = 0x0fffffffu;
constexpr std::int32_t Make(int kind, std::uint32_t low)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(kind) << 28) | (low & kLowMask));
}
constexpr int KindOf(std::int32_t value) { return static_cast<int>(static_cast<std::uint32_t>(value) >> 28); }
constexpr std::uint32_t LowOf(std::int32_t value) { return static_cast<std::uint32_t>(value) & kLowMask; }
} // namespace PlayerBossRequest
// A charging pad the player stands on: its pad charge (pl0000::AddPadCharge).
constexpr std::int32_t kPlayerAddPadCharge = 0x7b02;
// A walker the player stands on: the object of the value's serial becomes
// the player's offered target (a serial no longer alive: none).
constexpr std::int32_t kPlayerOfferedTarget = 0x7ea0;
// A moving floor's two follow rates are the up-turn rate and its cap (both
// the float the value holds), which ease the player's stored surface frame.
constexpr std::int32_t kPlayerFloorFollowRates = kPlayerUpTurnRate;
// For this player frame the camera is not carried with the moving floor.
constexpr std::int32_t kPlayerHoldCameraFollow = 0x7ea2;
// What the player stood on broke away: its ground record is cleared.
constexpr std::int32_t kPlayerClearGround = 0x7ea3;
// A float carried in a command's value, and back.
std::int32_t PlayerCommandFloat(float value);
float CommandFloat(std::int32_t value);
// An enemy that countered the player's string asks for its recoil (the
// player's repelled word).
constexpr std::int32_t kPlayerRecoilRequest = 0x7e40;
// A ridden body whose rider strayed from the arena lets the player go: the
// player's late struggle end (356) with the object of the value's serial
// (a serial no longer alive: nothing).
constexpr std::int32_t kPlayerRideRelease = 0x7ec0;
// A double's dodge or back flip holds the player's combo scoring for this
// frame (the value is unused).
constexpr std::int32_t kPlayerFreezeCombo = 0x7e78;
// A double's camera focus ended: the player's camera reference is reset
// (the value is unused).
constexpr std::int32_t kPlayerResetCameraReference = 0x7eb4;
// A double's special offers the player its linked actions 348 and 349 on
// the double of the value's serial (a serial no longer alive: nothing).
constexpr std::int32_t kPlayerOfferLinked348 = 0x7e79, kPlayerOfferLinked349 = 0x7e7a;
// A double's hold shows the player its prompt 63 (the value is unused); its
// presses enter the player's linked action 349 on the double of the
// value's serial (a serial no longer alive: nothing).
constexpr std::int32_t kPlayerShowPrompt63 = 0x7e7b, kPlayerEnterLinked349 = 0x7e7c;

// A moving floor turns the player's collider field: down becomes the
// direction PlayerPackDirection packs (cColliderSet::SetDirection).
constexpr std::int32_t kPlayerColliderDown = 0x7eb1;
std::int32_t PlayerPackDirection(const D3DXVECTOR3& direction);
D3DXVECTOR3 PlayerUnpackDirection(std::int32_t value);

// A life-drain mote (et0017) arrived: the value's hit points added
// (capped at the maximum).
constexpr std::int32_t kPlayerAddHp = 0x7e80;

// A moving body carries the player (em0603's bone 1): the body of the
// value's serial answers the frame's carry (EnemyPartnerCalls::CarryOf).
constexpr std::int32_t kPlayerCarriedByBody = 0x7e89;

// em0600's requests: the player's em0600 battle word (the value); its
// phase end (339), the stagger's recoil (341) and the summon's end (346)
// with the boss of the value's serial as partner; the arena leash (the
// player, when farther from the arena's centre, the origin, than the radius
// whose float bits the value holds, is put on that sphere); the boss's frame
// (its place with an upright turn) taken for a paired start.
constexpr std::int32_t kPlayerEm0600Battle = 0x7e70, kPlayerEm0600PhaseEnd = 0x7e71, kPlayerEm0600Stagger = 0x7e72,
                       kPlayerEm0600Summon = 0x7e73, kPlayerArenaLeash = 0x7e74, kPlayerTakeBossFrame = 0x7e75;
// em0600's arena: the stage entry's paired action (the value: 342-345); the
// fall off stage C (435; the value: PlayerFallValue); the rim bounce toward
// the point the value packs (PlayerPackPoint).
constexpr std::int32_t kPlayerEm0600Blow = 0x7e86, kPlayerEm0600Fall = 0x7e87, kPlayerEm0600Bounce = 0x7e88;
constexpr std::int32_t PlayerFallValue(int kind, int damage)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(kind & 1) << 30) |
                                     (static_cast<std::uint32_t>(damage) & 0x3fffffffu));
}
constexpr int FallKindOf(std::int32_t value) { return (static_cast<std::uint32_t>(value) >> 30) & 1u; }
constexpr int FallDamageOf(std::int32_t value) { return static_cast<int>(static_cast<std::uint32_t>(value) & 0x3fffffffu); }
// A point with each of x, y, z in [-64, 64) packed into 10 bits (steps of
// 1/8; outside: clamped), and back.
std::int32_t PlayerPackPoint(float x, float y, float z);
void PlayerUnpackPoint(std::int32_t value, float out[3]);

// A boss's swallowing catch: the world slowed to kPlayerSwallowSlowScale for
// the value's frames (forced).
constexpr std::int32_t kPlayerSwallowSlow = 0x7e68;
constexpr float kPlayerSwallowSlowScale = 0.02f;
// A boss that keeps the player on its arena platform places it: the x, y or
// z of its position becomes the float whose bits the value holds
// (PlayerCommandFloat).
constexpr std::int32_t kPlayerPlaceX = 0x7e69, kPlayerPlaceY = 0x7e6a, kPlayerPlaceZ = 0x7e6b;
// em0100's final phase puts the player on its anchor: after the places
// above, the player stands idle there facing the yaw whose float bits the
// value holds.
constexpr std::int32_t kPlayerWarpToIdle = 0x7ebc;
// A ridden boss's strike window and the counters of em0500's props (their
// sequences' slow frames): the world slowed to kPlayerRideSlowScale for the
// value's frames (forced).
constexpr std::int32_t kPlayerRideSlow = 0x7e6c;
constexpr float kPlayerRideSlowScale = 0.05f;

// An em0070's scripted finish holds the player's combo record (value 1)
// and lets it go at its end (0).
constexpr std::int32_t kPlayerComboFreeze = 0x7e50;

// em00d0's moves of the player: the value is the boss's serial, whose link
// record holds the point (cBossLinkData): the pin onto its exposed core
// (the point and the core's z axis) and the push back into its arena. A
// serial no longer alive: nothing.
constexpr std::int32_t kPlayerPinToCore = 0x7e60, kPlayerArenaPushOut = 0x7e61;

// A paired enemy's moves of the player (and of the props it made): the kind
// in the top four bits, below it the enemy's serial or the argument
// (PlayerBossRequest's packing); see obj/PairedRequest.h. Kinds the player
// alone takes: the death by the enemy of the serial, the world slowed to a
// tenth for the argument's frames, and the argument as its link signal.
constexpr std::int32_t kPlayerPairedRequest = 0x7e8f;
// The double's prop hit in the last frame (the argument 1): the player's
// DoublePropHit word.
constexpr std::int32_t kPlayerDoublePropHit = 0x7e8e;
namespace PlayerPairedRequest {
enum : int { kTakeFrame = 1, kAttachBone1 = 2, kDetach = 3, kDieByEnemy = 4, kSlowWorldTenth = 5, kLinkSignal = 6 };
constexpr float kSlowWorldTenthScale = 0.1f;
} // namespace PlayerPairedRequest

// A paired action's outcome from the object the player waits on (es010c's
// 1 hit, 2 failure): the value becomes the player's PairedActionEnd word.
constexpr std::int32_t kPlayerPairedActionEnd = 0x7e8c;

// em1010's flight ends: the player, when alive, into its action 461.
constexpr std::int32_t kPlayerStartAction461 = 0x7e8b;

// The riding ship gm0033's: its dodge record slows the world to
// kPlayerFlyerSlowScale for the value's frames (forced); its dodge grant
// starts the slow state of kind 5 with the value; a bow hit takes the
// value's power and, above 0, the mount's hit reaction.
constexpr std::int32_t kPlayerFlyerSlowWorld = 0x7edc, kPlayerFlyerDodgeGrant = 0x7edd, kPlayerFlyerHurt = 0x7ede;
constexpr float kPlayerFlyerSlowScale = 0.2f;
constexpr std::uint32_t kPlayerFlyerSlowKind = 5;

// A pot that paid out near the player sets the player's reward timer to
// the value's frames.
constexpr std::int32_t kPlayerRewardTimer = 0x7ef0;
// A set piece of the chase touched the player's hand weapon: effect 6 of
// gm0033's bank and the "r500" cue 860 on that weapon (the value is
// unused).
constexpr std::int32_t kPlayerChaseWeaponTouch = 0x7ef1;

// The command the player's hit reaction queues for the attacker whose attack
// caught it (value 1): the attacker sets its own catch-confirmed word.
constexpr std::int32_t kCatchConfirmedCommand = 0x7e24;
