// em1000's summoned strikes and specials: a pose whose sequence window
// calls a strike object at the player (29-32) or at itself (33-37), the
// low-health special that slows the player's world and offers its linked
// action (38), and the scripted special that calls gm0507 (39). Each
// calls its object once: attackLanded is its once-flag.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

namespace em1000Strikes {

// Row n serves action kActStrike + n. The kindSeq and kindEffect members are read only when Kind()
// is 3; every other kind takes effect or hardEffect, picked by hardVariant.
struct cAtPlayer {
    const char* motion;
    const char* kindSeq;
    int kindEffect, effect, hardEffect;
};
// Rows 0 and 1 hold equal data, as do 2 and 3. The members of a pair differ only in the kind
// number that ActSummonAtPlayer hands to the spawn call.
constexpr cAtPlayer kAtPlayer[4] = {
    {"pl0010_47d.mot", "em1000_47d_2.seq", 59, 29, 58},
    {"pl0010_47d.mot", "em1000_47d_2.seq", 59, 29, 58},
    {"pl0010_119.mot", "em1000_119_2.seq", 57, 30, 56},
    {"pl0010_119.mot", "em1000_119_2.seq", 57, 30, 56},
};
constexpr char kPose[] = "pl0010_47d.mot", kPoseSeq[] = "em1000_47d_0.seq";
constexpr float kArmour = 45.0f;
constexpr int kSpawnBit = 6, kFaceBit = 3, kSlowBit = 5, kLateSpawnBit = 25;
// The reach is squared because it is compared with playerDistSq: 49 means under 7 units, so a
// player 6 away (36) is reached and one at exactly 7 is not.
constexpr float kSpecialReachSq = 49.0f, kSpecialHeight = 0.5f;

bool EasyDifficulty()
{
    return em1000::Difficulty() <= 1;
}

} // namespace em1000Strikes

namespace sk = em1000Strikes;
namespace ru = em1000Rules;

// CheckRecoil is called first, so it runs even on step 0 and on easy difficulty, where the chain
// and the decision are both barred. A chain that starts ends the check, which keeps Decide from
// choosing over it.
void em1000::CheckSummonAtPlayer()
{
    if (CheckRecoil() != 0 || step < 1 || sk::EasyDifficulty())
        return;
    if (WindowA(ru::kChainBit) != 0 && TryChainSummon() != 0)
        return;
    if (WindowA(ru::kDecideBit) != 0)
        Decide(0);
}

void em1000::ActSummonAtPlayer()
{
    const int n = action - kActStrike;
    // An index outside the four rows falls back to row 0, so the table read stays in bounds.
    const sk::cAtPlayer& row = sk::kAtPlayer[n >= 0 && n < 4 ? n : 0];
    if (step == 0) {
        if (Kind() == 3) {
            Play(row.motion, 6.0f, 0, 0.0f, row.kindSeq);
            FullEffect(row.kindEffect);
        } else {
            // Called before the effect is chosen, because that choice reads hardVariant.
            ComputeHardVariant();
            Play(row.motion, 6.0f);
            Effect(hardVariant != 0 ? row.hardEffect : row.effect);
        }
        attackLanded = 1;
        armorTimer = sk::kArmour;
        step = 1;
    }
    attackActive = noCounter = 1;
    // A motion that ends here leaves before the spawn test, so a summon still pending at that
    // point is not made.
    if (EndAtMotionEnd())
        return;
    RootMotion();
    // The window may stay open over several updates; clearing the flag on the first of them keeps
    // it to one object.
    if (WindowA(sk::kSpawnBit) != 0 && attackLanded == 1) {
        attackLanded = 0;
        // n splits into two props with kinds 0 and 1 each: n = 1 gives SpawnEt007a(1), while n = 3
        // gives SpawnEt007b(1).
        if (n <= 1)
            SpawnEt007a(n);
        else
            SpawnEt007b(n - 2);
    }
}

