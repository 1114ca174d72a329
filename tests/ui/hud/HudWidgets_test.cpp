// The digit counter and the currency counter over their layouts.

#include "HudTestSupport.h"

#include "ui/hud/cHudCurrencyCounter.h"
#include "ui/hud/cHudDigitCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hud_test::cHudElements;

// The digits shown, highest first ("" without elements).
std::string Shown(const cHudDigitCounter& c)
{
    // Index 0 is the units digit, so the loop runs down from the top index to make the string read
    // as it does on screen. Hidden digits are skipped: 60 gives "60" from indices 1 and 0, with no
    // leading zeros.
    std::string s;
    for (int i = cHudDigitCounter::kDigits - 1; i >= 0; --i) {
        if (c.IsDigitShown(i) != 0)
            s += static_cast<char>('0' + c.GetShownCell(i));
    }
    return s;
}

// Counts the digit elements that exist, hidden ones included. Together with Shown it tells a
// hidden digit from one that was never made.
int Elements(const cHudDigitCounter& c)
{
    int n = 0;
    for (int i = 0; i < cHudDigitCounter::kDigits; ++i)
        n += c.GetDigit(i) != nullptr ? 1 : 0;
    return n;
}

class cDigits : public cHudElements {};

// A digit's element is made when a value first needs it, and afterwards it is hidden rather than
// released, until Release drops them all.
TEST_F(cDigits, ValuesShowTheirDigitsUnitsFirstAndMakeElementsLazily)
{
    cHudDigitCounter c;
    c.Init();
    c.SetValue(0, 4);
    EXPECT_EQ(Shown(c), "0");
    EXPECT_EQ(Elements(c), 1) << "only the units";
    ASSERT_NE(c.GetDigit(0), nullptr);
    EXPECT_EQ(c.GetDigit(0)->GetOffsetIndex(), 4) << "the position slot";
    EXPECT_EQ(c.GetDigit(0)->GetPartCell(cHudDigitCounter::kDigitPart), 0);

    c.SetValue(60, 4);
    EXPECT_EQ(Shown(c), "60");
    c.SetValue(0, 4);
    EXPECT_EQ(Shown(c), "0") << "the tens hidden again";
    EXPECT_EQ(Elements(c), 2) << "the tens kept";

    // The zero in the middle has to be shown, so visibility depends on the highest non-zero digit,
    // here index 2, and not on the digit's own value.
    c.SetValue(105, 4);
    EXPECT_EQ(Shown(c), "105");
    EXPECT_EQ(c.GetTopDigit(), 2);
    EXPECT_EQ(c.GetDigit(1)->GetPartCell(cHudDigitCounter::kDigitPart), 0);

    // The millions digit is the one lost: 1234567 shows as 234567, not as a row of nines like the
    // currency counter.
    c.SetValue(1234567, 4);
    EXPECT_EQ(Shown(c), "234567") << "six digits at most";
    c.Release();
    EXPECT_EQ(c.IsInitialised(), 0);
    EXPECT_EQ(Elements(c), 0);
}

