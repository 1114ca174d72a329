#pragma once
// The one figure the model viewer stands: the view's packs, the figure
// object, its view lights (the light list resolves the light block's actor
// references to it) and the viewer's filter variant.

#include <cstddef>
#include <cstdint>

class cObj;
struct FigureViewRow;

// A view light file and its size (null and 0 without one).
struct ViewLights {
    const void* data = nullptr;
    std::size_t size = 0;
};

namespace EventViewPlayer {

constexpr std::uint32_t kShowingFlag = 0x80000000u; // GameFlags word 2
constexpr std::uint32_t kViewerRoom = 0xa80;
constexpr std::int32_t kViewLightKey = -2;

void Init();
void SetView(std::int32_t view);
std::int32_t GetView();
// The row of the current view, or null (logged) when the view is no key.
const FigureViewRow* Row();
// 0 when the view has no row (nothing requested).
int RequestFiles();
int AreFilesReady();
// The packs go two purges on (ObjManager::ReleaseFilesLater).
void ReleaseFiles();
// Creates and shows the figure; 0 when the view has no row (nothing done).
int Start(int withLights);
void Stop();
cObj* GetObject(int n);
int HasObject();
// The light file of the number, for a number that has one.
ViewLights GetViewLights(std::int32_t light);
// Scene teardown: the figure retired and forgotten, the lights dropped.
void Release();

} // namespace EventViewPlayer
