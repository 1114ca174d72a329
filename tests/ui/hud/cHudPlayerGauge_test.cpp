// The player gauge's bars, lag and flash, the orb split of the magic
// value, the magic orb's overflow flash, cap, units and glows, and the
// damage chunk's split.

#include "HudTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/cHudGauge.h"
#include "ui/hud/cHudDamageChunk.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/hud/cHudSegmentedPlate.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkRadial.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hud_test::cHudElements;

// Each bar covers 4000 vitality, bar 0 first: 6000 fills bar 0 and leaves 2000 / 4000 = 0.5 for
// bar 1. Negative vitality counts as empty. Bar 0 stops at 1.0 but bar 1 may pass it, 20000 giving
// 2.0 where the plain division would give 4.0.
TEST(cHudPlayerGaugeFill, EightThousandFillsBothBarsAndAZeroMaximumGivesAnEmptyBar)
{
    struct {
        int vitality;
        float bar0, bar1;
    } const cases[] = {{6000, 1.0f, 0.5f}, {8000, 1.0f, 1.0f}, {4000, 1.0f, 0.0f}, {2000, 0.5f, 0.0f},
                       {0, 0.0f, 0.0f},   {-50, 0.0f, 0.0f},  {20000, 1.0f, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(cHudPlayerGauge::BarFill(0, c.vitality), c.bar0) << c.vitality;
        EXPECT_FLOAT_EQ(cHudPlayerGauge::BarFill(1, c.vitality), c.bar1) << c.vitality;
    }
}

TEST(cHudPlayerGaugeFill, MagicIsSplitIntoOrbsOfEightWithOverflowOnTheFirstTwo)
{
    // Fifty points of magic make one unit, so 1250 points are 25 units against a capacity of 20.
    // The capacity splits into 8, 8 and 4, yet orb 2 is still filled to 8: the fill is limited by
    // the orb's size and not by its capacity.
    cHudPlayerGauge::cOrbFill fill[cHudPlayerGauge::kOrbs];
    cHudPlayerGauge::SplitOrbs(1250 * cHudPlayerGauge::kMagicUnit, 20.0f, 0.0f, fill);
    const int filled[] = {8, 8, 8}, capacity[] = {8, 8, 4}, overflow[] = {1, 1, 0};
    for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i) {
        EXPECT_EQ(fill[i].filled, filled[i]) << i;
        EXPECT_EQ(fill[i].capacity, capacity[i]) << i;
        EXPECT_EQ(fill[i].overflow, overflow[i]) << i;
    }
    // The first argument is already in units here, and the third is the earlier fill, split the
    // same way: 12 units were 8 in orb 0 and 4 in orb 1. Five units now stay within orb 0 and
    // raise no overflow.
    cHudPlayerGauge::SplitOrbs(5.0f, 24.0f, 12.0f, fill);
    EXPECT_EQ(fill[0].filled, 5);
    EXPECT_EQ(fill[1].filled, 0);
    EXPECT_EQ(fill[0].previous, 8);
    EXPECT_EQ(fill[1].previous, 4);
    EXPECT_EQ(fill[0].overflow, 0);
}

class cGauge : public cHudElements {
protected:
    cHudPlayerGauge gauge;
    void SetUp() override
    {
        cHudElements::SetUp();
        gauge.Start();
    }
    void TearDown() override
    {
        // Reset closes the gauge's elements, so it comes before the base fixture takes down what
        // they were made in.
        gauge.Reset();
        cHudElements::TearDown();
    }
    // Runs one game frame with the same number for both vitality arguments and no magic. Tests
    // that need a gap between the two post to the gauge themselves.
    void Post(int vitality)
    {
        gauge.Post(vitality, vitality, 0.0f);
        gauge.Frame(0);
    }
};

TEST_F(cGauge, PostedValuesMakeTheElementsAndFillTheBars)
{
    Post(6000);
    ASSERT_NE(gauge.GetFrame(), nullptr);
    ASSERT_NE(gauge.GetBar(0), nullptr);
    ASSERT_NE(gauge.GetBar(1), nullptr);
    for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i)
        ASSERT_NE(gauge.GetOrb(i), nullptr) << "orb " << i;
    EXPECT_FLOAT_EQ(gauge.GetBarFill(0), 1.0f);
    EXPECT_FLOAT_EQ(gauge.GetBarFill(1), 0.5f) << "bar 1 half";
    // The bar element must hold the same fill that the gauge computed, which shows that the value
    // was passed on.
    EXPECT_FLOAT_EQ(gauge.GetBar(0)->GetBarA().value, 1.0f);
    EXPECT_EQ(gauge.GetFrame()->GetOffsetIndex(), 0) << "position slot 0";
    EXPECT_EQ(gauge.GetBar(0)->GetLayer(), cHudPlayerGauge::kLayer);
}

// The old vitality is held in two stages: the flash timer runs down first, then the lag bar
// drains. GetLag keeps returning 5000 through both and changes straight to 3000 when the drain is
// done, so the movement in between can be seen through GetLagFill and not through GetLag.
TEST_F(cGauge, TheLagBarHoldsTheOldVitalityUntilTheFlashHasRunAndTheDrainFinished)
{
    // Settles the lag at 5000 so that the drop to 3000 starts from a known gap.
    for (int f = 0; f < 5; ++f)
        Post(5000);
    ASSERT_EQ(gauge.GetLag(), 5000);
    int frames = 0;
    bool crossed = false;
    // The limit of 400 frames ends the loop if the lag does not move, and the checks below then
    // report it.
    while (gauge.GetLag() == 5000 && frames < 400) {
        Post(3000);
        ++frames;
        EXPECT_EQ(gauge.GetCurrent(), 3000);
        // Zero is left out because a timer at rest also lies below the drain mark and would count
        // as a crossing.
        if (gauge.GetFlashTimer() < cHudPlayerGauge::kDrainAt && gauge.GetFlashTimer() > 0.0f)
            crossed = true;
        // Checked until the crossing, since the drain may move the lag bar from then on. 5000
        // fills bar 0 to 1.0 while the current 3000 gives 0.75, so a lag bar that followed the
        // current value would be noticed.
        if (!crossed) {
            EXPECT_FLOAT_EQ(gauge.GetLagFill(0), 1.0f) << "the lag bar stays at 5000, frame " << frames;
        }
    }
    EXPECT_TRUE(crossed) << "the flash timer ran below 1.0 first";
    EXPECT_EQ(gauge.GetLag(), 3000);
    // The two bounds leave a few frames of play around 60 plus the drain, so the test does not
    // depend on the exact frame in which each stage hands over to the next.
    EXPECT_GT(frames, 60 + cHudPlayerGauge::kDrainFrames - 2) << "60 frames of flash, then the drain";
    EXPECT_LT(frames, 60 + cHudPlayerGauge::kDrainFrames + 5);
    EXPECT_FLOAT_EQ(gauge.GetBarFill(0), 0.75f);
}

