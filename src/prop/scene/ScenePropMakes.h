#pragma once
// The make steps of the scene props of this folder: the model-only prop's
// base and the classes of their own types.

void InstallScenePropMakes();
