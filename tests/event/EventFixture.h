#pragma once
// Shared pieces of the event tests: event blocks from the fixture writer,
// a scripted event source and an event player that records chained starts.

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/EventWriter.h"
#include "fixtures/SdxWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <string>
#include <vector>

namespace eventtest {

using fixtures::Bytes;

inline fixtures::EventCameraKey Key(float x, float y, float z, float roll = 0.0f, float fov = 0.8f)
{
    fixtures::EventCameraKey k;
    k.eye[0] = x;
    k.eye[1] = y;
    k.eye[2] = z;
    k.target[0] = x;
    k.target[1] = y;
    k.target[2] = z + 1.0f;
    k.roll = roll;
    k.fov = fov;
    return k;
}

// A camera entry of fixed points; `length` frames (0: by type, 60).
inline fixtures::EventCameraEntry FixedEntry(std::uint16_t length)
{
    fixtures::EventCameraEntry e;
    e.type = 2;
    e.length = length;
    e.points = {1, 2, 3, 4, 5, 6, 0.25f, 0.5f};
    return e;
}

// One lane of cuts of fixed points with these lengths.
inline fixtures::EventSpec CutsOfLength(const std::vector<std::uint16_t>& lengths)
{
    fixtures::EventSpec spec;
    spec.cutSet.cells.resize(1);
    for (std::uint16_t l : lengths)
        spec.cutSet.cells[0].push_back({FixedEntry(l)});
    spec.hasActors = false;
    return spec;
}

inline Bytes Motion(int frames)
{
    fixtures::MotSpec m;
    m.frameCount = static_cast<std::uint16_t>(frames);
    return fixtures::WriteMot(m);
}

inline fixtures::EventRecordSpec Record(std::int32_t actor, std::int32_t cut, std::int32_t frame)
{
    fixtures::EventRecordSpec r;
    r.actorId = actor;
    r.cut = cut;
    r.frame = frame;
    return r;
}

// Two lanes, three cuts; two actors with takes; a few tracks and extras.
inline fixtures::EventSpec SampleSpec()
{
    fixtures::EventSpec spec;
    spec.settings.frameRate = 60;
    spec.settings.options = 0x8;
    spec.settings.endElement = 1;
    fixtures::EventCameraEntry keys;
    keys.type = 0;
    for (int i = 0; i < 10; ++i)
        keys.keys.push_back(Key(static_cast<float>(i), 0, 0));
    keys.scales[0] = std::vector<float>(10, 0.5f);
    fixtures::EventCameraEntry orbit;
    orbit.type = 5;
    orbit.points = {0, 0, 5};
    fixtures::EventCameraEntry live;
    live.type = -1;
    live.length = 50;
    spec.cutSet.cells = {{{keys}, {FixedEntry(30)}, {orbit}}, {{live}, {FixedEntry(40)}, {live, live}}};
    fixtures::EventActorSpec player;
    player.cuts = {{{0, 0, Motion(10), {}}}, {{0, 2, Motion(30), Motion(5)}, {1, 0, Motion(7), {}}}};
    fixtures::EventActorSpec prop;
    prop.id = 0x90360;
    prop.cuts = {{}, {{0, 0, Motion(20), {}}}};
    spec.actors = {player, prop};
    fixtures::EventTrackSpec fade;
    fade.slot = 5;
    fade.tableWord = 7;
    fade.records = {Record(fixtures::kEventCameraActor, 0, 3), Record(0x10000, 1, 5)};
    fixtures::EventTrackSpec empty;
    empty.slot = 9;
    fixtures::EventTrackSpec looks;
    looks.slot = 19;
    looks.records = {Record(0x90360, 1, 19)};
    spec.tracks = {fade, empty, looks};
    spec.extras = {{fixtures::kEventEffectBank, fixtures::BuildEf2({})},
                   {fixtures::kEventSeCues, fixtures::BuildSdx(fixtures::SdxSampleSpec())}};
    return spec;
}

// The event manager as a script: answers what it is told and counts calls.
class ScriptedSource : public EventSource {
public:
    int probe = kFileData;
    int requestAnswer = 1;
    int loaded = 1;
    EventData* data = nullptr;
    int requests = 0, releases = 0;

    int ProbeFile(int, int) override { return probe; }
    int RequestEvent(int, int) override
    {
        ++requests;
        return requestAnswer;
    }
    int IsLoaded(int, int) override { return loaded; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override { ++releases; }
    int IsSlotBusy(int, int) override { return 0; }
};

// The channel record, and the chained starts it was asked for.
class RecordingPlayer : public EventPlayer {
public:
    std::vector<std::string> starts;
    int Play(int kind, int number, int noStep) override
    {
        starts.push_back("play " + std::to_string(kind) + ":" + std::to_string(number) + " " +
                         std::to_string(noStep));
        return 1;
    }
    int PlaySecond(int kind, int number, int noStep) override
    {
        starts.push_back("second " + std::to_string(kind) + ":" + std::to_string(number) + " " +
                         std::to_string(noStep));
        return 1;
    }
};

} // namespace eventtest
