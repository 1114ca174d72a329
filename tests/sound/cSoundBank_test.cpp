// Cue banks over writer-made tables on the offline sound set-up: bank
// names and flags from the owner name, name matching, the core bank's flag
// patches, creation failures, and the block and room-end queries.

#include "sound/SoundRuntimeRig.h"

#include "file/ObjectId.h"
#include "fixtures/SdxWriter.h"
#include "sound/SoundCueSheet.h"
#include "sound/cSoundBank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace fixtures;

namespace {

// Builds a sample table in memory under a chosen owner name, creates a bank over it and checks
// what the bank derives from that name and block. Table() writes the block and the fixture keeps
// it, so a block outlives the local bank that refers to it. A test may change the bytes between
// Table() and Create(), which is how the broken inputs are made. Create() comes before the other
// queries, and its result says whether they describe a table or an empty bank.
class cSoundBankTest : public soundtest::cSoundRuntimeTest {
public:
    // A sample table owned by name; kept for the test's length.
    enum ePack { kSheet, kNoPack, kNotDat };
    // The reference stays good while further tables are added, because growing the vector moves
    // only the pointers and not the Bytes they own.
    Bytes& Table(const std::string& owner, ePack pack = kSheet)
    {
        SdxSpec s = SdxSampleSpec();
        s.owner = owner;
        if (pack == kNoPack)
            s.pack.clear();
        // The pack is present but does not begin with "DAT", which is a different case from
        // kNoPack: Create() accepts this one and refuses a missing pack.
        if (pack == kNotDat)
            s.pack = Bytes(64, 0x11);
        tables_.push_back(std::make_unique<Bytes>(BuildSdx(s)));
        return *tables_.back();
    }
    static std::uint32_t Size(const Bytes& b) { return static_cast<std::uint32_t>(b.size()); }

private:
    std::vector<std::unique_ptr<Bytes>> tables_;
};

// The name loses its suffix only in some cases: "pl0000_JP" becomes "pl0000", while "pl0023_JP"
// and "r123_jp" stay whole. Flags go with the resulting name, so "pl0023" gets 0x2 | 0x8 but
// "pl0023_JP" only 0x2.
TEST_F(cSoundBankTest, NamesAndFlagsFromTheOwnerName)
{
    struct Case {
        const char* owner;
        const char* name;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"pl0000_JP", "pl0000", 0x2 | 0x8},
        {"pl0000", "pl0000", 0x2 | 0x8},
        {"pl0020", "pl0020", 0x2 | 0x8},
        {"pl0023", "pl0023", 0x2 | 0x8},
        {"pl0010", "pl0010", 0x2},
        {"pl0023_JP", "pl0023_JP", 0x2},
        {"gm018a", "gm018a", 0x2 | 0x4},
        {"r123", "r123", 0x2 | 0x4},
        {"r123_jp", "r123_jp", 0x2 | 0x4},
        {"em0030", "em0030", 0x2},
        {"wp0101", "wp0101", 0x2},
        {"et1300", "et1300", 0x2},
        {"core", "core", 0x2},
    };
    // The player's voices load their sheets from files: a pack that is not
    // a "DAT" pack keeps every bank unloaded, named and flagged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Bytes& t = Table(c.owner, kNotDat);
        cSoundBank bank;
        ASSERT_TRUE(bank.Create(t.data(), Size(t), SdxTable::kObject, c.owner, nullptr));
        EXPECT_STREQ(bank.Name(), c.name);
        EXPECT_EQ(bank.Flags(), c.flags);
        EXPECT_FALSE(bank.IsLoaded());
        EXPECT_FALSE(bank.HasSounds());
        // Among these rows only "core" and "et1300" outlast a room; the player, room and enemy
        // names do not.
        EXPECT_EQ(bank.IsKeptAtRoomEnd(), std::string(c.owner) == "core" || std::string(c.owner) == "et1300");
    }
}

// The rule works one way. A bank named "em0030_jp" answers a request for "em0030", but a bank
// named "em0030" does not answer "em0030_jp". The suffix must be all lower or all upper case and
// must end the name, and the rest compares case-sensitively.
TEST_F(cSoundBankTest, MatchingTakesTheVoiceVariants)
{
    struct Case {
        const char* bank;
        const char* request;
        bool matches;
    };
    const Case cases[] = {
        {"em0030", "em0030", true},   {"em0030_jp", "em0030", true}, {"em0030_JP", "em0030", true},
        {"em0030_Jp", "em0030", false}, {"em0030", "em003", false},   {"em0030_jp", "em0030_jp", true},
        {"em0030", "em0030_jp", false}, {"EM0030", "em0030", false},  {"em0030x", "em0030", false},
        {"em0030_jpx", "em0030", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " / " + c.request);
        Bytes& t = Table(c.bank);
        cSoundBank bank;
        // With no name passed, the bank can take its name only from the owner stored in the block.
        ASSERT_TRUE(bank.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr));
        EXPECT_EQ(bank.Matches(c.request), c.matches);
    }
}

