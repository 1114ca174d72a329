#pragma once
// Start and end of the hit systems with the object system: before the first
// object is created, and after the last is gone.

int HitSystemStartup();
void HitSystemShutdown();
