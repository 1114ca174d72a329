/*
 * Parses a settings string into an ordered list of frame and value pairs and replays it against a
 * count of frames spent in the play state. Configure fills the one shared list and Step moves a
 * cursor forward through it. Each due value goes to Send, which gathers serials under the object
 * lock, then looks each up again to switch it.
 */
#include "app/DevGimmickCommand.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"
#include "scene/SceneManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace DevGimmickCommand {

namespace {

constexpr int kMaxCommands = 8;
constexpr int kMaxGimmicks = 256;
constexpr std::uint32_t kGimmickKind = 5;

struct cDevGimmickCommand {
    int count = 0;
    int frames[kMaxCommands] = {};
    int values[kMaxCommands] = {};
    int next = 0;
    int played = 0;
};
cDevGimmickCommand gDevGimmickCommand;

// The serials of the living gimmicks, at most kMaxGimmicks; the count.
int CollectGimmicks(std::uint32_t* serials)
{
    int n = 0;
    HwLockGuard hold(ObjManager::Lock());
    for (eObjList which : {kObjListMain, kObjListOverflow}) {
        cObjListBase& list = ObjManager::List(which);
        for (cObjListBase::cNode* node = list.Begin(); node != list.End() && n < kMaxGimmicks; node = node->next) {
            const cObj* o = cObjListBase::ObjOf(node);
            if (o != nullptr && !o->IsRetired() && (o->objId >> 16) == kGimmickKind)
                serials[n++] = o->serial;
        }
    }
    return n;
}

void Send(int value)
{
    std::uint32_t serials[kMaxGimmicks];
    const int n = ObjManager::IsStarted() != 0 ? CollectGimmicks(serials) : 0;
    int sent = 0;
    for (int k = 0; k < n; ++k) {
        // The lock is released by now and an earlier SetSwitch may have changed the objects, so
        // each serial is looked up afresh; one that finds no cGameObj is skipped and left out of
        // the logged count.
        if (auto* g = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(serials[k]))) {
            g->SetSwitch(value);
            ++sent;
        }
    }
    HwDebugPrint("[DevGimmickCommand] command %d to %d gimmicks\n", value, sent);
}

} // namespace

void Configure()
{
    gDevGimmickCommand = cDevGimmickCommand{};
    const char* text = DevSettings::GetString("DEV_GIMMICK_COMMAND");
    if (text == nullptr)
        return;
    // Filled aside and copied over only at the end, so one bad pair drops the whole key and leaves
    // the list empty.
    cDevGimmickCommand parsed;
    for (const char* at = text; at != nullptr && *at != '\0';) {
        int frame = 0, value = 0;
        if (std::sscanf(at, "%d %d", &frame, &value) != 2 || frame < 0 || parsed.count == kMaxCommands ||
            (parsed.count > 0 && frame < parsed.frames[parsed.count - 1])) {
            HwDebugNotice("[DevGimmickCommand] DEV_GIMMICK_COMMAND wants at most 8 pairs of a frame (0 or more, "
                          "in order) and a value: ignored");
            return;
        }
        parsed.frames[parsed.count] = frame;
        parsed.values[parsed.count] = value;
        ++parsed.count;
        at = std::strchr(at, ',');
        if (at != nullptr)
            ++at;
    }
    gDevGimmickCommand = parsed;
}

void Step()
{
    cDevGimmickCommand& c = gDevGimmickCommand;
    if (c.next >= c.count || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    // Frames are in ascending order, so this can stop at the first command not yet due. With "10
    // 1, 10 2, 30 0", frame 10 sends 1 then 2, and frame 30 sends 0.
    while (c.next < c.count && c.frames[c.next] <= c.played)
        Send(c.values[c.next++]);
    ++c.played;
}

} // namespace DevGimmickCommand
