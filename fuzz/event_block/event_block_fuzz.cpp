// Event data block: read in place; when accepted, every track's records and
// extra blocks are walked, the actor table asked for every actor, cut and
// take, each cut's entries sampled at both ends, and a Module played out on
// a stub source with every track bound (at most a few hundred frames, with
// a skip on the way). Whatever is read lies inside the input.

#include "Inside.h"
#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"

#include <vector>

namespace {

volatile float gSink;

class StubSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

int gSkip = 0;

struct cStartup {
    StubSource source;
    EventPlayer player;
    Module module;
    cStartup()
    {
        Module::SetHooks({[](int) -> std::uint32_t { return 0; }, []() -> std::uint32_t { return 0; },
                          [](std::uint32_t) {}, [](std::uint32_t) { return 1; }, [](std::uint32_t) {},
                          [] { return 0; }, [] { return 0; }});
        EnvUnit::SetHooks({[] { return gSkip; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
    }
};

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

void PlayOut(cStartup& s, EventData& data)
{
    s.source.data = &data;
    s.module.Attach(&s.player);
    if (s.module.PlayForeground(0, 1) == 0)
        return;
    s.module.Update();
    for (int t = 0; t < kEventTrackCount; ++t)
        s.module.Camera().BindTrack(data.GetTrack(t));
    for (int frame = 0; frame < 400 && s.module.IsAlive(); ++frame) {
        gSkip = frame == 200 ? 1 : 0;
        s.module.Update();
        for (int t = 0; t < kEventTrackCount; ++t) {
            const EventTrack* track = s.module.GetTrack(t);
            for (int i = 0; track != nullptr && i < track->Count() && i < 32; ++i)
                gSink = static_cast<float>(s.module.Camera().IsRecordFired(track->GetKey(i), 0));
        }
    }
    s.module.Stop();
    s.player.ClearChannels();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static cStartup startup;
    std::vector<std::uint8_t> block(data, data + size);
    EventData event;
    event.SetIdentity(0, 1);
    if (event.Read(block.empty() ? nullptr : block.data(), block.size()) == 0)
        return 0;
    const cCheck c{block.data(), block.size()};
    WalkTracks(c, event);
    WalkActors(c, event, event.GetCutSet()->GetCutCount());
    SampleCuts(*event.GetCutSet());
    PlayOut(startup, event);
    return 0;
}
