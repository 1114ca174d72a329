#include "ui/UiSystem.h"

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
cHudWork* CreateWork(unsigned, int)
{
    return nullptr;
}
// Nothing is created, so nothing is handed back.
void ReleaseWork(cHudWork*) {}
} // namespace HudSystem

namespace IdDataManager {
// No layout files exist, so a request is refused and nothing is ever ready.
int Request(int, int)
{
    return 0;
}
int RequestWait(int kind, int number)
{
    return Request(kind, number) != 0 ? IsReady(kind, number) : 0;
}
void Release(int, int) {}
int IsReady(int, int)
{
    return 0;
}
} // namespace IdDataManager
