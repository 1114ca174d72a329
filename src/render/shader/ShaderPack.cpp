/*
 * Looks up shader files in the one pack set beforehand: the name is copied into a local buffer,
 * put into the pack's spelling and passed to the pack's own search. The pack is borrowed through a
 * plain global pointer.
 */
#include "render/shader/ShaderPack.h"

#include "file/cDatPack.h"

#include <cctype>
#include <cstring>

namespace {

const cDatPack* g_pack = nullptr;
constexpr std::size_t kNameBuffer = 128;

// The name as the pack holds it; false when it does not fit the buffer.
bool PackName(const char* name, char (&out)[kNameBuffer])
{
    if (name == nullptr) {
        return false;
    }
    // strnlen gives 128 when no terminator lies within that length, so the longest accepted name
    // has 127 characters and the copy of length + 1 takes its terminator too.
    const std::size_t length = strnlen(name, kNameBuffer);
    if (length == kNameBuffer) {
        return false;
    }
    std::memcpy(out, name, length + 1);
    if (std::strstr(out, ".fx") == nullptr) {
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
        }
    }
    return true;
}

} // namespace

namespace ShaderPack {

void Set(const cDatPack* pack)
{
    g_pack = pack;
}

const cDatPack* Get()
{
    return g_pack;
}

} // namespace ShaderPack

const void* FindShaderFile(const char* name, std::size_t* bytes)
{
    if (bytes != nullptr) {
        *bytes = 0;
    }
    char key[kNameBuffer];
    if (g_pack == nullptr || !PackName(name, key) || key[0] == 0) {
        return nullptr;
    }
    std::uint32_t size = 0;
    const void* data = g_pack->FindByName(key, &size);
    if (data != nullptr && bytes != nullptr) {
        *bytes = size;
    }
    return data;
}

std::size_t ShaderFileSize(const char* name)
{
    std::size_t bytes = 0;
    FindShaderFile(name, &bytes);
    return bytes;
}
