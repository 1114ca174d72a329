#pragma once
// Installs the make steps of the catalogue's gimmick bases (the motion
// gimmick, the swing door, the holder and the layers on the motion
// gimmick), for their classes and view doubles.

void InstallGimmickBaseMakes();
