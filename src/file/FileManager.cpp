#include "file/FileManager.h"

#include "hw/debug/HwDebug.h"

namespace FileManager {

namespace {
bool gStarted = false;
int gNextId = 0;
} // namespace

int Startup(int)
{
    gStarted = true;
    gNextId = 0;
    return 1;
}

void Shutdown()
{
    gStarted = false;
}

void Update() {}

int Load(const char* name, void*, int)
{
    if (!gStarted || !name)
        return 0;
    HwDebugPrint("[FileManager] %s: no files can be read yet\n", name);
    if (++gNextId <= 0)
        gNextId = 1;
    return gNextId;
}

int IsDone(int)
{
    return 1;
}

int IsLoaded(int)
{
    return 0;
}

const void* GetData(int, std::size_t* size)
{
    if (size)
        *size = 0;
    return nullptr;
}

void ReleaseByName(const char*) {}

} // namespace FileManager
