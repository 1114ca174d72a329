#pragma once
// The result value an event leaves for the room script (the choice an
// event's player took); 0 until set.

namespace ScenarioManager {

void SetResultValue(int value);
int GetResultValue();

} // namespace ScenarioManager