// The first argument of Fade is the direction and the second asks for the end value at once;
// without it one call moves the alpha by an eighth. The alpha lock turns even a fade in into a
// fade out. The layer override sets the alpha to 1.0 as soon as it is switched on and then
// outranks later fades.
TEST_F(cGauge, FadeMovesTheLayerAlphaAndTheLayerOverrideHoldsIt)
{
    gauge.Fade(1, 0);
    EXPECT_FLOAT_EQ(gauge.GetLayerAlpha(), 0.125f);
    gauge.Fade(1, 1);
    EXPECT_FLOAT_EQ(gauge.GetLayerAlpha(), 1.0f);
    gauge.SetAlphaLock(1);
    gauge.Fade(1, 1);
    EXPECT_FLOAT_EQ(gauge.GetLayerAlpha(), 0.0f) << "the alpha lock fades out";
    gauge.SetLayerOverride(1);
    EXPECT_FLOAT_EQ(gauge.GetLayerAlpha(), 1.0f);
    gauge.Fade(0, 1);
    EXPECT_FLOAT_EQ(gauge.GetLayerAlpha(), 1.0f) << "ignored under the override";
}

TEST_F(cGauge, AnOrbOverflowingInItsFirstFrameFlashesWithoutItsCue)
{
    gauge.Post(1000, 1000, 1250.0f);
    gauge.Frame(0);
    cHudMagicOrb* orb = gauge.GetOrb(0);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->overflow, 1);
    EXPECT_EQ(orb->HasFlash(), 1);
    EXPECT_EQ(orb->GetLastCue(), -1) << "no cue before the orb's first frame";

    // Orb 1 is taken out of overflow and given one Update, so its first frame lies behind it.
    // Raising the overflow again is then a fresh change from 0 to 1, and that is what plays the
    // cue.
    cHudMagicOrb* second = gauge.GetOrb(1);
    second->SetOverflow(0);
    second->Update();
    second->SetOverflow(1);
    EXPECT_EQ(second->GetLastCue(), cHudMagicOrb::kOverflowCue) << "after its first frame";
}

TEST_F(cGauge, EachOrbStandsAtItsRowOfTheOrbCapMovedForTheExtensionAndTheAlternateDisplay)
{
    struct cCase {
        const char* what;
        int healthUnits, alternate;
        float dx, dy;
    };
    // The two shifts add up: 6 - 32 = -26 and 20 - 32 = -12. The extension shift is a fixed amount
    // and not one per unit, as 12 units move the orbs no further than 11 do.
    const cCase cases[] = {
        {"plain", 10, 0, 0.0f, 0.0f},
        {"extension", 11, 0, 6.0f, 20.0f},
        {"alternate display", 10, 1, -32.0f, -32.0f},
        {"both", 12, 1, -26.0f, -12.0f},
    };
    const cHudPlayerGauge::cSource kept = cHudPlayerGauge::GetSource();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Static so that the lambda below can read it without a capture; the loop changes the
        // value before each case.
        static int units = 0;
        units = c.healthUnits;
        cHudPlayerGauge::cSource source = kept;
        source.healthUnits = [] { return units; };
        source.healthBonus = nullptr;
        cHudPlayerGauge::SetSource(source);
        if (c.alternate != 0)
            gauge.SetAlternate(1, 0);
        else
            gauge.SetAlternate(0, 0);
        gauge.SetValuesNow(1000, 1000, 0.0f);
        gauge.Frame(0);
        for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i) {
            cHudMagicOrb* orb = gauge.GetOrb(i);
            ASSERT_NE(orb, nullptr);
            // The orb places its part in its own Update, so the position is read after that call
            // and not straight after the gauge's Frame.
            orb->Update();
            const D3DXVECTOR4 at = orb->GetPartBasePosition(1);
            EXPECT_FLOAT_EQ(at.x, hud_test::OrbRowAt(i).x + c.dx) << "orb " << i;
            EXPECT_FLOAT_EQ(at.y, hud_test::OrbRowAt(i).y + c.dy) << "orb " << i;
        }
    }
    // The source is shared by the whole gauge class and outlives this fixture, so the one found at
    // the start is put back.
    cHudPlayerGauge::SetSource(kept);
}

// The orb must remember the last place it read from the orb cap. Once the gauge has forgotten the
// cap, the orb still stands at that place and adds the requested anchor to it. Colours are
// requested as factors and stored in bytes: 0.5 becomes 127.5 and 0.25 becomes 63.75.
TEST_F(cGauge, AnOrbKeepsItsPlaceWhenTheOrbCapGoesAndTakesTheRequestedColour)
{
    Post(1000);
    cHudMagicOrb* orb = gauge.GetOrb(1);
    ASSERT_NE(orb, nullptr);
    orb->Update();
    const D3DXVECTOR4 placed = orb->GetPartBasePosition(1);
    // The orb cap swept: the orb no longer reads it.
    gauge.Forget(gauge.GetOrbCap());
    orb->RequestAnchor(D3DXVECTOR4(5, 7, 0, 0));
    orb->RequestColour(D3DXVECTOR4(0.5f, 0.25f, 1.0f, 1.0f));
    orb->Update();
    EXPECT_FLOAT_EQ(orb->GetPartBasePosition(1).x, placed.x + 5.0f) << "the rows last read, moved by the anchor";
    EXPECT_FLOAT_EQ(orb->GetPartBasePosition(1).y, placed.y + 7.0f);
    const D3DXVECTOR4 colour = orb->GetPartBaseColor(1);
    EXPECT_NEAR(colour.x, 127.5f, 0.5f) << "in bytes";
    EXPECT_NEAR(colour.y, 63.75f, 0.5f);
}

TEST_F(cGauge, OrbPrioritiesStepDownByTheirNumber)
{
    // Orbs are two priorities apart, which leaves the number between them for a glow: a glow takes
    // its orb's priority plus one.
    Post(100);
    for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i)
        EXPECT_EQ(gauge.GetOrb(i)->GetPriority(), cHudPlayerGauge::kPriority - 2 * i) << i;
    // The priority set on the gauge is the one its bars take, and the frame stands five below it.
    gauge.SetPriority(128);
    EXPECT_EQ(gauge.GetFrame()->GetPriority(), 123);
    EXPECT_EQ(gauge.GetBar(1)->GetPriority(), 128);
}

