#pragma once
// The scene side of model drawing: the item drawer that the model items
// call (the mesh passes), the environment index of a position and the
// debug draw switches. InstallModelPasses hands them to the model layer.

#include "model/cModelDrawItem.h"

#include <cstdint>

// The item through the pass object of the render pass list's current pass.
void DrawModelItem(const cModelDrawItem& item);

// The environment map column at a position (EnvMapSet), -1 for none.
std::int32_t EnvironmentIndexAt(const float* position);

namespace ModelDrawSwitches {
void SetNoCull(int on);
int NoCull();
void SetCamera3PassOff(int on);
int Camera3PassOff();
} // namespace ModelDrawSwitches

// The pass drawer and the scene's services into the model layer.
void InstallModelPasses();
