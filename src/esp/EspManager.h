#pragma once
// What the render pass list asks of the effect manager. Stand-in: there are
// no effects yet, so no render layer is ever active and the draw work has
// nothing to flip.

namespace EspManager {
constexpr int kRenderLayers = 10;
int IsLayerActive(int layer);
// 1: the layer draws with the scene camera, 0: with the effect-layer view.
int LayerUsesSceneCamera(int layer);
// 1: the layer wants a float (R32F) target.
int LayerWantsFloat(int layer);
// "ClearBuffer": flips the double-buffered draw work.
void FlipDrawWork();
} // namespace EspManager