// The orb's children on the orb cap's rows: units end at part 101 + 100 k
// spaced by part 102, the caps of orbs 0 and 1 at parts 10 and 11.
class cOrb : public cGauge {
protected:
    // Pins every source that this fixture's tests depend on: ten health units and no bonus keep
    // the orbs from being shifted, and the magic capacity comes from capacityUnits alone.
    void SetUp() override
    {
        cGauge::SetUp();
        kept = cHudPlayerGauge::GetSource();
        cHudPlayerGauge::cSource source = kept;
        source.healthBonus = nullptr;
        source.healthUnits = [] { return 10; };
        source.accessory9 = nullptr;
        source.magicBonus = [] { return capacityUnits; };
        cHudPlayerGauge::SetSource(source);
    }
    void TearDown() override
    {
        // Put back before the base TearDown, because the source is static and the next fixture
        // would otherwise read this one's lambdas.
        cHudPlayerGauge::SetSource(kept);
        cGauge::TearDown();
    }
    // Posts the magic and runs the gauge and every orb for `frames`.
    void Magic(float magic, int frames = 1)
    {
        // The order matters: the gauge's Frame makes the orbs and hands them their fill, and each
        // orb's Update then applies it to its children. Before the first Frame there would be no
        // orb to update.
        for (int f = 0; f < frames; ++f) {
            gauge.Post(1000, 1000, magic);
            gauge.Frame(0);
            for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i)
                gauge.GetOrb(i)->Update();
        }
    }
    // An absent element gives -1, which equals neither 0 nor 1, so a child that was not made fails
    // a check for hidden as well as one for shown.
    static int Shown(const cHudWork* w) { return w != nullptr ? w->IsPartVisible(1) : -1; }

    // Static so that the source lambda can read it without a capture. The value carries over from
    // one test to the next, so each test sets it before its first Magic call.
    static inline int capacityUnits = 20;
    cHudPlayerGauge::cSource kept;
};

TEST_F(cOrb, TheCapUnitsAndGlowsStandOnTheOrbCapsRowsWithTheOrbsPriorities)
{
    capacityUnits = 20;
    Magic(300.0f);
    ASSERT_NE(gauge.GetOrbCap(), nullptr);
    EXPECT_EQ(gauge.GetOrbCap()->GetHudId(), cHudPlayerGauge::kOrbCapId);
    for (int n = 0; n < cHudPlayerGauge::kOrbs; ++n) {
        SCOPED_TRACE(n);
        cHudMagicOrb* orb = gauge.GetOrb(n);
        ASSERT_NE(orb->GetCap(), nullptr);
        EXPECT_FLOAT_EQ(orb->GetUnitSpacing(), hud_test::kUnitSpacing);
        const D3DXVECTOR4 cap = orb->GetCap()->GetPartBasePosition(1);
        // The orb cap has anchors for orbs 0 and 1. Orb 2 still owns a cap element, but it stays
        // at the origin and keeps the base priority.
        const D3DXVECTOR4 capAt = n < 2 ? hud_test::CapAt(n) : D3DXVECTOR4(0, 0, 0, 0);
        EXPECT_FLOAT_EQ(cap.x, capAt.x) << "orb 2 has no cap anchor";
        EXPECT_FLOAT_EQ(cap.y, capAt.y);
        EXPECT_EQ(orb->GetCap()->GetPriority(), n < 2 ? orb->GetPriority() : cHudPlayerGauge::kPriority)
            << "orb 2's cap keeps the base priority";
        const D3DXVECTOR4 end = hud_test::UnitRowEndAt(n);
        for (int i = 0; i < cHudMagicOrb::kUnits; ++i) {
            ASSERT_NE(orb->GetUnit(i), nullptr) << i;
            ASSERT_NE(orb->GetGlow(i), nullptr) << i;
            const D3DXVECTOR4 at = orb->GetUnit(i)->GetPartBasePosition(1);
            // Units are laid out backwards from the end of the row: unit 7 stands on the end
            // itself and unit 0 seven spacings before it. Each glow lies at the same x as its
            // unit.
            EXPECT_FLOAT_EQ(at.x, end.x - hud_test::kUnitSpacing * static_cast<float>(7 - i)) << "unit " << i;
            EXPECT_FLOAT_EQ(at.y, end.y) << "unit " << i;
            EXPECT_FLOAT_EQ(orb->GetGlow(i)->GetPartBasePosition(2).x, at.x) << "glow " << i;
            EXPECT_EQ(orb->GetUnit(i)->GetPriority(), orb->GetPriority()) << "unit " << i;
            EXPECT_EQ(orb->GetGlow(i)->GetPriority(), orb->GetPriority() + 1) << "glow " << i;
        }
    }
}

// 6 units in a capacity of 20: orb 0 shows its 8 units, 6 glowing; orb 2
// shows 4; no cap shows without an overflow.
TEST_F(cOrb, UnitsShowUpToTheCapacityAndGlowUpToTheFill)
{
    capacityUnits = 20;
    Magic(300.0f, 2);
    // The capacity is used up orb by orb, 20 = 8 + 8 + 4, and so is the fill: 300 points are 6
    // units, all of them in orb 0. An orb without fill still shows its units, but none of them
    // glows.
    struct cRow {
        int orb, shownUnits, glowing;
    } const rows[] = {{0, 8, 6}, {1, 8, 0}, {2, 4, 0}};
    for (const cRow& r : rows) {
        cHudMagicOrb* orb = gauge.GetOrb(r.orb);
        EXPECT_EQ(Shown(orb), 1) << "orb " << r.orb;
        EXPECT_EQ(Shown(orb->GetCap()), 0) << "orb " << r.orb;
        for (int i = 0; i < cHudMagicOrb::kUnits; ++i) {
            EXPECT_EQ(Shown(orb->GetUnit(i)), i < r.shownUnits ? 1 : 0) << "orb " << r.orb << " unit " << i;
            EXPECT_EQ(Shown(orb->GetGlow(i)), i < r.glowing ? 1 : 0) << "orb " << r.orb << " glow " << i;
        }
    }
}

