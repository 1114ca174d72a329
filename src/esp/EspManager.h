#pragma once
// The effect manager's shared services that the instances and the render
// pass list read. Stand-in for the render side: the ordering lists are not
// filled yet, so no render layer is ever active and the draw work has
// nothing to flip; nothing creates the camera-following effect object yet.

#include <atomic>
#include <cstdint>

class cObj;

namespace EspManager {
constexpr int kRenderLayers = 10;
int IsLayerActive(int layer);
// 1: the layer draws with the scene camera, 0: with the effect-layer view.
int LayerUsesSceneCamera(int layer);
// 1: the layer wants a float (R32F) target.
int LayerWantsFloat(int layer);
// "ClearBuffer": flips the double-buffered draw work.
void FlipDrawWork();

// Non-zero while any slow motion runs.
int IsSlowMotion();
// The object of the playing event with that id and index, or null.
cObj* FindEventObject(int id, int index);
// The object whose world matrix follows the camera, or null.
cObj* CameraObject();
void SetCameraObject(cObj* object);

// The effect flag set: flag n is bit 0x80000000 >> n of the first word.
// Instances raise flags during the update; the room switches read them.
std::atomic<std::uint32_t>& EffectFlags();
constexpr std::uint32_t EffectFlag(int n)
{
    return 0x80000000u >> n;
}
} // namespace EspManager