// The spacing is 15 times the x scale, here 15 * 2 = 30, and runs leftwards from the units: x is
// 100, 70 and 40 for digits 0, 1 and 2. The y does not change.
TEST_F(cDigits, DigitsArePlacedFifteenUnitsApartByTheSpacingScale)
{
    cHudDigitCounter c;
    c.Init();
    c.SetValue(123, 0);
    c.SetScale(D3DXVECTOR4(2, 1, 1, 1));
    c.SetPosition(D3DXVECTOR4(100, 50, 0, 1));
    for (int i = 0; i < 3; ++i) {
        const D3DXVECTOR4 at = c.GetDigit(i)->GetPartBasePosition(cHudDigitCounter::kDigitPart);
        EXPECT_FLOAT_EQ(at.x, 100.0f - 30.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(at.y, 50.0f);
    }
    c.Release();
}

// The counter starts after the base set-up, which registers the layouts, and closes before the
// base tear-down resets the manager.
class cCurrency : public cHudElements {
protected:
    cHudCurrencyCounter counter;
    void SetUp() override
    {
        cHudElements::SetUp();
        counter.Start();
    }
    void TearDown() override
    {
        counter.Close();
        cHudElements::TearDown();
    }
    // Reads the visible digits from the highest down, as Shown does for the digit counter.
    std::string Digits() const
    {
        std::string s;
        for (int i = cHudCurrencyCounter::kDigits - 1; i >= 0; --i) {
            if (counter.IsDigitVisible(i) != 0)
                s += static_cast<char>('0' + counter.GetDigit(i));
        }
        return s;
    }
};

// One counting run: the amount, how much the display moves per frame and the frames it takes. The
// steps match amount / 60 but at least 1, so 6000 moves by 100 for 60 frames and 30 by 1 for 30.
struct cCountCase {
    int amount, step, frames;
};

class cCurrencyCounts : public cCurrency, public ::testing::WithParamInterface<cCountCase> {};

TEST_P(cCurrencyCounts, APendingAmountIsCountedOffInAboutSixtyFrames)
{
    const cCountCase& c = GetParam();
    // The target already includes the pending amount and the display is the target less what is
    // pending, so it opens at 6000 - 6000 = 0. It stays there until StartCounting lets the pending
    // amount run down.
    counter.SetTarget(c.amount);
    counter.AddPending(c.amount);
    counter.Frame();
    ASSERT_NE(counter.GetElement(), nullptr) << "opened on the first display";
    EXPECT_EQ(counter.GetDisplayed(), 0);
    counter.StartCounting();
    for (int f = 1; f <= c.frames; ++f) {
        counter.Frame();
        EXPECT_EQ(counter.GetDisplayed(), std::min(c.amount, f * c.step)) << "frame " << f;
    }
    EXPECT_EQ(counter.GetPending(), 0);
    EXPECT_EQ(counter.GetDisplayed(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, cCurrencyCounts,
                         ::testing::Values(cCountCase{30, 1, 30}, cCountCase{6000, 100, 60}, cCountCase{59, 1, 59}));

TEST_F(cCurrency, TheDisplayCapsAtEightNinesAndMovesTheMarkByTheDigits)
{
    // The stored target may exceed eight digits; the cap applies to what is displayed, and the
    // mark is placed for the capped eight digits.
    counter.SetTarget(123456789);
    counter.Frame();
    counter.Frame();
    EXPECT_EQ(counter.GetDisplayed(), 99999999);
    EXPECT_EQ(Digits(), "99999999");
    EXPECT_FLOAT_EQ(counter.GetMarkX(), -216.0f);

    counter.SetTarget(0);
    counter.Frame();
    EXPECT_EQ(Digits(), "0") << "a single 0";
    EXPECT_FLOAT_EQ(counter.GetMarkX(), -69.0f);
    // The mark starts at -69 for one digit and moves 21 left for each further one, so 1000 with
    // four digits gives -69 - 3 * 21 = -132. MarkX itself does not cap: nine digits give -237,
    // beyond the -216 that the capped display reaches.
    struct {
        int value;
        float x;
    } const marks[] = {{9, -69}, {10, -90}, {999, -111}, {1000, -132}, {99999, -153}, {100000, -174},
                       {9999999, -195}, {10000000, -216}, {100000000, -237}};
    for (const auto& m : marks)
        EXPECT_FLOAT_EQ(cHudCurrencyCounter::MarkX(m.value), m.x) << m.value;
}

TEST_F(cCurrency, BusyWhilePendingOrDisabledAndTheLayerModeWaitsForTheElement)
{
    EXPECT_EQ(counter.IsBusy(0), 0);
    EXPECT_EQ(counter.IsBusy(1), 1) << "busy while the HUD is disabled";
    counter.AddPending(10);
    EXPECT_EQ(counter.IsBusy(0), 1);
    // The mode is set before there is an element, so the counter has to remember it and apply it
    // when Frame opens one.
    counter.SetLayerMode(1, -1);
    EXPECT_EQ(counter.GetElement(), nullptr);
    counter.Frame();
    ASSERT_NE(counter.GetElement(), nullptr);
    EXPECT_EQ(counter.GetElement()->GetLayer(), cHudCurrencyCounter::kHighlightLayer) << "applied at the opening";
    // With the element open the mode takes effect at once, without another frame.
    counter.SetLayerMode(0, -1);
    EXPECT_EQ(counter.GetElement()->GetLayer(), cHudCurrencyCounter::kLayer);
}

} // namespace
