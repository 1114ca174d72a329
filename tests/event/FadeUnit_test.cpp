// The fade unit inside a Module: the event's fade between its keys, the end
// of the fade after a key with bit 0x1 or past the last key, the colour a
// key with bit 0x2 leaves after the event, and option 0x8000.

#include "UnitFixture.h"

#include "event/units/FadeUnit.h"

using namespace unittest;

namespace {

constexpr int kFadeSlot = 5;

// The alpha comes first and the red last, so Key(255, kKeepAfterEvent, 0x80) is the colour that
// the log prints as ff800000: alpha ff, red 80.
Body Key(std::uint8_t alpha, std::uint8_t bits = 0, std::uint8_t red = 0)
{
    Body b(FadeLayout::kRecordBytes);
    b.Put(FadeLayout::kBits, bits).Put(FadeLayout::kRed, red).Put(FadeLayout::kAlpha, alpha);
    return b;
}

class FadeUnitTest : public UnitTest {
protected:
    std::string Last(const std::string& prefix) const { return units.Last(prefix); }
    // The fade calls in order.
    std::vector<std::string> FadeCalls() const
    {
        std::vector<std::string> out;
        // The calls are matched by their beginnings, so "remove fade" needs its own test, as "fade
        // -1" does not stand at its start.
        for (const std::string& c : units.calls)
            if (c.rfind("fade -1", 0) == 0 || c.rfind("progress -1", 0) == 0 || c.rfind("remove fade", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(FadeUnitTest, TwoKeysFadeTheScreenToBlackAndTheFadeGoesAfterTheLast)
{
    PlayTrack({60}, kFadeSlot, {CamRec(0, 0, Key(0)), CamRec(0, 30, Key(255))});
    // Frame 15 is 15/30 of the way between the keys, so the progress is 0.500 while both end
    // colours stay as given.
    PlayTo(0, 15);
    EXPECT_EQ(Last("fade"), "fade -1 00000000 ff000000");
    EXPECT_EQ(Last("progress"), "progress -1 0.500");
    PlayTo(0, 30);
    EXPECT_EQ(Last("fade"), "fade -1 ff000000 ff000000") << "standing on the last key";
    // Without this the count below would still see the fades of frames 0 to 30.
    units.Clear();
    PlayTo(0, 31);
    EXPECT_TRUE(units.Has("remove fade -1"));
    EXPECT_EQ(units.Count("fade -1"), 0);
    PlayToEnd();
    EXPECT_EQ(FadeCalls().back(), "remove fade -1") << "no key keeps its colour";
}

TEST_F(FadeUnitTest, AKeyWithBit1EndsTheFadeAtItself)
{
    PlayTrack({60}, kFadeSlot, {CamRec(0, 0, Key(0, FadeLayout::kNoFadeAfter)), CamRec(0, 30, Key(255))});
    // Frame 10 lies between the keys, where a fade would otherwise run. Clearing first leaves only
    // what is called after the start.
    units.Clear();
    PlayTo(0, 10);
    EXPECT_EQ(units.Count("fade -1"), 0);
    EXPECT_TRUE(units.Has("remove fade -1"));
}

TEST_F(FadeUnitTest, AKeyWithBit2KeepsItsColourAfterTheEvent)
{
    // The key that keeps its colour is not the last one: the key at 30 has alpha 0 and no bit, yet
    // the colour left is that of frame 20.
    PlayTrack({40}, kFadeSlot,
              {CamRec(0, 0, Key(0)), CamRec(0, 20, Key(255, FadeLayout::kKeepAfterEvent, 0x80)),
               CamRec(0, 30, Key(0))});
    PlayToEnd();
    const std::vector<std::string> fades = FadeCalls();
    // The size is unsigned, so with fewer than two calls the index size - 2 below would wrap
    // round.
    ASSERT_GE(fades.size(), 2u);
    EXPECT_EQ(fades[fades.size() - 2], "fade -1 ff800000 ff800000");
    EXPECT_EQ(fades.back(), "progress -1 1.000");
}

TEST_F(FadeUnitTest, Option8000TurnsTheUnitOff)
{
    // The second key carries the keep bit, so with the unit on a colour would be left behind; the
    // option must silence that too.
    PlayTrack({30}, kFadeSlot, {CamRec(0, 0, Key(0)), CamRec(0, 20, Key(255, FadeLayout::kKeepAfterEvent))}, {},
              ConfigUnit::kFadeOff);
    PlayToEnd();
    EXPECT_EQ(units.Count("fade"), 0);
    EXPECT_EQ(units.Count("remove fade"), 0);
}

} // namespace
