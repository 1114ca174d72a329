#include "event/DevEvent.h"

#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cstdio>

namespace DevEvent {
namespace {

struct cDriver {
    int number = -1;
    int startFrame = 0;
    int played = 0;
    int started = 0;
    int lastState = Module::kIdle;
    int lastCut = -1;
    int playFrames = -1; // updates since the playhead's first frame
    int done = 0;
};

cDriver gDriver;

void Note(const char* what)
{
    char line[160];
    const cGameObj* player = SceneManager::GetPlayerObject();
    if (player != nullptr) {
        std::snprintf(line, sizeof line, "[DevEvent] event %02x %s; player at (%.3f, %.3f, %.3f)", gDriver.number,
                      what, player->centre.x, player->centre.y, player->centre.z);
    } else {
        std::snprintf(line, sizeof line, "[DevEvent] event %02x %s; no player", gDriver.number, what);
    }
    HwDebugNotice(line);
}

// The lines of one frame: the cut the playhead entered, the end, and the
// Module's return to idle with the state of the event's GameFlags bit.
void Watch()
{
    const Module* module = EventPlayer::Instance().Find(0, gDriver.number);
    const int state = module != nullptr ? module->GetState() : Module::kIdle;
    const int before = gDriver.lastState;
    gDriver.lastState = state;
    char what[96];
    const bool inPlay = state == Module::kPlay || state == Module::kReleaseWait;
    if (before == Module::kPlay)
        ++gDriver.playFrames;
    else if (before >= Module::kSetup && before <= Module::kStart && inPlay)
        gDriver.playFrames = 0;
    if (state == Module::kPlay) {
        const int cut = module->Env().GetCut();
        if (cut != gDriver.lastCut && gDriver.lastCut >= 0) {
            std::snprintf(what, sizeof what, "cut %d at %.0f", cut, module->Env().GetAbsoluteFrame());
            Note(what);
        }
        gDriver.lastCut = cut;
    }
    if (state == Module::kReleaseWait && before != Module::kReleaseWait) {
        std::snprintf(what, sizeof what, "ended at frame %d", gDriver.playFrames);
        Note(what);
    }
    if (module == nullptr) {
        gDriver.done = 1;
        std::snprintf(what, sizeof what, "done: GameFlags word 2 bit 0x40000000 %s",
                      GameFlags::Test(2, Module::kNumberedEventBit) ? "set" : "clear");
        Note(what);
    }
}

void Start()
{
    gDriver.started = 1;
    // Its first step comes with the scene frame's.
    if (PlayEvent(0, gDriver.number, 1) == 0) {
        Note("refused");
        gDriver.done = 1;
        return;
    }
    char what[64];
    std::snprintf(what, sizeof what, "started at play frame %d", gDriver.played);
    Note(what);
    gDriver.lastState = Module::kSetup;
    Watch();
}

} // namespace

void Configure()
{
    gDriver = cDriver{};
    const char* value = DevSettings::GetString("DEV_EVENT");
    if (value == nullptr)
        return;
    unsigned number = 0;
    int frame = 0;
    const int n = std::sscanf(value, "%x %d", &number, &frame);
    if (n < 1 || number > 0xff) {
        HwDebugPrint("[DevEvent] [DEV_EVENT] %s: not an event number and a frame", value);
        return;
    }
    gDriver.number = static_cast<int>(number);
    gDriver.startFrame = n >= 2 && frame > 0 ? frame : 0;
}

int IsConfigured() { return gDriver.number >= 0; }

// DevEvent::Step. In: the scene manager's state, the event player. State:
// frames of play counted until the start, the playhead's frames since its
// first. Out: the event started once through the event player (which steps
// it in the scene frame), its lines logged.
void Step()
{
    if (gDriver.number < 0 || gDriver.done != 0)
        return;
    if (gDriver.started != 0) {
        Watch();
        return;
    }
    if (SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    if (gDriver.played < gDriver.startFrame) {
        ++gDriver.played;
        return;
    }
    Start();
}

void End() { gDriver.done = 1; }

} // namespace DevEvent
