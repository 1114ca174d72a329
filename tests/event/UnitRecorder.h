/*
 * Stands in for the event units' services in tests: calls that act are written down as text in
 * order, while queries are answered from sets the test fills in beforehand. Pad vibrations and
 * sound parameters go to lists of their own, because tests compare their numbers. A little state
 * links the calls: a sound prepared through PlaySe counts as playing until it is released, and the
 * core effect calls switch the flag that its query returns. Tests usually play up to a point, call
 * Clear, play on and then look at what was added.
 */
#pragma once
// Recording unit services for the event tests: every call a line of text;
// the answers (effects and cues the banks hold, prepared sounds, ready
// music) set by the test.

#include "event/units/EventUnitServices.h"
#include "sound/SoundPlayParam.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace unittest {

class cRecordingUnits : public EventUnitServices {
public:
    // In call order, one line for each logged call. Queries are not logged, and vibrations go to
    // pad instead.
    std::vector<std::string> calls;
    std::set<std::pair<std::uint32_t, int>> effects; // (owner, number) the banks hold
    std::set<std::pair<std::string, int>> cues;      // (bank, cue) the banks hold
    // Filled by PlaySe when the start-held flag is set and emptied by ReleaseHeld. As a set it
    // keeps one entry even when the same cue is prepared twice.
    std::set<std::pair<std::string, int>> held;      // prepared instances
    int coreOn = 0;
    // Goes up by one with each sound started, so ids within a test are distinct and predictable:
    // 100, 101 and so on.
    std::uint32_t nextSound = 100;
    // The full parameters of each PlaySe call, prepared sounds included, for fields that the text
    // line leaves out. PlaySeOnObject adds nothing here.
    std::vector<SoundPlayParam> params;
    struct cPad {
        float low, high;
        int frames;
    };
    // One entry for each vibration sent, zero strengths included, so a test can count the sends as
    // well as read their values.
    std::vector<cPad> pad;

