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

// The lists of one area over its nodes: node values are playback ids.
struct CueLimitLists {
    std::uint8_t* nodes = nullptr;
    std::uint32_t count = 0;

    // Null for 0 and indices past the nodes.
    std::uint8_t* Node(std::uint32_t index) const;
    static std::uint32_t Head(const std::uint8_t* list);
    static std::uint32_t Count(const std::uint8_t* list);
    std::uint32_t Next(std::uint32_t index) const;
    std::uint32_t Value(std::uint32_t index) const;
    void SetValue(std::uint32_t index, std::uint32_t value) const;
    // 0 for an empty list.
    std::uint32_t PopFront(std::uint8_t* list) const;
    void PushBack(std::uint8_t* list, std::uint32_t index) const;
    // Unlinks the node holding the value; its index, or 0.
    std::uint32_t Unlink(std::uint8_t* list, std::uint32_t value) const;
};
