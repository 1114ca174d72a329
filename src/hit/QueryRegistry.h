#pragma once
// The locked query registry: queries handed in for a later pass wait here
// as pending entries until they run or are dropped.

namespace QueryRegistry {

void AddPending(const void* entry);
int PendingCount();
// Every pending entry dropped (a script taking control does it).
void ClearPending();

} // namespace QueryRegistry
