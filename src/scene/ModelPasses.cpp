/*
 * Connects model drawing to the scene. InstallModelPasses hands the model layer an item drawer and
 * a set of callbacks; these look up environment columns or read the two debug switches at the time
 * they are called, so a changed switch needs no new install.
 */
#include "scene/ModelPasses.h"

#include "model/ModelDrawServices.h"
#include "render/EnvAreaList.h"
#include "scene/EnvMapSet.h"
#include "scene/MeshPass.h"
#include "scene/SceneManager.h"

#include <atomic>

namespace {

// The switches are independent on/off values that guard no other data, so relaxed order is enough.
std::atomic<int> gNoCull{0};
std::atomic<int> gCamera3Off{0};

} // namespace

void DrawModelItem(const cModelDrawItem& item)
{
    MeshPassTable(item).DrawCurrent();
}

// The environment of a position: the map of the environment area there, or
// the area room's first map.
std::int32_t EnvironmentIndexAt(const float* position)
{
    if (position == nullptr)
        return -1;
    EnvAreaList::cArea area;
    // An environment area at the position wins; outside them the current room's column 0 is used.
    if (EnvAreaList::FindAt(position, &area) != 0)
        return EnvMapSet::FindColumn(area.key, area.bankIndex);
    return EnvMapSet::FindColumn(SceneManager::GetRoomId(), 0);
}

namespace {

// The cut-scene's own environment while its maps are registered.
int EventEnvironmentIndex(std::int32_t* index)
{
    // Without event maps the answer is 0 and *index is left unwritten, so the caller must test the
    // result first.
    if (EnvMapSet::HasEventMaps() == 0)
        return 0;
    *index = EnvMapSet::FindColumn(EnvMapSet::kEventKey, 0);
    return 1;
}

} // namespace

namespace ModelDrawSwitches {
void SetNoCull(int on) { gNoCull.store(on != 0 ? 1 : 0, std::memory_order_relaxed); }
int NoCull() { return gNoCull.load(std::memory_order_relaxed); }
void SetCamera3PassOff(int on) { gCamera3Off.store(on != 0 ? 1 : 0, std::memory_order_relaxed); }
int Camera3PassOff() { return gCamera3Off.load(std::memory_order_relaxed); }
} // namespace ModelDrawSwitches

void InstallModelPasses()
{
    ModelDrawServices::SetItemDrawer(DrawModelItem);
    ModelDrawServices::cSceneServices s;
    s.environmentIndexAt = EnvironmentIndexAt;
    s.eventEnvironment = EventEnvironmentIndex;
    s.noCull = ModelDrawSwitches::NoCull;
    s.camera3PassOff = ModelDrawSwitches::Camera3PassOff;
    ModelDrawServices::SetSceneServices(s);
}
