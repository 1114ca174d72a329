/*
 * Forwards each save call to its hook when one is set and otherwise to the save front. The choice
 * is made anew at every call, and SetHooks replaces the whole set, so a member left null drops an
 * earlier hook.
 */
#include "ui/menu/MenuSave.h"

#include "save/SaveData.h"
#include "save/SaveSequencer.h"

namespace {

MenuSaveHooks gSaveHooks;

} // namespace

namespace MenuSave {

int IsFolderSet() { return gSaveHooks.folderSet != nullptr ? gSaveHooks.folderSet() : IsSaveFolderSet(); }
int RequestSystemSave() { return gSaveHooks.requestSave != nullptr ? gSaveHooks.requestSave() : RequestSaveCheckpoint(); }
int IsIdle() { return gSaveHooks.isIdle != nullptr ? gSaveHooks.isIdle() : IsSaveIdle(); }
void SetHooks(const MenuSaveHooks& hooks) { gSaveHooks = hooks; }

} // namespace MenuSave
