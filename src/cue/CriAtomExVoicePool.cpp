#include "cue/CriAtomExVoicePool.h"

#include "cue/AtomExLock.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomMonitor.h"

#include "platform/kit/Kit.h"

#include <algorithm>
#include <climits>

namespace {

struct cExLock {
    cExLock() { criAtomEx_Lock(); }
    ~cExLock() { criAtomEx_Unlock(); }
};

VoicePoolConfig PoolConfig(const CriAtomExStandardVoicePoolConfig& c, std::uint32_t mask)
{
    VoicePoolConfig v;
    v.identifier = c.identifier;
    v.numVoices = c.num_voices;
    v.spec = PackPlayerSpec(c.player_config.max_channels, c.player_config.max_sampling_rate,
                            c.player_config.streaming_flag, c.player_config.sound_renderer_type);
    v.decodeLatency = c.player_config.decode_latency;
    v.formatMask = mask;
    return v;
}

std::int32_t Clamp32(std::int64_t v) { return v < 0 ? -1 : static_cast<std::int32_t>(std::min<std::int64_t>(v, INT_MAX)); }

std::int32_t PoolWork(const CriAtomExStandardVoicePoolConfig* config, std::uint32_t mask)
{
    const CriAtomExStandardVoicePoolConfig c = config ? *config : criAtomExVoicePool_DefaultConfig();
    const VoicePoolConfig v = PoolConfig(c, mask);
    return Clamp32(VoicePool::CalcWorkSize(&v));
}

// Monitor numbers of the two allocations: the call, its configuration
// record and the handle kind.
struct cPoolMonitor {
    int api, configApi;
    const char* configRow;
};
constexpr cPoolMonitor kAdxMonitor{11, 92, "CriAtomExAdxVoicePoolConfig"};
constexpr cPoolMonitor kHcaMonitor{13, 94, "CriAtomExHcaVoicePoolConfig"};
constexpr int kApiVoicePoolHandle = 79;

void MonitorCall(const cPoolMonitor& m, const CriAtomExStandardVoicePoolConfig* config, void* work,
                 std::int32_t workSize)
{
    if (!MonitorGet())
        return;
    MonitorLogApi(kMonitorHandle, m.api, "%p, %p, %d", static_cast<const void*>(config), work, workSize);
    const MonitorParam params[] = {
        MonitorParam::Pointer(MonitorParameterRowOf(m.configRow), config),
        MonitorParam::Pointer(MonitorParameterRowOf("work"), work),
        MonitorParam::Int(MonitorParameterRowOf("work_size"), static_cast<std::uint32_t>(workSize)),
    };
    MonitorPacket(kMonitorHandle, kPacketHandle, m.api, params, sizeof(params) / sizeof(params[0]));
}

void MonitorPool(const cPoolMonitor& m, const CriAtomExStandardVoicePoolConfig& c, const VoicePool* pool)
{
    if (!MonitorGet())
        return;
    const CriAtomStandardPlayerConfig& p = c.player_config;
    MonitorLogApi(kMonitorLibrary, m.configApi, "%d, %d, %d, %d, %s, %s, %d", static_cast<int>(c.identifier),
                  c.num_voices, p.max_channels, p.max_sampling_rate, p.streaming_flag ? "TRUE" : "FALSE",
                  MonitorRendererName(p.sound_renderer_type), p.decode_latency);
    const MonitorParam config[] = {
        MonitorParam::Int(MonitorParameterRowOf("identifier"), c.identifier),
        MonitorParam::Int(MonitorParameterRowOf("num_voices"), static_cast<std::uint32_t>(c.num_voices)),
        MonitorParam::Int(MonitorParameterRowOf("max_channels"), static_cast<std::uint32_t>(p.max_channels)),
        MonitorParam::Int(MonitorParameterRowOf("max_sampling_rate"), static_cast<std::uint32_t>(p.max_sampling_rate)),
        MonitorParam::Int(MonitorParameterRowOf("streaming_flag"), p.streaming_flag ? 1u : 0u),
        MonitorParam::Int(MonitorParameterRowOf("sound_renderer_type"), static_cast<std::uint32_t>(p.sound_renderer_type)),
        MonitorParam::Int(MonitorParameterRowOf("decode_latency"), static_cast<std::uint32_t>(p.decode_latency)),
    };
    MonitorPacket(kMonitorLibrary, kPacketConfiguration, m.configApi, config, sizeof(config) / sizeof(config[0]));
    MonitorLogApi(kMonitorHandle, kApiVoicePoolHandle, "0x%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pool)));
    const MonitorParam handle[] = {MonitorParam::Pointer(MonitorParameterRowOf("CriAtomExVoicePoolHn"), pool)};
    MonitorPacket(kMonitorHandle, kPacketHandle, kApiVoicePoolHandle, handle, 1);
}

CriAtomExVoicePoolHn Allocate(const CriAtomExStandardVoicePoolConfig* config, void* work, std::int32_t workSize,
                              std::uint32_t mask, const char* shortCode, const cPoolMonitor& monitor)
{
    MonitorCall(monitor, config, work, workSize);
    const CriAtomExStandardVoicePoolConfig c = config ? *config : criAtomExVoicePool_DefaultConfig();
    const VoicePoolConfig v = PoolConfig(c, mask);
    const std::int64_t need = VoicePool::CalcWorkSize(&v);
    if (need < 0 || need > INT_MAX)
        return nullptr;
    void* owned = nullptr;
    if (!work && workSize == 0) {
        owned = criAtom_Allocate(static_cast<std::uint32_t>(need));
        work = owned;
        workSize = static_cast<std::int32_t>(need);
    }
    if (!work || workSize < need) {
        Kit::ReportReason(shortCode, -3);
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    VoicePool* pool = VoicePool::Create(&v, work, static_cast<std::size_t>(workSize));
    if (!pool) {
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    pool->ownedWork = owned;
    cExLock lock;
    VoicePool::Link(pool);
    MonitorPool(monitor, c, pool);
    return pool;
}

constexpr int kMaxDbas = 16;
bool gDbasUsed[kMaxDbas] = {};

} // namespace

CriAtomExStandardVoicePoolConfig criAtomExVoicePool_DefaultConfig()
{
    return {0, 8, {2, 48000, false, CRIATOM_SOUND_RENDERER_ASR, 0}};
}

CriAtomStandardPlayerConfig criAtomPlayer_DefaultStandardConfig()
{
    return {2, 48000, true, CRIATOM_SOUND_RENDERER_ASR, 0};
}

std::int32_t criAtomExVoicePool_CalculateWorkSizeForAdxVoicePool(const CriAtomExAdxVoicePoolConfig* config)
{
    return PoolWork(config, Platform::kMaskAdx);
}

std::int32_t criAtomExVoicePool_CalculateWorkSizeForHcaVoicePool(const CriAtomExHcaVoicePoolConfig* config)
{
    return PoolWork(config, Platform::kMaskHca);
}

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateAdxVoicePool(const CriAtomExAdxVoicePoolConfig* config, void* work,
                                                             std::int32_t workSize)
{
    return Allocate(config, work, workSize, Platform::kMaskAdx, "E2013062830", kAdxMonitor);
}

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateHcaVoicePool(const CriAtomExHcaVoicePoolConfig* config, void* work,
                                                             std::int32_t workSize)
{
    return Allocate(config, work, workSize, Platform::kMaskHca, "E2013062839", kHcaMonitor);
}

void criAtomExVoicePool_Free(CriAtomExVoicePoolHn pool)
{
    if (!pool)
        return;
    {
        cExLock lock;
        VoicePool::Unlink(pool);
    }
    VoicePool::DestroyAndFree(pool);
}

std::int32_t criAtomPlayer_CalculateWorkSizeForStandardPlayer(const CriAtomStandardPlayerConfig* config)
{
    const CriAtomStandardPlayerConfig c = config ? *config : criAtomPlayer_DefaultStandardConfig();
    return Clamp32(AtomPlayer::CalcWorkSize(
        PackPlayerSpec(c.max_channels, c.max_sampling_rate, c.streaming_flag, c.sound_renderer_type),
        AtomPlayer::kStandardDecodeCount));
}

AtomPlayer* criAtomPlayer_CreateStandardPlayer(const CriAtomStandardPlayerConfig* config, void* work,
                                               std::int32_t workSize)
{
    const CriAtomStandardPlayerConfig c = config ? *config : criAtomPlayer_DefaultStandardConfig();
    const std::int32_t need = criAtomPlayer_CalculateWorkSizeForStandardPlayer(&c);
    if (need < 0)
        return nullptr;
    void* owned = nullptr;
    if (!work && workSize == 0) {
        owned = criAtom_Allocate(static_cast<std::uint32_t>(need));
        work = owned;
        workSize = need;
    }
    if (!work || workSize < need) {
        Kit::ReportReason("E2011031020", -3);
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    AtomPlayer* p = AtomPlayer::Create(
        PackPlayerSpec(c.max_channels, c.max_sampling_rate, c.streaming_flag, c.sound_renderer_type),
        AtomPlayer::kStandardDecodeCount, work, static_cast<std::size_t>(workSize));
    if (!p) {
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    p->AttachDecoder(Platform::CreateAdxDecoder());
    p->AttachDecoder(Platform::CreateHcaDecoder());
    p->SetDecodeLatency(c.decode_latency);
    p->AdoptWork(owned);
    return p;
}

std::int32_t criAtomDbas_Create(const CriAtomDbasConfig*, void*, std::int32_t)
{
    for (int i = 0; i < kMaxDbas; ++i)
        if (!gDbasUsed[i]) {
            gDbasUsed[i] = true;
            return i;
        }
    return -1;
}

void criAtomDbas_Destroy(std::int32_t id)
{
    if (id >= 0 && id < kMaxDbas)
        gDbasUsed[id] = false;
}
