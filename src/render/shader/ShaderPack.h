#pragma once
// The loaded shader pack ("shader.dat") and the look-up of program files in
// it.

#include <cstddef>

class cDatPack;

namespace ShaderPack {
// The pack later look-ups read; null forgets it. The pack must outlive its use.
void Set(const cDatPack* pack);
const cDatPack* Get();
} // namespace ShaderPack

// Data of the pack member `name` (lower-cased unless it contains ".fx"),
// with its size in `bytes` when given; null (and 0) when absent.
const void* FindShaderFile(const char* name, std::size_t* bytes = nullptr);
std::size_t ShaderFileSize(const char* name);
