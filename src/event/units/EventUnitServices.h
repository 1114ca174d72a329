#pragma once
// What the effect, fade, filter, light, sound, music and vibration units ask
// of the effect manager, the screen fades and filter, the lights, the sound
// layer and the pad. The defaults call those services; the global core
// effect belongs to the weapons, which the game installs (src/app) over
// these defaults: without it the core effect stays off. Tests and the
// benchmark install their own.

#include <cstddef>
#include <cstdint>

class TimeScaleHandle;
class cObj;
struct D3DXMATRIX;
struct SoundPlayParam;

class EventUnitServices {
public:
    virtual ~EventUnitServices() = default;

    // ---- particle effects
    virtual void RegisterEffectBank(std::uint32_t owner, const char* name, const void* data, std::size_t size);
    virtual void ReleaseEffectBank(std::uint32_t owner);
    virtual int HasEffect(std::uint32_t owner, int effect);
    // At the origin, variants 255, scale 1.
    virtual void CallEffect(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                            std::uint32_t flags);
    virtual void CallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                                    int key, std::uint32_t flags);
    virtual void CallEffectAtMatrix(std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                                    const D3DXMATRIX* matrix, int key);
    virtual void KillEffectsByKey(int key);
    virtual void EndEffectsByKey(float frames, int key);
    virtual void SetBankSwitch(std::uint32_t owner, int bit, int on);
    virtual void ResetBankSwitches();
    virtual void SetRoomEffectParam(int on, int group, int room);
    // The global core effect (effects 251 on, 250 off).
    virtual int IsCoreEffectOn() { return 0; }
    virtual void PlayCoreEffect251() {}
    virtual void PlayCoreEffect250() {}
    virtual void StopCoreEffect() {}

    // ---- screen fade (id -1 the event's)
    virtual void SetFade(int id, std::uint32_t start, std::uint32_t end, int frames, std::uint32_t flags, int order,
                         int orderingTable, int bucket);
    virtual void SetFadeProgress(int id, float t);
    virtual void RemoveFade(int id);

    // ---- screen filter
    virtual void RegisterFilterPresets(std::uint32_t key, const void* block, std::size_t size);
    virtual void ReleaseFilterPresets();
    virtual void SaveFilterState();
    virtual void SelectFilterPreset(std::uint32_t set, std::uint32_t index);
    virtual void BlendFilterPresets(std::uint32_t setA, std::uint32_t indexA, std::uint32_t setB,
                                    std::uint32_t indexB, float t);
    virtual void EnableRangeFilter(int on);
    virtual void SetRangeFilter(const float values[5]);
    virtual void SetRangeExtra(int value);
    virtual void SetFilterMode(int on);
    virtual void SetFilterSwitchA(int on, std::int32_t value, float amount);
    virtual void SetFilterSwitchB(int on, int value);

    // ---- lights
    virtual void RequestLightReset();
    virtual void SetEventLights(const void* block, std::size_t size);
    virtual void RestoreActorLights();
    virtual void ResetEventLights();
    virtual void SetEventContext(int room, const void* block, std::size_t size);
    virtual void ReleaseEventContext();

    // ---- sound effects and voices
    virtual void StopEventStartCues();
    virtual void StopEventSounds(std::int32_t key);
    virtual void StopPreparedEventSounds(std::int32_t key);
    virtual int BankHasCue(const char* bank, std::int32_t cue);
    virtual int IsCuePlaying(const char* bank, std::int32_t cue);
    // Ready to be heard: also without a live sound.
    virtual int IsCueSoundReady(const char* bank, std::int32_t cue);
    // The held (prepared) instance of the cue let go; its id, 0 when none.
    virtual std::uint32_t ReleaseHeld(const char* bank, std::int32_t cue);
    virtual std::uint32_t PlaySe(const char* bank, std::int32_t cue, const SoundPlayParam& param);
    virtual std::uint32_t PlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part);
    virtual void SetCueFader(const char* bank, std::int32_t cue, float target, float frames);
    virtual void SetAisac(std::uint32_t sound, const char* control, float value);
    virtual void FadeBySelector(std::uint32_t selector, float target, float frames, float start);
    virtual void StopBySelector(std::uint32_t selector, float frames);
    virtual void FadeCue(const char* bank, std::int32_t cue, float target, float frames, float start);
    virtual void StopCue(const char* bank, std::int32_t cue, float frames);
    virtual void AreaSetLevel(int room, int area, int on, float frames, float start);
    virtual void AreaSetLevelTo(int room, int area, float target, float frames, float start);
    virtual void SetMixLevel(int channel, float target, float frames, float start, float extra);
    virtual void BgmFade(int selector, float target, float frames, float start, float extra);

    // ---- music (request blocks of 112 bytes, read with byte-safe loads)
    // The track the request plays, 0 when none.
    virtual std::uint32_t BgmRequest(const std::uint8_t* block, int playNow);
    virtual void BgmApplyParams(std::uint32_t track, const std::uint8_t* block);
    virtual void BgmApplyFade(std::uint32_t track, const std::uint8_t* block);
    virtual void BgmApplyControlFades(std::uint32_t track, const std::uint8_t* block);
    virtual int BgmRequestHasMusic(const std::uint8_t* block);
    virtual int BgmRequestIsReady(const std::uint8_t* block);
    virtual void BgmRequestPrepare(const std::uint8_t* block);
    virtual void SoundSwitchA(int value);
    virtual void SoundSwitchB(int value);
    virtual void SoundSwitchC(int value);
    virtual void SoundSetMode(int value);
    virtual void SoundAreaControl(int room, int area, int command);
    virtual void ReleaseEventBgm();

    // ---- pad 0
    virtual void SetPadVibration(int pad, float low, float high, int frames, int mode);
    virtual void ClearPadVibration(int pad);
};

// The installed services (null: the defaults above).
void SetEventUnitServices(EventUnitServices* services);
EventUnitServices& GetEventUnitServices();