// A full gauge: orbs 0 and 1 overflow; their units fly in from the cap
// while they flash, then the orb and its units hide and the cap shows.
TEST_F(cOrb, AnOverflowingOrbFlashesItsUnitsInFromTheCapThenShowsTheCap)
{
    capacityUnits = 20;
    // 1000 points are 20 units, which just reaches the capacity, and that is already enough to
    // overflow orbs 0 and 1.
    Magic(1000.0f);
    cHudMagicOrb* orb = gauge.GetOrb(0);
    ASSERT_EQ(orb->overflow, 1);
    ASSERT_EQ(orb->HasFlash(), 1);
    const float capX = hud_test::CapAt(0).x;
    // The resting place of unit 0, seven spacings before the end of its row. The test needs it
    // both as the far limit of the flight and as the place where the unit must end.
    const float slot0 = hud_test::UnitRowEndAt(0).x - 7.0f * hud_test::kUnitSpacing;
    Magic(1000.0f);
    const float unitX = orb->GetUnit(0)->GetPartBasePosition(1).x;
    // Taking the smaller and the larger of the two places keeps the check independent of which
    // side of the row the cap lies on. Both comparisons are strict, so the unit has to be on its
    // way and at neither end.
    EXPECT_GT(unitX, std::min(capX, slot0));
    EXPECT_LT(unitX, std::max(capX, slot0)) << "between the cap and its slot while flashing";
    EXPECT_EQ(Shown(orb), 1);
    EXPECT_EQ(Shown(orb->GetCap()), 0);
    // Sixteen more frames are enough for the flash to run out; what follows checks the steady
    // state.
    Magic(1000.0f, 16);
    EXPECT_EQ(orb->HasFlash(), 0);
    EXPECT_FLOAT_EQ(orb->GetUnit(0)->GetPartBasePosition(1).x, slot0) << "back at its slot";
    for (int n = 0; n < cHudPlayerGauge::kOrbs; ++n) {
        cHudMagicOrb* o = gauge.GetOrb(n);
        // Orb 2 does not overflow, so it keeps showing itself, its units and its glows, while orbs
        // 0 and 1 are replaced by their caps.
        const bool steady = n < 2;
        EXPECT_EQ(Shown(o), steady ? 0 : 1) << "orb " << n;
        EXPECT_EQ(Shown(o->GetCap()), steady ? 1 : 0) << "orb " << n;
        EXPECT_EQ(Shown(o->GetUnit(0)), steady ? 0 : 1) << "orb " << n;
        EXPECT_EQ(Shown(o->GetGlow(0)), steady ? 0 : 1) << "orb " << n;
    }
}

TEST_F(cOrb, TheOrbFillFollowsTheFlashAndIsFullAfterIt)
{
    capacityUnits = 20;
    Magic(1000.0f, 2);
    cHudMagicOrb* orb = gauge.GetOrb(0);
    // GetPart returns the base type, and the fill belongs to radial parts, so the cast also
    // confirms that part 1 of the orb is one.
    auto* radial = dynamic_cast<cIdWorkRadial*>(orb->GetPart(1));
    ASSERT_NE(radial, nullptr);
    ASSERT_EQ(orb->HasFlash(), 1);
    // After two frames the fill lies one decay step below 1.0, so the orb's ring follows the flash
    // as it runs down. It is not left there: once the flash is over the fill is full again.
    EXPECT_NEAR(radial->fill, 1.0f - cHudMagicOrb::kFlashDecay, 1e-5f) << "the flash after one frame";
    Magic(1000.0f, 20);
    EXPECT_FLOAT_EQ(radial->fill, 1.0f);
    // The return value says whether a radial part was found and set. An excessive fill still
    // counts as set and is limited to 1.0, whereas a part of another type or an unknown number
    // returns 0.
    EXPECT_EQ(orb->SetPartFill(1, 7.0f, 1), 1);
    EXPECT_FLOAT_EQ(radial->fill, 1.0f) << "clamped";
    EXPECT_EQ(orb->GetUnit(0)->SetPartFill(1, 0.5f, 1), 0) << "not a radial part";
    EXPECT_EQ(orb->SetPartFill(77, 0.5f, 1), 0) << "no such part";
}

TEST_F(cOrb, SpentUnitsShowTheOrbCapsSpentNodeAndKeepTheirGlowsAFrame)
{
    capacityUnits = 8;
    Magic(250.0f, 2);
    cHudMagicOrb* orb = gauge.GetOrb(0);
    ASSERT_EQ(orb->filledUnits, 5);
    Magic(100.0f);
    ASSERT_EQ(orb->filledUnits, 2);
    for (int i = 0; i < cHudMagicOrb::kUnits; ++i) {
        // 250 points were 5 units and 100 points are 2, so units 2, 3 and 4 have just been spent.
        // They switch to the spent node at once, while their glows stay visible for this frame.
        const bool spent = i >= 2 && i < 5;
        EXPECT_EQ(orb->GetUnit(i)->GetPartShownNode(1), spent ? cHudMagicOrb::kSpentNode : 0) << "unit " << i;
        EXPECT_EQ(Shown(orb->GetGlow(i)), i < 5 ? 1 : 0) << "glow " << i;
    }
    // The same magic again changes no fill, so this frame shows what is left once the spent glows
    // are gone: two glows for two filled units.
    Magic(100.0f);
    for (int i = 0; i < cHudMagicOrb::kUnits; ++i)
        EXPECT_EQ(Shown(orb->GetGlow(i)), i < 2 ? 1 : 0) << "glow " << i << ": its part has played out";
    // 300 points fill 6 units, which covers unit 3 again, so it has to leave the spent node.
    Magic(300.0f);
    ASSERT_EQ(orb->filledUnits, 6);
    EXPECT_EQ(orb->GetUnit(3)->GetPartShownNode(1), 0) << "a refilled unit shows its own node again";
}

TEST_F(cOrb, UnitsBelowTheCapacityAreLitByTheOrbColour)
{
    capacityUnits = 4;
    Magic(100.0f);
    cHudMagicOrb* orb = gauge.GetOrb(0);
    orb->RequestColour(D3DXVECTOR4(0.25f, 0.25f, 0.25f, 1.0f));
    // The colour is requested after the gauge has run, and a single Update of the orb is enough to
    // carry it to the units.
    orb->Update();
    for (int i = 0; i < cHudMagicOrb::kUnits; ++i) {
        const D3DXVECTOR4 c = orb->GetUnit(i)->GetPartBaseColor(1);
        // Units within the capacity multiply the orb's colour by a brighter tint: 0.25 gives 177.5
        // in x and 100 in z. The others take the plain colour, 0.25 x 255 = 63.75.
        EXPECT_NEAR(c.x, i < 4 ? 0.25f * 2.7843137f * 255.0f : 63.75f, 0.5f) << "unit " << i;
        EXPECT_NEAR(c.z, i < 4 ? 0.25f * 1.5686275f * 255.0f : 63.75f, 0.5f) << "unit " << i;
    }
}

TEST_F(cOrb, ClosingTheGaugeClosesEveryChild)
{
    capacityUnits = 20;
    Magic(300.0f);
    cHudMagicOrb* orb = gauge.GetOrb(1);
    // The child pointers are fetched before Reset. Closing marks the elements dead without freeing
    // them on the spot, so their state can still be read afterwards.
    cHudWork* cap = orb->GetCap();
    cHudWork* unit = orb->GetUnit(7);
    cHudWork* glow = orb->GetGlow(7);
    gauge.Reset();
    EXPECT_EQ(cap->IsDead(), 1);
    EXPECT_EQ(unit->IsDead(), 1);
    EXPECT_EQ(glow->IsDead(), 1);
}

