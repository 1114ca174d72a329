/*
 * Stands one figure for the model viewer, using the FigureViewTable row of the current view
 * number. The calls go in order: SetView, RequestFiles, AreFilesReady polled until it gives 1,
 * Start, and later Stop. Each step looks the row up again from the stored number, so changing the
 * view between Start and Stop would release the packs of a different row. All of them share one
 * static player record holding the view, the object and its count.
 */
#include "event/figure/EventViewPlayer.h"

#include "esp/EspCallEffect.h"
#include "event/figure/FigureViewTable.h"
#include "file/FileRegistry.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/light/LightList.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "render/filter/cFilterManager.h"

#include <cstdio>

namespace {

struct cViewPlayer {
    std::int32_t view = 0;
    cObj* object = nullptr;
    std::int32_t shownCount = 0;
};

cViewPlayer& VP()
{
    static cViewPlayer player;
    return player;
}

constexpr std::uint32_t kRowSpawnWordId = 0x10040;

// An empty block resets the light list, which is how Stop clears the view's lights. A block the
// list refuses is only logged, and the caller carries on.
void SetViewLightBlock(const ViewLights& lights)
{
    if (lights.data == nullptr)
        LightList::Reset();
    else if (LightList::SetCutSceneData(lights.data, lights.size) == 0)
        HwDebugPrint("[View] the view light block of %zu bytes is refused", lights.size);
}

} // namespace

namespace EventViewPlayer {

void Init()
{
    VP() = cViewPlayer{};
}

void SetView(std::int32_t view)
{
    // Any number is stored unchecked; a view without a row shows up later, when RequestFiles or
    // Start returns 0.
    VP().view = view;
}

std::int32_t GetView()
{
    return VP().view;
}

const FigureViewRow* Row()
{
    const FigureViewRow* row = FigureViewTable::Find(VP().view);
    if (row == nullptr)
        HwDebugPrint("[View] view 0x%x has no row: refused", static_cast<unsigned>(VP().view));
    return row;
}

int RequestFiles()
{
    const FigureViewRow* row = Row();
    if (row == nullptr)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (row->packs[i][0] != -1)
            ObjFileManager::Request(row->packs[i][0], row->packs[i][1], 0);
    return 1;
}

int AreFilesReady()
{
    // Looks the row up directly instead of through Row(), so polling an unknown view every frame
    // gives 0 without filling the log.
    const FigureViewRow* row = FigureViewTable::Find(VP().view);
    if (row == nullptr)
        return 0;
    for (const auto& pack : row->packs)
        if (pack[0] != -1 && ObjFileManager::IsReady(pack[0], pack[1]) != 1)
            return 0;
    return 1;
}

// The view's packs go two purges on: its retired figure's model points into
// them until then (the last frame's draw among its users).
void ReleaseFiles()
{
    const FigureViewRow* row = FigureViewTable::Find(VP().view);
    if (row == nullptr)
        return;
    for (const auto& pack : row->packs)
        if (pack[0] != -1)
            ObjManager::ReleaseFilesLater(pack[0], pack[1], 0);
}

int Start(int withLights)
{
    const FigureViewRow* row = Row();
    if (row == nullptr)
        return 0;
    cViewPlayer& vp = VP();
    ObjSpawnInfo spawn;
    spawn.Init();
    if (row->objectId == static_cast<std::int32_t>(kRowSpawnWordId))
        spawn.spawnWordA = 1;
    // The stored pointer is simply overwritten, so a figure already standing has to be stopped
    // first.
    vp.object = ObjManager::Create(static_cast<std::uint32_t>(row->objectId), &spawn, -1);
    if (vp.object != nullptr) {
        vp.shownCount = 1;
        vp.object->OnEventBegin(0);
        vp.object->SetMeshFlag10(1);
        vp.object->SetMeshFlag20(1);
        vp.object->flags.fetch_and(~cObj::kFlagTargetable);
    } else {
        HwDebugPrint("[View] view 0x%x: object 0x%x not created", static_cast<unsigned>(row->view),
                     static_cast<unsigned>(row->objectId));
    }
    // Raised and lit whether or not the object stands: callers wait on it.
    GameFlags::SetBits(2, kShowingFlag);
    if (withLights == 1) {
        // A light number without a file falls back to light 0. View 0x113 names light 0x113, which
        // lies just past the range 0x100-0x112, so it is lit by view0000_00.evl.
        ViewLights lights = GetViewLights(row->light);
        if (lights.data == nullptr)
            lights = GetViewLights(0);
        SetViewLightBlock(lights);
    }
    cFilterManager& filter = FilterManager();
    filter.SetMode(0);
    filter.ShowBankSet(kViewerRoom, static_cast<std::uint32_t>(row->filterVariant));
    HwDebugPrint("[View] view 0x%x: object 0x%x, light 0x%x, filter %d", static_cast<unsigned>(row->view),
                 static_cast<unsigned>(row->objectId), static_cast<unsigned>(row->light), row->filterVariant);
    return 1;
}

void Stop()
{
    cViewPlayer& vp = VP();
    // The figure is retired before its packs are handed on for release. The effects and lights
    // below are cleared even when no object stands.
    if (vp.object != nullptr) {
        vp.object->Retire();
        vp.object = nullptr;
        ReleaseFiles();
        vp.shownCount = 0;
    }
    EspManager::KillAllInstances();
    LightList::RemoveByKey(kViewLightKey);
    SetViewLightBlock({});
}

cObj* GetObject(int n)
{
    // The count is 1 while a figure stands and 0 otherwise, so index 0 gives the figure and index
    // 1 gives null.
    return n < VP().shownCount ? VP().object : nullptr;
}

int HasObject()
{
    return VP().shownCount;
}

ViewLights GetViewLights(std::int32_t light)
{
    if (FigureViewTable::HasLightFile(light) == 0)
        return {};
    char path[40];
    // The number is written as four hex digits: 0x50a becomes view050a_00.evl. HasLightFile has
    // already bounded it, so the path fits the buffer.
    std::snprintf(path, sizeof path, "ra80.dat\\view%04x_00.evl", static_cast<unsigned>(light));
    std::uint32_t size = 0;
    const void* data = FindFile(path, &size);
    if (data == nullptr)
        return {};
    return {data, size};
}

void Release()
{
    // Unlike Stop, this leaves the packs and the running effects alone and drops just the figure
    // and the light list's event state.
    cViewPlayer& vp = VP();
    if (vp.object != nullptr)
        vp.object->Retire();
    vp.object = nullptr;
    vp.shownCount = 0;
    LightList::ResetEventLights();
    LightList::SetObjectSource(0);
}

} // namespace EventViewPlayer
