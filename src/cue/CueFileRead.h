#pragma once
// Reads a whole file through a binder into memory for the cue runtime's
// loaders: the loader is polled every 10 ms with server work between polls.

#include <cstdint>

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

// Bytes read for a completed load, or -1. With tick, one cue-layer server
// tick runs after each kit server pass.
std::int64_t CueReadWholeFile(CriFsBinderHn binder, const char* path, void* buffer, std::int64_t size, bool tick);
// The file's size, or -1.
std::int64_t CueFileSize(CriFsBinderHn binder, const char* path);
