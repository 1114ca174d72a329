/*
 * Drives a held weapon's motion from a numbered state: Step asks Select which state the grip flags
 * call for, finds its motion number with MotionOf, plays that file and advances the motion. An
 * even state asks for a start and the odd one after it means running, so a motion starts once per
 * change. Select and MotionOf must agree on what each number means under a row's layout flag.
 */
#include "weapon/cHeldMotionSwitch.h"

#include "obj/Player.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>
#include <cstring>

namespace HeldMotionSwitch {

// The motion number replaces %s, so "911" gives wp012e.dat\wp0101_911.mot. The empty sequence
// pattern makes Step bind no sequence.
const cHeldMotionRow kWp0101 = {"wp012e.dat\\wp0101_%s.mot",
                                "",
                                "900",
                                "901",
                                "903",
                                "910",
                                {"911", "912", "913", "914", "915", "916", "917", "918", "919"},
                                {"910", "913", "918"},
                                {nullptr, nullptr}};
namespace {

// wp0128 uses wp0105's motions from its own pack.
constexpr cHeldMotionRow kWp0105Rows = {"wp0105.dat\\wp0105_%s.mot",
                                        "wp0105.dat\\wp0105_%s_0.seq",
                                        "847",
                                        "846",
                                        "847",
                                        "840",
                                        {"841", "842", "843", "844", "845", "849", "84a", "84b", nullptr},
                                        {"840", "843", "849"},
                                        {"849", "84b"}};

// Takes the row by value, so the caller's row keeps its own patterns and the copy differs in
// nothing else.
constexpr cHeldMotionRow InPack(cHeldMotionRow row, const char* motionPattern, const char* seqPattern)
{
    row.motionPattern = motionPattern;
    row.seqPattern = seqPattern;
    return row;
}

} // namespace

const cHeldMotionRow kWp0105 = kWp0105Rows;
// Shares its numbers with kWp0105, so an edit to kWp0105Rows changes both weapons. "849" becomes
// wp0128.dat\wp0105_849.mot with wp0128.dat\wp0128_849_0.seq.
const cHeldMotionRow kWp0128 = InPack(kWp0105Rows, "wp0128.dat\\wp0105_%s.mot", "wp0128.dat\\wp0128_%s_0.seq");

const cHeldMotionRow kWp0107 = {"wp0107.dat\\wp0107_%s.mot",
                                "",
                                "00a",
                                "010",
                                nullptr,
                                nullptr,
                                {"85d", "85a", "85b", "85c", nullptr},
                                {"00a", nullptr, nullptr},
                                {nullptr, nullptr},
                                true};

const cHeldMotionRow kWp0103 = {"wp0103.dat\\wp0103_%s.mot",
                                "",
                                "800",
                                "803",
                                "804",
                                "805",
                                {"806", nullptr},
                                {nullptr, nullptr, nullptr},
                                {nullptr, nullptr},
                                false,
                                true};

const cHeldMotionRow kWp0109 = {"wp012f.dat\\wp0109_%s.mot",
                                "",
                                "803",
                                "801",
                                "802",
                                "800",
                                {"804", "805", "806", "80c", "80d", nullptr},
                                {"80c", nullptr, nullptr},
                                {nullptr, nullptr},
                                false,
                                false,
                                true};

namespace {

// Start states of the layout without a flag, all even; its variants follow from 10 in steps of
// two.
constexpr int kTakeState = 0, kNormalState = 2, kAlternateState = 6, kGripAState = 8;
constexpr float kSwitchBlend = 10.0f;
// wp0170's pairs: 2 grip B normal, 4 grip B alternate, 6 grip A, 6 + 2v
// variant v; variants up to this one win over the grip.
constexpr int kSixAlternate = 4, kSixGripA = 6, kSixForcedVariants = 5;

// Counts up to the first null, so a variant placed behind a gap would not be reached. The bound
// ends the scan for a full list.
int VariantCount(const cHeldMotionRow& row)
{
    int n = 0;
    while (n < cHeldMotionRow::kMaxVariants && row.variants[n] != nullptr)
        ++n;
    return n;
}

// The pair of start, or the state when it is already in it (or a change of
// grip asks for the start again).
int IntoPair(const cEnemyWeapon& w, int s, int start)
{
    // With start 4, states 4 and 5 stay and 3 or 7 becomes 4; a changed grip turns 5 back into 4
    // as well, which replays the motion.
    return w.gripChanged != 0 || (s != start && s != start + 1) ? start : s;
}

// Grip A outranks grip B's normal pair, which outranks the alternate pair. From states 0 and 1 the
// blend stays at the 0 that Select wrote.
int SelectSixPairs(const cEnemyWeapon& w, const cHeldMotionRow& row, float* blend)
{
    const int s = w.playerMotionState;
    const int v = w.gripAVariant;
    int next = s;
    if (s == 0 || s == 1) {
        next = w.gripAActive != 0      ? kSixGripA
               : w.gripBNormal != 0    ? kNormalState
               : w.gripBAlternate != 0 ? kSixAlternate
                                       : s;
    } else {
        *blend = s >= 7 ? 0.0f : kSwitchBlend;
        // -1 stands for no grip flag set, in which case the weapon keeps its state.
        int start = -1;
        if (w.gripAActive != 0)
            start = v >= 1 && v <= VariantCount(row) ? kSixGripA + 2 * v : kSixGripA;
        else if (w.gripBNormal != 0)
            start = kNormalState;
        else if (w.gripBAlternate != 0)
            start = kSixAlternate;
        if (start >= 0)
            next = IntoPair(w, s, start);
    }
    // Runs last so that variants 1 to 5 override the choice above, even during the take motion and
    // without grip A. Variant 3 gives 6 + 2 * 3 = 12. Higher variants need grip A.
    if (v >= 1 && v <= kSixForcedVariants && v <= VariantCount(row))
        next = IntoPair(w, s, kSixGripA + 2 * v);
    return next;
}

// Compares the text, not the pointers, and skips null entries instead of stopping at them.
bool Listed(const char* const* list, int count, const char* number)
{
    for (int i = 0; i < count; ++i)
        if (list[i] != nullptr && std::strcmp(list[i], number) == 0)
            return true;
    return false;
}

} // namespace

// Inverse of Select's numbering; odd and unknown states give null. The flags are tested in another
// order than in Select, so a row may set one layout flag at most.
const char* MotionOf(const cHeldMotionRow& row, int state)
{
    if (state == kTakeState)
        return row.take;
    if (row.sixPairs) {
        switch (state) {
        case kNormalState: return row.gripBNormal;
        case kSixAlternate: return row.gripBAlternate;
        case kSixGripA: return row.gripADefault;
        default: break;
        }
        // v counts from 1 here: state 10 gives 2, hence variants[1].
        const int v = (state - kSixGripA) / 2;
        return state > kSixGripA && state % 2 == 0 && v <= VariantCount(row) ? row.variants[v - 1] : nullptr;
    }
    if (row.ownPairs) {
        switch (state) {
        case kNormalState: return row.gripBNormal;
        case 4: return row.gripBAlternate;
        case 6: return row.gripADefault;
        case 8: return row.variants[0];
        default: return nullptr;
        }
    }
    if (row.gunPairs) {
        switch (state) {
        case kNormalState: return row.gripBNormal;
        case 4: return row.gripADefault;
        case kAlternateState: return row.gripBAlternate;
        default: break;
        }
        // v counts from 0: state 8 is variants[0], which Select reaches with grip A variant 2.
        const int v = (state - 8) / 2;
        return state >= 8 && state % 2 == 0 && v < VariantCount(row) ? row.variants[v] : nullptr;
    }
    if (row.ignoresGrip) {
        // State 4 is variants[0], chosen by variant 1.
        const int v = (state - 4) / 2;
        if (state == kNormalState)
            return row.gripBNormal;
        return state >= 4 && state % 2 == 0 && v < VariantCount(row) ? row.variants[v] : nullptr;
    }
    if (state == kNormalState)
        return row.gripBNormal;
    if (state == kAlternateState)
        return row.gripBAlternate;
    if (state == kGripAState)
        return row.gripADefault;
    // State 12 gives v = 1, which for kWp0105 is "842". The range test must stay in front of the
    // lookup, since smaller states would give a negative index.
    const int v = (state - 10) / 2;
    if (state >= 10 && state % 2 == 0 && v < VariantCount(row))
        return row.variants[v];
    return nullptr;
}

// Returns an even state to start a motion or the current one to leave it running. It changes
// nothing on the weapon; blend is written on each path and matters only if Step starts a motion.
int Select(const cEnemyWeapon& w, const cHeldMotionRow& row, float* blend)
{
    const int s = w.playerMotionState;
    *blend = 0.0f;
    if (row.sixPairs)
        return SelectSixPairs(w, row, blend);
    if (row.ignoresGrip) {
        // A variant can't interrupt the take motion here; Step moves on to state 2 when it ends.
        if (s == 0 || s == 1)
            return s;
        const int v = w.gripAVariant;
        // Variant 1 gives 4 and variant 2 gives 6; zero or a number past the list falls back to 2.
        // A changed grip causes no restart in this layout.
        const int start = v >= 1 && v <= VariantCount(row) ? 2 + 2 * v : kNormalState;
        return s == start || s == start + 1 ? s : start;
    }
    if (row.ownPairs) {
        if (s == 0 || s == 1) {
            if (w.gripAActive != 0)
                return 6;
            return w.gripBNormal != 0 ? kNormalState : w.gripBAlternate != 0 ? 4 : s;
        }
        if (w.gripAActive != 0) {
            // Only variant 2 has a pair of its own. Entering grip A keeps the blend at 0.
            const int start = w.gripAVariant == 2 ? 8 : 6;
            return w.gripChanged != 0 || (s != start && s != start + 1) ? start : s;
        }
        const int start = w.gripBNormal != 0 ? kNormalState : w.gripBAlternate != 0 ? 4 : -1;
        if (start < 0)
            return s;
        *blend = s == 7 || s == 9 ? 0.0f : kSwitchBlend;
        return w.gripChanged != 0 || (s != start && s != start + 1) ? start : s;
    }
    if (row.gunPairs) {
        if (s == 0 || s == 1)
            return w.gripAActive != 0     ? 4
                   : w.gripBNormal != 0   ? kNormalState
                   : w.gripBAlternate != 0 ? kAlternateState
                                          : s;
        if (w.gripAActive != 0) {
            const int v = w.gripAVariant;
            // Variants count from 2 in this layout: 3 gives 8 + 2 * 1 = 10, and 1 plays the
            // default pair at 4.
            const int start = v >= 2 && v <= 1 + VariantCount(row) ? 8 + 2 * (v - 2) : 4;
            return w.gripChanged != 0 || (s != start && s != start + 1) ? start : s;
        }
        const int start = w.gripBNormal != 0 ? kNormalState : w.gripBAlternate != 0 ? kAlternateState : -1;
        if (start < 0)
            return s;
        *blend = s == 5 ? 0.0f : kSwitchBlend;
        return w.gripChanged != 0 || (s != start && s != start + 1) ? start : s;
    }
    // Grip A isn't looked at here, so with that flag alone the take motion plays to its end before
    // the grip A pair can start.
    if (s == 0 || s == 1) {
        if (w.gripBNormal != 0)
            return kNormalState;
        if (w.gripBAlternate != 0)
            return kAlternateState;
        return s;
    }
    *blend = kSwitchBlend;
    if (w.gripAActive != 0) {
        const int v = w.gripAVariant;
        // Variant 2 gives 12. A variant outside the row's list uses the default pair at 8.
        const int start = v >= 1 && v <= VariantCount(row) ? 8 + 2 * v : kGripAState;
        *blend = 0.0f;
        if (w.gripChanged != 0 || (s != start && s != start + 1))
            return start;
        return s;
    }
    const int start = w.gripBNormal != 0 ? kNormalState : w.gripBAlternate != 0 ? kAlternateState : -1;
    if (start < 0)
        return s;
    // States from 8 up belong to grip A, so leaving them cuts to the new motion, while a change
    // within grip B blends.
    if (s < 2 || s > 7)
        *blend = 0.0f;
    if (w.gripChanged != 0 || (s != start && s != start + 1))
        return start;
    return s;
}

// One step per frame for the weapon. From state 3 with the alternate grip and no layout flag,
// Select gives 6, that motion starts and 7 is stored; the next step finds 7 and just advances the
// motion.
void Step(cEnemyWeapon& w, const cHeldMotionRow& row, cHeldMotionExtras* extras)
{
    cGameObj* player = gPlayer;
    const auto& hooks = EnemyWeaponHooks();
    if (player != nullptr && hooks.weaponSpeedFactor != nullptr)
        w.playerSpeedFactor = hooks.weaponSpeedFactor(player);
    // Follows the player's time scale, so the weapon keeps pace with the player's motion; without
    // a player its own scale is used.
    const float speed = (player != nullptr ? player->timeScale : w.timeScale) * w.playerSpeedFactor;
    const float playerFrame = player != nullptr ? player->motion.GetFrame() : 0.0f;
    float blend = 0.0f;
    int s = Select(w, row, &blend);
    // Cleared only after Select has read it; left set, it would restart the motion on each step.
    w.gripChanged = 0;
    // The end noted by the previous step takes the weapon out of the take motion. State 2 is even,
    // so its motion starts in this same step.
    if (s == 1 && w.motionEnded != 0)
        s = kNormalState;
    if (s % 2 == 0) {
        // With no motion for the state the old one plays on, but the state still becomes odd, so
        // the start isn't tried again on the next step.
        if (const char* number = MotionOf(row, s)) {
            char mot[cPlayerWeapon::kPathSize], seq[cPlayerWeapon::kPathSize];
            std::snprintf(mot, sizeof mot, row.motionPattern, number);
            const bool bindsSeq = row.seqPattern[0] != '\0' && Listed(row.withSeq, 2, number);
            if (bindsSeq)
                std::snprintf(seq, sizeof seq, row.seqPattern, number);
            // wp0107's grip-free pair plays at speed 1.
            const bool fixedSpeed =
                (row.ignoresGrip && s == kNormalState) || (row.ownPairs && s == 4) || row.unitPlaySpeed;
            const std::uint32_t flags = extras != nullptr ? extras->PlayFlags(s) : 0;
            cPlayerWeapon::PlayPackMotionOn(w, mot, bindsSeq ? seq : nullptr, blend, fixedSpeed ? 1.0f : speed,
                                            flags);
            // Must follow the play call, so that the player's frame is set on the motion just
            // started and both run in step.
            if (Listed(row.synchronised, cHeldMotionRow::kMaxSynchronised, number) ||
                (row.gripAFromPlayerFrame && s == kGripAState))
                w.motion.SetFrame(playerFrame);
            w.motionEnded = 0;
        }
        // Told of the even start state, before it is raised to the running one, and also when no
        // motion was found.
        if (extras != nullptr)
            extras->Started(w, s);
        ++s;
    }
    w.playerMotionState = s;
    // A start has already raised s by one, so the test sees the running states: 3 for the
    // grip-free pair, 3 and 5 for ownPairs.
    const bool fixed = (row.ignoresGrip && (s == 2 || s == 3)) || (row.ownPairs && s >= 3 && s <= 5);
    w.motion.SetSpeed(fixed ? 1.0f : speed);
    // Advances the motion after its speed is set. The result is kept for the next step; without a
    // valid motion it is 0, so state 1 would not be left this way.
    w.motionEnded = w.motion.GetMotion().IsValid() && w.motion.Update() != 0 ? 1 : 0;
}

} // namespace HeldMotionSwitch
