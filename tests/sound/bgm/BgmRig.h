#pragma once
// The music on the sound set-up of the wrapper tests: banks made from the
// fixture writer's tables, every static record of the music, the sound
// state and the mix at its start-up state, and frames in the game's order
// (the main thread's runtime frame, then the sound worker's pass with the
// music update).

#include "sound/SoundRuntimeRig.h"

#include "fixtures/BdxWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/os/HwOs.h"
#include "state/GameProgress.h"
#include "sound/SoundCuePlayer.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <memory>
#include <vector>

namespace bgmtest {

// A track of the sample sheet's cue c with the given number and flags.
inline fixtures::BdxTrack TrackOf(std::uint32_t number, std::uint16_t cue, std::uint32_t flags = 0,
                                  std::int16_t silentHold = 0)
{
    fixtures::BdxTrack t;
    t.number = number;
    t.cueId = cue;
    t.flags = flags;
    t.silentHold = silentHold;
    t.name = "t" + std::to_string(number);
    return t;
}

class cBgmTest : public soundtest::cSoundRuntimeTest {
protected:
    void SetUp() override
    {
        cSoundRuntimeTest::SetUp();
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        ClearOsNotify(0);
        cGameProgress::Clear();
        cGameProgress::SetRestart(0);
        SoundEnv::InitOutput();
        // The option volumes are the player's, kept for the process: full.
        SoundEnv::SetBgmOptionVolume(1.0f);
        SoundEnv::SetSeOptionVolume(1.0f);
        SoundOutputModeSet(0);
        SoundEnv::SetTables(nullptr, 0, nullptr, 0);
        SoundState::Clear();
        SoundState::Reset();
        SoundMix::Init();
        EnvSendState::Init();
        BgmSelector::Reset();
        BgmManager::Init();
    }
    void TearDown() override
    {
        BgmManager::ReleaseAll();
        cSoundRuntimeTest::TearDown();
    }

    cBgmBank* Bank(const fixtures::BdxSpec& spec, int number)
    {
        tables_.push_back(std::make_unique<fixtures::Bytes>(fixtures::BuildBdx(spec)));
        cBgmBank* b = BgmManager::AddBank(tables_.back()->data(), static_cast<std::uint32_t>(tables_.back()->size()),
                                          BgmManager::kWaveBankNames[number & 1], number);
        EXPECT_NE(b, nullptr) << messages_->Text();
        return b;
    }
    // A bank of the given tracks over a looping sheet of four cues.
    cBgmBank* Bank(std::vector<fixtures::BdxTrack> tracks, int number = 0)
    {
        fixtures::BdxSpec s;
        s.tableName = number == 0 ? "BGM000" : "BGM001";
        s.tracks = std::move(tracks);
        s.pack = fixtures::BdxSheetPack(4, 4800, true);
        return Bank(s, number);
    }

    void MusicFrame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            soundtest::Clock() += soundtest::kFrameMicro;
            SoundRuntimeFrame();
            SoundListUpdate();
            BgmManager::Update();
        }
    }

    // The alive track with this id, or null.
    static cBgmTrack* Track(std::uint32_t id)
    {
        for (int b = 0; cBgmBank* bank = BgmManager::BankAt(b); ++b)
            for (int i = 0; i < bank->TrackCount(); ++i)
                if (bank->TrackAt(i)->TrackId() == id)
                    return bank->TrackAt(i);
        return nullptr;
    }
    static SoundCuePlayerParams Request(std::uint32_t id)
    {
        const cBgmTrack* t = Track(id);
        EXPECT_NE(t, nullptr);
        return t != nullptr ? t->Player()->RequestCopy() : SoundCuePlayerParams{};
    }

    std::vector<std::unique_ptr<fixtures::Bytes>> tables_;
};

} // namespace bgmtest
