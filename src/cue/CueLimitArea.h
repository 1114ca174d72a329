#pragma once
// Cue-limit areas laid out inside settings and cue sheet images: list
// headers of 12 bytes (first, last, count) and nodes of 8 bytes, linked by
// 32-bit indices (index + 1; 0 ends a list), in native byte order.

#include <cstdint>

constexpr std::uint32_t kCueLimitListHeaderSize = 12;
constexpr std::uint32_t kCueLimitNodeSize = 8;

// Puts count nodes at nodes on the (zeroed) free list header.
void CueLimitChainFreeNodes(std::uint8_t* freeList, std::uint8_t* nodes, std::uint32_t count);
// Nodes on the free list, following at most count links.
std::uint32_t CueLimitCountFreeNodes(const std::uint8_t* freeList, const std::uint8_t* nodes, std::uint32_t count);
