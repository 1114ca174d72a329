/*
 * Maps an attack action to the spark record that says which effects to start and how to turn and
 * scale them. Small constexpr builders fill the records, two tables pair them with action ranges,
 * and ForEnemy and ForProp run the same first-match search over their own table and fall-back.
 * Everything is constant data, so the references handed out stay valid for the whole run. An
 * action with no row gets the fall-back, while one that should start nothing needs a row of its
 * own.
 */
#include "obj/HitSparkTables.h"

#include <iterator>

namespace {

// One row: the spark for the actions first to last, both ends included, so a single action has
// them equal.
struct cSparkRange {
    std::int16_t first;
    std::int16_t last;
    cHitSpark spark;
};

// Rolls are in radians; the literals in the tables are whole degrees, such as 0.2617994 for 15 and
// 2.443461 for 140.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// heavy, then classes 1, 2 and 0 as the tables list them.
constexpr cHitSpark Spark(int heavy, int c1, int c2, int c0, float roll = 0.0f,
                          cHitSpark::eScale scale = cHitSpark::kScaleWhenHeavy)
{
    // The arguments end with class 0 but byClass is indexed by class, so c0 moves to the front:
    // Spark(42, 27, 27, 12) stores heavy 42 and byClass {12, 27, 27}.
    return {static_cast<std::int16_t>(heavy),
            {static_cast<std::int16_t>(c0), static_cast<std::int16_t>(c1), static_cast<std::int16_t>(c2)},
            roll,
            cHitSpark::kCoreBank,
            cHitSpark::kWorldDirection,
            scale};
}
// One effect for every case.
constexpr cHitSpark Every(int effect, float roll = 0.0f, cHitSpark::eScale scale = cHitSpark::kScaleWhenHeavy)
{
    // Fills the heavy slot too, so neither a heavy hit nor the armour class changes the effect
    // number; by default heaviness still decides the scaling.
    return Spark(effect, effect, effect, effect, roll, scale);
}
// The number belongs to the player's bank, so the same number passed to Every means an entry of
// another bank.
constexpr cHitSpark Player(int effect, cHitSpark::eFrame frame = cHitSpark::kWorldDirection)
{
    cHitSpark s = Every(effect);
    s.bank = cHitSpark::kPlayerBank;
    s.frame = frame;
    return s;
}
// Changes the frame alone: Framed(Swing(2.8797932f)) keeps the swing's effects and its roll.
constexpr cHitSpark Framed(cHitSpark s)
{
    s.frame = cHitSpark::kBaseFrameUnlessHeavy;
    return s;
}
// All four slots hold -1, which is how a row says that nothing starts. Leaving action 277 out of a
// table would not do the same, as it would then take the fall-back's effects.
constexpr cHitSpark None() { return Every(-1); }

// The swing sparks with their rolls.
constexpr cHitSpark Swing(float roll) { return Spark(73, 66, 66, 64, roll); }
// Unlike Swing, this builder and the next three use one effect whatever the victim's class or the
// weight of the hit, so their rows differ in roll alone.
constexpr cHitSpark Arc(float roll) { return Every(83, roll); }
constexpr cHitSpark Cut(float roll) { return Every(214, roll); }
constexpr cHitSpark PropSwing(float roll) { return Every(5, roll); }
constexpr cHitSpark PropCut(float roll) { return Every(216, roll); }

// Rows are grouped by spark, not sorted by action. No two ranges overlap, so their order has no
// effect; a new row that overlapped an earlier one would lose the shared actions to it. Each row
// for actions 47 to 79 has a twin 33 higher with the same spark, as 49 and 82 or 69 and 102, so
// changing one alone sets the pair apart. Gaps count too: 20 lies between 18-19 and 21-26 and
// takes kEnemyOther.
constexpr cSparkRange kEnemy[] = {
    {0, 2, Spark(42, 27, 27, 12)}, {4, 4, Spark(42, 27, 27, 12)}, {6, 6, Spark(42, 27, 27, 12)},
    {218, 218, Spark(42, 27, 27, 12)},
    {3, 3, Spark(42, 27, 27, 44)}, {217, 217, Spark(42, 27, 27, 44)}, {225, 225, Spark(42, 27, 27, 44)},
    {5, 5, Every(206)}, {7, 7, Every(206)},
    {18, 19, Spark(42, 54, 70, 40)}, {21, 26, Spark(42, 54, 70, 40)}, {28, 28, Spark(42, 54, 70, 40)},
    {30, 32, Spark(42, 54, 70, 40)}, {34, 37, Spark(42, 54, 70, 40)}, {46, 46, Spark(42, 54, 70, 40)},
    {266, 267, Every(70)},
    {47, 47, Swing(-0.2617994f)}, {80, 80, Swing(-0.2617994f)},
    {48, 48, Swing(2.443461f)}, {81, 81, Swing(2.443461f)},
    {49, 49, Swing(kHalfPi)}, {82, 82, Swing(kHalfPi)},
    {52, 52, Swing(-kHalfPi)}, {85, 85, Swing(-kHalfPi)},
    {53, 53, Swing(2.268928f)}, {86, 86, Swing(2.268928f)},
    {54, 54, Swing(0.0f)}, {62, 62, Swing(0.0f)}, {87, 87, Swing(0.0f)}, {95, 95, Swing(0.0f)},
    {55, 55, Swing(-kHalfPi)}, {88, 88, Swing(-kHalfPi)},
    {56, 56, Swing(1.3962634f)}, {89, 89, Swing(1.3962634f)},
    {57, 57, Swing(-1.3962634f)}, {90, 90, Swing(-1.3962634f)},
    {58, 58, Swing(2.6179938f)}, {91, 91, Swing(2.6179938f)},
    {59, 59, Swing(-2.3561945f)}, {92, 92, Swing(-2.3561945f)},
    {60, 60, Swing(2.6179938f)}, {93, 93, Swing(2.6179938f)},
    {63, 65, Swing(kHalfPi)}, {72, 72, Swing(kHalfPi)}, {96, 98, Swing(kHalfPi)}, {105, 105, Swing(kHalfPi)},
    {73, 74, Swing(-kHalfPi)}, {106, 107, Swing(-kHalfPi)},
    {69, 69, Framed(Swing(2.8797932f))}, {102, 102, Framed(Swing(2.8797932f))},
    {70, 70, Framed(Swing(3.403392f))}, {103, 103, Framed(Swing(3.403392f))},
    {50, 51, Spark(74, 67, 67, 65)}, {61, 61, Spark(74, 67, 67, 65)}, {66, 68, Spark(74, 67, 67, 65)},
    {71, 71, Spark(74, 67, 67, 65)}, {83, 84, Spark(74, 67, 67, 65)}, {94, 94, Spark(74, 67, 67, 65)},
    {99, 101, Spark(74, 67, 67, 65)}, {104, 104, Spark(74, 67, 67, 65)},
    {76, 76, Player(61)}, {109, 109, Player(61)},
    {77, 77, Player(63)}, {110, 110, Player(63)},
    {78, 79, Player(52, cHitSpark::kPlayerFrame)}, {111, 112, Player(52, cHitSpark::kPlayerFrame)},
    {116, 123, Spark(75, 210, 210, 68)}, {128, 135, Spark(75, 210, 210, 68)},
    {236, 236, Every(68)},
    {124, 126, Every(218)}, {295, 300, Every(218)},
    {127, 127, Every(220)}, {301, 306, Every(220)},
    {152, 169, Spark(76, 212, 212, 71)},
    {194, 197, Spark(232, 230, 230, 228, 0.0f, cHitSpark::kScaleNever)},
    {200, 214, Spark(232, 230, 230, 228, 0.0f, cHitSpark::kScaleNever)},
    {198, 199, Spark(233, 231, 231, 229, 0.0f, cHitSpark::kScaleNever)},
    {215, 216, Spark(226, 225, 225, 224)}, {219, 220, Spark(226, 225, 225, 224)},
    {226, 226, Every(207, 0.0f, cHitSpark::kScaleAlways)}, {227, 227, Every(208, 0.0f, cHitSpark::kScaleAlways)},
    {228, 228, Every(209, 0.0f, cHitSpark::kScaleAlways)},
    {229, 229, Arc(-0.2617994f)}, {231, 232, Arc(-0.2617994f)}, {240, 240, Arc(-0.2617994f)},
    {249, 249, Arc(-0.2617994f)},
    {230, 230, Arc(kHalfPi)}, {233, 233, Arc(kHalfPi)}, {250, 253, Arc(kHalfPi)},
    {241, 241, Arc(-kHalfPi)},
    {242, 243, Arc(0.0f)}, {254, 254, Arc(0.0f)},
    {234, 235, Every(39)}, {237, 239, Every(39)}, {244, 247, Every(39)},
    {277, 277, None()},
    {279, 284, Every(57)}, {293, 294, Every(57)}, {312, 314, Every(57)},
    {285, 285, Cut(-kHalfPi)}, {315, 315, Cut(-kHalfPi)},
    {286, 286, Cut(kHalfPi)}, {316, 316, Cut(kHalfPi)},
    {287, 287, Cut(-0.5235988f)}, {317, 317, Cut(-0.5235988f)},
    {288, 288, Cut(0.5235988f)}, {318, 318, Cut(0.5235988f)},
    {289, 289, Cut(2.8797932f)}, {319, 319, Cut(2.8797932f)},
    {291, 291, Cut(kPi)},
    {292, 292, Cut(0.0f)}, {322, 322, Cut(0.0f)},
    {290, 290, Every(215)}, {320, 321, Every(215)},
    {307, 311, Every(222)},
};
// Taken by every action outside the ranges, negative ones included. It is close to the spark of
// actions 21 to 26, but class 1 gives 53 in place of 54 and class 0 gives 43 in place of 40.
constexpr cHitSpark kEnemyOther = Spark(42, 53, 70, 43);

// Props have no armour and no heavy hits: class 0 is their spark.
constexpr cSparkRange kProp[] = {
    {0, 2, Every(12)}, {4, 7, Every(12)}, {218, 218, Every(12)}, {225, 225, Every(12)},
    {3, 3, Every(44)}, {217, 217, Every(44)},
    {47, 47, PropSwing(-0.2617994f)}, {80, 80, PropSwing(-0.2617994f)},
    {48, 48, PropSwing(2.443461f)}, {81, 81, PropSwing(2.443461f)},
    {49, 49, PropSwing(kHalfPi)}, {63, 65, PropSwing(kHalfPi)}, {72, 72, PropSwing(kHalfPi)},
    {82, 82, PropSwing(kHalfPi)}, {96, 98, PropSwing(kHalfPi)}, {105, 105, PropSwing(kHalfPi)},
    {230, 230, PropSwing(kHalfPi)}, {233, 233, PropSwing(kHalfPi)},
    {52, 52, PropSwing(-kHalfPi)}, {55, 55, PropSwing(-kHalfPi)}, {85, 85, PropSwing(-kHalfPi)},
    {88, 88, PropSwing(-kHalfPi)}, {241, 241, PropSwing(-kHalfPi)},
    {53, 53, PropSwing(2.268928f)}, {86, 86, PropSwing(2.268928f)},
    {54, 54, PropSwing(0.0f)}, {62, 62, PropSwing(0.0f)}, {87, 87, PropSwing(0.0f)}, {95, 95, PropSwing(0.0f)},
    {56, 56, PropSwing(1.3962634f)}, {89, 89, PropSwing(1.3962634f)},
    {57, 57, PropSwing(-1.3962634f)}, {90, 90, PropSwing(-1.3962634f)},
    {58, 58, PropSwing(2.6179938f)}, {60, 60, PropSwing(2.6179938f)}, {91, 91, PropSwing(2.6179938f)},
    {93, 93, PropSwing(2.6179938f)},
    {59, 59, PropSwing(-2.3561945f)}, {92, 92, PropSwing(-2.3561945f)},
    {73, 74, PropSwing(-kHalfPi)}, {106, 107, PropSwing(-kHalfPi)},
    {229, 229, PropSwing(-0.2617994f)}, {231, 232, PropSwing(-0.2617994f)}, {240, 240, PropSwing(-0.2617994f)},
    {249, 249, PropSwing(-0.2617994f)},
    {242, 243, PropSwing(0.0f)}, {254, 254, PropSwing(0.0f)},
    {250, 253, PropSwing(kHalfPi)},
    {69, 69, Framed(PropSwing(2.8797932f))}, {102, 102, Framed(PropSwing(2.8797932f))},
    {70, 70, Framed(PropSwing(3.403392f))}, {103, 103, Framed(PropSwing(3.403392f))},
    {50, 51, Every(6)}, {61, 61, Every(6)}, {66, 68, Every(6)}, {71, 71, Every(6)}, {83, 84, Every(6)},
    {94, 94, Every(6)}, {99, 101, Every(6)}, {104, 104, Every(6)},
    {76, 76, Player(61)}, {77, 77, Player(63)}, {110, 110, Player(63)},
    {78, 79, Player(52, cHitSpark::kPlayerFrame)}, {111, 112, Player(52, cHitSpark::kPlayerFrame)},
    {116, 123, Every(85)}, {128, 135, Every(85)}, {236, 236, Every(85)},
    {124, 126, Every(219)}, {295, 300, Every(219)},
    {127, 127, Every(221)}, {301, 306, Every(221)},
    {152, 169, Every(86)},
    {194, 197, Every(234)}, {200, 214, Every(234)},
    {198, 199, Every(235)},
    {215, 216, Every(227)}, {219, 220, Every(227)},
    {226, 226, Every(207, 0.0f, cHitSpark::kScaleAlways)}, {227, 227, Every(208, 0.0f, cHitSpark::kScaleAlways)},
    {228, 228, Every(209, 0.0f, cHitSpark::kScaleAlways)},
    {266, 267, Every(17)},
    {277, 277, None()},
    {279, 284, Every(58)}, {293, 294, Every(58)}, {312, 314, Every(58)},
    {285, 285, PropCut(-kHalfPi)}, {315, 315, PropCut(-kHalfPi)},
    {286, 286, PropCut(kHalfPi)}, {316, 316, PropCut(kHalfPi)},
    {287, 287, PropCut(-0.5235988f)}, {317, 317, PropCut(-0.5235988f)},
    {288, 288, PropCut(0.5235988f)}, {318, 318, PropCut(0.5235988f)},
    {289, 289, PropCut(2.8797932f)}, {319, 319, PropCut(2.8797932f)},
    {291, 291, PropCut(kPi)},
    {292, 292, PropCut(0.0f)}, {322, 322, PropCut(0.0f)},
    {290, 290, Every(217)}, {320, 321, Every(217)},
    {307, 311, Every(223)},
};
// Props also land here for actions that only the enemy table lists: action 25 gives 41 on a prop,
// but 54 on a class 1 enemy when the hit is not heavy.
constexpr cHitSpark kPropOther = Every(41);

// N comes from the array, so rows can be added without a count to keep. The result refers into the
// table or to other, so other has to outlive the caller's use of it; both callers pass namespace
// constants.
template <std::size_t N>
const cHitSpark& Find(const cSparkRange (&table)[N], const cHitSpark& other, int action)
{
    // The first row holding the action wins, and the last bound counts: 79 stops at the 78-79 row.
    for (const cSparkRange& r : table)
        if (action >= r.first && action <= r.last)
            return r.spark;
    return other;
}

} // namespace

namespace HitSparkTables {

const cHitSpark& ForEnemy(int action) { return Find(kEnemy, kEnemyOther, action); }
const cHitSpark& ForProp(int action) { return Find(kProp, kPropOther, action); }

} // namespace HitSparkTables
