/*
 * Keeps a mutex-guarded list of bare pointers, duplicates included; clearing it forgets the
 * entries without freeing them, so they stay the caller's to manage.
 */
#include "hit/QueryRegistry.h"

#include <mutex>
#include <vector>

namespace QueryRegistry {
namespace {

std::mutex gLock;
std::vector<const void*> gPending;

} // namespace

void AddPending(const void* entry)
{
    const std::lock_guard<std::mutex> hold(gLock);
    gPending.push_back(entry);
}

int PendingCount()
{
    const std::lock_guard<std::mutex> hold(gLock);
    return static_cast<int>(gPending.size());
}

void ClearPending()
{
    const std::lock_guard<std::mutex> hold(gLock);
    gPending.clear();
}

} // namespace QueryRegistry
