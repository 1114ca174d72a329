#pragma once
// The scene side of model drawing: the pass drawer
// that the model items call (model, shadow receiver and shadow caster
// passes), the batch effect values, the environment index of a position and
// the debug draw switches. InstallModelPasses hands them to the model layer.

#include "model/cModelDrawItem.h"

#include <cstdint>

void DrawModelPass(const cModelDrawItem& item);
void DrawShadowReceiverPass(const cModelDrawItem& item);
void DrawShadowCasterPass(const cModelDrawItem& item);
// The pass drawer of the current pass: caster, receiver or model pass.
void DrawModelItem(const cModelDrawItem& item);
// No effect parameter sets exist yet: clears the look-override switch.
void SelectBatchEffectValues(const std::uint8_t* material, std::int32_t textureSlot);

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
