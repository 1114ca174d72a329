// The monitor's vocabulary: parameter rows, API names and the names of the
// configuration enums.

#include "cue/CriAtomMonitor.h"

#include "cue/CriAtomExConfig.h"

#include <cstring>
#include <iterator>

namespace {

constexpr std::uint8_t U8 = kMonitorU8, U16 = kMonitorU16, U32 = kMonitorU32, U64 = kMonitorU64,
                       F32 = kMonitorF32, STR = kMonitorString, PTR = kMonitorPointer, RAW = kMonitorRaw16,
                       NONE = kMonitorNoValue;

// A row is known by its position, so the order is part of the table's meaning: row 2 is the time
// stamp, a U64, and row 4 is thread_model, a U8. A row put in the middle shifts those behind it.
// MAX must stay last because MonitorParameter falls back on the last row. Settings with name lists
// further down, such as sound_renderer_type and CriAtomExResumeMode, are typed as U8 numbers, not
// as strings.
const MonitorParameterRow MonitorParameterTable[] = {
    {"#CRIATOMDEF", NONE}, {"#CRIATOM", NONE}, {"TimeStamp[usec]", U64}, {"ThreadId", U32},
    {"thread_model", U8}, {"server_frequency", F32}, {"parameter_update_interval", U16},
    {"max_virtual_voices", U16}, {"max_voice_limit_groups", U16}, {"max_categories", U16},
    {"max_sequences", U16}, {"max_tracks", U16}, {"max_track_items", U16}, {"max_aisac_auto_modulations", U16},
    {"max_pitch", F32}, {"coordinate_system", U8}, {"rng_if", PTR}, {"fs_config", PTR}, {"context", PTR},
    {"output_channels", U16}, {"output_sampling_rate", U32}, {"sound_renderer_type", U8}, {"num_mixers", U16},
    {"max_voices", U16}, {"max_input_channels", U16}, {"max_sampling_rate", U32}, {"identifier", U32},
    {"max_streams", U16}, {"max_bps", U32}, {"CriAtomDbasId", U32}, {"max_path", U16}, {"max_files", U16},
    {"cache_size", U32}, {"CriAtomStreamingCacheId", U32}, {"num_voices", U16}, {"max_channels", U16},
    {"streaming_flag", U8}, {"decode_latency", U16}, {"CriAtomExVoicePoolHn", PTR}, {"allocation_method", U8},
    {"max_path_strings", U16}, {"updates_time", U8}, {"CriAtomExPlayerHn", PTR}, {"id", U32},
    {"parameter_type", U8}, {"key", U64}, {"CriAtomDecrypterHn", PTR}, {"work", PTR}, {"work_size", U32},
    {"CriAtomEx3dSourceHn", PTR}, {"CriAtomEx3dListenerHn", PTR}, {"CriAtomExPlaybackId", U32},
    {"CriAtomExFaderConfig", PTR}, {"CriAtomExAcfConfig", PTR}, {"acf_data", PTR}, {"acf_data_size", U32},
    {"CriFsBinderHn", PTR}, {"path", STR}, {"acb_data", PTR}, {"acb_data_size", U32}, {"awb_path", STR},
    {"awb_id", U32}, {"acb_path", STR}, {"acb_id", U32}, {"CriAtomExAcbHn", PTR}, {"sw", U8},
    {"CriAtomExResumeMode", U8}, {"error_string", STR}, {"CriAtomSoundPlaybackId", U32},
    {"CriAtomSoundPlayerHn", PTR}, {"CriAtomAwbHn", PTR}, {"CriAtomExCueId", U32}, {"cue_name", STR},
    {"CriAtomExCueIndex", U32}, {"buffer", PTR}, {"size", U32}, {"CriAtomExWaveId", U32},
    {"CriAtomAwbHn for Memory", PTR}, {"CriAtomAwbHn for Stream", PTR}, {"CriAtomExTweenHn", PTR},
    {"CriAtomExConfig", PTR}, {"CriAtomExAsrConfig", PTR}, {"CriAtomExHcaMxConfig", PTR},
    {"CriAtomDbasConfig", PTR}, {"CriAtomStreamingCacheConfig", PTR}, {"CriAtomExStandardVoicePoolConfig", PTR},
    {"CriAtomExAdxVoicePoolConfig", PTR}, {"CriAtomExAhxVoicePoolConfig", PTR},
    {"CriAtomExHcaVoicePoolConfig", PTR}, {"CriAtomExHcaMxVoicePoolConfig", PTR},
    {"CriAtomExWaveVoicePoolConfig", PTR}, {"CriAtomExRawPcmVoicePoolConfig", PTR},
    {"CriAtomExPlayerConfig", PTR}, {"CriAtomExTweenConfig", PTR}, {"CriAtomDecrypterConfig", PTR},
    {"CriAtomEx3dSourceConfig", PTR}, {"CriAtomEx3dListenerConfig", PTR},
    {"CriAtomExAdpcmVoicePoolConfig_3DS", PTR}, {"CriAtomExAdpcmVoicePoolConfig_WII", PTR},
    {"CriAtomExVagVoicePoolConfig_PSP", PTR}, {"CriAtomExAtrac3VoicePoolConfig_PSP", PTR},
    {"CriAtomExVagVoicePoolConfig_VITA", PTR}, {"CriAtomExAt9VoicePoolConfig_VITA", PTR}, {"num_groups", U16},
    {"voices_per_group", U16}, {"num_category_groups", U16}, {"num_categories", U16}, {"reserved", U32},
    {"CriAtomExFaderHn", PTR}, {"Guid", RAW}, {"parent CriAtomExPlaybackId", U32},
    {"CriAtomPlayerPoolPlayerInfo", PTR}, {"CriAtomSoundElementHn", PTR}, {"CriAtomSoundVoiceHn", PTR},
    {"cause CriAtomExPlaybackId", U32}, {"Index", U16}, {"NumAllPlaybacks", U16}, {"NumPlaybacks", U16},
    {"categories_per_playback", U16}, {"enable_voice_priority_decay", U8}, {"volume", F32},
    {"CriAtomSoundElementId", U32}, {"CriAtomSoundVoiceId", U32}, {"Acb Name", STR},
    {"CriAtomPlayerPoolPlayerInfoId", U32}, {"MAX", NONE},
};
// Catches a row added or dropped without a change to the count. Two swapped rows or a wrong value
// kind still compile, so the order needs checking by hand.
static_assert(sizeof(MonitorParameterTable) / sizeof(MonitorParameterTable[0]) == kMonitorParameterCount);

// The index is the API number: 0 gives Ex_Initialize and 6 gives Dbas_Create. The list holds more
// than calls: there are handle names such as ExPlayerHn, configuration names such as ExConfig, and
// events such as CancelPlaybackByProbability.
const char* const ApiNameTable[] = {
    "Ex_Initialize", "Ex_Finalize", "ExAsr_Initialize", "ExAsr_Finalize", "ExHcaMx_Initialize",
    "ExHcaMx_Finalize", "Dbas_Create", "Dbas_Destroy", "StreamingCache_Create", "StreamingCache_Destroy",
    "ExVoicePool_AllocateStandardVoicePool", "ExVoicePool_AllocateAdxVoicePool",
    "ExVoicePool_AllocateAhxVoicePool", "ExVoicePool_AllocateHcaVoicePool", "ExVoicePool_AllocateHcaMxVoicePool",
    "ExVoicePool_AllocateWaveVoicePool", "ExVoicePool_AllocateRawPcmVoicePool",
    "ExVoicePool_AllocateAdpcmVoicePool_3DS", "ExVoicePool_AllocateAdpcmVoicePool_WII",
    "ExVoicePool_AllocateVagVoicePool_PSP", "ExVoicePool_AllocateAtrac3VoicePool_PSP",
    "ExVoicePool_AllocateVagVoicePool_VITA", "ExVoicePool_AllocateAt9VoicePool_VITA", "ExVoicePool_Free",
    "ExPlayer_Create", "ExPlayer_Destroy", "ExTween_Create", "ExTween_Destroy", "Decrypter_Create",
    "Decrypter_Destroy", "Ex3dSource_Create", "Ex3dSource_Destroy", "Ex3dListener_Create",
    "Ex3dListener_Destroy", "ExPlayer_AttachFader", "ExPlayer_DetachFader", "Ex_RegisterAcfConfig",
    "Ex_RegisterAcfData", "Ex_RegisterAcfFile", "Ex_RegisterAcfFileById", "Ex_UnregisterAcf",
    "ExAcb_LoadAcbData", "ExAcb_LoadAcbDataById", "ExAcb_LoadAcbFile", "ExAcb_LoadAcbFileById", "ExAcb_Release",
    "ExAcb_ReleaseAll", "ExPlayer_Start", "ExPlayer_Prepare", "ExPlayer_Stop", "ExPlayer_StopWithoutReleaseTime",
    "ExPlayback_Stop", "ExPlayback_StopWithoutReleaseTime", "ExPlayer_Pause", "ExPlayer_Resume",
    "ExPlayback_Pause", "ExPlayback_Resume", "ExPlaybackInfo_AllocateInfo", "ExPlaybackInfo_FreeInfo", "Error",
    "ExPlaybackInfo_AddSound", "ExPlaybackSound_FreeSound", "SoundPlayer_Start", "SoundPlayer_Stop",
    "SoundPlayer_StopWithoutRelease", "SoundPlayer_PausePlayback", "SoundPlayer_SetWaveId",
    "SoundPlayer_SetContentId", "SoundPlayer_SetData", "SoundPlayer_SetFileStringPointer", "ExPlayer_SetCueId",
    "ExPlayer_SetCueName", "ExPlayer_SetCueIndex", "ExPlayer_SetData", "ExPlayer_SetFile",
    "ExPlayer_SetContentId", "ExPlayer_SetWaveId", "DbasId", "StreamingCacheId", "ExVoicePoolHn", "ExPlayerHn",
    "ExTweenHn", "DecrypterHn", "Ex3dSourceHn", "Ex3dListenerHn", "ExPlaybackId", "ExConfig", "ExAsrConfig",
    "ExHcaMxConfig", "DbasConfig", "StreamingCacheConfig", "ExStandardVoicePoolConfig", "ExAdxVoicePoolConfig",
    "ExAhxVoicePoolConfig", "ExHcaVoicePoolConfig", "ExHcaMxVoicePoolConfig", "ExWaveVoicePoolConfig",
    "ExRawPcmVoicePoolConfig", "ExPlayerConfig", "ExTweenConfig", "DecrypterConfig", "Ex3dSourceConfig",
    "Ex3dListenerConfig", "ExAdpcmVoicePoolConfig_3DS", "ExAdpcmVoicePoolConfig_WII", "ExVagVoicePoolConfig_PSP",
    "ExAtrac3VoicePoolConfig_PSP", "ExVagVoicePoolConfig_VITA", "ExAt9VoicePoolConfig_VITA", "ExAcfConfig",
    "ExFaderConfig", "ExAcbHn", "ExFaderHn", "PlayerPoolPlayerInfo", "PlayerPool_ReleasePlayer",
    "criatomsoundplayer_allocate_element", "ExCategory_CancelCuePlayback", "ExCue_StopByLimit",
    "ExCue_CancelCuePlayback", "CancelPlaybackByProbability", "CancelPlaybackByCueTypeRandom",
    "CancelPlaybackByCueTypeSwitch", "ExCategory_IncrementNumPlaybackCues",
};
// MonitorApiName uses this same count as its bound, so the assert also keeps that lookup from
// reading past the table or missing entries at its end.
static_assert(sizeof(ApiNameTable) / sizeof(ApiNameTable[0]) == kMonitorApiCount);

// In this list and the five after it the position is the enum's number, so names go in enum order
// and a gap in the numbers would need an entry of its own. Here 0 is MULTI, 1 is USER_MULTI and 2
// is SINGLE.
const char* const kThreadModels[] = {"CRIATOMEX_THREAD_MODEL_MULTI", "CRIATOMEX_THREAD_MODEL_USER_MULTI",
                                     "CRIATOMEX_THREAD_MODEL_SINGLE"};
const char* const kCoordinateSystems[] = {"CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED",
                                          "CRIATOMEX_COORDINATE_SYSTEM_RIGHT_HANDED"};
const char* const kRenderers[] = {"CRIATOM_SOUND_RENDERER_DEFAULT", "CRIATOM_SOUND_RENDERER_NATIVE",
                                  "CRIATOM_SOUND_RENDERER_ASR", "CRIATOM_SOUND_RENDERER_HW1",
                                  "CRIATOM_SOUND_RENDERER_HW2"};
const char* const kAllocationMethods[] = {"CRIATOMEXPLAYER_ALLOCATE_VOICE_ONCE",
                                          "CRIATOMEXPLAYER_RETRY_VOICE_ALLOCATION"};
const char* const kParameterTypes[] = {"CRIATOMEX_PARAMETER_TYPE_BASIC", "CRIATOMEX_PARAMETER_TYPE_AISAC"};
const char* const kResumeModes[] = {"CRIATOMEX_RESUME_ALL_PLAYBACK", "CRIATOMEX_RESUME_PAUSED_PLAYBACK",
                                    "CRIATOMEX_RESUME_PREPARED_PLAYBACK", "CRIATOMEX_RESUME_MODE_RESERVED"};
// The last enum value plus one must equal the number of names: AISAC is 1, so there are two. The
// four lists without such an assert need their names kept in step by hand.
static_assert(std::size(kParameterTypes) == CRIATOMEX_PARAMETER_TYPE_AISAC + 1);
// RESERVED is 3 here; a mode put in before it that moves it to 4 stops the build until the list
// has a fifth name.
static_assert(std::size(kResumeModes) == CRIATOMEX_RESUME_MODE_RESERVED + 1);

// Taking the array by reference lets the compiler supply N, so the bound follows the list when
// names are added; a plain pointer would not compile here. The result is a string literal, so
// callers may keep it and must not free it.
template <std::size_t N>
const char* NameOf(const char* const (&table)[N], int index)
{
    // With the five renderers, 4 gives the HW2 name, while 5 and -1 give "Unknown".
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : "Unknown";
}

} // namespace

