#pragma once
// The make steps of room r520's gimmick classes (the sinking tower and its
// storeys, the rising hazard, the spin pole, the catcher and the small
// props), called from InstallGimmickClassMakes.

void InstallR520GimmickMakes();
