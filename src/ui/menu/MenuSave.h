#pragma once
// The save calls of the menu pages: whether a save folder is set, the
// system-data save request (1 accepted, 0 refused) and the idle test (1
// while no save runs). They go to the save front unless tests script them.

struct MenuSaveHooks {
    int (*folderSet)() = nullptr;
    int (*requestSave)() = nullptr;
    int (*isIdle)() = nullptr;
};

namespace MenuSave {

int IsFolderSet();
int RequestSystemSave();
int IsIdle();
// Null members take the save front's calls; all null restores them.
void SetHooks(const MenuSaveHooks& hooks);

} // namespace MenuSave
