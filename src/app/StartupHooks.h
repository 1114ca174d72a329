#pragma once
// The calls start-up, the frame loop and shut-down make into the file
// system and the archives.
//
// STAND-IN: each body here does the least that lets the program run until
// the real subsystem exists; the integrator replaces each body with the real
// call (and deletes what is no longer needed). What each one does now is
// written next to it.

#include <cstddef>
#include <cstdint>

namespace StartupHooks {

// File system over the data path, archives, the per-frame pump.
int FileSystemStartup(const char* dataPath);
int MountArchive(const char* name, int binderWorkSize);
struct cArchiveMount {
    const char* name;
    int binderWorkSize; // minimum binder work size
};
// Mounts each in order; 0 at the first that fails, with *failed (when
// given) naming it.
int MountArchives(const cArchiveMount* archives, std::size_t count, const char** failed = nullptr);
void FileSystemShutdown();
void PumpFileSystem();
// The loose-file service's per-frame flag reset (in the transfer step).
void LooseFileFlagReset();

} // namespace StartupHooks
