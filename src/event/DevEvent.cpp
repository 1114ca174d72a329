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
// frames of play counted until the start. Out: the event started once
// through the event player (which steps it in the scene frame and names its
// cuts and its end); its return to idle logged with the event's GameFlags
// bit.
void Step()
{
    if (gDriver.number < 0 || gDriver.done != 0)
        return;
    if (gDriver.started != 0) {
        if (EventPlayer::Instance().Find(0, gDriver.number) != nullptr)
            return;
        gDriver.done = 1;
        char what[96];
        std::snprintf(what, sizeof what, "done: GameFlags word 2 bit 0x40000000 %s",
                      GameFlags::Test(2, Module::kNumberedEventBit) ? "set" : "clear");
        Note(what);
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
