/*
 * Starts one configured action on one object, once. Configure stores the request only after the
 * whole key has parsed, and the default frame of -1 is never due. Step retries each frame of play
 * until the object can be found.
 */
#include "app/DevObjAction.h"

#include "app/DevPlayFrame.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"

#include <cstdio>

namespace DevObjAction {

namespace {

struct cDevObjAction {
    cDevPlayFrame at;
    unsigned target = 0;
    int action = 0;
};
cDevObjAction gDevObjAction;

} // namespace

void Configure()
{
    gDevObjAction = cDevObjAction{};
    const char* value = DevSettings::GetString("DEV_OBJ_ACTION");
    if (value == nullptr)
        return;
    int frame = 0, action = 0;
    unsigned target = 0;
    if (std::sscanf(value, "%d %x %d", &frame, &target, &action) != 3 || frame < 0 || target == 0 || action < 1) {
        HwDebugNotice("[DevObjAction] DEV_OBJ_ACTION wants a frame, an object id and an action of 1 or more: ignored");
        return;
    }
    gDevObjAction.at.frame = frame;
    gDevObjAction.target = target;
    gDevObjAction.action = action;
}

// DevObjAction::Step. In: the scene state and the target's objects. State:
// frames of play counted. Out: the action set once on the first living one.
void Step()
{
    // Due also advances the count of play frames, so it must be called exactly once per Step.
    if (gDevObjAction.at.Due() == 0)
        return;
    cObj* o = ObjManager::FindByIdIndex(gDevObjAction.target, 0);
    if (o == nullptr || o->IsRetired())
        return;
    // Fired only once a target is in hand, so a missing object leaves the action due. With frame
    // 300 and an object first found at 450, the log says 450.
    gDevObjAction.at.Fire();
    o->SetAction(o->mode, gDevObjAction.action, 0, 0);
    char line[96];
    std::snprintf(line, sizeof line, "[DevObjAction] frame %d: %05x action %d", gDevObjAction.at.Current(),
                  gDevObjAction.target, gDevObjAction.action);
    HwDebugNotice(line);
}

} // namespace DevObjAction
