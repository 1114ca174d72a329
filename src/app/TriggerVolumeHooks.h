#pragma once
// Connects the trigger volume test to the users below it: the room layer
// table's camera triggers and the screen filter manager's regions.

void InstallTriggerVolumeTests();
