#pragma once
// Screen requests for the quad tests, kept apart from the graphics start-up
// header (the filter manager's header cannot share a file with it).

namespace quad_test {
// The filter manager's source request and a depth of field whose far
// distance is dofFar.
void InstallRequests(int sourceKind, float dofFar);
void RemoveRequests();
} // namespace quad_test
