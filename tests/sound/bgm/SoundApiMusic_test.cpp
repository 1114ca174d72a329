// The game sound API's music forwarders on the music rig: by track number,
// every other track, and the request flag pair.

#include "sound/bgm/BgmRig.h"

#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmTrack.h"

#include <gtest/gtest.h>

namespace {

using bgmtest::TrackOf;

class SoundApiMusicTest : public bgmtest::cBgmTest {};

TEST_F(SoundApiMusicTest, ByTrackNumberAndEveryOther)
{
    Bank({TrackOf(1, 0), TrackOf(2, 1), TrackOf(3, 2)});
    const std::uint32_t one = SoundBgmPlay(0, 1, 0), two = SoundBgmPlay(0, 2, 0), three = SoundBgmPlay(0, 3, 0);
    MusicFrame(2);
    ASSERT_EQ(SoundBgmFindTrack(0, 2), two);
    SoundBgmFadeTrack(0, 2, 0.25f, 0.0f, kSoundRampFromCurrent, 0.0f);
    EXPECT_FLOAT_EQ(Track(two)->VolumeTarget(), 0.25f);
    SoundBgmFadeOtherTracks(0, 2, 0.5f, 0.0f, kSoundRampFromCurrent, 0.0f);
    EXPECT_FLOAT_EQ(Track(one)->VolumeTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Track(three)->VolumeTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Track(two)->VolumeTarget(), 0.25f) << "not the named track";
    SoundBgmStopOthersNow(static_cast<std::int32_t>(two));
    EXPECT_TRUE(Track(one)->IsStopping());
    EXPECT_TRUE(Track(three)->IsStopping());
    EXPECT_FALSE(Track(two)->IsStopping());
    SoundBgmStopTrack(0, 2, 30.0f);
    EXPECT_TRUE(Track(two)->IsStopping());
    SoundBgmStopTrack(0, 9, 0.0f); // no such track: nothing
}

TEST_F(SoundApiMusicTest, FlagPair)
{
    Bank({TrackOf(1, 0)});
    const std::uint32_t id = SoundBgmPlay(0, 1, 0);
    MusicFrame();
    const auto sel = static_cast<std::int32_t>(id);
    struct Case {
        std::uint32_t before;
        int flag;
        std::uint32_t after;
    };
    const Case cases[] = {
        {0, 1, 64}, {32, 1, 64}, {32 | 64, 1, 64}, {0, 0, 32}, {64, 0, 32}, {1 | 64, 0, 1 | 32},
    };
    for (const Case& c : cases) {
        BgmManager::SetRequestFlags(sel, c.before);
        SoundBgmTrackSetFlagPair(sel, c.flag);
        EXPECT_EQ(Track(id)->RequestFlags(), c.after) << c.before << " " << c.flag;
    }
}

TEST_F(SoundApiMusicTest, AValueBySelectorReplacesTheSelectedTracksRequestFlags)
{
    Bank({TrackOf(1, 0), TrackOf(2, 1)});
    const std::uint32_t one = SoundBgmPlay(0, 1, 64), two = SoundBgmPlay(0, 2, 32);
    MusicFrame();
    SoundBgmSetValueBySelector(static_cast<std::int32_t>(one), 1024);
    EXPECT_EQ(Track(one)->RequestFlags(), 1024u) << "replaced, not added";
    EXPECT_EQ(Track(two)->RequestFlags() & 1024u, 0u) << "only the selected track";
    SoundBgmSetValueBySelector(1, 0);
    EXPECT_EQ(Track(one)->RequestFlags(), 0u);
    EXPECT_EQ(Track(two)->RequestFlags(), 0u);
}

} // namespace
