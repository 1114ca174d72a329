#include "cue/CueLimitArea.h"

#include <cstring>

namespace {

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

} // namespace

void CueLimitChainFreeNodes(std::uint8_t* freeList, std::uint8_t* nodes, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* node = nodes + std::uint64_t(i) * kCueLimitNodeSize;
        const std::uint32_t head = Load32(freeList);
        Store32(node, head);
        Store32(node + 4, 0);
        if (head)
            Store32(nodes + std::uint64_t(head - 1) * kCueLimitNodeSize + 4, i + 1);
        else
            Store32(freeList + 4, i + 1);
        Store32(freeList, i + 1);
        Store32(freeList + 8, Load32(freeList + 8) + 1);
    }
}

std::uint32_t CueLimitCountFreeNodes(const std::uint8_t* freeList, const std::uint8_t* nodes, std::uint32_t count)
{
    std::uint32_t n = 0;
    for (std::uint32_t at = Load32(freeList); at && at <= count && n <= count; ++n)
        at = Load32(nodes + std::uint64_t(at - 1) * kCueLimitNodeSize);
    return n;
}
