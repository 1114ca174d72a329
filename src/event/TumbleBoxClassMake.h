#pragma once
// Installs the make step of the tumbling box (bm0700) into the catalogue.

void InstallTumbleBoxClassMake();