const MonitorParameterRow& MonitorParameter(int row)
{
    // A bad number selects the last row, MAX, which has no value. That includes the -1
    // MonitorParameterRowOf returns for an unknown name, so a caller who must tell a miss from a
    // hit has to test for -1 before coming here.
    return MonitorParameterTable[row >= 0 && row < kMonitorParameterCount ? row : kMonitorParameterCount - 1];
}

// Scans from the front, so the cost grows with the table, and were a name listed twice, the
// earlier row would be found.
int MonitorParameterRowOf(const char* name)
{
    // The null test sits in the loop condition, so a null name returns -1 without reaching strcmp.
    // The match is exact and case-sensitive: "ThreadId" gives 3, "threadid" gives -1, and
    // "CriAtomAwbHn" does not match the longer "CriAtomAwbHn for Memory".
    for (int i = 0; name && i < kMonitorParameterCount; ++i)
        if (std::strcmp(MonitorParameterTable[i].name, name) == 0)
            return i;
    return -1;
}

// Unlike the enum names below, a number out of range gives null here rather than "Unknown", so
// test the result before printing or comparing it.
const char* MonitorApiName(int api) { return api >= 0 && api < kMonitorApiCount ? ApiNameTable[api] : nullptr; }
const char* MonitorThreadModelName(int model) { return NameOf(kThreadModels, model); }
const char* MonitorCoordinateSystemName(int system) { return NameOf(kCoordinateSystems, system); }
const char* MonitorRendererName(int type) { return NameOf(kRenderers, type); }
const char* MonitorAllocationMethodName(int method) { return NameOf(kAllocationMethods, method); }
const char* MonitorParameterTypeName(int type) { return NameOf(kParameterTypes, type); }
// Modes 0 to 3 have names, the reserved one included; other numbers give "Unknown", never null.
const char* MonitorResumeModeName(int mode) { return NameOf(kResumeModes, mode); }
