#pragma once
// The type-parameter area of a node header (i16 from +84, f32 from +100),
// read byte by byte from the object's own node (its defaults without one).

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdValues.h"

#include <cstddef>
#include <cstdint>

inline const std::uint8_t* IdTypeHeader(const IdNodeRecord* node)
{
    return node != nullptr ? node->Header() : IdNodeRecord::Defaults();
}

inline std::int16_t IdTypeShort(const IdNodeRecord* node, std::size_t at)
{
    return static_cast<std::int16_t>(ByteLoad::LE16(IdTypeHeader(node) + at));
}

inline float IdTypeFloat(const IdNodeRecord* node, std::size_t at)
{
    return IdReadFloat(IdTypeHeader(node) + at);
}
