#pragma once
// The player object as the rest of the game sees it: the main pl0000 (set
// by its set-up and every update, cleared by its release) and its view.

#include <cstdint>

class cGameObj;
class cObj;
class cPlayerView;
struct cPlayerPairedHold;

// The player object, or null while none exists.
extern cGameObj* gPlayer;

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
// A sliding part near the player asks for its slope start: the player runs
// its own test, which may start its fall down the surface.
constexpr std::int32_t kPlayerSlopeStart = 0x7b01;
// An enemy that countered the player's string asks for its recoil (the
// player's repelled word).
constexpr std::int32_t kPlayerRecoilRequest = 0x7e40;

// The command the player's hit reaction queues for the attacker whose attack
// caught it (value 1): the attacker sets its own catch-confirmed word.
constexpr std::int32_t kCatchConfirmedCommand = 0x7e24;
