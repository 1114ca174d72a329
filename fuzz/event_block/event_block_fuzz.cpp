// Event data block: read in place; when accepted, every track's records and
// extra blocks are walked, the actor table asked for every actor, cut and
// take, each cut's entries sampled at both ends, and a Module played out on
// a stub source with every track bound (at most a few hundred frames, with
// a skip on the way). Whatever is read lies inside the input.

#include "EventPlay.h"
#include "Inside.h"

#include <vector>

namespace {

using fuzzevent::gSink;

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

void WalkActors(const cCheck& c, const EventData& data, int cuts)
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
                    if (b)
                        c.In(b.data, b.size);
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
    WalkActors(c, event, event.GetCutSet()->GetCutCount());
    SampleCuts(*event.GetCutSet());
    stage.PlayOut(event, 0, 1);
    return 0;
}
