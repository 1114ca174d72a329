/*
 * Reads a file whole into the caller's buffer by blocking on a temporary loader, and finds a
 * file's size so that the buffer can be sized first; both answer -1 on failure.
 */
#include "cue/CueFileRead.h"

#include "cue/CriAtomEx.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsLoader.h"
#include "platform/kit/Kit.h"

std::int64_t CueReadWholeFile(CriFsBinderHn binder, const char* path, void* buffer, std::int64_t size, bool tick)
{
    CriFsLoaderHn loader = nullptr;
    if (criFsLoader_Create(&loader) != 0)
        return -1;
    std::int64_t read = -1;
    if (criFsLoader_Load(loader, binder, path, 0, size, buffer, size) == 0) {
        int status = kLoaderLoading;
        criFsLoader_GetStatus(loader, &status);
        // Waits in 10 ms steps; the main update, and the server tick when asked for, keep running
        // meanwhile.
        while (status == kLoaderLoading) {
            criAtomEx_ExecuteMain();
            if (tick)
                AtomExServerTick();
            Kit::Sleep10ms();
            criFsLoader_GetStatus(loader, &status);
        }
        if (status == kLoaderComplete)
            criFsLoader_GetLoadSize(loader, &read);
    }
    // Reached whether or not the load started or completed.
    criFsLoader_Destroy(loader);
    return read;
}

std::int64_t CueFileSize(CriFsBinderHn binder, const char* path)
{
    std::int64_t size = -1;
    if (!path || criFsBinder_GetFileSize(binder, path, &size) != 0 || size < 0)
        return -1;
    return size;
}
