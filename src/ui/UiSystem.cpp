#include "ui/UiSystem.h"

#include <mutex>

void UiSystemStart() {}
void UiPreStep() {}
void HudSystemStep() {}
void UiStep() {}
void UiEnd() {}
void IdGameTrans() {}
void UiCoreDataSet(const void*) {}
void MessagePlayersStep(bool) {}
void MessagePlayersEnd() {}

namespace HudSystem {
namespace {
cWorkFactory gFactory;
}

cHudWork* CreateWork(unsigned hudId, int priority)
{
    return gFactory.create != nullptr ? gFactory.create(hudId, priority) : nullptr;
}

void ReleaseWork(cHudWork* work)
{
    if (work != nullptr && gFactory.release != nullptr)
        gFactory.release(work);
}

void SetWorkFactory(const cWorkFactory& factory)
{
    gFactory = factory;
}
} // namespace HudSystem

namespace IdDataManager {
namespace {
// No layout data exists yet: a request is held and ready at once, until
// released. A small table of the held files.
struct cHeld {
    int kind;
    int number;
};
constexpr int kHeldFiles = 64;
cHeld gHeld[kHeldFiles];
int gHeldCount = 0;
std::mutex gLock;

int Find(int kind, int number)
{
    for (int i = 0; i < gHeldCount; ++i)
        if (gHeld[i].kind == kind && gHeld[i].number == number)
            return i;
    return -1;
}
} // namespace

int Request(int kind, int number)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (Find(kind, number) >= 0)
        return 1;
    if (gHeldCount == kHeldFiles)
        return 0;
    gHeld[gHeldCount++] = {kind, number};
    return 1;
}
int RequestWait(int kind, int number)
{
    return Request(kind, number) != 0 ? IsReady(kind, number) : 0;
}
void Release(int kind, int number)
{
    std::lock_guard<std::mutex> hold(gLock);
    const int i = Find(kind, number);
    if (i >= 0)
        gHeld[i] = gHeld[--gHeldCount];
}
int IsReady(int kind, int number)
{
    std::lock_guard<std::mutex> hold(gLock);
    return Find(kind, number) >= 0 ? 1 : 0;
}
} // namespace IdDataManager
