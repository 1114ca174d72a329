/*
 * Answers questions about prop attacks by kind from constant tables and switches, keeping no state
 * between calls. Two separate numberings meet here. In the first, TranslateKind turns kinds 1-12
 * into the kind for a hand or foot class, and the result can index the placement, the pool action
 * and the two range lists. SpawnRowOf and SpawnPracticeSide use the second, where the class is
 * applied inside the row lookup itself. A kind outside the tables gets a fixed fallback instead of
 * an out-of-bounds read.
 */
#include "player/PropAttackTables.h"

namespace prop_attack {

namespace {

constexpr int kKinds = 68;
constexpr int kTranslated = 12;

// Kinds 1-12: foot side, then the results of classes 0-3 (-1: no class 3).
struct cTranslation {
    bool foot;
    std::int8_t to[4];
};
// Kind 6 is a foot kind, so foot class 2 turns it into 50 whatever the hand class is. Kind 1 is a
// hand kind: hand class 1 gives 29, and class 3 meets the -1 and leaves it at 1.
constexpr cTranslation kTranslation[kTranslated] = {
    {false, {1, 29, 43, -1}}, {false, {2, 30, 44, -1}}, {false, {3, 33, 47, -1}}, {false, {4, 34, 48, -1}},
    {false, {5, 35, 49, -1}}, {true, {6, 36, 50, 62}},  {true, {7, 37, 51, 63}},  {true, {8, 38, 52, 64}},
    {true, {9, 39, 53, 65}},  {false, {10, 40, 54, -1}}, {true, {11, 41, 55, 67}}, {true, {12, 42, 56, 68}},
};

// The letters index kPlacements, so their order must match its rows. In kGroups a forgotten entry
// would not stop the build: the array is padded with zeros, which is group A, and every kind after
// the gap would shift.
enum eGroup : std::int8_t { A, B, C, D, E, F, G, H };
constexpr cPlacement kPlacements[] = {
    {{0.0f, -2.0f, -1.5f}, 1.0f, {0.0f, 0.0f, 0.0f}, kProbeNone},   // A
    {{0.0f, -2.0f, -1.5f}, 1.0f, {0.0f, 0.0f, 2.0f}, kProbeNone},   // B
    {{0.0f, -2.0f, -2.0f}, 1.0f, {0.0f, 0.0f, 0.0f}, kProbeNone},   // C
    {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 1.0f, 2.0f}, kProbeDown},     // D
    {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 1.5f}, kProbeThrough},  // E
    {{0.0f, 0.0f, -3.0f}, 1.0f, {0.0f, 1.0f, 1.0f}, kProbeNone},    // F
    {{0.0f, 0.0f, -1.5f}, 0.0f, {0.0f, 1.0f, 1.5f}, kProbeDown},    // G
    {{0.0f, 0.5f, -5.0f}, 1.0f, {0.0f, 1.5f, 1.0f}, kProbeNone},    // H
};

// Group of kinds 1-68.
constexpr eGroup kGroups[kKinds] = {
    A, A, A, D, D, C, C, C, D, E,  // 1-10
    E, E, B, B, B, B, B, B, B, F,  // 11-20
    F, F, G, H, E, E, E, G, A, A,  // 21-30
    A, A, A, D, D, C, C, C, D, E,  // 31-40
    E, E, A, A, A, A, A, D, D, C,  // 41-50
    C, C, D, E, E, E, A, A, A, D,  // 51-60
    D, C, C, C, D, E, E, E,        // 61-68
};

