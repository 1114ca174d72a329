/*
 * Builds the falling rocks demo: the rock's and the coin's packs, and three settings texts for the
 * same room. Two of the texts come from RocksSettingsTextOf and differ in drop height, distance
 * and first tap; the third drops rocks at a fixed place and has no pad script. Each text is
 * appended to the common pickup settings for the room.
 */
#include "demodata/DemoRocks.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace demodata {
using namespace fixtures;

Bytes RocksPack()
{
    Ef2Spec bank;
    // The bank gets effects with keys 0 and 1, each with a single default entry.
    for (std::uint32_t key = 0; key <= 1; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"gm000b.wmb", "wmb", OneBoxModel("gm000b_rock", kRockHalf)},
                                   {"gm000b.wtb", "wtb", SolidTexture(kRockArgb)},
                                   {"gm000b.eff", "eff", BuildEf2(bank)}};
    // The cue table joins the pack only when it has bytes, so the pack never holds an empty "sdx"
    // member.
    if (Bytes cues = DemoSwishCueTable("gm000b", {std::begin(kRockCues), std::end(kRockCues)}); !cues.empty())
        members.push_back({"gm000b.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes RockCoinPack()
{
    return BuildDat({{"it0002.wmb", "wmb", OneBoxModel("coin", 0.15f)},
                     {"it0002.wtb", "wtb", SolidTexture(kRockCoinArgb)}});
}

namespace {

std::string RocksSettingsTextOf(float height, float ahead, int firstTap)
{
    char text[2048];
    // The families' room with none of its sets armed (set 6 is no set).
    int n = std::snprintf(text, sizeof text, "[DEV_ENEMY_SET] %d\n[DEV_PRELOAD] %x %x %x\n[DEV_DROP_ROCKS] %d %g %g\n[DEV_PAD]",
                          kRockNoSet, kFamiliesRoom, kRockId, kRockCoinId, kRockStride, static_cast<double>(height),
                          static_cast<double>(ahead));
    // snprintf returns the length it wanted, which can exceed the buffer, so n is checked before
    // each use; otherwise the remaining size would wrap to a huge number. With a first tap of 10
    // the steps read " 10 4 80 0 0, 22 4 80 0 0", up to frame 718.
    for (int k = 0; k < kRockTaps && n > 0 && static_cast<std::size_t>(n) < sizeof text; ++k)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           firstTap + k * kRockTapStride, kRockTapFrames, kRockHandBit);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof text)
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return PickupSettingsTextOf(kFamiliesRoom) + text;
}

} // namespace

std::string RocksSettingsText()
{
    return RocksSettingsTextOf(kRockHeight, kRockAhead, kRockFirstTap);
}

std::string RocksStrikeSettingsText()
{
    return RocksSettingsTextOf(kRockStrikeHeight, kRockStrikeAhead, kRockStrikeFirstTap);
}

std::string RocksWallSettingsText()
{
    char text[256];
    // The 0 is the distance ahead, and "at -20 28.5" gives the place. A rock of half size 0.5
    // starts there with 1 unit left to the wall at z 30.
    std::snprintf(text, sizeof text, "[DEV_ENEMY_SET] %d\n[DEV_PRELOAD] %x %x %x\n[DEV_DROP_ROCKS] %d %g 0 at %g %g\n",
                  kRockNoSet, kFamiliesRoom, kRockId, kRockCoinId, kRockWallStride,
                  static_cast<double>(kRockWallHeight), static_cast<double>(kRockWallX), static_cast<double>(kRockWallZ));
    return PickupSettingsTextOf(kFamiliesRoom) + text;
}

std::vector<cGameFile> DemoRocksFiles()
{
    // The texts are kept in named strings because the begin and end of each byte copy must come
    // from the same object.
    const std::string settings = RocksSettingsText();
    const std::string strike = RocksStrikeSettingsText();
    const std::string wall = RocksWallSettingsText();
    return {{kRocksPackPath, RocksPack()},
            {kRocksCoinPackPath, RockCoinPack()},
            {kRocksSettingsName, Bytes(settings.begin(), settings.end())},
            {kRocksStrikeSettingsName, Bytes(strike.begin(), strike.end())},
            {kRocksWallSettingsName, Bytes(wall.begin(), wall.end())}};
}

} // namespace demodata