TEST(cHudDamageChunkSplit, AWideChunkSplitsEveryHundredFiftyUnitsAndKeepsToSixteen)
{
    float widths[cHudDamageChunk::kMaxChildren];
    // The last piece takes what is left over: 320 = 150 + 150 + 20. A width of exactly 150 stays
    // in one piece with no empty second one, and 0 makes none. 5000 would need 34 pieces, so the
    // count stops at the size of the array.
    ASSERT_EQ(cHudDamageChunk::SplitWidths(320.0f, widths), 3);
    EXPECT_FLOAT_EQ(widths[0], 150.0f);
    EXPECT_FLOAT_EQ(widths[1], 150.0f);
    EXPECT_FLOAT_EQ(widths[2], 20.0f);
    EXPECT_EQ(cHudDamageChunk::SplitWidths(150.0f, widths), 1);
    EXPECT_EQ(cHudDamageChunk::SplitWidths(0.0f, widths), 0);
    EXPECT_EQ(cHudDamageChunk::SplitWidths(5000.0f, widths), cHudDamageChunk::kMaxChildren) << "capped";
    // The widths stand in pairs on both sides of each limit. The upper limit belongs to the
    // narrower class: 150 is still mode 2, 90 is mode 4 and 10 is mode 8.
    struct {
        float width;
        int mode;
    } const modes[] = {{200, 1}, {151, 1}, {150, 2}, {91, 2}, {90, 4}, {11, 4}, {10, 8}, {0, 8}};
    for (const auto& m : modes)
        EXPECT_EQ(cHudDamageChunk::SingleMode(m.width), m.mode) << m.width;
}

class cChunk : public cHudElements {};

