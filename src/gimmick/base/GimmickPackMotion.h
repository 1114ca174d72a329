#pragma once
// Motions of a gimmick's own pack: the n-th "mot" member in member order,
// or the member of a name; an empty motion when the pack has none.

#include "file/cDatPack.h"
#include "model/MotFile.h"

#include <cstdint>

inline MotFile OwnPackMotion(const cDatPack& pack, int n)
{
    const int i = pack.IndexByExt("mot", n);
    return i < 0 ? MotFile() : MotFile::Make(pack.GetData(i), pack.GetSize(i));
}

inline MotFile OwnPackMotionNamed(const cDatPack& pack, const char* name)
{
    std::uint32_t size = 0;
    void* data = pack.FindByName(name, &size);
    return data == nullptr ? MotFile() : MotFile::Make(data, size);
}
