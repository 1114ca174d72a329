// One frame of room 0x1b0 in the platform battle (the trigger and
// per-frame tables, the camera rig on the platform's path, the hint
// gauge) against 40 bare flag-pair tests and one segment projection.

#include "gimmick/gm030e.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR1b0.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace {

// Weighs a frame of the platform battle against the flag lookups and the path projection at its
// core. The field sets a run of progress flags, offers one platform through the lookup hook, and
// gives the camera and hint state starting values directly, since neither benchmark calls Start.
// The hook finds the platform through a static pointer to the live field, so two fields must not
// exist at once.
struct cPlatformField {
    cGameObj player;
    cGameObj platform;
    cR1b0 room{};

    static inline cPlatformField* current = nullptr;
    static cObj* Find(std::uint32_t id, int entry, int)
    {
        // Both the id and the entry must match; the same id with another entry yields null.
        return id == gm030e::kId && entry == cR1b0::kPlatformEntry ? &current->platform : nullptr;
    }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cPlatformField()
    {
        current = this;
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        // Walks the flags by value with both ends included, so it depends on the numbering between
        // these two constants.
        for (int f = cR1b0::kStarted; f <= cR1b0::kSlowStarted; ++f)
            SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(-50.0f, 10.0f, 30.0f, 1.0f);
        room.roomId = cR1b0::kRoom;
        room.hintState = -1;
        room.cameraDistance = 12.0f;
        room.cameraBlend = 60.0f;
        room.pathReselect = 1;
        room.cameraFov = 0.9599311f;
        room.cameraEye = D3DXVECTOR4(-60.0f, 12.0f, 60.0f, 1.0f);
    }
    ~cPlatformField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
        current = nullptr;
    }
};

void BM_R1b0Update(benchmark::State& state)
{
    cPlatformField field;
    float step = 0.0f;
    for (auto _ : state) {
        field.player.Position().x = -50.0f + (step += 0.001f);
        field.room.Update();
        benchmark::DoNotOptimize(field.room.cameraEye);
    }
}
BENCHMARK(BM_R1b0Update);

void BM_R1b0BareWork(benchmark::State& state)
{
    cPlatformField field;
    const cR1b0::cSegment& s = cR1b0::kPath[3];
    for (auto _ : state) {
        int fired = 0;
        // The mask wraps the index after 32, so 40 tests cover 32 flags and read the first eight
        // twice. The second lookup of a pair is skipped when the first flag is clear.
        for (int i = 0; i < 40; ++i)
            fired += IsProgressFlagSet(cR1b0::kStarted + (i & 31)) != 0 && IsProgressFlagSet(cR1b0::kClear) == 0;
        const D3DXVECTOR4& e = field.room.cameraEye;
        const float ax = s.end.x - s.start.x, ay = s.end.y - s.start.y, az = s.end.z - s.start.z;
        // Projects the eye onto the segment's line: 0 is the start, 1 the end, and nothing is
        // clamped. With a segment 10 long and the eye 4 along it, this is 40 / 100 = 0.4. The
        // segment must have a length, or the divisor is zero.
        const float t = ((e.x - s.start.x) * ax + (e.y - s.start.y) * ay + (e.z - s.start.z) * az) /
                        (ax * ax + ay * ay + az * az);
        benchmark::DoNotOptimize(fired);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_R1b0BareWork);

} // namespace
