#include "platform/os/ProgramFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Platform {

std::string GetProgramFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string folder(path, static_cast<std::size_t>(n));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

long long GetHostFileSize(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return -1;
    long long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    return size;
}

long long ReadHostFile(const char* path, void* buffer, std::size_t bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return -1;
    const std::size_t read = std::fread(buffer, 1, bytes, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? -1 : static_cast<long long>(read);
}

bool IsDebuggerAttached()
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return false;
    char line[256];
    long tracer = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            tracer = std::strtol(line + 10, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return tracer != 0;
}

} // namespace Platform