    // The attribute lets the compiler check arguments against the format. Its indices are 2 and 3
    // because the implicit this pointer counts as the first argument of a member function.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // vsnprintf cuts a longer line to 255 characters and still terminates it, so a very long
        // name shortens the record but can't overrun the buffer.
        char line[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        calls.emplace_back(line);
    }
    int Count(const std::string& prefix) const
    {
        // A plain prefix match, so a short prefix can take in other calls: "effect" also counts
        // the "effect on" and "effect at bone" lines. End the prefix with a space and the first
        // argument to be exact.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    // The last call that begins with the prefix ("" when none).
    std::string Last(const std::string& prefix) const
    {
        // Searches from the newest line backwards and stops at the first match.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->compare(0, prefix.size(), prefix) == 0)
                return *it;
        return "";
    }
    // Compares the whole line, unlike Count and Last, so arguments must be spelled just as Log
    // formats them.
    bool Has(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    void Clear()
    {
        // Drops just the records. The answers set by the test, the held sounds, the core flag and
        // the next sound id all carry on.
        calls.clear();
        pad.clear();
        params.clear();
    }

    void RegisterEffectBank(std::uint32_t owner, const char* name, const void*, std::size_t) override
    {
        Log("register %u %s", owner, name);
    }
    void ReleaseEffectBank(std::uint32_t owner) override { Log("release %u", owner); }
    int HasEffect(std::uint32_t owner, int effect) override { return effects.count({owner, effect}) != 0; }
    void CallEffect(std::uint32_t owner, int effect, TimeScaleHandle*, cObj* parent, int key,
                    std::uint32_t flags) override
    {
        // The key and flags are printed in hexadecimal without a 0x prefix. The parent appears
        // only as a trailing word saying that there was one, since its address would differ from
        // run to run.
        Log("effect %u %d key %x flags %x%s", owner, effect, key, flags, parent != nullptr ? " parent" : "");
    }
    void CallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle*, cObj* parent, int key,
                            std::uint32_t flags) override
    {
        Log("effect on %u %d key %x flags %x%s", owner, effect, key, flags, parent != nullptr ? " parent" : "");
    }
    void CallEffectAtMatrix(std::uint32_t owner, int effect, TimeScaleHandle*, const D3DXMATRIX*, int key) override
    {
        Log("effect at bone %u %d key %x", owner, effect, key);
    }
    void KillEffectsByKey(int key) override { Log("kill %x", key); }
    // The line gives the key first and then the frames, the reverse of the argument order.
    void EndEffectsByKey(float frames, int key) override { Log("end %x over %g", key, frames); }
    void SetBankSwitch(std::uint32_t owner, int bit, int on) override { Log("switch %u %d %d", owner, bit, on); }
    void ResetBankSwitches() override { Log("reset switches"); }
    void SetRoomEffectParam(int on, int group, int room) override { Log("room effect %d %d %d", on, group, room); }
    int IsCoreEffectOn() override { return coreOn; }
    void PlayCoreEffect251() override
    {
        // The flag is updated along with the log line, so a unit that asks IsCoreEffectOn later in
        // the same test sees the result of its own call.
        coreOn = 1;
        Log("core 251");
    }
    void PlayCoreEffect250() override
    {
        coreOn = 0;
        Log("core 250");
    }
    void StopCoreEffect() override
    {
        coreOn = 0;
        Log("core stop");
    }

    void SetFade(int id, std::uint32_t start, std::uint32_t end, int, std::uint32_t, int, int, int) override
    {
        // Records just the id and the two colour words; the other arguments can't be checked
        // through this line.
        Log("fade %d %08x %08x", id, start, end);
    }
    // Three fixed decimals keep the text stable: a third is written as 0.333.
    void SetFadeProgress(int id, float t) override { Log("progress %d %.3f", id, t); }
    void RemoveFade(int id) override { Log("remove fade %d", id); }

    void RegisterFilterPresets(std::uint32_t key, const void*, std::size_t) override { Log("presets %x", key); }
    void ReleaseFilterPresets() override { Log("release presets"); }
    void SaveFilterState() override { Log("save filter"); }
    void SelectFilterPreset(std::uint32_t set, std::uint32_t index) override { Log("select %x %u", set, index); }
    void BlendFilterPresets(std::uint32_t a, std::uint32_t ia, std::uint32_t b, std::uint32_t ib, float t) override
    {
        Log("blend %x %u %x %u %.3f", a, ia, b, ib, t);
    }
    void EnableRangeFilter(int on) override { Log("range %d", on); }
    void SetRangeFilter(const float v[5]) override { Log("range values %g %g %g %g %g", v[0], v[1], v[2], v[3], v[4]); }
    void SetRangeExtra(int value) override { Log("range extra %d", value); }
    void SetFilterMode(int on) override { Log("filter mode %d", on); }
    void SetFilterSwitchA(int on, std::int32_t value, float amount) override
    {
        Log("switch A %d %d %g", on, value, amount);
    }
    void SetFilterSwitchB(int on, int value) override { Log("switch B %d %d", on, value); }

    void RequestLightReset() override { Log("light reset request"); }
    // The contents of the block are not kept, only whether there was one.
    void SetEventLights(const void* block, std::size_t) override { Log("event lights %s", block ? "set" : "none"); }
    void RestoreActorLights() override { Log("restore actor lights"); }
    void ResetEventLights() override { Log("reset event lights"); }
    void SetEventContext(int room, const void* block, std::size_t) override
    {
        Log("context %d %s", room, block ? "set" : "none");
    }
    void ReleaseEventContext() override { Log("release context"); }

    void StopEventStartCues() override { Log("stop start cues"); }
    void StopEventSounds(std::int32_t key) override { Log("stop event sounds %d", key); }
    void StopPreparedEventSounds(std::int32_t key) override { Log("stop prepared %d", key); }
    // The bank name becomes a std::string for the lookup, so it must not be null.
    int BankHasCue(const char* bank, std::int32_t cue) override { return cues.count({bank, cue}) != 0; }
    // Answers from the prepared sounds only: a cue started by an ordinary PlaySe is not reported
    // as playing.
    int IsCuePlaying(const char* bank, std::int32_t cue) override { return held.count({bank, cue}) != 0; }
    std::set<std::pair<std::string, int>> unready; // held sounds not yet ready
    // Ready is the default, and a test holds a sound back by adding it to unready. A cue that was
    // never prepared is also reported as ready.
    int IsCueSoundReady(const char* bank, std::int32_t cue) override { return unready.count({bank, cue}) == 0; }
    std::uint32_t ReleaseHeld(const char* bank, std::int32_t cue) override
    {
        // erase returns the number of entries removed, so releasing a cue that isn't held returns
        // 0 and logs nothing. A second release of the same cue does the same.
        if (held.erase({bank, cue}) == 0)
            return 0;
        Log("release held %s %d", bank, cue);
        // A fixed nonzero id meaning that something was released; it is not the id PlaySe returned
        // for that sound.
        return 7;
    }
    std::uint32_t PlaySe(const char* bank, std::int32_t cue, const SoundPlayParam& param) override
    {
        params.push_back(param);
        // A held start is logged as "prepare" and remembered; any other start is logged as "play".
        // Both use up a sound id, so preparing one cue and then playing another gives 100 and 101.
        if ((param.flags & SoundPlayParam::kStartHeld) != 0) {
            held.insert({bank, cue});
            Log("prepare %s %d", bank, cue);
        } else {
            Log("play %s %d id %x tag %d", bank, cue, param.soundId, param.tag);
        }
        return nextSound++;
    }
    std::uint32_t PlaySeOnObject(const char* bank, std::int32_t cue, const cObj*, std::int32_t) override
    {
        Log("play on object %s %d", bank, cue);
        return nextSound++;
    }
    void SetCueFader(const char* bank, std::int32_t cue, float target, float frames) override
    {
        Log("fader %s %d %g %g", bank, cue, target, frames);
    }
    void SetAisac(std::uint32_t, const char* control, float value) override { Log("aisac %s %g", control, value); }
    void FadeBySelector(std::uint32_t selector, float target, float frames, float) override
    {
        Log("fade selector %x %g %g", selector, target, frames);
    }
    void StopBySelector(std::uint32_t selector, float frames) override { Log("stop selector %x %g", selector, frames); }
    void FadeCue(const char* bank, std::int32_t cue, float target, float frames, float) override
    {
        Log("fade cue %s %d %g %g", bank, cue, target, frames);
    }
    void StopCue(const char* bank, std::int32_t cue, float frames) override
    {
        Log("stop cue %s %d %g", bank, cue, frames);
    }
    void AreaSetLevel(int room, int area, int on, float, float) override { Log("area %d %d %d", room, area, on); }
    void AreaSetLevelTo(int room, int area, float target, float frames, float) override
    {
        Log("area level %d %d %g %g", room, area, target, frames);
    }
    void SetMixLevel(int channel, float target, float frames, float, float) override
    {
        Log("mix %d %g %g", channel, target, frames);
    }
    void BgmFade(int selector, float target, float frames, float, float) override
    {
        Log("bgm fade %d %g %g", selector, target, frames);
    }

    std::uint32_t BgmRequest(const std::uint8_t* block, int playNow) override
    {
        std::int32_t kind;
        // The block is raw bytes with the kind at offset 0 and the track at offset 8, so it must
        // hold at least 12 bytes. Copying avoids reading an integer through a pointer that may be
        // unaligned.
        std::memcpy(&kind, block, 4);
        // Kind 0 asks for nothing: no line is logged, and the 0 returned makes a following
        // BgmApplyFade silent too.
        if (kind == 0)
            return 0;
        std::int32_t track;
        std::memcpy(&track, block + 8, 4);
        Log("bgm request %d track %d now %d", kind, track, playNow);
        return static_cast<std::uint32_t>(track);
    }
    void BgmApplyFade(std::uint32_t track, const std::uint8_t*) override
    {
        if (track != 0)
            Log("bgm apply fade %u", track);
    }
    int BgmRequestHasMusic(const std::uint8_t* block) override
    {
        std::int32_t kind;
        std::memcpy(&kind, block, 4);
        // Only these two kinds name a track to wait for; other kinds are treated as ready at once
        // and are not prepared.
        return kind == 1 || kind == 2;
    }
    std::set<std::int32_t> readyTracks;
    int BgmRequestIsReady(const std::uint8_t* block) override
    {
        std::int32_t track;
        std::memcpy(&track, block + 8, 4);
        // Without music there is nothing to wait for. Otherwise the track must be in readyTracks,
        // which the test fills: BgmRequestPrepare logs the request but doesn't make the track
        // ready.
        return BgmRequestHasMusic(block) == 0 || readyTracks.count(track) != 0;
    }
    void BgmRequestPrepare(const std::uint8_t* block) override
    {
        if (BgmRequestHasMusic(block) == 0)
            return;
        std::int32_t track;
        std::memcpy(&track, block + 8, 4);
        Log("bgm prepare %d", track);
    }
    void SoundSwitchA(int value) override
    {
        // Zero leaves no line, so a record with the field unset does not clutter the calls a test
        // compares. The other switches, the mode and the area command below follow the same rule.
        if (value != 0)
            Log("sound switch A %d", value);
    }
    void SoundSwitchB(int value) override
    {
        if (value != 0)
            Log("sound switch B %d", value);
    }
    void SoundSwitchC(int value) override
    {
        if (value != 0)
            Log("sound switch C %d", value);
    }
    void SoundSetMode(int value) override
    {
        if (value != 0)
            Log("sound mode %d", value);
    }
    void SoundAreaControl(int room, int area, int command) override
    {
        if (command != 0)
            Log("sound area %d %d %d", room, area, command);
    }
    void ReleaseEventBgm() override { Log("release bgm"); }

    // Low, high and duration are kept; the two unnamed arguments are dropped. Nothing is added to
    // calls, so Has and Count can't find a vibration.
    void SetPadVibration(int, float low, float high, int frames, int) override { pad.push_back({low, high, frames}); }
    void ClearPadVibration(int p) override { Log("clear pad %d", p); }
};

} // namespace unittest
