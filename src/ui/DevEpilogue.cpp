/*
 * Plays the epilogue presentation from a developer setting, as a small state machine kept in
 * gDevEpilogue. Configure arms it, Step moves it from request through waiting to playing, at most
 * one stage a call, and End releases the data and disarms it.
 */
#include "ui/DevEpilogue.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/element/HudId.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdDataManager.h"
#include "ui/mess/ChapterInfoDisplay.h"

#include <cstdlib>

namespace DevEpilogue {

namespace {

constexpr int kDevEpilogueWait = 600, kDevEpilogueLogEvery = 60;

struct cDevEpilogue {
    int configured = 0;
    int requested = 0;
    int started = 0;
    int gaveUp = 0;
    int waited = 0;
    int frame = 0;
};

cDevEpilogue gDevEpilogue;

// The chapter layout read and bound with scenes (a missing file is ready
// too, with nothing in it).
int DevEpilogueLayoutBound()
{
    const std::uint32_t id = ChapterInfoDisplay::kElementA;
    const IdDataEntry* e = IdDataManager::Get(HudId::GetDataKind(id), HudId::GetFileNumber(id));
    return e != nullptr && e->SceneCount() > 0 ? 1 : 0;
}

} // namespace

void Configure()
{
    // Clears the state without releasing data, so a run in progress needs End first.
    gDevEpilogue = cDevEpilogue{};
    const char* value = DevSettings::GetString("DEV_EPILOGUE");
    // atoi gives 0 for text that is not a number, so such a value leaves the key off.
    gDevEpilogue.configured = value != nullptr && std::atoi(value) != 0 ? 1 : 0;
}

void Step()
{
    cDevEpilogue& d = gDevEpilogue;
    if (d.configured == 0 || d.gaveUp != 0 || !GameFlags::Test(2, GameFlags::kInRoom))
        return;
    if (d.requested == 0) {
        ChapterInfoDisplay::RequestData();
        d.requested = 1;
        return;
    }
    if (d.started == 0) {
        if (ChapterInfoDisplay::IsDataReady() == 0 || DevEpilogueLayoutBound() == 0) {
            // Only calls made in a room are counted, as Step returns earlier elsewhere. After
            // giving up, requested stays set, so End still releases the data.
            if (++d.waited >= kDevEpilogueWait) {
                d.gaveUp = 1;
                HwDebugNotice("[DevEpilogue] no data");
            }
            return;
        }
        ChapterInfoDisplay::Start();
        d.started = 1;
        d.frame = 0;
        HwDebugNotice("[DevEpilogue] started");
        return;
    }
    // The count is raised first: the call after the start sends 1.0, not 0.
    ChapterInfoDisplay::SetTime(static_cast<float>(++d.frame));
    if (d.frame % kDevEpilogueLogEvery == 0)
        HwDebugPrint("[DevEpilogue] frame %d: time %.1f, stage %d", d.frame,
                     static_cast<double>(ChapterInfoDisplay::GetTime()), ChapterInfoDisplay::GetStage());
}

void End()
{
    if (gDevEpilogue.started != 0 || gDevEpilogue.requested != 0)
        ChapterInfoDisplay::ReleaseData();
    gDevEpilogue = cDevEpilogue{};
}

} // namespace DevEpilogue
