#pragma once
// The environment tables from the fixture writer installed, and every
// static record of the environment and the mix back at its start-up state
// after each test.

#include "camera/CameraManager.h"
#include "fixtures/SndEnvWriter.h"
#include "hw/app/GameFlags.h"
#include "sound/SoundEnvEffect.h"
#include "sound/SoundRuntime.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace envtest {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline void ResetAll()
{
    SoundOutputModeSet(2);
    SoundEnv::SetHeadphone(0);
    SoundEnv::InitOutput();
    SoundEnv::SetTables(nullptr, 0, nullptr, 0);
    SoundState::Clear();
    SoundMix::Init();
    EnvSendState::Init();
    CameraManager::MainCamera().areaWords[0] = 0;
    GameFlags::ClearBits(2, SoundEnv::kEventPlayingFlag);
}

class cEnvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAll();
        se_ = fixtures::BuildSndEnvSe(fixtures::SndEnvSampleSe());
        bgm_ = fixtures::BuildSndEnvBgm(fixtures::SndEnvSampleBgm());
        Install();
    }
    void TearDown() override { ResetAll(); }
    void Install()
    {
        SoundEnv::SetTables(se_.data(), static_cast<std::uint32_t>(se_.size()), bgm_.data(),
                            static_cast<std::uint32_t>(bgm_.size()));
    }
    // The listener at the origin looking along -z (the identity view).
    static void ListenerAt(float x, float y, float z)
    {
        const float p[4] = {x, y, z, 1.0f};
        float view[16];
        std::copy(kIdentity, kIdentity + 16, view);
        view[12] = -x, view[13] = -y, view[14] = -z;
        SoundEnv::SetListener(p, view);
    }

    fixtures::Bytes se_, bgm_;
};

} // namespace envtest