// Pool and action of kinds 1-68; -1: the same action on ground.
constexpr cPoolAction P(ePool pool, int n, int onGround = -1)
{
    // Action 0 is a real action, which is why the default is a negative number. P(kPoolA, 18)
    // stores 18 twice, while P(kPoolB, 3, 4) stores 3 and, for ground, 4.
    return {pool, static_cast<std::int8_t>(n), static_cast<std::int8_t>(onGround < 0 ? n : onGround)};
}
// Indexed by kind - 1, so entries must stay in kind order; only kinds 11 and 67 have a different
// action on ground.
constexpr cPoolAction kPoolActions[kKinds] = {
    P(kPoolA, 3),  P(kPoolA, 0),  P(kPoolA, 4),  P(kPoolA, 1),  P(kPoolA, 2),                  // 1-5
    P(kPoolB, 0),  P(kPoolB, 1),  P(kPoolB, 2),  P(kPoolB, 5),                                 // 6-9
    P(kPoolA, 5),  P(kPoolB, 3, 4), P(kPoolB, 6),                                              // 10-12
    P(kPoolA, 6),  P(kPoolA, 7),  P(kPoolA, 8),  P(kPoolA, 9),  P(kPoolA, 10), P(kPoolA, 11),  // 13-18
    P(kPoolA, 12),                                                                             // 19
    P(kPoolC, 0),  P(kPoolC, 1),  P(kPoolC, 2),  P(kPoolC, 3),  P(kPoolC, 5),  P(kPoolC, 6),   // 20-25
    P(kPoolC, 7),  P(kPoolC, 8),  P(kPoolC, 4),                                                // 26-28
    P(kPoolA, 18), P(kPoolA, 13), P(kPoolA, 14), P(kPoolA, 15), P(kPoolA, 19), P(kPoolA, 16),  // 29-34
    P(kPoolA, 17),                                                                             // 35
    P(kPoolA, 13), P(kPoolA, 18), P(kPoolA, 13), P(kPoolA, 16), P(kPoolA, 20), P(kPoolA, 20),  // 36-41
    P(kPoolA, 21),                                                                             // 42
    P(kPoolA, 27), P(kPoolA, 22), P(kPoolA, 23), P(kPoolA, 24), P(kPoolA, 28), P(kPoolA, 25),  // 43-48
    P(kPoolA, 26),                                                                             // 49
    P(kPoolA, 22), P(kPoolA, 27), P(kPoolA, 22), P(kPoolA, 25), P(kPoolA, 29), P(kPoolA, 29),  // 50-55
    P(kPoolA, 30),                                                                             // 56
    P(kPoolA, 34), P(kPoolA, 31), P(kPoolA, 35), P(kPoolA, 32), P(kPoolA, 33),                 // 57-61
    P(kPoolB, 21), P(kPoolB, 22), P(kPoolB, 23), P(kPoolB, 26),                                // 62-65
    P(kPoolA, 36), P(kPoolB, 24, 25), P(kPoolB, 27),                                           // 66-68
};

constexpr std::int8_t kUnlimited[] = {3, 5, 12, 19, 22, 28, 33, 35, 42, 47, 49, 56, 59, 61, 68};
// Each kind listed here is also in kUnlimited; 5, 22, 28, 35, 49 and 61 are in that list alone.
constexpr std::int8_t kUncounted[] = {3, 12, 19, 33, 42, 47, 56, 59, 68};

template <std::size_t N>
bool In(const std::int8_t (&list)[N], int kind)
{
    // The list entry is widened to int for the comparison, so a kind of 259 does not pass for 3.
    for (std::int8_t k : list)
        if (k == kind)
            return true;
    return false;
}

constexpr float kTwentyDegrees = 0.3490658f;

cSpawnRow Row(float x, float y, float z, eSpawn what, int n, float yaw = 0.0f, ePool pool = kPoolA)
{
    // Rows that do not name a pool still carry kPoolA, so the pool alone does not tell that a row
    // is a pool row; the spawn type does.
    return {{x, y, z}, yaw, what, pool, static_cast<std::int8_t>(n)};
}
cSpawnRow Pool(float x, float y, float z, ePool pool, int n)
{
    return Row(x, y, z, kSpawnPool, n, 0.0f, pool);
}
// One of a run of kinds from first: the entry of kind - first.
template <class T, std::size_t N>
T Pick(const T (&run)[N], int index)
{
    // An index outside the run falls back to its first entry.
    return run[index >= 0 && static_cast<std::size_t>(index) < N ? index : 0];
}

} // namespace

int TranslateKind(int kind, int handClass, int footClass)
{
    if (kind < 1 || kind > kTranslated)
        return kind;
    const cTranslation& t = kTranslation[kind - 1];
    const int c = t.foot ? footClass : handClass;
    // The range test has to come before t.to[c], because the class is the caller's number and may
    // lie outside the four columns.
    if (c < 0 || c > 3 || t.to[c] < 0)
        return kind;
    return t.to[c];
}

// The two sides repeat the foot flags of kTranslation, 1 for hand kinds and 2 for foot kinds, so a
// changed flag there needs the same change here.
int TryPracticeSide(int kind)
{
    if ((kind >= 1 && kind <= 5) || kind == 10)
        return 1;
    if ((kind >= 6 && kind <= 9) || kind == 11 || kind == 12)
        return 2;
    return 0;
}

