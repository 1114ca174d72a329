#pragma once
// The motion switch of a takeable enemy weapon while the player holds it:
// states in pairs (an even start state plays its motion once and moves to
// the odd playing state), chosen each frame from the grip the player uses.
// One machine for the members; their motions are rows.

#include <cstdint>

class cEnemyWeapon;

struct cHeldMotionRow {
    static constexpr int kMaxVariants = 29;
    static constexpr int kMaxSynchronised = 4;
    // printf pattern of the motion file with one %s for the number, and of
    // its sequence ("" for none).
    const char* motionPattern;
    const char* seqPattern;
    const char* take;
    const char* gripBNormal;    // state 2
    const char* gripBAlternate; // state 6
    const char* gripADefault;   // state 8
    const char* variants[kMaxVariants]; // states 10, 12, ... (null ends)
    const char* synchronised[kMaxSynchronised];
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
    // wp0170: 2/3 grip B normal, 4/5 grip B alternate, 6/7 grip A
    // (default and any variant past the list), 6 + 2v grip A variant v
    // (gripBNormal, gripBAlternate, gripADefault and variants[] are the
    // motions of 2, 4, 6 and 8 on); variants 1 to 5 force their pairs
    // whatever the grip; blend 0 from state 7 on.
    bool sixPairs = false;
    // wp0126's pair: the state motions start with speed argument 1 (the
    // frame's speed follows at once).
    bool unitPlaySpeed = false;
    // wp010d: the grip A default (state 8) starts at the player's frame
    // though its motion is also the take's, which starts at 0.
    bool gripAFromPlayerFrame = false;
};

// What a member adds to the switch's start states: the play flags of a
// state's motion and what starts beside it (wp0170's second motion, its
// effects and its blend layer).
class cHeldMotionExtras {
public:
    virtual std::uint32_t PlayFlags(int state) const = 0;
    // After the start state's motion (none for a state without one).
    virtual void Started(cEnemyWeapon& w, int state) = 0;

protected:
    ~cHeldMotionExtras() = default;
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
extern const cHeldMotionRow kWp0170;

// The state the grip picks (what step 2 of the switch does), with the
// blend it plays at.
int Select(const cEnemyWeapon& w, const cHeldMotionRow& row, float* blend);
// The motion number of an even state, or null for a state without one.
const char* MotionOf(const cHeldMotionRow& row, int state);
// One frame: speed, selection, the start state's motion (and the
// member's extras), the update.
void Step(cEnemyWeapon& w, const cHeldMotionRow& row, cHeldMotionExtras* extras = nullptr);
} // namespace HeldMotionSwitch
