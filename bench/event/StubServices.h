/*
 * Lets event units run without sound, effect, filter, prompt or display systems behind them, so a
 * benchmark times the units' own work plus the virtual calls they make. Neither class keeps state:
 * a setter leaves no trace in a later query, and calls may come in any order. The fixed answers
 * are chosen so that a caller finds nothing playing, nothing pending and nothing to wait for. A
 * changed signature in either interface breaks the build here through override.
 */
#pragma once
// Unit services for the event benchmarks: every call does nothing, every
// query answers none.

#include "event/units/EventGameServices.h"
#include "event/units/EventUnitServices.h"

namespace benchstub {

// Installed by address through SetEventUnitServices, as cMediaScene does, so an instance must
// outlive its use and be withdrawn with a null pointer before it is destroyed.
class cStubUnits : public EventUnitServices {
public:
    void RegisterEffectBank(std::uint32_t, const char*, const void*, std::size_t) override {}
    void ReleaseEffectBank(std::uint32_t) override {}
    // No bank is remembered, so this stays 0 even after RegisterEffectBank. A caller that asks
    // before playing finds no effect.
    int HasEffect(std::uint32_t, int) override { return 0; }
    void CallEffect(std::uint32_t, int, TimeScaleHandle*, cObj*, int, std::uint32_t) override {}
    void CallEffectOnObject(std::uint32_t, int, TimeScaleHandle*, cObj*, int, std::uint32_t) override {}
    void CallEffectAtMatrix(std::uint32_t, int, TimeScaleHandle*, const D3DXMATRIX*, int) override {}
    void KillEffectsByKey(int) override {}
    void EndEffectsByKey(float, int) override {}
    void SetBankSwitch(std::uint32_t, int, int) override {}
    void ResetBankSwitches() override {}
    void SetRoomEffectParam(int, int, int) override {}
    void SetFade(int, std::uint32_t, std::uint32_t, int, std::uint32_t, int, int, int) override {}
    void SetFadeProgress(int, float) override {}
    void RemoveFade(int) override {}
    void RegisterFilterPresets(std::uint32_t, const void*, std::size_t) override {}
    void ReleaseFilterPresets() override {}
    void SaveFilterState() override {}
    void SelectFilterPreset(std::uint32_t, std::uint32_t) override {}
    void BlendFilterPresets(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, float) override {}
    void EnableRangeFilter(int) override {}
    void SetRangeFilter(const float*) override {}
    void SetRangeExtra(int) override {}
    void SetFilterMode(int) override {}
    void SetFilterSwitchA(int, std::int32_t, float) override {}
    void SetFilterSwitchB(int, int) override {}
    void RequestLightReset() override {}
    void SetEventLights(const void*, std::size_t) override {}
    void RestoreActorLights() override {}
    void ResetEventLights() override {}
    void SetEventContext(int, const void*, std::size_t) override {}
    void ReleaseEventContext() override {}
    void StopEventStartCues() override {}
    void StopEventSounds(std::int32_t) override {}
    void StopPreparedEventSounds(std::int32_t) override {}
    int BankHasCue(const char*, std::int32_t) override { return 0; }
    // Still 0 after PlaySe with the same cue, so code that waits for a sound to end goes on at
    // once.
    int IsCuePlaying(const char*, std::int32_t) override { return 0; }
    std::uint32_t ReleaseHeld(const char*, std::int32_t) override { return 0; }
    // Returns 0 in place of a playback id, and the calls that take an id accept any value and
    // ignore it.
    std::uint32_t PlaySe(const char*, std::int32_t, const SoundPlayParam&) override { return 0; }
    std::uint32_t PlaySeOnObject(const char*, std::int32_t, const cObj*, std::int32_t) override { return 0; }
    void SetCueFader(const char*, std::int32_t, float, float) override {}
    void SetAisac(std::uint32_t, const char*, float) override {}
    void FadeBySelector(std::uint32_t, float, float, float) override {}
    void StopBySelector(std::uint32_t, float) override {}
    void FadeCue(const char*, std::int32_t, float, float, float) override {}
    void StopCue(const char*, std::int32_t, float) override {}
    void AreaSetLevel(int, int, int, float, float) override {}
    void AreaSetLevelTo(int, int, float, float, float) override {}
    void SetMixLevel(int, float, float, float, float) override {}
    void BgmFade(int, float, float, float, float) override {}
    std::uint32_t BgmRequest(const std::uint8_t*, int) override { return 0; }
    void BgmApplyParams(std::uint32_t, const std::uint8_t*) override {}
    void BgmApplyFade(std::uint32_t, const std::uint8_t*) override {}
    void BgmApplyControlFades(std::uint32_t, const std::uint8_t*) override {}
    int BgmRequestHasMusic(const std::uint8_t*) override { return 0; }
    // The one query in this class that answers 1. A caller that holds back until its music is
    // ready would otherwise wait forever, as BgmRequestPrepare starts nothing.
    int BgmRequestIsReady(const std::uint8_t*) override { return 1; }
    void BgmRequestPrepare(const std::uint8_t*) override {}
    void SoundSwitchA(int) override {}
    void SoundSwitchB(int) override {}
    void SoundSwitchC(int) override {}
    void SoundSetMode(int) override {}
    void SoundAreaControl(int, int, int) override {}
    void ReleaseEventBgm() override {}
    void SetPadVibration(int, float, float, int, int) override {}
    void ClearPadVibration(int) override {}
};


// Prompts, messages, menus and room services. Most queries answer 0; those that return something
// else do so because 0 could be taken for a real value or would stop the caller.
class cStubGame : public EventGameServices {
public:
    // The three Start calls return -1, not 0, since 0 could be read as a valid prompt index.
    int StartPress(int) override { return -1; }
    int StartMash(int, int, int) override { return -1; }
    int StartInput(int, int, int) override { return -1; }
    // This and IsPromptFailed both answer 0, so a prompt stays undecided however long it is
    // polled.
    int IsPromptSucceeded(int, int) override { return 0; }
    int IsPromptFailed(int, int) override { return 0; }
    int GetMashSlotWord(int) override { return 0; }
    void ResetPrompts() override {}
    void PlayMessage(int) override {}
    int IsMessageShowing(int) override { return 0; }
    int RoomMessageBase(int) override { return 0; }
    void BindEventText(const void*, std::size_t, int) override {}
    void BindRoomEventText(int, int) override {}
    void SetSubtitleClock(int, float) override {}
    void ReleaseSubtitles() override {}
    void SetBarrier(int, int, int, std::uint32_t) override {}
    // The same value for each room, whatever was bound or registered before.
    std::uint32_t BankOwnerOfRoom(int) override { return 0x7fffffffu; }
    void SetRoomCollisionParam(int, int, int) override {}
    void BattleBegin() override {}
    void SetEnemySet(int, int) override {}
    void SetRoomObjectDisplayParam(int, int, int) override {}
    void PlayEvent(int, int, int) override {}
    void PreloadEvent(int, int) override {}
    void CameraTrackSetEnable(int) override {}
    void CameraTrackSetDisable(int) override {}
    void HudSetShown(int) override {}
    void BattleResultSeqSetFlag4() override {}
    void PlayBgmTrack159() override {}
    std::uint32_t GetMenuTriggerBits() override { return 0; }
    void SetResultValue(int) override {}
    void StartRoomIntro() override {}
    void FinishRoomIntro() override {}
    // Reports success, so both outputs have to be filled, and neither pointer may be null.
    // SetClipPlanes discards its arguments, so the answer stays 1 and 1000 after a change.
    int GetClipPlanes(float* n, float* f) override
    {
        *n = 1.0f;
        *f = 1000.0f;
        return 1;
    }
    void SetClipPlanes(float, float) override {}
    void SetFramePacerResync(int) override {}
    // Negative, and so outside the 0 to 1 range of an alpha; a value passed to SetPieceAlpha is
    // not returned here.
    float GetPieceAlpha(int, int) override { return -1.0f; }
    void SetPieceAlpha(float, int, int) override {}
};

} // namespace benchstub
