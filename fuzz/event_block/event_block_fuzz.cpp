// Event data block: read in place; when accepted, every track's records and
// extra blocks are walked, the actor table asked for every actor, cut and
// take (each take's motion and colours walked curve by curve and put
// through the actors' in-place patch), each cut's entries sampled at both
// ends, and a Module played out on a stub source with every track bound
// (12 frames at most, with a skip on the way). Whatever is read lies
// inside the input.

#include "EventPlay.h"
#include "Inside.h"

#include "event/units/EventActorIds.h"
#include "event/units/MotionPatchTable.h"
#include "model/MotQuery.h"

#include <algorithm>
#include <vector>

namespace {

using fuzzevent::gSink;

// The frames played, the skip halfway: the units' frame steps, the cut
// changes the records make and the skip to the end, not a whole cut-scene
// an input may ask for.
constexpr int kPlayFrames = 12;
// The curves of a take evaluated, the first of them: every curve is read
// by the same code, and a take of thousands made each input a crawl (the
// patch still walks them all).
constexpr int kCurvesWalked = 64;

struct cCheck {
    const std::uint8_t* base;
    std::size_t size;
    void In(const void* p, std::uint64_t n) const { fuzzcheck::Inside(base, size, p, n); }
};

void WalkTracks(const cCheck& c, const EventData& data)
{
    for (int t = 0; t < kEventTrackCount; ++t) {
        const EventTrack* track = data.GetTrack(t);
        if (track->GetHeader() != nullptr)
            c.In(track->GetHeader(), 16);
        float sum = static_cast<float>(track->GetTableWord());
        for (int i = 0; i < track->Count(); ++i) {
            c.In(track->GetRecord(i), track->RecordBytes());
            const EventRecord r = track->GetKey(i);
            sum += static_cast<float>(r.ActorId()) + static_cast<float>(r.Cut()) + static_cast<float>(r.Frame()) +
                   static_cast<float>(r.FireMode() + r.TimeKind());
        }
        for (const EventBlock b : {track->GetExtra(), track->GetExtra2()})
            if (b)
                c.In(b.data, b.size);
        gSink = sum;
    }
}

// A take's curves as the actor unit reads and patches them: every curve
// before the end record evaluated, the es007f bone move made (once).
void WalkTake(const cCheck& c, EventActor& actor, EventBlock b)
{
    const MotFile m = MotFile::Make(b.data, b.size);
    if (!m)
        return;
    const int curves = std::min(MotCurveCount(m), kCurvesWalked);
    float sum = 0.0f;
    for (int i = 0; i < curves; ++i) {
        c.In(m.Record(i), MotLayout::kRecordBytes);
        sum += MotEvalCurve(m, i, 3.5f);
    }
    actor.PatchCutMotion(m);
    gSink = sum;
}

void WalkActors(const cCheck& c, const EventData& data, int cuts, EventActor& actor)
{
    const ActorTable& actors = *data.GetActorTable();
    float sum = 0.0f;
    for (int a = 0; a < actors.Count(); ++a) {
        sum += static_cast<float>(actors.FindIdOf(a)) +
               static_cast<float>(actors.Find(actors.FindIdOf(a), actors.FindIndexOf(a)));
        for (int cut = 0; cut < cuts + 1; ++cut) {
            for (int take = 0; take <= actors.GetTakeCount(a, cut) && take < 64; ++take) {
                sum += static_cast<float>(actors.GetTakeType(a, cut, take) + actors.GetCutFlags(a, cut, take)) +
                       static_cast<float>(actors.GetTakeLength(a, cut, take));
                for (const EventBlock b : {actors.GetCutMotion(a, cut, take), actors.GetCutColors(a, cut, take)})
                    if (b) {
                        c.In(b.data, b.size);
                        WalkTake(c, actor, b);
                    }
            }
        }
    }
    gSink = sum;
}

void SampleCuts(const CameraCutSet& set)
{
    EventCameraState s;
    float sum = 0.0f;
    for (int lane = 0; lane < set.GetLaneCount() + 1; ++lane) {
        for (int cut = 0; cut < set.GetCutCount() + 1; ++cut) {
            for (int take = 0; take <= set.GetTakeCount(lane, cut) && take < 64; ++take) {
                const float length = set.GetLength(lane, cut, take);
                set.Sample(&s, lane, cut, take, 0.0f);
                sum += s.eye.x + s.fov;
                set.Sample(&s, lane, cut, take, length - 1.0f);
                sum += s.target.z + s.roll + static_cast<float>(set.FindOwnType(lane, cut, take));
            }
        }
        set.SampleEnd(&s, lane, set.GetCutCount());
        sum += s.eye.y;
    }
    gSink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzevent::cStage stage;
    std::vector<std::uint8_t> block(data, data + size);
    EventData event;
    event.SetIdentity(0, 1);
    if (event.Read(block.empty() ? nullptr : block.data(), block.size()) == 0)
        return 0;
    const cCheck c{block.data(), block.size()};
    WalkTracks(c, event);
    EventActor& patcher = stage.module.Obj().Actor(0);
    patcher.dataId = EventActorIds::kPivotData;
    patcher.objectId = EventActorIds::kPivotObject;
    MotionPatchTable::Clear();
    WalkActors(c, event, event.GetCutSet()->GetCutCount(), patcher);
    SampleCuts(*event.GetCutSet());
    stage.PlayOut(event, 0, 1, kPlayFrames, kPlayFrames / 2);
    return 0;
}
