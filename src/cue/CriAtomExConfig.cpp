/*
 * Builds the default configuration records of the layers and derives the Atom and sound records
 * from a cue-layer record. The records are filled by position, so the order of the values must
 * follow the field order of each struct.
 */
#include "cue/CriAtomExConfig.h"

CriAtomExConfig criAtomEx_DefaultConfig()
{
    // Value-initialised first, so rng_if, fs_config and context, which are not set below, stay
    // null.
    CriAtomExConfig c{};
    c.thread_model = CRIATOMEX_THREAD_MODEL_MULTI;
    c.server_frequency = 60.0f;
    c.parameter_update_interval = 1;
    c.max_virtual_voices = 16;
    c.max_voice_limit_groups = 16;
    c.max_categories = 16;
    c.categories_per_playback = 4;
    c.max_sequences = 16;
    c.max_tracks = 32;
    c.max_track_items = 32;
    c.max_aisac_auto_modulations = 8;
    c.max_pitch = 2400.0f;
    c.coordinate_system = CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED;
    c.atom_version = kCriAtomVersion;
    c.version = kCriAtomExVersion;
    return c;
}

CriAtomConfig criAtom_DefaultConfig() { return {CRIATOMEX_THREAD_MODEL_MULTI, 60.0f, nullptr, nullptr, kCriAtomVersion}; }

CriAtomSoundConfig criAtomSound_DefaultConfig() { return {32, 32, kSoundModulationPool, 2400.0f, nullptr, 4}; }

CriAtomExAsrConfig criAtomExAsr_DefaultConfig() { return {60.0f, 6, 48000, CRIATOM_SOUND_RENDERER_NATIVE}; }

CriAtomExHcaMxConfig criAtomExHcaMx_DefaultConfig()
{
    return {60.0f, 1, 16, 2, 48000, 6, 48000, CRIATOM_SOUND_RENDERER_ASR};
}

CriAtomExPlatformConfig criAtomEx_DefaultPlatformConfig()
{
    return {criAtomEx_DefaultConfig(), criAtomExAsr_DefaultConfig(), criAtomExHcaMx_DefaultConfig()};
}

// The version here comes from atom_version, not from the cue layer's own version field.
CriAtomConfig criAtomEx_AtomConfigOf(const CriAtomExConfig& c)
{
    return {c.thread_model, c.server_frequency, c.fs_config, c.context, c.atom_version};
}

// Only the atom pointer is stored, so that record must outlive the use of the result. With the cue
// layer's defaults this gives 16 players and 16 limit groups, not the 32 of
// criAtomSound_DefaultConfig.
CriAtomSoundConfig criAtomEx_SoundConfigOf(const CriAtomExConfig& c, const CriAtomConfig* atom)
{
    // The configured modulation count is carried in the record only.
    return {c.max_virtual_voices, c.max_voice_limit_groups, kSoundModulationPool, c.max_pitch, atom,
            c.categories_per_playback};
}
