#pragma once
// Configuration records of the cue runtime's three layers (Atom, sound,
// AtomEx) and of the platform start, with their defaults and versions.

#include <cstdint>

struct CriFsConfiguration;

enum eCriAtomExThreadModel : std::int32_t {
    CRIATOMEX_THREAD_MODEL_MULTI = 0,
    CRIATOMEX_THREAD_MODEL_USER_MULTI = 1,
    CRIATOMEX_THREAD_MODEL_SINGLE = 2,
    // A server thread of its own, woken from outside.
    CRIATOMEX_THREAD_MODEL_MULTI_EVENT = 3,
};

enum eCriAtomExCoordinateSystem : std::int32_t {
    CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED = 0,
    CRIATOMEX_COORDINATE_SYSTEM_RIGHT_HANDED = 1,
};

enum eCriAtomSoundRendererType : std::int32_t {
    CRIATOM_SOUND_RENDERER_DEFAULT = 0,
    CRIATOM_SOUND_RENDERER_NATIVE = 1,
    CRIATOM_SOUND_RENDERER_ASR = 2,
    CRIATOM_SOUND_RENDERER_HW1 = 3,
    CRIATOM_SOUND_RENDERER_HW2 = 4,
};

enum eCriAtomExParameterType : std::int32_t {
    CRIATOMEX_PARAMETER_TYPE_BASIC = 0,
    CRIATOMEX_PARAMETER_TYPE_AISAC = 1,
};

enum eCriAtomExResumeMode : std::int32_t {
    CRIATOMEX_RESUME_ALL_PLAYBACK = 0,
    CRIATOMEX_RESUME_PAUSED_PLAYBACK = 1,
    CRIATOMEX_RESUME_PREPARED_PLAYBACK = 2,
    CRIATOMEX_RESUME_MODE_RESERVED = 3,
};

constexpr std::uint32_t kCriAtomVersion = 0x01332807;
constexpr std::uint32_t kCriAtomExVersion = 0x01300700;

// A generator an interface created.
using CriAtomExRngHn = void*;

// A random-number source in place of the built-in generator.
struct CriAtomExRngInterface {
    std::int32_t (*calculateWorkSize)();
    CriAtomExRngHn (*create)(void* work, std::int32_t workSize);
    void (*destroy)(CriAtomExRngHn rng);
    // A value in [min, max].
    std::int32_t (*generate)(CriAtomExRngHn rng, std::int32_t min, std::int32_t max);
    void (*setSeed)(CriAtomExRngHn rng, std::uint32_t seed);
};

struct CriAtomExConfig {
    std::int32_t thread_model;
    float server_frequency;
    std::int32_t parameter_update_interval;
    std::int32_t max_virtual_voices;
    std::int32_t max_voice_limit_groups;
    std::int32_t max_categories;
    std::int32_t categories_per_playback;
    std::int32_t max_sequences;
    std::int32_t max_tracks;
    std::int32_t max_track_items;
    std::int32_t max_aisac_auto_modulations;
    float max_pitch;
    std::int32_t coordinate_system;
    const CriAtomExRngInterface* rng_if;
    const CriFsConfiguration* fs_config;
    void* context;
    std::uint32_t atom_version;
    std::uint32_t version;
};

struct CriAtomConfig {
    std::int32_t thread_model;
    float server_frequency;
    const CriFsConfiguration* fs_config;
    void* context;
    std::uint32_t version;
};

struct CriAtomSoundConfig {
    std::int32_t max_players;
    std::int32_t max_voice_limit_groups;
    std::int32_t max_modulations;
    float max_pitch;
    const CriAtomConfig* atom_config;
    std::int32_t categories_per_playback;
};

struct CriAtomExAsrConfig {
    float server_frequency;
    std::int32_t output_channels;
    std::int32_t output_sampling_rate;
    std::int32_t sound_renderer_type;
};

struct CriAtomExHcaMxConfig {
    float server_frequency;
    std::int32_t num_mixers;
    std::int32_t max_voices;
    std::int32_t max_input_channels;
    std::int32_t max_sampling_rate;
    std::int32_t output_channels;
    std::int32_t output_sampling_rate;
    std::int32_t sound_renderer_type;
};

// The platform start's record: the cue layer's words, then ASR, then HCA-MX.
struct CriAtomExPlatformConfig {
    CriAtomExConfig atom_ex;
    CriAtomExAsrConfig asr;
    CriAtomExHcaMxConfig hca_mx;
};

// The sound layer's modulation work pool is always this big.
constexpr std::int32_t kSoundModulationPool = 100;

CriAtomExConfig criAtomEx_DefaultConfig();
CriAtomConfig criAtom_DefaultConfig();
CriAtomSoundConfig criAtomSound_DefaultConfig();
CriAtomExAsrConfig criAtomExAsr_DefaultConfig();
CriAtomExHcaMxConfig criAtomExHcaMx_DefaultConfig();
CriAtomExPlatformConfig criAtomEx_DefaultPlatformConfig();

// The layers' records derived from a cue-layer record.
CriAtomConfig criAtomEx_AtomConfigOf(const CriAtomExConfig& config);
// atom is the record the sound layer's config refers to.
CriAtomSoundConfig criAtomEx_SoundConfigOf(const CriAtomExConfig& config, const CriAtomConfig* atom);
