#pragma once
// Cues played end to end on the offline output: cue sheets built by the
// fixture writer over PCM test waves (waveform i plays wave i of the
// memory bank), AtomEx players, passes on a clock the test moves, and the
// monitor's log read back (which waves started, which selections were
// cancelled).

#include "PlayerTest.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace cuetest {

constexpr int kCueRate = 48000;

inline std::uint64_t& CueClock()
{
    static std::uint64_t now = 0;
    return now;
}

// A sheet of n mono waves of the given frames each (wave i, waveform i);
// cue i plays waveform i unless the test adds its own cues.
inline fixtures::AcbSpec WaveSheet(int waves, std::uint32_t frames = kCueRate / 2, const char* name = "sheet")
{
    fixtures::AcbSpec s;
    s.name = name;
    fixtures::AwbSpec bank;
    for (int i = 0; i < waves; ++i) {
        fixtures::PcmTestSpec p;
        p.rate = kCueRate;
        p.frames = frames;
        bank.entries.push_back({static_cast<std::uint32_t>(i), fixtures::BuildPcmTest(p)});
        s.waveforms.push_back({static_cast<std::uint16_t>(i), fixtures::kAcbPcmTestEncoding, 1, 0, 0, kCueRate, frames, {}});
    }
    s.memoryAwb = fixtures::BuildAwb(bank);
    return s;
}

class cCueTest : public cPlayerTest {
protected:
    void SetUp() override
    {
        cPlayerTest::SetUp();
        CueClock() = 1000000;
        criAtomEx_SetCounter([] { return CueClock(); });
        Pool(16);
        monitor_.logCallback = [](void* user, const char* line) {
            static_cast<std::vector<std::string>*>(user)->push_back(line);
        };
        monitor_.logUser = &log_;
        MonitorAttach(&monitor_);
        messages_.Clear();
    }
    void TearDown() override
    {
        for (CriAtomExPlayerHn p : cuePlayers_)
            criAtomExPlayer_Destroy(p);
        cuePlayers_.clear();
        for (CriAtomExAcbHn a : sheets_)
            criAtomExAcb_Release(a);
        sheets_.clear();
        if (acf_)
            criAtomEx_UnregisterAcf();
        MonitorAttach(nullptr);
        criAtomEx_SetCounter(nullptr);
        cPlayerTest::TearDown();
    }

    void Settings(const fixtures::AcfSpec& spec)
    {
        images_.push_back(fixtures::BuildAcf(spec));
        ASSERT_TRUE(criAtomEx_RegisterAcfData(images_.back().data(), std::int32_t(images_.back().size()), nullptr, 0))
            << messages_.Text();
        acf_ = true;
    }

    CriAtomExAcbHn Load(const fixtures::AcbSpec& spec)
    {
        images_.push_back(fixtures::BuildAcb(spec));
        CriAtomExAcbHn a = criAtomExAcb_LoadAcbData(images_.back().data(), std::int32_t(images_.back().size()),
                                                    nullptr, nullptr, nullptr, 0);
        EXPECT_NE(a, nullptr) << messages_.Text();
        if (a)
            sheets_.push_back(a);
        return a;
    }
    void Release(CriAtomExAcbHn acb)
    {
        criAtomExAcb_Release(acb);
        std::erase(sheets_, acb);
    }

    CriAtomExPlayerHn Player()
    {
        CriAtomExPlayerHn p = criAtomExPlayer_Create(nullptr, nullptr, 0);
        EXPECT_NE(p, nullptr) << messages_.Text();
        if (p)
            cuePlayers_.push_back(p);
        return p;
    }
    void Destroy(CriAtomExPlayerHn p)
    {
        criAtomExPlayer_Destroy(p);
        std::erase(cuePlayers_, p);
    }

    // n passes, each ms on the clock.
    void Pass(int n = 1, int ms = 10)
    {
        for (int i = 0; i < n; ++i) {
            CueClock() += std::uint64_t(ms) * 1000;
            criAtomEx_ExecuteMain();
        }
    }
    // Plays the cue once: its start and passes until nothing of it is left.
    CriAtomExPlaybackId Play(CriAtomExPlayerHn p, CriAtomExAcbHn acb, std::int32_t cue, int passes = 3)
    {
        criAtomExPlayer_SetCueId(p, acb, cue);
        const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
        Pass(passes);
        return id;
    }

    // The waves started since the last call, in order.
    std::vector<int> Waves()
    {
        std::vector<int> out;
        for (const std::string& line : log_) {
            if (line.find("SoundPlayer_SetWaveId") == std::string::npos)
                continue;
            out.push_back(std::atoi(line.c_str() + line.rfind(',') + 1));
        }
        log_.clear();
        return out;
    }
    // Log lines naming the text (the log is kept).
    int Logged(const char* text) const
    {
        int n = 0;
        for (const std::string& line : log_)
            n += line.find(text) != std::string::npos;
        return n;
    }

    CriAtomMonitor monitor_;
    std::vector<std::string> log_;
    std::vector<CriAtomExPlayerHn> cuePlayers_;
    std::vector<CriAtomExAcbHn> sheets_;
    std::vector<fixtures::Bytes> images_;
    bool acf_ = false;
};

} // namespace cuetest
