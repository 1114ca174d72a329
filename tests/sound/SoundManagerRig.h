#pragma once
// The sound manager on the offline sound set-up: cue tables from the writer
// over a looping sheet (no cue ends while a test runs), registered as banks
// of the manager, with the game state the request rules read held still by
// test hooks; every bank goes at the end.

#include "sound/SoundRuntimeRig.h"

#include "fixtures/BdxWriter.h"
#include "fixtures/SdxWriter.h"
#include "sound/SoundManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/cSoundBank.h"
#include "sound/cSoundObj.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <memory>
#include <string>
#include <vector>

namespace soundtest {

inline fixtures::SdxCue CueOf(std::uint32_t number, std::uint32_t flags = 0)
{
    fixtures::SdxCue c;
    c.number = number;
    c.flags = flags;
    c.cueId = static_cast<std::uint16_t>(number % 3);
    c.kind3d = 2;
    c.name = "cue" + std::to_string(number);
    return c;
}

class cSoundManagerTest : public cSoundRuntimeTest {
protected:
    void SetUp() override
    {
        cSoundRuntimeTest::SetUp();
        SoundEnv::InitOutput();
        SoundMix::Init();
        SoundState::Clear();
        SoundEnv::CountPlaying(0, 0);
        SoundManager::SetVoiceLanguage(1);
        SoundManager::SetStateMode(0);
        SoundManager::Hooks hooks;
        hooks.refuseEventCues = [this] { return refuse_; };
        hooks.echoCount = [this] { return echoes_; };
        hooks.inBackground = [this] { return background_; };
        SoundManager::SetHooks(hooks);
    }
    void TearDown() override
    {
        SoundManager::Shutdown();
        SoundManager::SetHooks({});
        SoundManager::SetVoiceLanguage(1);
        cSoundRuntimeTest::TearDown();
    }

    // The table's bytes, kept for the test's length.
    fixtures::Bytes& Table(const std::string& owner, std::vector<fixtures::SdxCue> cues)
    {
        fixtures::SdxSpec s;
        s.owner = owner;
        s.cues = std::move(cues);
        s.pack = fixtures::BdxSheetPack(3, 48000 * 30, true);
        tables_.push_back(std::make_unique<fixtures::Bytes>(fixtures::BuildSdx(s)));
        return *tables_.back();
    }
    // Registers the table as a bank; null when it does not register.
    cSoundBank* Bank(const std::string& owner, std::vector<fixtures::SdxCue> cues,
                     std::int32_t kind = SdxTable::kObject)
    {
        fixtures::Bytes& t = Table(owner, std::move(cues));
        if (SoundManager::Register(t.data(), static_cast<std::uint32_t>(t.size()), kind) != 1)
            return nullptr;
        for (int i = 0; i < SoundManager::CountBanks(); ++i)
            if (SoundManager::BankAt(i)->OwnsBlock(t.data()))
                return SoundManager::BankAt(i);
        return nullptr;
    }
    static std::vector<cSoundObj*> Sounds(cSoundBank* bank)
    {
        std::vector<cSoundObj*> out;
        for (cSoundObj* s = bank != nullptr ? bank->FirstSound() : nullptr; s != nullptr; s = s->Next())
            out.push_back(s);
        return out;
    }
    static cSoundObj* SoundOf(cSoundBank* bank, std::uint32_t id)
    {
        for (cSoundObj* s : Sounds(bank))
            if (s->Id() == id)
                return s;
        return nullptr;
    }
    static std::uint32_t Play(const char* bank, std::int32_t cue)
    {
        SoundPlayParam p;
        return SoundManager::Play(bank, cue, p);
    }

    bool refuse_ = false;
    int echoes_ = 0;
    bool background_ = false;

private:
    std::vector<std::unique_ptr<fixtures::Bytes>> tables_;
};

} // namespace soundtest
