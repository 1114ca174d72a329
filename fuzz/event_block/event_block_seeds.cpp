// Seeds: the demo's event, and blocks from the fixture writer with every
// kind of camera entry, both layouts, tracks in every slot and extra
// blocks (the effect bank and cue tables by their writers); one without a
// settings block or an actor table.

#include "SeedWriter.h"
#include "demodata/DemoEvents.h"
#include "demodata/DemoSecondEvent.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/EventWriter.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/SdxWriter.h"
#include "fixtures/motion/MotWriter.h"

using namespace fixtures;

namespace {

// Only the frame count differs from a default MotSpec, and it is narrowed to 16 bits, so 65536
// frames would wrap to 0.
Bytes Motion(int frames)
{
    MotSpec m;
    m.frameCount = static_cast<std::uint16_t>(frames);
    return WriteMot(m);
}

// Builds the richest spec the seeds use; `older` changes only the cut set's layout flag, so both
// layouts carry the same content.
EventSpec Every(bool older)
{
    EventSpec spec;
    spec.settings.endElement = 1;
    spec.settings.root = true;
    std::vector<std::vector<EventCameraEntry>> lane;
    // Each type becomes one cut of the lane, so the order here is the cut order: type 0 is cut 0
    // and type -1 is cut 6.
    for (int type : {0, 1, 2, 3, 4, 5, -1}) {
        EventCameraEntry e;
        e.type = static_cast<std::int8_t>(type);
        e.length = type == 0 ? 0 : 20;
        e.flags = type == -1 ? 1 : 0;
        if (type == 0) {
            for (int i = 0; i < 8; ++i)
                e.keys.push_back({{float(i), 1, 2}, {0, 1, 0}, 0.1f, 0.8f});
            // One value for each of the eight keys pushed above; change the two counts together.
            e.scales[2] = std::vector<float>(8, 0.5f);
        } else if (type == 1) {
            e.words = {0, 1};
        } else {
            e.points = {1, 2, 3, 4, 5, 6, 0.2f, 0.7f};
        }
        // Two takes of the same entry in each cut.
        lane.push_back({e, e});
    }
    spec.cutSet.older = older;
    spec.cutSet.cells = {lane, lane};
    EventActorSpec actor;
    // Seven matches the number of camera types above, giving the actor an entry for every cut. In
    // each cut the first take carries blocks of 20 and 4 frames, the second leaves both empty.
    for (int c = 0; c < 7; ++c)
        actor.cuts.push_back({{0, 1, Motion(20), Motion(4)}, {1, 0, {}, {}}});
    spec.actors = {actor};
    for (int slot = 0; slot < kEventTrackSlots; ++slot) {
        EventTrackSpec t;
        t.slot = slot;
        // The three records move through cut, frame and fire mode together: i = 0 is the camera at
        // cut 0, frame 0, and i = 2 is the player at cut 2, frame 10, the only one with repeat
        // set.
        for (int i = 0; i < 3; ++i) {
            EventRecordSpec r;
            r.actorId = i == 0 ? kEventCameraActor : kEventPlayerActor;
            r.cut = i;
            r.frame = 5 * i;
            r.fireMode = static_cast<std::uint8_t>(i);
            r.repeat = i == 2 ? 1 : 0;
            t.records.push_back(r);
        }
        spec.tracks.push_back(t);
    }
    SdxSpec cues = SdxSampleSpec();
    cues.owner = "ev01";
    spec.extras = {{kEventEffectBank, BuildEf2(SampleEf2Spec())},
                   {kEventSeCues, BuildSdx(cues)},
                   {kEventSeAltCues, BuildSdx(cues)}};
    // These three extras hold 24 identical filler bytes instead of a block built by a writer.
    for (std::size_t extra : {kEventLightBlock, kEventFilterPresets, kEventLightContext})
        spec.extras.push_back({extra, Bytes(24, 0x11)});
    return spec;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::DemoEvent());
    seeds.Write("demo_wait", WriteEvent(demodata::DemoSecondEventSpec()).bytes);
    seeds.Write("every", WriteEvent(Every(false)).bytes);
    seeds.Write("every_older", WriteEvent(Every(true)).bytes);
    // Clearing the two flags drops just those parts; the cameras, tracks and extras of the full
    // spec stay in the block.
    EventSpec bare = Every(false);
    bare.hasSettings = false;
    bare.hasActors = false;
    seeds.Write("bare", WriteEvent(bare).bytes);
    return seeds.Result();
}