// Uses the numbering of SpawnRowOf, not that of TryPracticeSide: kind 9 is side 1 here and side 2
// there. Each kind listed under 1 takes its row from the hand class, each under 2 from the foot
// class.
int SpawnPracticeSide(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 9:
    case 13:
    case 21:
        return 1;
    case 17:
    case 25:
    case 29:
    case 33:
    case 34:
    case 41:
        return 2;
    default:
        return 0;
    }
}

// The result refers to a constant table entry, so it stays valid after the call. Kinds outside
// 1-68 get group A.
const cPlacement& PlacementOf(int kind)
{
    return kPlacements[kind >= 1 && kind <= kKinds ? kGroups[kind - 1] : A];
}

// Kinds outside 1-68 get the entry of kind 1, which is pool A, action 3.
cPoolAction PoolActionOf(int kind)
{
    return kind >= 1 && kind <= kKinds ? kPoolActions[kind - 1] : kPoolActions[0];
}

bool IsUnlimitedRange(int kind)
{
    return In(kUnlimited, kind);
}

bool IsUncounted(int kind)
{
    return In(kUncounted, kind);
}

cSpawnRow SpawnRowOf(int kind, int hand, int foot)
{
    // Some cases below index their arrays with h or f directly, so an unknown class must become 0
    // before the switch.
    const int h = hand >= 0 && hand <= 2 ? hand : 0;
    const int f = foot >= 0 && foot <= 3 ? foot : 0;
    switch (kind) {
    // Kinds 1 and 2 mirror each other in x and yaw, and kind 2 takes the number after kind 1's.
    // Hand class 2 gives kind 1 number 14 at x -2 and kind 2 number 15 at x 2.
    case 1:
        return h == 0 ? Row(-1.5f, 0, 1.5f, kSpawnNew62, 0, kTwentyDegrees) : Row(-2, 0, 1, kSpawnNew62, h == 1 ? 8 : 14);
    case 2:
        return h == 0 ? Row(1.5f, 0, 1.5f, kSpawnNew62, 1, -kTwentyDegrees) : Row(2, 0, 1, kSpawnNew62, h == 1 ? 9 : 15);
    // The same numbers as kinds 1 and 2, but fixed by kind and without an offset: kind 5 picks
    // index 2, number 14, whatever the hand class.
    case 3: case 4: case 5: case 6: case 7: case 8: {
        static constexpr int kN[] = {8, 9, 14, 15, 0, 1};
        return Row(0, 0, 0, kSpawnNew62, Pick(kN, kind - 3));
    }
    case 9: {
        static constexpr int kN[] = {2, 10, 16};
        return Row(0, 0, 2, kSpawnNew62, kN[h]);
    }
    case 10: case 11: case 12: {
        static constexpr int kN[] = {10, 16, 22};
        return Row(0, 0, 0, kSpawnNew62, Pick(kN, kind - 10));
    }
    // Kind 13 follows the hand class through 5, 20 and 29. Kinds 14-16 below fix one entry each,
    // with class 0's entry 5 last.
    case 13: {
        static constexpr int kN[] = {5, 20, 29};
        return Pool(0, 0, 2, kPoolA, kN[h]);
    }
    case 14: case 15: case 16: {
        static constexpr int kN[] = {20, 29, 5};
        return Pool(0, 0, 0, kPoolA, Pick(kN, kind - 14));
    }
    // Classes 0 and 3 spawn by kSpawnNew63, while 1 and 2 use pool A with the entries kind 13 has
    // for hand classes 1 and 2.
    case 17:
        return f == 0 ? Row(0, 0, 2, kSpawnNew63, 1)
               : f == 3 ? Row(0, 0, 2, kSpawnNew63, 16)
                        : Pool(0, 0, 2, kPoolA, f == 1 ? 20 : 29);
    case 18: case 19:
        return Pool(0, 0, 0, kPoolA, kind == 18 ? 20 : 29);
    case 20:
        return Row(0, 0, 0, kSpawnNew63, 16);
    case 21: {
        static constexpr int kN[] = {3, 18, 27};
        return Pool(0, 0, 1.5f, kPoolA, kN[h]);
    }
    case 22: case 23: case 24: {
        static constexpr int kN[] = {18, 27, 3};
        return Pool(0, 0, 0, kPoolA, Pick(kN, kind - 22));
    }
    case 25: case 29: {
        static constexpr int kN[] = {0, 5, 10, 15};
        return Row(kind == 25 ? -1.0f : 1.0f, 0, 1, kSpawnNew63, kN[f]);
    }
    // Kind 29 is handled above, so the remainder by 4 folds both runs onto one array: 26 and 30
    // give index 0, 28 and 32 give index 2.
    case 26: case 27: case 28: case 30: case 31: case 32: {
        static constexpr int kN[] = {5, 10, 15};
        return Row(0, 0, 0, kSpawnNew63, Pick(kN, (kind - 26) % 4));
    }
    // Kind 34 is kind 33 with x mirrored and the number one higher: foot class 3 gives 17 for kind
    // 33 and 18 for kind 34.
    case 33: case 34: {
        const float x = kind == 33 ? -2.0f : 2.0f;
        const int step = kind - 33;
        if (f == 0 || f == 3)
            return Row(x, 0, 1, kSpawnNew63, (f == 0 ? 2 : 17) + step);
        return Row(x, 0, 1, kSpawnNew62, (f == 1 ? 12 : 18) + step);
    }
    case 35: case 36: case 37: case 38: {
        static constexpr int kN[] = {12, 13, 18, 19};
        return Row(0, 0, 0, kSpawnNew62, Pick(kN, kind - 35));
    }
    case 39: case 40:
        return Row(0, 0, 0, kSpawnNew63, kind == 39 ? 17 : 18);
    case 41:
        return f == 0 ? Pool(0, 0, 2, kPoolB, 5)
               : f == 3 ? Pool(0, 0, 2, kPoolB, 26)
                        : Pool(0, 0, 2, kPoolA, f == 1 ? 16 : 25);
    case 42: case 43: case 44: {
        // Whole rows are listed because the third differs in its pool as well as its number. They
        // match kind 41's entries for foot classes 1, 2 and 3, without its offset of 2 in z.
        static constexpr cSpawnRow kRows[] = {{{0, 0, 0}, 0, kSpawnPool, kPoolA, 16},
                                              {{0, 0, 0}, 0, kSpawnPool, kPoolA, 25},
                                              {{0, 0, 0}, 0, kSpawnPool, kPoolB, 26}};
        return Pick(kRows, kind - 42);
    }
    case 45:
        return f == 0 ? Pool(0, 0, 1, kPoolB, 1)
               : f == 3 ? Pool(0, 0, 1, kPoolB, 22)
                        : Pool(0, 0, 1, kPoolA, f == 1 ? 18 : 27);
    // The fixed forms of kind 45 for foot classes 1, 2 and 3, again with no offset.
    case 46: case 47: case 48: {
        static constexpr cSpawnRow kRows[] = {{{0, 0, 0}, 0, kSpawnPool, kPoolA, 18},
                                              {{0, 0, 0}, 0, kSpawnPool, kPoolA, 27},
                                              {{0, 0, 0}, 0, kSpawnPool, kPoolB, 22}};
        return Pick(kRows, kind - 46);
    }
    case 49:
        return Row(-1.5f, 0, 0, kSpawnPlaced62, 2);
    case 50:
        return Row(1.5f, 0, 0, kSpawnPlaced62, 3);
    case 51:
        return Row(0, 0, 0, kSpawnPlaced62, 4);
    case 52:
        return Row(0, 0, 2, kSpawnPlaced62, 5);
    case 53:
        return Row(0, 0, 0, kSpawnPlaced63, 3);
    case 54:
        return Row(0, 0, 2, kSpawnPlaced63, 4);
    case 55:
        return Row(-1.5f, 0, 1.5f, kSpawnNew62, 6, kTwentyDegrees);
    case 56:
        return Row(1.5f, 0, 1.5f, kSpawnNew62, 7, -kTwentyDegrees);
    case 57: case 58:
        return Pool(0, 0, 1, kPoolC, kind == 57 ? 11 : 12);
    case 59: case 60:
        return Pool(0, 1.5f, 1, kPoolC, kind == 59 ? 9 : 10);
    case 61: case 62:
        return Pool(0, 0, 1, kPoolC, kind == 61 ? 3 : 5);
    // These three kinds share one row, as do 66-68 below, so the row does not tell which kind was
    // asked for.
    case 63: case 64: case 65:
        return Pool(0, 0, 1, kPoolC, 0);
    case 66: case 67: case 68:
        return Pool(0, 1.5f, 1, kPoolC, 8);
    // Kind 0, negative kinds and those above 68 end here, so callers must expect kSpawnNone.
    default:
        return Row(0, 0, 0, kSpawnNone, 0);
    }
}

} // namespace prop_attack
