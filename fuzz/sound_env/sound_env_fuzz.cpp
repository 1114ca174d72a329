// The environment tables: two little-endian bytes give the size of the
// presets file, the rest of the input after it is the music-environment
// file; each is copied to a block of exactly its size. The environment
// sends, directivity, pan angles, the spread and wide matrices and the mix
// rules then run in every output mode over both tables. Nothing may read
// past either block.

#include "camera/CameraManager.h"
#include "sound/SoundRuntime.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "sound/environment/SpatialPlacement.h"

#include <cstdint>
#include <vector>

namespace {

void Exercise(std::uint8_t knob)
{
    const float listener[4] = {1.0f, 0.5f, -2.0f, 1.0f};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1.0f, -0.5f, 2.0f, 1};
    SoundEnv::SetListener(listener, view);
    const float weight = static_cast<float>(knob & 0x0F) / 15.0f;
    SoundMix::Fader(SoundMix::MixFaderA(19)).Set((knob & 0x10) ? weight : 0.0f);
    SoundMix::Fader(SoundMix::MixFaderA(13)).Set(1.0f - weight);
    CameraManager::MainCamera().areaWords[0] = (knob & 0x20) ? EnvSendState::kCameraWaterBit : 0;
    EnvSendState::Update();
    const float centre[3] = {3.0f, 0.0f, -5.0f};
    for (float d : {0.0f, 1.0f, 50.0f})
        SoundEnv::Directivity(d);
    SoundEnv::PanAngle(centre);
    SpatialLayout layout{}, prev{};
    LevelMatrix m{};
    for (int record : {0, 1, 2, 7, 31, static_cast<int>(knob)}) {
        SpreadRecordMatrix(m, 1.0f, record);
        StereoDirect(m, 0.5f, record, 2);
        WideMatrix(m, layout, prev, 0.75f, record, centre, 4.0f);
        prev = layout;
    }
    PlaceTiled(layout, prev, 1.0f, centre, static_cast<float>(knob >> 6), 4);
    const std::uint32_t bits[] = {0, 0x1, 0x11, 0x181, 0x2040, 0x8010};
    for (std::uint32_t b : bits)
        SoundMix::EvaluateRules(b, knob & 1, false, SoundEnv::GetBgmEnvTable());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1u << 16))
        return 0;
    const std::size_t rest = size - 2;
    std::size_t split = static_cast<std::size_t>(data[0] | (data[1] << 8));
    if (split > rest)
        split = rest;
    const std::vector<std::uint8_t> presets(data + 2, data + 2 + split);
    const std::vector<std::uint8_t> bgmEnv(data + 2 + split, data + size);
    SoundEnv::SetTables(presets.empty() ? nullptr : presets.data(), static_cast<std::uint32_t>(presets.size()),
                        bgmEnv.empty() ? nullptr : bgmEnv.data(), static_cast<std::uint32_t>(bgmEnv.size()));
    SoundMix::Init();
    EnvSendState::Init();
    const std::uint8_t knob = size > 2 ? data[2] : 0;
    for (int mode = 0; mode <= 2; ++mode)
        for (int headphone = 0; headphone <= 1; ++headphone) {
            SoundOutputModeSet(mode);
            SoundEnv::SetHeadphone(headphone);
            Exercise(knob);
        }
    SoundEnv::SetTables(nullptr, 0, nullptr, 0);
    return 0;
}
