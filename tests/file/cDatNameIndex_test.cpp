/*
 * Checks that looking up a member through the name index gives the same answer as scanning the
 * pack's name table. ExpectSameAsScan builds an index over a pack and compares both lookups for a
 * list of keys, which Keys derives from the member names so that near misses are covered too. One
 * test adds fixed answers, so that an error shared by both lookups still shows, and another feeds
 * in packs with missing or damaged tables. The last goes over the member limit, where Build leaves
 * the index unbuilt and Find has to scan the pack it is given. The index views the pack's bytes
 * through cDatPack, so Find needs the same pack that Build saw.
 */
#include "file/cDatNameIndex.h"

#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fixtures;

namespace {

using namespace std::string_literals;

// Entries of 12 bytes: duplicates, case variants, odd bytes, an embedded
// NUL, an empty name, the longest name that fits and two that do not.
std::vector<DatMember> OddMembers()
{
    // A member's place in this list is the index the tests expect, so inserting a row shifts the
    // answers. An entry of 12 bytes holds 11 characters and the closing NUL. The s suffix keeps
    // the bytes after the NUL in "ab\0cd", which a plain literal would lose.
    return {
        {"a.mot", "mot", Bytes(4, 0)},       {"A.mot", "mot", Bytes(4, 1)},
        {"a.MOT", "mot", Bytes(4, 2)},       {"a.mot", "mot", Bytes(4, 3)},
        {"", "bin", Bytes(4, 4)},            {"\xff\x80 z\\\x01", "bin", Bytes(4, 5)},
        {"ab\0cd"s, "bin", Bytes(4, 6)},     {"ab", "bin", Bytes(4, 7)},
        {"exactly11ch", "bin", Bytes(4, 8)}, {"twelve_chars", "bin", Bytes(4, 9)},
        {"far_too_long_name", "bin", Bytes(4, 10)}, {"", "bin", Bytes(4, 11)},
    };
}

// Every member's name, cut and lengthened, and names no member has.
std::vector<std::string> Keys(const std::vector<DatMember>& members)
{
    std::vector<std::string> keys = {"", "missing", "A.MOT", "a.mo", "a.mott", "twelve_char", "far_too_long",
                                     "exactly11c", "exactly11chx", "\xff", "cd"};
    // "a.mot", for example, adds "a.mot", "a.motx" and "a.mo".
    for (const DatMember& m : members) {
        // Lookups take C strings, so a name ends at its first NUL: "ab\0cd" is asked for as "ab".
        const std::string name = m.name.substr(0, m.name.find('\0'));
        keys.push_back(name);
        keys.push_back(name + "x");
        if (!name.empty())
            keys.push_back(name.substr(0, name.size() - 1));
    }
    return keys;
}

void ExpectSameAsScan(const Bytes& bytes, const std::vector<std::string>& keys, const char* what)
{
    // A view on bytes, not a copy, so the bytes must outlive both the pack and the lookups.
    const cDatPack pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    cDatNameIndex index;
    index.Build(pack);
    // Holds for empty and damaged packs as well: finding no usable names still counts as built.
    // Only too many members leave the index unbuilt.
    EXPECT_TRUE(index.Built()) << what;
    for (const std::string& key : keys)
        EXPECT_EQ(index.Find(pack, key.c_str()), pack.IndexByName(key.c_str())) << what << ": \"" << key << "\"";
    EXPECT_EQ(index.Find(pack, nullptr), -1) << what;
}

} // namespace

TEST(cDatNameIndex, GivesTheScansMemberForEveryName)
{
    DatWriterOptions twelve;
    twelve.nameEntrySize = 12;
    const std::vector<DatMember> odd = OddMembers();
    const Bytes pack = BuildDat(odd, twelve);
    ExpectSameAsScan(pack, Keys(odd), "odd names");

    // The answers themselves, so a scan and an index wrong alike still fail.
    const cDatPack view(pack.data(), static_cast<std::uint32_t>(pack.size()));
    cDatNameIndex index;
    index.Build(view);
    // Of equal names the first member wins: "" is member 4, not 11, and "ab" is member 6, whose
    // name ends at its NUL, not 7. The names that are too long are found neither whole nor cut.
    const struct {
        const char* key;
        int member;
    } answers[] = {
        {"a.mot", 0}, {"A.mot", 1}, {"a.MOT", 2},        {"A.MOT", -1},       {"", 4},          {"\xff\x80 z\\\x01", 5},
        {"ab", 6},    {"cd", -1},   {"exactly11ch", 8}, {"twelve_chars", -1}, {"twelve_char", -1}, {"far_too_long", -1},
    };
    for (const auto& a : answers)
        EXPECT_EQ(index.Find(view, a.key), a.member) << "\"" << a.key << "\"";

    // Many members of near names: every probe chain gives the first of each.
    std::vector<DatMember> many;
    // Members 650 to 699 repeat the names of 0 to 49, so "em0080_0.mot" belongs to members 0 and
    // 650 and must give 0.
    for (int i = 0; i < 700; ++i)
        many.push_back({"em0080_" + std::to_string(i % 650) + ".mot", "mot", Bytes(1, 0)});
    ExpectSameAsScan(BuildDat(many), Keys(many), "700 members");
    ExpectSameAsScan(BuildDat({}), {"", "a"}, "no members");
}

TEST(cDatNameIndex, BadPacksFindWhatTheScanFinds)
{
    const std::vector<DatMember> odd = OddMembers();
    const std::vector<std::string> keys = Keys(odd);
    DatWriterOptions noNames;
    noNames.nameTable = false;
    ExpectSameAsScan(BuildDat(odd, noNames), keys, "no name table");
    Hw::cDebugCapture capture;
    Bytes outside = BuildDat(odd);
    // Moves the name table to the first byte after the pack.
    SetLE32(outside, kDatNames, static_cast<std::uint32_t>(outside.size()));
    ExpectSameAsScan(outside, keys, "name table outside");
    Bytes huge = BuildDat(odd);
    // 0x40000000 members of 4 bytes each would need 2^32 bytes, which becomes 0 in 32-bit
    // arithmetic, so a size check done that way would let the count pass.
    SetLE32(huge, kDatCount, 0x40000000);
    ExpectSameAsScan(huge, keys, "huge count");
    ExpectSameAsScan(Bytes(10, 0), keys, "shorter than the header");

    cDatNameIndex none;
    // A pack with no bytes behind it must be accepted by Build and by Find.
    none.Build(cDatPack{});
    EXPECT_EQ(none.Find(cDatPack{}, "a.mot"), -1);
}

TEST(cDatNameIndex, PacksOverTheLimitAreScanned)
{
    std::vector<DatMember> members;
    // The <= makes one member more than the limit. The names repeat every 1000 members, so "m999"
    // is first found at 999 and "m1000" does not exist.
    for (std::uint32_t i = 0; i <= cDatNameIndex::kMaxMembers; ++i)
        members.push_back({"m" + std::to_string(i % 1000), "", {}, true});
    const Bytes bytes = BuildDat(members);
    const cDatPack pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    cDatNameIndex index;
    index.Build(pack);
    EXPECT_FALSE(index.Built());
    EXPECT_EQ(index.Find(pack, "m999"), 999);
    EXPECT_EQ(index.Find(pack, "m1000"), -1);
    // Clearing an index that was never built is allowed and leaves it unbuilt.
    index.Clear();
    EXPECT_FALSE(index.Built());
}
