// A cue sheet held by a cue bank: its cue queries, its player, its flags,
// and one release of the sheet and its group.

#include "SoundRuntimeRig.h"

#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomExSoundObject.h"
#include "sound/CueBank.h"

using namespace soundtest;
using namespace fixtures;

namespace {

class CueBankTest : public cSoundRuntimeTest {
protected:
    void Load(CueBank& bank)
    {
        AcbSpec spec = cuetest::WaveSheet(1, 480);
        spec.cues = {AcbCueOf(0, 1, 0), AcbCueOf(7, 1, 0)};
        spec.cues[0].length = 1000;
        spec.cues[1].work = 0x1234;
        spec.cueNames = {{"tone", 0}, {"tone7", 1}};
        image_ = BuildAcb(spec);
        CriAtomExAcbHn sheet = criAtomExAcb_LoadAcbData(image_.data(), static_cast<std::int32_t>(image_.size()),
                                                        nullptr, "se\\sheet.awb", nullptr, 0);
        ASSERT_NE(sheet, nullptr) << messages_->Text();
        const CriAtomExSoundObjectConfig config{1};
        bank.Hold(sheet, criAtomExSoundObject_Create(&config, nullptr, 0));
    }
    Bytes image_;
};

TEST_F(CueBankTest, AnswersAboutItsCuesAndReleasesOnce)
{
    CueBank bank;
    EXPECT_EQ(bank.IsReady(), 0);
    EXPECT_EQ(bank.IsCueLooping("tone"), 1) << "no sheet: unknown";
    Load(bank);
    ASSERT_EQ(bank.IsReady(), 1);
    EXPECT_EQ(bank.IsCueLooping("tone"), 0);
    EXPECT_EQ(bank.IsCueLooping("nope"), 1);
    EXPECT_EQ(bank.IsCueLooping(nullptr), 1);
    EXPECT_EQ(bank.GetCueInfoWord(7), 0x1234u);
    EXPECT_EQ(bank.GetCueInfoWord(0), 0u);
    EXPECT_EQ(bank.GetCueInfoWord(99), 0u);
    EXPECT_EQ(bank.GetCueInfoWord(-1), 0u);
    const CueReference reference{bank.Sheet()};
    EXPECT_EQ(reference.IsCueLooping(0), 0);
    EXPECT_EQ(reference.IsCueLooping(99), 1);
    EXPECT_EQ(reference.IsCueLooping(-1), 1);
    messages_->Clear();

    CriAtomExPlayerHn player = CueBank::CreatePlayer();
    ASSERT_NE(player, nullptr);
    criAtomExPlayer_Destroy(player);

    bank.SetFlags(0x6);
    EXPECT_EQ(bank.TestFlags(0x4), 1);
    bank.ClearFlags(0x4);
    EXPECT_EQ(bank.TestFlags(0x4), 0);
    EXPECT_EQ(bank.TestFlags(0x2), 1);

    const int loaded = criAtomExAcb_GetNumLoaded();
    bank.Release();
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), loaded - 1);
    EXPECT_EQ(bank.Sheet(), nullptr);
    EXPECT_EQ(bank.Group(), nullptr);
    EXPECT_EQ(bank.IsReady(), 0);
    EXPECT_EQ(bank.TestFlags(0x2), 1) << "the sound code's own bits stay";
    bank.Release();
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), loaded - 1) << "released once";
    EXPECT_EQ(messages_->Text(), "");
}

TEST_F(CueBankTest, ClearForgetsWithoutReleasing)
{
    CueBank bank;
    Load(bank);
    CriAtomExAcbHn sheet = bank.Sheet();
    CriAtomExSoundObjectHn group = bank.Group();
    bank.Clear();
    EXPECT_EQ(bank.Sheet(), nullptr);
    EXPECT_EQ(bank.IsReady(), 0);
    const int loaded = criAtomExAcb_GetNumLoaded();
    bank.Release();
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), loaded);
    criAtomExAcb_Release(sheet);
    criAtomExSoundObject_Destroy(group);
}

} // namespace
