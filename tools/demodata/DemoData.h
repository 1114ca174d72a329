#pragma once
// The program's demo archive ("demo.dat"): a skinned figure of three bones
// (a rounded column of about 1,000 triangles drawn by a lit numbered
// variant), its 64 x 64 texture bank and a looping sway motion.

#include "fixtures/ByteWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <span>

namespace demodata {

// Member names of the pack.
inline constexpr char kModelName[] = "demo.wmb";
inline constexpr char kTextureName[] = "demo.wtb";
inline constexpr char kMotionName[] = "demo.mot";
inline constexpr char kPackName[] = "demo.dat";

// The model shader id of the figure's material (lit, skinned, layout kind 21).
inline constexpr int kShaderId = 66;
inline constexpr int kLayoutKind = 21;
inline constexpr int kBones = 3;
// The figure's height and widest radius; its joints stand one unit apart up
// its axis, the top unit rigid on the last bone.
inline constexpr float kFigureHeight = 3.0f;
inline constexpr float kFigureRadius = 0.6f;
inline constexpr int kMotionFrames = 60;

// The figure; bones past its three sit at its middle, children of the root
// (those listed in `ahead` one unit in front of it). With `rootAtMiddle`
// the first bone stands at the figure's middle, as a body's hips do (the
// second keeps its joint one unit up): the figure looks and bends the same.
fixtures::Bytes ModelImage(int bones = kBones, std::span<const int> ahead = {}, bool rootAtMiddle = false);
fixtures::Bytes TextureImage();
// A small texture of one colour (A8R8G8B8).
fixtures::Bytes SolidTexture(std::uint32_t argb);
fixtures::Bytes MotionImage();
// The sway's curves (the cut-scene takes add their root placement).
fixtures::MotSpec MotionSpec();
fixtures::Bytes DemoPack();

} // namespace demodata
