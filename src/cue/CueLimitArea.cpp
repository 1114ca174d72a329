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

std::uint8_t* CueLimitLists::Node(std::uint32_t index) const
{
    return nodes && index && index <= count ? nodes + std::uint64_t(index - 1) * kCueLimitNodeSize : nullptr;
}

std::uint32_t CueLimitLists::Head(const std::uint8_t* list) { return Load32(list); }
std::uint32_t CueLimitLists::Count(const std::uint8_t* list) { return Load32(list + 8); }

std::uint32_t CueLimitLists::Next(std::uint32_t index) const
{
    const std::uint8_t* node = Node(index);
    return node ? Load32(node) : 0;
}

std::uint32_t CueLimitLists::Value(std::uint32_t index) const
{
    const std::uint8_t* node = Node(index);
    return node ? Load32(node + 4) : 0;
}

void CueLimitLists::SetValue(std::uint32_t index, std::uint32_t value) const
{
    if (std::uint8_t* node = Node(index))
        Store32(node + 4, value);
}

std::uint32_t CueLimitLists::PopFront(std::uint8_t* list) const
{
    const std::uint32_t head = Load32(list);
    std::uint8_t* node = Node(head);
    if (!node)
        return 0;
    Store32(list, Load32(node));
    if (Load32(list) == 0)
        Store32(list + 4, 0);
    Store32(list + 8, Load32(list + 8) - 1);
    return head;
}

void CueLimitLists::PushBack(std::uint8_t* list, std::uint32_t index) const
{
    std::uint8_t* node = Node(index);
    if (!node)
        return;
    Store32(node, 0);
    if (std::uint8_t* tail = Node(Load32(list + 4)))
        Store32(tail, index);
    else
        Store32(list, index);
    Store32(list + 4, index);
    Store32(list + 8, Load32(list + 8) + 1);
}

std::uint32_t CueLimitLists::Unlink(std::uint8_t* list, std::uint32_t value) const
{
    std::uint32_t previous = 0;
    for (std::uint32_t at = Load32(list), steps = 0; Node(at) && steps <= count; ++steps) {
        std::uint8_t* node = Node(at);
        if (Load32(node + 4) == value) {
            if (std::uint8_t* p = Node(previous))
                Store32(p, Load32(node));
            else
                Store32(list, Load32(node));
            if (Load32(list + 4) == at)
                Store32(list + 4, previous);
            Store32(list + 8, Load32(list + 8) - 1);
            return at;
        }
        previous = at;
        at = Load32(node);
    }
    return 0;
}
