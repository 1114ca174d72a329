#pragma once
// The archive library's start, per-frame server step and end, as the file
// system's start-up, pump and shut-down run them.

namespace Hw {
class cHeap;
}

// Native opens resolve below dataPath; the library's work comes from heap.
// 1, or 0 with the reason on the debug sink.
int ArchiveLibraryStartup(const char* dataPath, Hw::cHeap* heap);
void ArchiveLibraryServer();
// Accepts a library that never started.
void ArchiveLibraryShutdown();

// The game's binder and loader counts: every archive slot and the loose
// folder, and the file loaders.
constexpr int kArchiveBindCount = 32;
constexpr int kFileLoaderCount = 192;
