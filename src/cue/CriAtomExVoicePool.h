#pragma once
// The allocating API of voice pools: ADX and HCA pools from their
// configuration records, their work sizes and freeing, standard players,
// and the D-BAS stand-in that only hands out an id.

#include "cue/CriAtomExConfig.h"
#include "cue/VoicePool.h"

#include <cstdint>

struct CriAtomStandardPlayerConfig {
    std::int32_t max_channels;
    std::int32_t max_sampling_rate;
    bool streaming_flag;
    std::int32_t sound_renderer_type;
    std::int32_t decode_latency;
};

struct CriAtomExStandardVoicePoolConfig {
    std::uint32_t identifier;
    std::int32_t num_voices;
    CriAtomStandardPlayerConfig player_config;
};
using CriAtomExAdxVoicePoolConfig = CriAtomExStandardVoicePoolConfig;
using CriAtomExHcaVoicePoolConfig = CriAtomExStandardVoicePoolConfig;
using CriAtomExVoicePoolHn = VoicePool*;

struct CriAtomDbasConfig {
    std::uint32_t identifier;
    std::int32_t max_streams;
    std::int32_t max_bps;
};

// Defaults of a null pool record: 8 voices, 2 channels, 48000 Hz, no
// streaming, the ASR. Of a null player record: the same but streaming.
CriAtomExStandardVoicePoolConfig criAtomExVoicePool_DefaultConfig();
CriAtomStandardPlayerConfig criAtomPlayer_DefaultStandardConfig();

std::int32_t criAtomExVoicePool_CalculateWorkSizeForAdxVoicePool(const CriAtomExAdxVoicePoolConfig* config);
std::int32_t criAtomExVoicePool_CalculateWorkSizeForHcaVoicePool(const CriAtomExHcaVoicePoolConfig* config);
CriAtomExVoicePoolHn criAtomExVoicePool_AllocateAdxVoicePool(const CriAtomExAdxVoicePoolConfig* config, void* work,
                                                             std::int32_t workSize);
CriAtomExVoicePoolHn criAtomExVoicePool_AllocateHcaVoicePool(const CriAtomExHcaVoicePoolConfig* config, void* work,
                                                             std::int32_t workSize);
// Unlinks the pool, destroys its players and frees what was allocated.
void criAtomExVoicePool_Free(CriAtomExVoicePoolHn pool);

std::int32_t criAtomPlayer_CalculateWorkSizeForStandardPlayer(const CriAtomStandardPlayerConfig* config);
// A player with the ADX, HCA and PCM test decoders (the first two only).
AtomPlayer* criAtomPlayer_CreateStandardPlayer(const CriAtomStandardPlayerConfig* config, void* work,
                                               std::int32_t workSize);

// D-BAS: only an id (-1 when none is left); the configuration is not read.
std::int32_t criAtomDbas_Create(const CriAtomDbasConfig* config, void* work, std::int32_t workSize);
void criAtomDbas_Destroy(std::int32_t id);