TEST_F(cChunk, ASplitChunkMakesItsChildrenSideBySide)
{
    auto* chunk = dynamic_cast<cHudDamageChunk*>(HudWorkManager::Create(cHudDamageChunk::kId, 10, -1));
    ASSERT_NE(chunk, nullptr);
    chunk->SetPosition(D3DXVECTOR4(-100, 20, 0, 1));
    chunk->SetLength(320.0f);
    chunk->SetSplit(1);
    // The position, length and split flag are all set before this Update, which makes the children
    // from them.
    chunk->Update();
    // Each child starts where the one before it ends: -100 + 150 = 50, then 50 + 150 = 200, with
    // the remaining 20 units in the last.
    const float x[] = {-100, 50, 200}, w[] = {150, 150, 20};
    for (int i = 0; i < 3; ++i) {
        cHudDamageChunk* child = chunk->GetChild(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_FLOAT_EQ(child->position.x, x[i]);
        EXPECT_FLOAT_EQ(child->length, w[i]);
    }
    // A length of 320 needs three children, and the slots after them stay null.
    EXPECT_EQ(chunk->GetChild(3), nullptr);
    chunk->Close();
}

class cPlate : public cHudElements {};

TEST_F(cPlate, AFillIsSplitOverFiveSegmentsAndTheSegmentsAboveTheCountFade)
{
    auto* plate = dynamic_cast<cHudSegmentedPlate*>(HudWorkManager::Create(cHudSegmentedPlate::kId, 10, -1));
    ASSERT_NE(plate, nullptr);
    plate->SetBarA(2.5f, 1.0f);
    // The value counts in segments: 2.5 fills two, leaves half for the third and nothing for the
    // others.
    const float fills[] = {1.0f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (int k = 0; k < cHudSegmentedPlate::kSegments; ++k) {
        EXPECT_FLOAT_EQ(plate->GetSegment(0, k).value, fills[k]) << k;
        // The second bar's parts are numbered in steps of ten, from 302 for segment 0 to 342 for
        // segment 4.
        EXPECT_EQ(plate->GetSegment(1, k).part, 302 + 10 * k);
    }
    EXPECT_FLOAT_EQ(plate->GetCount(), 2.5f);
    plate->SetBarC(2.5f, 1.0f);
    plate->SetBarC(2.5f, 1.0f);
    // The fade advances with each SetBarC call, so two calls bring the segments above the count to
    // 0.8. The half-filled segment 2 counts as in use and keeps its full alpha.
    const float alphas[] = {1.0f, 1.0f, 1.0f, 0.8f, 0.8f};
    for (int k = 0; k < cHudSegmentedPlate::kSegments; ++k)
        EXPECT_NEAR(plate->GetSegmentAlpha(k), alphas[k], 1e-6f) << k;
    // With a count of zero every segment lies above it, yet segment 0 must not fade with the
    // others.
    plate->SetBarA(0.0f, 1.0f);
    plate->SetBarC(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(plate->GetSegmentAlpha(0), 1.0f) << "segment 0 always ends at 1";
    plate->SetEndAlpha(0.5f);
    EXPECT_FLOAT_EQ(plate->GetLastAlpha(), 0.5f);
    plate->Close();
}

} // namespace

namespace {

// The extra offset is added as it is, even at a gauge scale of 0.6: the bar moves by the full -20
// and -528. The distance between the bars does scale, 20 x 0.6 = 12.
TEST_F(cGauge, TheBarsStandAtTheirLayoutPlusTheMenuOffsetBarOneTwentyHigher)
{
    Post(6000);
    const D3DXVECTOR4 at0 = gauge.GetBarPlace(0), at1 = gauge.GetBarPlace(1);
    EXPECT_FLOAT_EQ(at1.y - at0.y, 20.0f);
    gauge.SetExtraOffset(D3DXVECTOR4(-20, -528, 0, 0));
    gauge.SetGaugeScale(0.6f);
    Post(6000);
    EXPECT_FLOAT_EQ(gauge.GetBarPlace(0).x, at0.x - 20.0f);
    EXPECT_FLOAT_EQ(gauge.GetBarPlace(0).y, at0.y - 528.0f);
    EXPECT_FLOAT_EQ(gauge.GetBarPlace(1).y - gauge.GetBarPlace(0).y, 12.0f) << "20 x the gauge scale";
}

} // namespace

namespace {

TEST_F(cGauge, TheUpTimersRaiseTheProgressCountsOnceAndGoIdle)
{
    // The progress record is global, so the difficulty is kept here and put back at the end of the
    // test.
    const std::int32_t difficulty = gGameProgress.difficulty;
    gGameProgress.difficulty = 2;
    cGameProgress::SetVitalityUnits(12);
    gauge.RestartVitalityUp(1);
    int frames = 0;
    // No values are posted in this loop: the timer advances with the gauge's Frame alone. The
    // limit of 400 ends the loop if the timer does not stop.
    while (gauge.IsVitalityUpRunning() != 0 && frames < 400) {
        gauge.Frame(0);
        ++frames;
    }
    EXPECT_EQ(frames, 120) << "180 down to 61, then idle";
    EXPECT_EQ(cGameProgress::GetVitalityUnits(), 13) << "raised once, at 120";
    // The same call with 0 starts the short timer, which must raise the count and go idle within
    // 20 frames. The units go from 12 to 13 with the long timer and to 14 with this one.
    gauge.RestartVitalityUp(0);
    for (int f = 0; f < 20; ++f)
        gauge.Frame(0);
    EXPECT_EQ(gauge.IsVitalityUpRunning(), 0);
    EXPECT_EQ(cGameProgress::GetVitalityUnits(), 14) << "the short timer raises at 0";
    cGameProgress::ResetVitalityUnits();
    gGameProgress.difficulty = difficulty;
}

} // namespace

namespace {

// At namespace scope so that the source lambda can read it without a capture while the test
// switches the variant between frames.
int gTestVariant = 0;

TEST_F(cGauge, VariantOneTakesItsColourFromAnElementNeverShown)
{
    const cHudPlayerGauge::cSource saved = cHudPlayerGauge::GetSource();
    cHudPlayerGauge::cSource source = saved;
    source.modelVariant = [] { return gTestVariant; };
    cHudPlayerGauge::SetSource(source);
    Post(6000);
    // Under variant 0 the colour element must not have been made at all, so finding it later shows
    // that variant 1 caused it.
    EXPECT_EQ(HudWorkManager::Find(cHudPlayerGauge::kColourSourceId), nullptr);
    gTestVariant = 1;
    Post(6000);
    EXPECT_EQ(gauge.GetVariant(), 1);
    // The element is already closed by now, but the manager still finds it until dead elements are
    // removed, which lets the test read its colour.
    cHudWork* made = HudWorkManager::Find(cHudPlayerGauge::kColourSourceId);
    ASSERT_NE(made, nullptr) << "made for its colour";
    EXPECT_EQ(made->IsDead(), 1) << "and closed at once";
    EXPECT_FLOAT_EQ(gauge.GetBaseColour().w, 1.0f);
    // Part colours are stored in bytes and the gauge's base colour as factors, hence the division
    // by 255.
    const D3DXVECTOR4 bytes = made->GetPartBaseColor(1);
    EXPECT_FLOAT_EQ(gauge.GetBaseColour().x, bytes.x / 255.0f) << "the source's colour as factors";
    EXPECT_FLOAT_EQ(gauge.GetBaseColour().z, bytes.z / 255.0f);
    Post(6000);
    EXPECT_NEAR(gauge.GetFrame()->GetPartBaseColor(1).x, bytes.x, 0.01f) << "the frame takes it";
    // A variant the gauge does not know must undo the colour as well, so the base colour is
    // expected to be white again and not the one from variant 1.
    gTestVariant = 7;
    Post(6000);
    EXPECT_EQ(gauge.GetVariant(), 0) << "other values count as 0";
    EXPECT_EQ(gauge.GetBaseColour(), D3DXVECTOR4(1, 1, 1, 1)) << "white again";
    gTestVariant = 0;
    cHudPlayerGauge::SetSource(saved);
}

// The extension elements, the orb glow and the flash pair beside the
// frame, bars and orbs.
TEST_F(cGauge, TheExtensionsOrbGlowAndFlashPairAreMadeWithTheGaugeAndClosedWithIt)
{
    Post(6000);
    for (int i = 0; i < cHudPlayerGauge::kBars; ++i) {
        SCOPED_TRACE(i);
        cHudWork* extension = gauge.GetExtension(i);
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(extension->GetHudId(), cHudPlayerGauge::kExtensionId);
        // The extension copies the bar's scale along x and has a height of its own, so the two
        // axes are checked against different sources.
        const D3DXVECTOR4 scale = extension->GetPartBaseScale(1);
        EXPECT_FLOAT_EQ(scale.x, gauge.GetBar(i)->GetPartBaseScale(1).x) << "the bar's scale";
        EXPECT_FLOAT_EQ(scale.y, cHudPlayerGauge::kExtensionScaleY);
        // The tint has factors above 1, so the bytes pass 255: 1.6666666 x 255 is about 425 in x
        // and 1.5882353 x 255 about 405 in y.
        const D3DXVECTOR4 colour = extension->GetPartBaseColor(1);
        EXPECT_NEAR(colour.x, 1.6666666f * 255.0f, 0.01f) << "in bytes";
        EXPECT_NEAR(colour.y, 1.5882353f * 255.0f, 0.01f);
        EXPECT_NEAR(colour.z, 255.0f, 0.01f);
        EXPECT_EQ(extension->GetPriority(), cHudPlayerGauge::kPriority - 4);
        EXPECT_EQ(extension->GetLayer(), cHudPlayerGauge::kLayer);
    }
    ASSERT_NE(gauge.GetOrbGlow(), nullptr);
    EXPECT_EQ(gauge.GetOrbGlow()->IsPartVisible(1), 0) << "the orb glow is made hidden";
    ASSERT_NE(gauge.GetBlink(), nullptr);
    EXPECT_EQ(gauge.GetBlink()->GetHudId(), cHudPlayerGauge::kBlinkId);
    EXPECT_EQ(gauge.GetBlink()->IsPartVisible(1), 1);
    ASSERT_NE(gauge.GetBlinkSource(), nullptr);
    EXPECT_EQ(gauge.GetBlinkSource()->GetHudId(), cHudPlayerGauge::kBlinkSourceId);
    EXPECT_EQ(gauge.GetBlinkSource()->IsPartVisible(911), 0) << "the blink source is made hidden";
    ASSERT_NE(gauge.GetOrbBlink(), nullptr);
    EXPECT_EQ(gauge.GetOrbBlink()->GetHudId(), cHudPlayerGauge::kBlinkId);
    EXPECT_EQ(gauge.GetOrbBlink()->GetPartShownNode(1), cHudPlayerGauge::kOrbBlinkNode) << "on the orb cap's 900";
    EXPECT_EQ(gauge.GetFrame()->GetPartShownNode(1), 0);

    gauge.SetPriority(100);
    EXPECT_EQ(gauge.GetExtension(1)->GetPriority(), 96);
    // The override moves the gauge's elements to layer 0. One of the blink elements and one
    // extension are sampled here, since both belong to the gauge beside its frame and bars.
    gauge.SetLayerOverride(1);
    EXPECT_EQ(gauge.GetBlink()->GetLayer(), 0) << "every element";
    EXPECT_EQ(gauge.GetExtension(0)->GetLayer(), 0);
    gauge.SetLayerOverride(0);

    // Collected before Reset, because the gauge's getters return null afterwards and the dead
    // elements could no longer be reached through them.
    cHudWork* held[] = {gauge.GetExtension(0), gauge.GetExtension(1), gauge.GetOrbGlow(), gauge.GetBlink(),
                        gauge.GetBlinkSource(), gauge.GetOrbBlink()};
    gauge.Reset();
    for (cHudWork* w : held)
        EXPECT_EQ(w->IsDead(), 1) << std::hex << w->GetHudId();
    EXPECT_EQ(gauge.GetBlink(), nullptr);
    EXPECT_EQ(gauge.GetExtension(0), nullptr);
}

TEST_F(cGauge, TheExtensionsShowTheVitalityBeyondTheBaseUnits)
{
    struct cCase {
        const char* what;
        int bonus, units, alternate;
        float scale;
        int shown0;
        float frame0, dx0;
        int shown1;
        float frame1, dx1;
    };
    const float step = 43.8f;
    // The units beyond the base are bonus x 5 + units - 10. One bonus with 10 units gives 5, and
    // extension 0 stands at frame (5 - 1) / 9 x 10; with 6 units it gives 1, hence frame 0.
    // Extension 1 appears in that case too, because the units are four short of ten, at 3 / 9 x
    // 10. The first row has two units beyond the base but no bonus, so both extensions stay
    // hidden.
    const cCase cases[] = {
        {"no bonus", 0, 12, 0, 1.0f, 0, 0, 0, 0, 0, 0},
        {"one bonus, base units", 1, 10, 0, 1.0f, 1, 4.0f / 9.0f * 10.0f, -18.0f, 0, 0, 0},
        {"one bonus, six units", 1, 6, 0, 1.0f, 1, 0.0f, -18.0f, 1, 3.0f / 9.0f * 10.0f, 6 * step - 120.0f},
        {"half scale", 1, 6, 0, 0.5f, 1, 0.0f, -9.0f, 1, 3.0f / 9.0f * 10.0f, (6 * step - 120.0f) / 2},
        {"full", 3, 20, 0, 1.0f, 1, 10.0f, 15 * step - 18.0f, 0, 0, 0},
        {"alternate display", 1, 10, 1, 1.0f, 0, 0, 0, 0, 0, 0},
    };
    const cHudPlayerGauge::cSource kept = cHudPlayerGauge::GetSource();
    // Static so that the two source lambdas need no capture; each case writes its numbers here
    // before the gauge runs.
    static int bonus = 0, units = 0;
    cHudPlayerGauge::cSource source = kept;
    source.healthBonus = [] { return bonus; };
    source.healthUnits = [] { return units; };
    cHudPlayerGauge::SetSource(source);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        bonus = c.bonus;
        units = c.units;
        gauge.SetAlternate(c.alternate, 0);
        gauge.SetGaugeScale(c.scale);
        Post(6000);
        const int shown[] = {c.shown0, c.shown1};
        const float frames[] = {c.frame0, c.frame1}, dx[] = {c.dx0, c.dx1};
        for (int i = 0; i < cHudPlayerGauge::kBars; ++i) {
            SCOPED_TRACE(i);
            cHudWork* extension = gauge.GetExtension(i);
            ASSERT_NE(extension, nullptr);
            EXPECT_EQ(extension->IsPartVisible(1), shown[i]);
            // A hidden extension has no expected place or frame, and the zeros in its row merely
            // fill the columns.
            if (shown[i] == 0)
                continue;
            EXPECT_NEAR(extension->GetPartTrackFrame(10, HudTrackBits::kAll), frames[i], 1e-4f);
            const D3DXVECTOR4 at = extension->GetPartBasePosition(1);
            EXPECT_NEAR(at.x, hud_test::ExtensionAnchorAt(i).x + dx[i], 1e-3f);
            EXPECT_FLOAT_EQ(at.y, hud_test::ExtensionAnchorAt(i).y + 0.5f);
        }
        // The frame's marks ask for less than the extensions do: units beyond the base are enough,
        // even without a bonus. With 12 units and no bonus they show while both extensions stay
        // hidden. The alternate display hides them in any case.
        const int beyond = c.bonus * 5 + c.units - 10 > 0 ? 1 : 0;
        EXPECT_EQ(gauge.GetFrame()->IsPartVisible(10), beyond != 0 && c.alternate == 0 ? 1 : 0) << "the frame's marks";
        EXPECT_EQ(gauge.GetFrame()->IsPartVisible(12), gauge.GetFrame()->IsPartVisible(10));
        // The track of part 11 follows the total in every row, the alternate display included: 10
        // units and one bonus give (10 + 5 - 5) x 2 = 20.
        EXPECT_NEAR(gauge.GetFrame()->GetPartTrackFrame(11, HudTrackBits::kAll),
                    static_cast<float>(c.units + c.bonus * 5 - 5) * 2.0f, 1e-4f);
    }
    gauge.SetAlternate(0, 0);
    cHudPlayerGauge::SetSource(kept);
}

// A blink request shows the source's flash node on the blink once the
// source has finished; the frame's colour follows the blink's until its
// animation ends.
class cBlink : public cGauge {
protected:
    // Vitality from 5000 down to `current`, settled: lag 5000.
    void HitTo(int current)
    {
        // Three frames at 5000 settle the lag there. The single lower frame after them leaves the
        // whole difference open, and that difference decides which flash is chosen.
        for (int f = 0; f < 3; ++f)
            Post(5000);
        gauge.Post(5000, current, 0.0f);
        gauge.Frame(0);
        ASSERT_EQ(gauge.GetLag() - gauge.GetCurrent(), 5000 - current);
    }
    static void Step(cHudWork* w, std::initializer_list<int> parts, int frames)
    {
        // Moves the animations of the listed parts forward by hand, because the gauge's Frame does
        // not run them. Parts the element does not have are skipped.
        for (int f = 0; f < frames; ++f)
            for (int part : parts)
                if (cIdWorkBase* o = w->GetPart(part))
                    IdWorkManager::StepObject(o);
    }
    void Frame(int current)
    {
        // Keeps posting 5000 beside the lower value, so the gap that HitTo opened stays the same
        // from frame to frame.
        gauge.Post(5000, current, 0.0f);
        gauge.Frame(0);
    }
};

TEST_F(cBlink, TheBlinkWaitsForItsSourceAndTakesTheBigFlashAboveTwoHundredFifty)
{
    // The cases lie on both sides of the limit: 5000 - 4750 = 250 still takes node 911, and 5000 -
    // 4749 = 251 takes node 912.
    struct {
        int current, node;
    } const cases[] = {{4750, 911}, {4749, 912}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // A fresh gauge for each case, so neither the lag nor a blink from the previous one
        // remains.
        gauge.Reset();
        gauge.Start();
        HitTo(c.current);
        cHudWork* blink = gauge.GetBlink();
        ASSERT_NE(blink, nullptr);
        gauge.RequestBlink();
        Frame(c.current);
        EXPECT_EQ(blink->GetPartShownNode(1), 0) << "the source's flash still runs";
        // The request stays pending while the source is busy and is not dropped, so the blink can
        // start later without being asked for again.
        EXPECT_EQ(gauge.GetBlinkRequest(), 1);
        // Two frames more than the flash lasts, so that the source has certainly finished when the
        // gauge looks at it next.
        Step(gauge.GetBlinkSource(), {1, 911, 912}, hud_test::kBlinkFrames + 2);
        Frame(c.current);
        EXPECT_EQ(blink->GetPartShownNode(1), c.node);
        EXPECT_EQ(gauge.GetBlinkRequest(), 0) << "one blink per request";
    }
}

TEST_F(cBlink, TheFrameTakesTheBlinkColourRedAboveTwoHundredFiftyAsWhiteAndWhiteAgainAtTheEnd)
{
    struct {
        int current;
        D3DXVECTOR4 during;
    } const cases[] = {
        {4750, D3DXVECTOR4(200.0f / 255, 100.0f / 255, 50.0f / 255, 1)},
        {4000, D3DXVECTOR4(1, 1, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        gauge.Reset();
        gauge.Start();
        HitTo(c.current);
        // The source is run to its end before the request, so the blink can start in the very next
        // frame without a wait.
        Step(gauge.GetBlinkSource(), {1, 911, 912}, hud_test::kBlinkFrames + 2);
        gauge.RequestBlink();
        Frame(c.current);
        cHudWork* blink = gauge.GetBlink();
        // The blink needs one step of its own animation before it has a colour; the gauge reads
        // that colour in the Frame that follows.
        Step(blink, {1}, 1);
        Frame(c.current);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR((&gauge.GetBlinkColour().x)[k], (&c.during.x)[k], 1e-5f) << k;
        const D3DXVECTOR4 lit = gauge.GetFrame()->GetPartBaseColor(1);
        // The base colour is white here, so the frame shows the blink's colour directly: a drop of
        // 250 gives 200 in x and 50 in z, and a drop of 1000 gives 255 in both.
        EXPECT_NEAR(lit.x, c.during.x * 255.0f, 0.01f) << "the frame is the base colour times the blink's";
        EXPECT_NEAR(lit.z, c.during.z * 255.0f, 0.01f);
        // Runs the blink past its end. The gauge must then go back to white by itself, or the
        // frame would keep the last flash colour.
        Step(blink, {1}, hud_test::kBlinkFrames + 2);
        Frame(c.current);
        EXPECT_EQ(gauge.GetBlinkColour(), D3DXVECTOR4(1, 1, 1, 1)) << "the blink finished";
        EXPECT_NEAR(gauge.GetFrame()->GetPartBaseColor(1).y, 255.0f, 0.01f);
    }
}

} // namespace

namespace {

// Without a source of its own the gauge reads the health bonus count of
// the progress record: a bonus shows the first extension mark.
TEST_F(cGauge, TheProgressRecordsHealthBonusShowsTheExtension)
{
    const std::int32_t saved = gGameProgress.bonusA;
    gGameProgress.bonusA = 1;
    Post(6000);
    ASSERT_NE(gauge.GetExtension(0), nullptr);
    EXPECT_EQ(gauge.GetExtension(0)->IsPartVisible(1), 1) << "five units beyond the base";
    EXPECT_EQ(gauge.GetFrame()->IsPartVisible(12), 1);
    gGameProgress.bonusA = 0;
    // A Frame without a new Post is enough for the mark to go, so the bonus is read again as the
    // gauge runs and is not remembered from the last posted values.
    gauge.Frame(0);
    EXPECT_EQ(gauge.GetExtension(0)->IsPartVisible(1), 0);
    gGameProgress.bonusA = saved;
}

} // namespace

#include "ui/hud/cHudPlayerAltPanel.h"

namespace {

// The alternate display shows the alternate panel in place of the frame,
// fed the remembered counter and the vitality; leaving it closes the
// panel and shows the frame again.
TEST_F(cGauge, TheAlternateDisplayShowsItsPanelInPlaceOfTheFrame)
{
    // The shared fixture is not relied on for the panel's layout, so it is registered here, before
    // the alternate display asks for the panel.
    ASSERT_EQ(RegisterFor(cHudPlayerAltPanel::kId,
                          {Numbered(0, {1, 10, 11, 12, 13, 14}), Numbered(1, {1}), Numbered(2, {1}),
                           Numbered(100, {1, 900})}),
              1);
    Post(3);
    ASSERT_NE(gauge.GetFrame(), nullptr);
    EXPECT_EQ(gauge.GetAltPanel(), nullptr);
    // The second argument is the counter that the panel later reports as its total. The switch
    // takes effect in the next frame, hence the Post that follows it.
    gauge.SetAlternate(1, 4);
    Post(3);
    cHudPlayerAltPanel* panel = gauge.GetAltPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetHudId(), cHudPlayerAltPanel::kId);
    EXPECT_EQ(panel->GetLayer(), cHudPlayerGauge::kLayer);
    EXPECT_EQ(panel->GetTotal(), 4) << "the remembered counter";
    EXPECT_EQ(panel->GetFilled(), 3) << "the vitality";
    EXPECT_EQ(gauge.GetFrame()->IsPartVisible(1), 0) << "the panel stands in its place";
    gauge.SetAlternate(0, 0);
    Post(3);
    EXPECT_EQ(gauge.GetAltPanel(), nullptr);
    // The gauge has already let go of the panel, so its state is read through the pointer taken
    // earlier.
    EXPECT_EQ(panel->IsDead(), 1);
    EXPECT_EQ(gauge.GetFrame()->IsPartVisible(1), 1);
}

} // namespace

namespace {

// Scaled down, the orbs rise 7 while more than eight magic units show.
TEST_F(cGauge, ScaledDownOrbsRiseAboveEightUnits)
{
    // At 50 points a unit, 500 are ten units, 450 nine and 400 exactly eight. Eight is not yet
    // more than eight, so that row expects no rise, and at full scale even ten units leave the orb
    // in place.
    struct {
        float scale, magic, dy;
    } const cases[] = {{1.0f, 500.0f, 0.0f}, {0.5f, 500.0f, 7.0f}, {0.5f, 400.0f, 0.0f}, {0.5f, 450.0f, 7.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magic);
        gauge.SetGaugeScale(c.scale);
        // Sets the values without posting them, so each row starts from its own magic and not from
        // a change against the row before.
        gauge.SetValuesNow(1000, 1000, c.magic);
        gauge.Frame(0);
        cHudMagicOrb* orb = gauge.GetOrb(0);
        ASSERT_NE(orb, nullptr);
        orb->Update();
        EXPECT_FLOAT_EQ(orb->GetPartBasePosition(1).y, hud_test::OrbRowAt(0).y + c.dy) << c.scale;
    }
}

} // namespace