// The patch adds bits and keeps the stored ones: cue 0 goes from 0x40 to 0x1040 and cue 87 from
// 0x1 to 0x2001. Cue 2 shows that cues off the fixed list stay untouched.
TEST_F(cSoundBankTest, CoreBankPatchesItsFixedCuesInTheBlock)
{
    struct Case {
        std::uint32_t cue;
        std::uint32_t flags;
    };
    // Stored: 0 0x40, 87 0x1, 190 0x4; 1, 2 and 238 none.
    const Case core[] = {{0, 0x1040}, {1, 0x1000}, {2, 0}, {87, 0x2001}, {190, 0x2004}, {238, 0x1000}};
    Bytes& t = Table("core");
    cSoundBank bank;
    ASSERT_TRUE(bank.Create(t.data(), Size(t), SdxTable::kCommon, "core", nullptr));
    for (const Case& c : core) {
        SCOPED_TRACE(c.cue);
        SdxCueRecord r{};
        ASSERT_TRUE(bank.Table().Record(c.cue, &r));
        EXPECT_EQ(r.flags, c.flags);
    }
    // The same table under another name is left as stored.
    Bytes& other = Table("em0030");
    // This bank needs its own block, since the patch is written into the block and the first one
    // already carries it.
    cSoundBank em;
    ASSERT_TRUE(em.Create(other.data(), Size(other), SdxTable::kObject, "em0030", nullptr));
    const Case stored[] = {{0, 0x40}, {1, 0}, {87, 0x1}, {190, 0x4}, {238, 0}};
    for (const Case& c : stored) {
        SCOPED_TRACE(c.cue);
        SdxCueRecord r{};
        ASSERT_TRUE(em.Table().Record(c.cue, &r));
        EXPECT_EQ(r.flags, c.flags);
    }
}

TEST_F(cSoundBankTest, CreationFailuresLeaveAnEmptyBank)
{
    struct Case {
        const char* what;
        // The fixture is passed in so that the table a case builds is still alive when the bank is
        // checked after the call.
        std::function<bool(cSoundBankTest&, cSoundBank&)> create;
    };
    const Case cases[] = {
        {"bad version",
         [](cSoundBankTest& f, cSoundBank& b) {
             Bytes& t = f.Table("em0030");
             // Only the version is overwritten in an otherwise good block, so nothing else can be
             // the cause of the refusal.
             SetF32(t, kSdxVersion, 2.0f);
             return b.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr);
         }},
        {"no pack",
         [](cSoundBankTest& f, cSoundBank& b) {
             Bytes& t = f.Table("em0030", kNoPack);
             return b.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr);
         }},
        {"null block", [](cSoundBankTest&, cSoundBank& b) { return b.Create(nullptr, 0, 2, "em0030", nullptr); }},
        {"second creation",
         [](cSoundBankTest& f, cSoundBank& b) {
             Bytes& t = f.Table("em0030");
             EXPECT_TRUE(b.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr));
             // A refused second creation also drops the first one: the checks below expect no
             // block and no sheet, not the table that was loaded before.
             return b.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cSoundBank bank;
        EXPECT_FALSE(c.create(*this, bank));
        EXPECT_EQ(bank.CueSheet(), nullptr);
        EXPECT_FALSE(bank.IsLoaded());
        EXPECT_EQ(bank.Table().Block(), nullptr);
        EXPECT_EQ(bank.Table().Kind(), SdxTable::kNone);
    }
}

// A sheet pointer alone does not mean that the bank can play: here CueSheet() is set while
// IsLoaded() is false.
TEST_F(cSoundBankTest, NonDatPackGivesAnUnloadedBank)
{
    Bytes& t = Table("core", kNotDat);
    cSoundBank bank;
    ASSERT_TRUE(bank.Create(t.data(), Size(t), SdxTable::kCommon, nullptr, nullptr));
    EXPECT_NE(bank.CueSheet(), nullptr);
    EXPECT_FALSE(bank.IsLoaded());
}

// BlockIn() tests the block's start address against a range that includes its first address and
// excludes its last. A block starting at the range's end is therefore outside, and one that starts
// before the range is outside even if its bytes reach into it.
TEST_F(cSoundBankTest, BlockQueriesAndDestroy)
{
    Bytes& t = Table("em0030");
    // The address goes through an integer because forming a pointer before the start of an array
    // is undefined in C++.
    const void* before = reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(t.data()) - 16);
    cSoundBank bank;
    ASSERT_TRUE(bank.Create(t.data(), Size(t), SdxTable::kObject, nullptr, nullptr));
    EXPECT_EQ(bank.Table().OwnerId(), ObjectNameToId("em0030"));
    EXPECT_TRUE(bank.OwnsBlock(t.data()));
    // Only the exact start address counts as owned; an address inside the block does not.
    EXPECT_FALSE(bank.OwnsBlock(t.data() + 4));
    EXPECT_TRUE(bank.BlockIn(t.data(), t.data() + 1));
    EXPECT_TRUE(bank.BlockIn(before, t.data() + t.size()));
    EXPECT_FALSE(bank.BlockIn(t.data() + 1, t.data() + t.size()));
    EXPECT_FALSE(bank.BlockIn(before, t.data()));
    bank.Destroy();
    EXPECT_FALSE(bank.IsLoaded());
    // The bytes are still alive in the fixture, so a false answer here means that the bank itself
    // has let go of the block.
    EXPECT_FALSE(bank.OwnsBlock(t.data()));
    EXPECT_FALSE(bank.BlockIn(t.data(), t.data() + 1));
    EXPECT_EQ(bank.Table().Kind(), SdxTable::kNone);
}

} // namespace
