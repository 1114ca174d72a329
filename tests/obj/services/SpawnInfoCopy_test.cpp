// ObjSpawnInfo::CopyFrom copies every field: a record filled with distinct
// values, and the record's size pinned to its last field so that a new
// field shows here.

#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// Builds one source record, copies it into a second and compares the two field by field, so a
// failure names the field that was missed. The scalar fields hold different values, so two of them
// swapped in the copy would fail as well. The last check passes a null destination.
ObjSpawnInfo FilledSpawnInfo()
{
    ObjSpawnInfo s;
    s.spawnKey = 0x11;
    s.variant = 12;
    s.spawnWordA = 0x22;
    s.spawnWordB = 0x33;
    s.spawnFlags = 0x44;
    for (int i = 0; i < 3; ++i) {
        // angles becomes 0.5, 1.5, 2.5 and scale 2, 3, 4, so a shifted or exchanged element shows.
        s.angles[i] = 0.5f + static_cast<float>(i);
        s.scale[i] = 2.0f + static_cast<float>(i);
    }
    s.dropItem = 7;
    // Walks the matrix as sixteen consecutive floats from _11, giving 0, 0.25 and so on up to
    // 3.75.
    float* m = &s.rotation._11;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i) * 0.25f;
    s.position = D3DXVECTOR4(1, 2, 3, 4);
    s.spawnByte = 1;
    s.drawLayer = 2;
    s.lightMode = 3;
    s.placementByte = 4;
    s.placementFlags = 5;
    s.spawnFlagByte = 6;
    s.entryWord = 9;
    s.spawnWordC = 0x55;
    // Static, so both addresses stay valid after the return; the test compares the pointers, not
    // the ints behind them.
    static int record, entry;
    s.placementRecord = &record;
    s.placementEntry = &entry;
    return s;
}

TEST(SpawnInfoCopy, EveryFieldIsCopiedAndTheDestinationReturned)
{
    static_assert(sizeof(ObjSpawnInfo) == offsetof(ObjSpawnInfo, placementEntry) + sizeof(void*),
                  "a field added to ObjSpawnInfo must be copied by CopyFrom");
    const ObjSpawnInfo source = FilledSpawnInfo();
    ObjSpawnInfo copy;
    EXPECT_EQ(ObjSpawnInfo::CopyFrom(&copy, source), &copy);
    EXPECT_EQ(copy.spawnKey, source.spawnKey);
    EXPECT_EQ(copy.variant, source.variant);
    EXPECT_EQ(copy.spawnWordA, source.spawnWordA);
    EXPECT_EQ(copy.spawnWordB, source.spawnWordB);
    EXPECT_EQ(copy.spawnFlags, source.spawnFlags);
    EXPECT_EQ(copy.dropItem, source.dropItem);
    // Compared by bytes, since EXPECT_EQ on two arrays would compare their addresses.
    EXPECT_EQ(std::memcmp(copy.angles, source.angles, sizeof copy.angles), 0);
    EXPECT_EQ(std::memcmp(copy.scale, source.scale, sizeof copy.scale), 0);
    EXPECT_EQ(std::memcmp(&copy.rotation, &source.rotation, sizeof copy.rotation), 0);
    EXPECT_EQ(std::memcmp(&copy.position, &source.position, sizeof copy.position), 0);
    EXPECT_EQ(copy.spawnByte, source.spawnByte);
    EXPECT_EQ(copy.drawLayer, source.drawLayer);
    EXPECT_EQ(copy.lightMode, source.lightMode);
    EXPECT_EQ(copy.placementByte, source.placementByte);
    EXPECT_EQ(copy.placementFlags, source.placementFlags);
    EXPECT_EQ(copy.spawnFlagByte, source.spawnFlagByte);
    EXPECT_EQ(copy.entryWord, source.entryWord);
    EXPECT_EQ(copy.spawnWordC, source.spawnWordC);
    EXPECT_EQ(copy.placementRecord, source.placementRecord);
    EXPECT_EQ(copy.placementEntry, source.placementEntry);
    // A null destination must come back as null, with nothing written through it.
    EXPECT_EQ(ObjSpawnInfo::CopyFrom(nullptr, source), nullptr);
}

} // namespace
