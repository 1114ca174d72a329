#include "file/ObjFileManager.h"

namespace ObjFileManager {

int Init()
{
    return 1;
}

void Reset() {}
void CheckPending() {}
void LoadResident(const void*) {}
void ReleaseResident() {}

} // namespace ObjFileManager
