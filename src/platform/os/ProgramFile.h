#pragma once
// Files the program carries next to its executable.

#include <cstddef>
#include <string>

namespace Platform {

// The folder of the running executable, with a trailing '/'; empty when it
// cannot be found.
std::string GetProgramFolder();
// Size of the file at path, or -1 when it cannot be opened.
long long GetHostFileSize(const char* path);
// Reads up to bytes of the file at path into buffer; the count read, or -1.
long long ReadHostFile(const char* path, void* buffer, std::size_t bytes);

// Whether a debugger traces the running program.
bool IsDebuggerAttached();

} // namespace Platform
