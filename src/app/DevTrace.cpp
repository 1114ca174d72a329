/*
 * Folds the room and the live objects of each frame of play into one running hash, then logs it
 * and asks to quit once the set number of frames has gone by. Configure arms the trace and puts
 * file reads and movies on frame time, Step gathers and folds one frame, and End undoes the timing
 * changes. They share gTrace, where a frame count of 0 means that no trace runs.
 */
#include "app/DevTrace.h"

#include "hw/debug/HwDebug.h"
#include "file/FileSystem.h"
#include "hw/os/DevSettings.h"
#include "hw/app/FramePacer.h"
#include "hw/os/HwOs.h"
#include "movie/MovieKit.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "obj/cObj.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

namespace DevTrace {
namespace {

constexpr std::uint64_t kHashStart = 1469598103934665603u;
constexpr std::uint64_t kHashPrime = 1099511628211u;
constexpr int kMaxFrames = 1000000;

struct cTrace {
    int frames = 0; // 0: no trace
    int played = 0;
    std::uint64_t hash = kHashStart;
    std::vector<cEntry> entries;
};
cTrace gTrace;

std::uint64_t Fold(std::uint64_t hash, std::int64_t v)
{
    // All eight bytes go in, lowest first, so small and negative values take the same number of
    // rounds: -1 folds eight 0xff bytes.
    for (int i = 0; i < 8; ++i, v >>= 8)
        hash = (hash ^ static_cast<std::uint8_t>(v)) * kHashPrime;
    return hash;
}

std::int64_t Hundredths(float v)
{
    // Rounding comes before folding, so 1.234 and 1.2341 both give 123. NaN and infinities have no
    // integer to round to and share one marker value.
    return std::isfinite(v) ? std::llround(static_cast<double>(v) * 100.0) : 0x7fffffff;
}

} // namespace

std::uint64_t FoldFrame(std::uint64_t hash, int room, cEntry* entries, int count)
{
    // Workers insert what they make in the order they reach the list: the
    // frame is folded in a fixed order of its own.
    std::sort(entries, entries + count, [](const cEntry& a, const cEntry& b) {
        // All five fields take part, so entries that tie are identical and their order cannot
        // change the hash. The caller's array itself is reordered.
        return std::tie(a.id, a.action, a.x, a.y, a.z) < std::tie(b.id, b.action, b.x, b.y, b.z);
    });
    // The count goes in ahead of the entries, so a frame without objects still moves the hash on.
    hash = Fold(Fold(hash, room), count);
    for (int i = 0; i < count; ++i)
        for (std::int64_t v : {entries[i].id, entries[i].action, entries[i].x, entries[i].y, entries[i].z})
            hash = Fold(hash, v);
    return hash;
}

void Configure()
{
    gTrace = cTrace{};
    if (DevSettings::Find("DEV_TRACE") == nullptr)
        return;
    const int frames = DevSettings::GetInt("DEV_TRACE", 0);
    if (frames < 1 || frames > kMaxFrames) {
        HwDebugNotice("[DevTrace] DEV_TRACE wants a frame count (1-1000000): ignored");
        return;
    }
    gTrace.frames = frames;
    Hw::SetLockstepReads(1);
    MovieSetFrameClock(Hw::kFramePeriod60 / 1000.0);
    HwDebugPrint("[DevTrace] tracing %d frames of play\n", frames);
}

void Step()
{
    // Once the last frame is counted this keeps later calls from folding more or asking to quit
    // again.
    if (gTrace.frames == 0 || gTrace.played >= gTrace.frames)
        return;
    // Frames outside play are neither folded nor counted.
    if (SceneManager::GetState() != SceneManager::kStatePlay || !ObjManager::IsStarted())
        return;
    gTrace.entries.clear();
    for (eObjList list : {kObjListMain, kObjListScroll, kObjListThird, kObjListSpecial, kObjListEvent, kObjListOverflow}) {
        const cObjListBase& objects = ObjManager::List(list);
        for (const cObjListBase::cNode* n = objects.Begin(); n != objects.End(); n = n->next) {
            cObj* o = cObjListBase::ObjOf(n);
            if (o == nullptr)
                continue;
            const D3DXVECTOR4& p = o->Position();
            gTrace.entries.push_back({o->objId, o->action, Hundredths(p.x), Hundredths(p.y), Hundredths(p.z)});
        }
    }
    gTrace.hash = FoldFrame(gTrace.hash, SceneManager::GetRoomId(), gTrace.entries.data(),
                            static_cast<int>(gTrace.entries.size()));
    // With a count of 1 the first frame of play already passes this test and is logged.
    if (++gTrace.played < gTrace.frames)
        return;
    char line[96];
    std::snprintf(line, sizeof line, "[DevTrace] %d frames: hash %016llx", gTrace.played,
                  static_cast<unsigned long long>(gTrace.hash));
    HwDebugNotice(line);
    Hw::RequestQuit();
}

void End()
{
    // Without a trace the lockstep setting and the movie clock are left alone, since Configure
    // never touched them.
    if (gTrace.frames != 0) {
        Hw::SetLockstepReads(0);
        // Frames run back to back keep the frame clock.
        MovieSetFrameClock(Hw::AppFramePacer().IsFreeRunning() ? Hw::kFramePeriod60 / 1000.0 : 0.0);
    }
    gTrace = cTrace{};
}

} // namespace DevTrace
