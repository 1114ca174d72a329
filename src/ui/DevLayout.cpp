/*
 * Builds one layout scene as a group from a developer setting, plays it and logs where a chosen
 * object sits. Step requests the layout, waits for its data and creates the group; later calls
 * count frames, log at intervals and sweep the radial fills. The settings and progress live in
 * gDriver, from which End releases the group and the layout. SweepRadials works on the group it is
 * given, so DevHud uses it for its element too.
 */
#include "ui/DevLayout.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdWorkManager.h"
#include "render/cFixedList.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/layout/cIdWorkRadial.h"

#include <cstdio>

namespace DevLayout {

namespace {

constexpr int kLayer = 72;
// Layer 72 draws in table 124, whose 16 buckets take priorities 0..15.
constexpr int kPriority = 8;
constexpr std::uint32_t kAllModes = 0xFFFFFFFFu;
constexpr int kDefaultNode = 2;
constexpr int kLogInterval = 60;

struct cDriver {
    int configured = 0;
    int kind = 0, number = 0, scene = 0, node = kDefaultNode;
    int requested = 0;
    int group = -1;
    int failed = 0;
    int frames = 0;
};

cDriver gDriver;

// Looks the object up by number each time, so no pointer is held between frames. A node missing
// from the group skips the draw tally as well.
void LogTitle()
{
    const cIdWorkBase* title = IdWorkManager::FindObject(gDriver.group, gDriver.node);
    if (title == nullptr)
        return;
    char line[320];
    std::snprintf(line, sizeof line, "[DevLayout] frame %d: node %d at (%.1f, %.1f)", gDriver.frames, gDriver.node,
                  title->screenPosition.x, title->screenPosition.y);
    HwDebugNotice(line);
    char tally[256];
    IdDrawTally::Describe(tally, sizeof tally);
    std::snprintf(line, sizeof line, "[DevLayout] frame %d: %s", gDriver.frames, tally);
    HwDebugNotice(line);
}

} // namespace

void Configure()
{
    gDriver = cDriver{};
    const char* value = DevSettings::GetString("DEV_LAYOUT");
    if (value == nullptr)
        return;
    int kind = 0, number = 0, scene = 0, node = kDefaultNode;
    // sscanf returns how many values it read: "1 2 3" gives 3 and leaves the node at its default
    // 2, while "1 2" gives 2 and is refused. Reading into locals keeps a refused setting out of
    // gDriver.
    const int n = std::sscanf(value, "%d %d %d %d", &kind, &number, &scene, &node);
    if (n < 3 || kind < 0 || number < 0 || scene < 0 || scene > 0xffff || node < 1 || node > 999) {
        HwDebugPrint("[DevLayout] [DEV_LAYOUT] %s: not a kind, a number and a scene", value);
        return;
    }
    gDriver.configured = 1;
    gDriver.kind = kind;
    gDriver.number = number;
    gDriver.scene = scene;
    gDriver.node = node;
}

void Step()
{
    // A failed build is remembered, so it is neither repeated nor logged every frame.
    if (gDriver.configured == 0 || gDriver.failed != 0 || IdWorkManager::IsStarted() == 0)
        return;
    if (gDriver.group >= 0) {
        if (++gDriver.frames % kLogInterval == 0)
            LogTitle();
        SweepRadials(gDriver.group, gDriver.frames);
        return;
    }
    if (gDriver.requested == 0) {
        gDriver.requested = 1;
        IdDataManager::Request(gDriver.kind, gDriver.number);
    }
    const IdDataEntry* entry = IdDataManager::Get(gDriver.kind, gDriver.number);
    // An entry can be present while its data is still null, so both are tested before building.
    if (entry == nullptr || entry->data == nullptr)
        return;
    int handle = -1;
    if (IdWorkManager::CreateGroup(&handle, 0, IdWorkManager::kListObjects, kLayer, gDriver.kind, gDriver.number,
                                   gDriver.scene, kPriority, kAllModes, 0) == 0) {
        // The request stays marked, so End still releases the layout after a failed build.
        gDriver.failed = 1;
        HwDebugPrint("[DevLayout] layout %d %d: scene %d not built", gDriver.kind, gDriver.number, gDriver.scene);
        return;
    }
    gDriver.group = handle;
    IdWorkManager::PlayGroup(handle, cIdWorkBase::kPlay);
    char line[128];
    std::snprintf(line, sizeof line, "[DevLayout] layout %d %d scene %d: group %d built, %d objects", gDriver.kind,
                  gDriver.number, gDriver.scene, handle, IdWorkManager::GetGroupCount(handle));
    HwDebugNotice(line);
    LogTitle();
    // Sets the fill for frame 0 at once; the next Step counts to 1, so the sweep runs on without a
    // jump.
    SweepRadials(handle, 0);
}

void End()
{
    // The group goes first, as it was built from the layout released after it.
    if (gDriver.group >= 0)
        IdWorkManager::ReleaseGroup(&gDriver.group);
    if (gDriver.requested != 0)
        IdDataManager::Release(gDriver.kind, gDriver.number);
    gDriver = cDriver{};
}

int GetGroup()
{
    return gDriver.group;
}

void SweepRadials(int group, int frame)
{
    if (group < 0 || IdWorkManager::IsStarted() == 0)
        return;
    // The remainder is taken before 1 is added, so the fill never reaches 0: frame 29 gives 30/60,
    // or 0.5, and frame 60 starts again at 1/60.
    const float fill = static_cast<float>(frame % kRadialSweepFrames + 1) / static_cast<float>(kRadialSweepFrames);
    // Each Enter needs its Leave, so the loop below must not return early.
    IdWorkManager::EnterObjectEdit("SweepRadials");
    const cFixedList* list = IdWorkManager::GetList(IdWorkManager::kListObjects);
    for (cFixedList::cNode* n = list->Begin(); n != list->End(); n = n->next) {
        auto* o = static_cast<cIdWorkBase*>(n->value);
        // The object list is shared by the groups, so others are passed over by handle.
        if (o->groupHandle != group)
            continue;
        if (auto* radial = dynamic_cast<cIdWorkRadial*>(o))
            radial->fill = fill;
    }
    IdWorkManager::LeaveObjectEdit();
}

} // namespace DevLayout
