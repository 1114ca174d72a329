// The sound options: the volumes and the output switch written to the
// record and the mix, and the record's words applied to the mix after a
// load without touching the record (out-of-range levels clamped, NaN full).

#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "sound/SoundOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace sound_options_test {

TEST(SoundOptionsTest, TheSettersWriteTheRecordAndTheMix)
{
    SoundSetVolumeA(8.0f / 17.0f);
    SoundSetVolumeB(3.0f / 17.0f);
    SoundSetOutputSwitch(1);
    EXPECT_FLOAT_EQ(gGameProgress.soundLevels[0], 8.0f / 17.0f);
    EXPECT_FLOAT_EQ(SoundGetBgmVolume(), 8.0f / 17.0f) << "volume A is the music's";
    EXPECT_FLOAT_EQ(SoundGetSeVolume(), 3.0f / 17.0f);
    EXPECT_EQ(SoundGetOutputSwitch(), 1);
    EXPECT_EQ(SoundGetHeadphone(), 1);
    SoundSetOutputSwitch(0);
    EXPECT_EQ(SoundGetHeadphone(), 0);
    cGameProgress::ResetSoundSettings();
    SoundApplyOptions();
}

TEST(SoundOptionsTest, ApplyingLoadedWordsClampsForTheMixAndKeepsTheRecord)
{
    struct Case {
        float level, mixed;
    };
    const Case cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        gGameProgress.soundLevels[0] = c.level;
        gGameProgress.soundLevels[1] = c.level;
        float before[2];
        std::memcpy(before, gGameProgress.soundLevels, sizeof before);
        SoundApplyOptions();
        EXPECT_FLOAT_EQ(SoundGetBgmVolume(), c.mixed) << c.level;
        EXPECT_FLOAT_EQ(SoundGetSeVolume(), c.mixed) << c.level;
        EXPECT_EQ(std::memcmp(before, gGameProgress.soundLevels, sizeof before), 0) << "the record stays as loaded";
    }
    cGameProgress::ResetSoundSettings();
    SoundApplyOptions();
}

} // namespace sound_options_test
