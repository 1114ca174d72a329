// The filter unit inside a Module: presets selected or blended, the range
// filter and its blend, switches A and B, the old keys' upgrade done once,
// and what Start and End set.

#include "UnitFixture.h"

#include "event/units/FilterUnit.h"

using namespace unittest;

namespace {

constexpr int kFilterSlot = 4;
namespace fl = FilterLayout;

// The default bits mark the key as already moved, so that the upgrade at the start leaves it
// alone. A caller that passes its own bits replaces that default and has to add kOldMoved itself;
// kSwitchADefaulted is added in any case.
Body Preset(std::int8_t type, std::int32_t set, std::uint8_t index, std::uint32_t bits = fl::kOldMoved)
{
    Body b(fl::kRecordBytes);
    b.Put(fl::kPresetKey, std::uint8_t(1)).Put(fl::kPresetType, type).Put(fl::kPresetSet, set);
    b.Put(fl::kPresetIndex, index).Put(fl::kBits, bits | fl::kSwitchADefaulted);
    return b;
}

Body Range(std::uint8_t key, std::vector<float> values, std::uint32_t bits = 0, std::uint8_t extra = 0)
{
    Body b(fl::kRecordBytes);
    b.Put(fl::kRangeKey, key).Put(fl::kRangeExtra, extra).Put(fl::kBits, bits | fl::kOldMoved | fl::kSwitchADefaulted);
    // The values are floats placed 4 bytes apart. An empty list writes none, which is enough for a
    // key that only turns the range off.
    for (std::size_t i = 0; i < values.size(); ++i)
        b.Put(fl::kRangeValues + 4 * i, values[i]);
    return b;
}

using FilterUnitTest = UnitTest;

TEST_F(FilterUnitTest, APresetKeyWithoutTheBlendBitSwitchesAbruptly)
{
    // Frame 10 lies between the two keys, yet the first preset holds unchanged until frame 20. The
    // set 0x100 is logged in hex, and index 3 of type 1 becomes 103.
    PlayTrack({60}, kFilterSlot, {CamRec(0, 0, Preset(0, 0x100, 2)), CamRec(0, 20, Preset(1, 0x100, 3))});
    PlayTo(0, 10);
    EXPECT_TRUE(units.Has("select 100 2"));
    EXPECT_EQ(units.Count("blend"), 0);
    units.Clear();
    PlayTo(0, 20);
    EXPECT_TRUE(units.Has("select 100 103")) << "type 1 adds 100 to the index";
}

TEST_F(FilterUnitTest, APresetKeyWithTheBlendBitIsBlendedInto)
{
    // The blend bit sits on the later key, the one being blended into. Frame 5 of 20 gives 0.250.
    // Both keys have set 0, but the log shows ffff for type 3 and fffe for type 2, so here the
    // type decides the set.
    PlayTrack({60}, kFilterSlot,
              {CamRec(0, 0, Preset(3, 0, 2)), CamRec(0, 20, Preset(2, 0, 0, fl::kOldMoved | fl::kBlendPreset))});
    PlayTo(0, 5);
    EXPECT_TRUE(units.Has("blend ffff 2 fffe 0 0.250"));
}

TEST_F(FilterUnitTest, TheRangeFilterBlendsItsValuesAndARangeOffKeyEndsIt)
{
    PlayTrack({60}, kFilterSlot,
              {CamRec(0, 0, Range(1, {10, 20, 30, 40, 0.5f}, 0, 3)),
               CamRec(0, 20, Range(1, {20, 40, 60, 80, 1.0f}, fl::kBlendRange)), CamRec(0, 40, Range(2, {}))});
    // Frame 10 is halfway, so each value is the mean of its two keys: 10 and 20 give 15, 0.5 and
    // 1.0 give 0.75.
    PlayTo(0, 10);
    EXPECT_TRUE(units.Has("range 1"));
    EXPECT_TRUE(units.Has("range extra 3"));
    EXPECT_EQ(units.Last("range values"), "range values 15 30 45 60 0.75");
    // The log is cleared one frame before the off key, so that what follows comes from frame 40
    // alone.
    PlayTo(0, 39);
    units.Clear();
    PlayTo(0, 40);
    EXPECT_TRUE(units.Has("range 0"));
    EXPECT_EQ(units.Count("range 1"), 0);
}

TEST_F(FilterUnitTest, SwitchesFollowTheirLastKeyAndTheEndRestoresTheFilter)
{
    Body on(fl::kRecordBytes);
    on.Put(fl::kSwitchA, std::uint8_t(1)).Put(fl::kSwitchAInt, std::int32_t(4)).Put(fl::kSwitchAValue, 0.25f);
    on.Put(fl::kSwitchB, std::uint8_t(1)).Put(fl::kSwitchBValue, std::int8_t(-2));
    on.Put(fl::kBits, fl::kOldMoved | fl::kSwitchADefaulted);
    Body off(fl::kRecordBytes);
    // In a switch byte 1 turns on and 2 turns off. This key leaves the byte of switch B unset, so
    // B goes on following the earlier key.
    off.Put(fl::kSwitchA, std::uint8_t(2)).Put(fl::kBits, fl::kOldMoved | fl::kSwitchADefaulted);
    PlayTrack({40}, kFilterSlot, {CamRec(0, 5, on), CamRec(0, 20, off)}, {{fixtures::kEventFilterPresets, Bytes(64, 0)}});
    // These three come from the start of the event; no key has been reached yet.
    EXPECT_TRUE(units.Has("presets ffff"));
    EXPECT_TRUE(units.Has("save filter"));
    EXPECT_TRUE(units.Has("filter mode 0"));
    PlayTo(0, 6);
    EXPECT_TRUE(units.Has("switch A 1 4 0.25"));
    EXPECT_TRUE(units.Has("switch B 1 -2"));
    units.Clear();
    PlayTo(0, 21);
    EXPECT_TRUE(units.Has("switch A 0 0 0"));
    EXPECT_TRUE(units.Has("switch B 1 -2")) << "B keeps its last key";
    units.Clear();
    // Switch B is still on here, and the end has to turn it off as well as put the filter mode
    // back to 1.
    PlayToEnd();
    EXPECT_TRUE(units.Has("filter mode 1"));
    EXPECT_TRUE(units.Has("switch B 0 0"));
    EXPECT_TRUE(units.Has("release presets"));
}

TEST_F(FilterUnitTest, OldKeysAreUpgradedOnceAcrossStarts)
{
    Body old(fl::kRecordBytes);
    // Neither upgrade bit is set on this key, so both steps run: the three old preset fields move
    // to their new places, and the switch A value 0.5 is replaced by 1.0.
    old.Put(fl::kOldPresetKey, std::uint8_t(1)).Put(fl::kOldPresetType, std::uint8_t(3));
    old.Put(fl::kOldPresetIndex, std::uint8_t(5)).Put(fl::kSwitchAValue, 0.5f);
    Body moved(fl::kRecordBytes);
    moved.Put(fl::kOldPresetKey, std::uint8_t(7)).Put(fl::kBits, fl::kOldMoved);
    PlayTrack({30}, kFilterSlot, {CamRec(0, 0, old), CamRec(0, 1, moved)});
    // The pointers lead into the event's own data, so the checks show that the upgrade rewrites
    // the records in place.
    const std::uint8_t* a = data.GetFilterTrack()->GetRecord(0);
    const std::uint8_t* b = data.GetFilterTrack()->GetRecord(1);
    EXPECT_EQ(a[fl::kPresetKey], 1);
    EXPECT_EQ(a[fl::kPresetType], 3);
    EXPECT_EQ(a[fl::kPresetIndex], 5);
    // The bytes are joined with OR, so the result is 0 only when all three old fields have been
    // emptied.
    EXPECT_EQ(a[fl::kOldPresetKey] | a[fl::kOldPresetType] | a[fl::kOldPresetIndex], 0);
    EXPECT_EQ(EventLayout::LoadF32(a + fl::kSwitchAValue), 1.0f);
    EXPECT_EQ(EventLayout::LoadU32(a + fl::kBits), fl::kOldMoved | fl::kSwitchADefaulted);
    EXPECT_EQ(b[fl::kOldPresetKey], 7) << "already moved";
    EXPECT_EQ(b[fl::kPresetKey], 0);
    // Both records are copied, as they lie one behind the other. The old fields are now 0, so
    // moving them a second time could wipe the new ones; the bits set by the first start must
    // prevent that.
    const Bytes first(a, a + 2 * fl::kRecordBytes);
    module.Stop();
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    module.Update();
    // The comparison below means something only once the second start has really taken place.
    ASSERT_EQ(module.GetState(), Module::kPlay);
    EXPECT_EQ(Bytes(a, a + 2 * fl::kRecordBytes), first);
}

} // namespace
