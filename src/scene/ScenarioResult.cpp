/*
 * Keeps one integer for the whole program; reading it does not clear it.
 */
#include "scene/ScenarioResult.h"

namespace ScenarioManager {

namespace {
int gResultValue = 0;
} // namespace

void SetResultValue(int value) { gResultValue = value; }

int GetResultValue() { return gResultValue; }

} // namespace ScenarioManager
