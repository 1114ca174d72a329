/*
 * Answers phase reads through an atomic function pointer; the release store pairs with the acquire
 * load, so what was written before SetQuery is visible to the query.
 */
#include "obj/HighwayPhases.h"

#include <atomic>

namespace {
std::atomic<HighwayPhases::Query> gHighwayPhaseQuery{nullptr};
} // namespace

void HighwayPhases::SetQuery(Query query)
{
    gHighwayPhaseQuery.store(query, std::memory_order_release);
}

std::uint32_t HighwayPhases::Now()
{
    const Query q = gHighwayPhaseQuery.load(std::memory_order_acquire);
    return q != nullptr ? q() : 0u;
}
