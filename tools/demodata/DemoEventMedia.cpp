/*
 * Builds the event's fade, sound and rumble tracks and the data blocks that go with them. Records
 * are bodies filled by Put and wrapped by At, which files them under the camera actor at a cut and
 * frame. The sound records name a cue by number and CueTable defines it under the same
 * kDemoEventCue, so tracks and extras belong together.
 */
#include "demodata/DemoEventMedia.h"

#include "demodata/DemoEvents.h"
#include "demodata/DemoSounds.h"
#include "fixtures/EvlWriter.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/SdxWriter.h"

#include <cstdio>
#include <cstring>

namespace demodata {
namespace {

using namespace fixtures;

constexpr int kFadeSlot = 5, kSeSlot = 10, kSeAltSlot = 11, kVibSlot = 16;
constexpr std::size_t kFadeBytes = 40, kSoundBytes = 96, kVibBytes = 96;

template <typename T>
void Put(Bytes& body, std::size_t at, T value)
{
    // The offset is from the record's start and must be at least 32, the part the body leaves out.
    // FadeKey's alpha at 0x27 is the last byte of its 8-byte body.
    std::memcpy(body.data() + at - 32, &value, sizeof value);
}

EventRecordSpec At(int cut, int frame, Bytes body)
{
    EventRecordSpec r;
    r.actorId = kEventCameraActor;
    r.cut = cut;
    r.frame = frame;
    r.body = std::move(body);
    return r;
}

// Black at the alpha; bit 0x1 ends the fade at the key.
EventRecordSpec FadeKey(int cut, int frame, std::uint8_t alpha, std::uint8_t bits)
{
    Bytes b(kFadeBytes - 32, 0);
    Put(b, 0x20, bits);
    Put(b, 0x27, alpha);
    return At(cut, frame, b);
}

// Cue 0 of the event's own bank (kind 3).
EventRecordSpec EventCue()
{
    Bytes b(kSoundBytes - 32, 0);
    Put(b, 0x2c, std::int32_t(3));
    Put(b, 0x34, std::int32_t(kDemoEventCue));
    return At(1, 0, b);
}

EventRecordSpec Rumble()
{
    Bytes b(kVibBytes - 32, 0);
    Put(b, 0x34, std::int32_t(kDemoRumbleFrames));
    Put(b, 0x38, kDemoRumbleStrength);
    Put(b, 0x3c, kDemoRumbleStrength);
    Put(b, 0x5c, std::int32_t(1));
    return At(1, 0, b);
}

Bytes LightBlock()
{
    CutLightSpec spec;
    LightDefSpec light;
    light.flags = 0x1; // a cut-scene light
    light.groupBits = 0xffffffffu;
    light.position[0] = kDemoEventLight[0];
    light.position[1] = kDemoEventLight[1];
    light.position[2] = kDemoEventLight[2];
    light.colour[0] = 1.0f;
    light.colour[1] = 0.8f;
    light.colour[2] = 0.5f;
    light.range = 8.0f;
    spec.definitions = {light};
    // One set for each of the three cuts.
    spec.sets = {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}};
    return BuildCutSceneLights(spec);
}

Bytes CueTable()
{
    SdxSpec table;
    char owner[8];
    // The owner name follows kDemoEvent while the cue name below is spelled out, so a new event
    // number means changing both.
    std::snprintf(owner, sizeof owner, "ev%02x", kDemoEvent);
    table.owner = owner;
    SdxCue cue;
    cue.number = kDemoEventCue;
    cue.cueId = 0;
    cue.name = "ev01_000";
    table.cues = {cue};
    table.pack = DemoOneCueSheetPack(owner);
    return BuildSdx(table);
}

} // namespace

std::vector<EventTrackSpec> DemoEventMediaTracks()
{
    // Frames count from 0, so the last one is the length less 1. The closing fade starts 30 frames
    // before it, which needs a third cut longer than that.
    const int last = kDemoEventCuts[2] - 1;
    EventTrackSpec fade;
    fade.slot = kFadeSlot;
    fade.records = {FadeKey(0, 0, 255, 0), FadeKey(0, kDemoFadeFrames, 0, 0x1), FadeKey(2, last - kDemoFadeFrames, 0, 0),
                    FadeKey(2, last, 255, 0)};
    EventTrackSpec se;
    se.slot = kSeSlot;
    se.records = {EventCue()};
    // The second sound track is a copy that differs in its slot alone. Its cue table below
    // likewise holds the same bytes as the first.
    EventTrackSpec seAlt = se;
    seAlt.slot = kSeAltSlot;
    EventTrackSpec vib;
    vib.slot = kVibSlot;
    vib.records = {Rumble()};
    return {fade, se, seAlt, vib};
}

std::vector<EventExtraSpec> DemoEventMediaExtras()
{
    Ef2Spec bank;
    bank.effects1 = {SampleEffect(1, 1)};
    const Bytes cues = CueTable();
    return {{kEventLightBlock, LightBlock()},
            {kEventEffectBank, BuildEf2(bank)},
            {kEventSeCues, cues},
            {kEventSeAltCues, cues}};
}

} // namespace demodata
