#pragma once
// Object packs with their dependency tables. Stand-in: no pack is ever
// loaded, so nothing is pending and the resident packs stay empty.

namespace ObjFileManager {

int Init();
void Reset();
// Called while a suspend is requested; ends it when the pending pack is in.
void CheckPending();
void LoadResident(const void* corePack);
void ReleaseResident();

} // namespace ObjFileManager
