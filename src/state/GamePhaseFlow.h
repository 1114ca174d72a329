#pragma once
// The game phase flow as far as the equipment record's forwarders use it:
// the common-data tables (none are loaded yet, so a search finds nothing),
// the phase state and one pending phase request that the next pump takes.
//
// Game task only.

#include <cstdint>

namespace GamePhaseFlow {

void ResetCommonData();
int IsPhaseStateOne();
// The common-data entry of the id, or null.
const void* FindCommonData(std::uint32_t id);
void RequestPhase(int phase);
int IsRequestIdle();
// Takes a pending request into the phase state.
void Pump();
// 1 when it could step (no request pending); the flow has no steps of its
// own yet.
int StepUnlessPending();
// Requests phase 0 and pumps, sleeping 1 ms a turn, until it is taken.
void RequestPhaseZeroAndWait();
int GetPhase();

} // namespace GamePhaseFlow
