// The attack-type table of window kinds and the frame rules of the
// sequence volumes on a fixture object.

#include "KitFixture.h"

#include "hit/cAtHit.h"
#include "obj/SeqAttackVolumes.h"

namespace {

// A window kind is the index into these rows; the bool says whether the kind is also handed back
// as the sub-kind.
constexpr AttackKindRow kRows[] = {{330, false}, {351, true}, {334, false}};
constexpr AttackTypeTable kTable{kRows};

TEST(AttackTypeTableTest, KindsPickTheirTypeAndOutsideKindsRowZeroWithoutASubKind)
{
    // Kind 1 is the flagged row, so it returns itself as sub-kind. Kinds 3, -1 and 1000 lie
    // outside the three rows and take row zero's 330 with sub-kind 0.
    const struct {
        int kind, type, subKind;
    } cases[] = {{0, 330, 0}, {1, 351, 1}, {2, 334, 0}, {3, 330, 0}, {-1, 330, 0}, {1000, 330, 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a sub-kind of 0 must have been written by the
        // call.
        int sub = -7;
        EXPECT_EQ(kTable.TypeOf(c.kind, &sub), c.type) << c.kind;
        EXPECT_EQ(sub, c.subKind) << c.kind;
    }
    // The sub-kind pointer is optional.
    EXPECT_EQ(kTable.TypeOf(1, nullptr), 351);
}

// Kinds 0-3 strike as 351, kind 4 as 334, the rest as 330.
constexpr AttackTypes::TypeSpan kSpans[] = {{0, 3, 351.0f}, {4, 4, 334.0f}};
const AttackTypes::TypeTable kSpanTypes{kSpans, 330.0f};

TEST(AttackTypeTableTest, RangeTablesPickTheSpansTypeAndKeepTheKindOnlyInsideASpan)
{
    const struct {
        int kind, type, subKind, plainSubKind;
    } cases[] = {{0, 351, 0, 0}, {3, 351, 3, 0}, {4, 334, 4, 0}, {5, 330, 0, 0}, {-1, 330, 0, 0}, {40000, 330, 0, 0}};
    // Both tables share the spans and differ in the flag alone: kind 3 gives type 351 in each, but
    // sub-kind 3 from the keeping one and 0 from the plain one.
    const AttackRangeTypeTable keeping{kSpanTypes, true}, plain{kSpanTypes, false};
    for (const auto& c : cases) {
        int sub = -7, plainSub = -7;
        EXPECT_EQ(keeping.TypeOf(c.kind, &sub), c.type) << c.kind;
        EXPECT_EQ(sub, c.subKind) << c.kind;
        EXPECT_EQ(plain.TypeOf(c.kind, &plainSub), c.type) << c.kind;
        EXPECT_EQ(plainSub, c.plainSubKind) << c.kind;
    }
}

class cStriker : public cGameObj {
public:
    int Init() override { return 1; }
};

using kittest::KitTest;

TEST_F(KitTest, TheVolumesAreResetAndNoneBuiltAtTheSmallestTimeScaleOrWhenHeld)
{
    cStriker* o = New<cStriker>();
    cAtHit volumes[2];
    SeqWindow windows[2];
    int asked = 0;
    // Counts the requests: a volume can only be reset after it was asked for here, so two requests
    // mean that both were reached.
    const auto volume = [&](int i) -> cAtHit& {
        ++asked;
        return volumes[i];
    };
    // The first two cases stop at the time scale, the third at the held flag. The last is stopped
    // by neither and still builds nothing, because the object plays no sequence.
    const struct {
        float scale;
        bool held;
    } cases[] = {{0.01f, false}, {0.0f, false}, {1.0f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        o->timeScale = c.scale;
        asked = 0;
        const cSeqAttackFrame frame{1, 120.0f, 0x20000, false, c.held};
        EXPECT_EQ(BuildSeqAttackVolumes(*o, windows, 2, kTable, frame, volume), 0) << "no sequence: no windows";
        EXPECT_EQ(asked, 2) << "both volumes reset at " << c.scale;
        asked = 0;
        const AttackRangeTypeTable ranges{kSpanTypes, true};
        EXPECT_EQ(BuildSeqAttackVolumes(*o, windows, 2, ranges, frame, volume), 0) << "the range form alike";
        EXPECT_EQ(asked, 2) << c.scale;
    }
}

} // namespace
