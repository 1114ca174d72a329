#pragma once
// The motion switch of a takeable enemy weapon while the player holds it:
// states in pairs (an even start state plays its motion once and moves to
// the odd playing state), chosen each frame from the grip the player uses.
// One machine for the members; their motions are rows.

#include <cstdint>

class cEnemyWeapon;

struct cHeldMotionRow {
    // printf pattern of the motion file with one %s for the number, and of
    // its sequence ("" for none).
    const char* motionPattern;
    const char* seqPattern;
    const char* take;
    const char* gripBNormal;    // state 2
    const char* gripBAlternate; // state 6
    const char* gripADefault;   // state 8
    const char* variants[9];    // states 10, 12, ... (null ends)
    const char* synchronised[3];
    const char* withSeq[2];     // motions that bind their sequence
    // wp0107: the grip kind is ignored; from state 2 on, variant v (1..)
    // picks the pair 2 + 2v, any other the pair 2/3 (gripBNormal's
    // motion, at speed 1); blend 0 throughout.
    bool ignoresGrip = false;
    // wp0103: its own pairs (2/3 grip B normal, 4/5 grip B alternate, 6/7
    // grip A and variant 1, 8/9 variant 2; gripBNormal, gripBAlternate,
    // gripADefault and variants[0] are the motions of 2, 4, 6 and 8), speed
    // 1 in states 3 to 5.
    bool ownPairs = false;
    // wp0109: 2/3 grip B normal, 4/5 grip A (default and any variant but
    // 2-6), 6/7 grip B alternate, 8/9 ... 16/17 grip A variants 2-6
    // (gripBNormal, gripADefault, gripBAlternate and variants[0..4] are
    // the motions of 2, 4, 6 and 8-16).
    bool gunPairs = false;
};

namespace HeldMotionSwitch {
extern const cHeldMotionRow kWp0101;
extern const cHeldMotionRow kWp0105;
extern const cHeldMotionRow kWp0128;
extern const cHeldMotionRow kWp0107;
extern const cHeldMotionRow kWp0103;
extern const cHeldMotionRow kWp0109;
extern const cHeldMotionRow kWp0126;
extern const cHeldMotionRow kWp0127;
extern const cHeldMotionRow kWp010d;

// The state the grip picks (what step 2 of the switch does), with the
// blend it plays at.
int Select(const cEnemyWeapon& w, const cHeldMotionRow& row, float* blend);
// The motion number of an even state, or null for a state without one.
const char* MotionOf(const cHeldMotionRow& row, int state);
// One frame: speed, selection, the start state's motion, the update.
void Step(cEnemyWeapon& w, const cHeldMotionRow& row);
} // namespace HeldMotionSwitch