// Step 0 starts the pose, 1 runs it, 2 starts the closing motion and 3 waits for that to end. The
// spawn test stands after the switch, so it is made in each of these steps until the flag is
// spent.
void em1000::ActSummonAtSelf()
{
    switch (step) {
    case 0:
        Play(sk::kPose, 6.0f, 0, 0.0f, sk::kPoseSeq);
        if (action == 33)
            FullEffect(31);
        attackLanded = 1;
        armorTimer = sk::kArmour;
        step = 1;
        [[fallthrough]];
    case 1:
        attackActive = noCounter = 1;
        if (Advance() != 0)
            step = 2;
        break;
    case 2: {
        // The flag is carried across Play so that starting the closing motion neither rearms a
        // summon already made nor drops one still pending.
        const int spawned = attackLanded;
        Play("pl0010_020.mot", 20.0f);
        attackLanded = spawned;
        actionTimer = action == kActRoomStrike ? 60.0f : 30.0f;
        step = 3;
        [[fallthrough]];
    }
    default:
        attackActive = noCounter = 1;
        if (Advance() != 0) {
            // The room strike goes straight on into the dodge with 1 as its second argument; the
            // other actions simply end.
            if (action == kActRoomStrike)
                Start(kActDodge, 1);
            else
                EndAction();
            return;
        }
        break;
    }
    RootMotion();
    if (WindowA(sk::kSpawnBit) != 0 && attackLanded == 1) {
        attackLanded = 0;
        switch (action) {
        case 33: SpawnEt0078(); break;
        case 34: SpawnEt0079(); break;
        case 35: SpawnEt007e(); break;
        case 36: SpawnEt007d(); break;
        default: SpawnEt007f(); break;
        }
    }
}

// The hand poses and hidden weapons are set again on every call, not just at the start. Bit 6
// makes the linked offer here instead of a spawn, and the spawn waits for bit 25.
void em1000::ActLowHpSpecial()
{
    leftHandPose = rightHandPose = 4;
    handGunsShown = wp0132Shown = 0;
    if (step == 0) {
        Play("pl0010_470.mot", 6.0f);
        FullEffect(38);
        attackLanded = 1;
        armorTimer = sk::kArmour;
        step = 1;
    }
    attackActive = noCounter = 1;
    if (EndAtMotionEnd())
        return;
    if (WindowA(sk::kFaceBit) != 0)
        FacePlayer(0.3f);
    RootMotion();
    const bool near = gPlayer != nullptr && playerDistSq < sk::kSpecialReachSq && playerDyAbs < sk::kSpecialHeight;
    // No once-flag guards the slow or the offer, so both are pushed again on each update with
    // their window open and the player near. Difficulty 3 and up gives the shorter slow, 40
    // against 80.
    if (WindowA(sk::kSlowBit) != 0 && near)
        SlowPlayerWorld(Difficulty() >= 3 ? 40 : 80);
    if (WindowA(sk::kSpawnBit) != 0 && near)
        OfferPromptAction348();
    if (WindowA(sk::kLateSpawnBit) != 0 && attackLanded == 1) {
        attackLanded = 0;
        // Kind 2 makes the prop follow em1000 instead of striking from the player's side. Unlike
        // the slow and the offer, it does not need the player near.
        SpawnEt007a(2);
    }
}

// Built like ActSummonAtSelf, but the last step is left when the timer runs out, not when the
// motion ends.
void em1000::ActScriptedSpecial()
{
    switch (step) {
    case 0:
        Play(sk::kPose, 6.0f, 0, 0.0f, sk::kPoseSeq);
        attackLanded = 1;
        armorTimer = sk::kArmour;
        step = 1;
        [[fallthrough]];
    case 1:
        attackActive = noCounter = 1;
        if (Advance() != 0)
            step = 2;
        break;
    case 2: {
        const int spawned = attackLanded;
        Play(em1000Shared::kIdleMotion, 20.0f);
        attackLanded = spawned;
        actionTimer = 60.0f;
        step = 3;
        [[fallthrough]];
    }
    default:
        attackActive = noCounter = 1;
        Advance();
        // Reduced by timeScale, not by one, so a slowed em1000 waits for more updates.
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            EndAction();
            return;
        }
        break;
    }
    RootMotion();
    if (WindowA(sk::kSpawnBit) != 0 && attackLanded == 1) {
        // Spent before the player is tested: with no player the gimmick is skipped for this
        // action, not tried again later.
        attackLanded = 0;
        if (gPlayer != nullptr)
            SpawnGm0507();
    }
}

// The player's world slowed (forced) from this worker: the player's own
// command, taken at its next update.
void em1000::SlowPlayerWorld(int frames)
{
    ++slowRequests;
    ObjCommandQueue::Push(gPlayer, kPlayerSlowWorld, frames);
}

// The command carries this object's serial as its argument, not a pointer to it.
void em1000::OfferPromptAction348()
{
    ++offers;
    ObjCommandQueue::Push(gPlayer, kPlayerOfferLinked348, static_cast<std::int32_t>(serial));
}

void em1000::OfferPromptAction349()
{
    ++offers;
    ObjCommandQueue::Push(gPlayer, kPlayerOfferLinked349, static_cast<std::int32_t>(serial));
}
