#pragma once
// The carrier gm004f of the demo game: its pack ("gm004f.dat": a one-bone
// model, motion 000 of 60 frames and motion 002 of 120 frames that carries
// bone 0 across and down, each with a sequence whose flag A bit 2 marks the
// frames the rider fires at).

#include "fixtures/ByteWriter.h"

namespace demodata {

inline constexpr int kGm004fShortFrames = 60;
inline constexpr int kGm004fLongFrames = 120;
// The sequences' fire frames (flag A bit 2 over [f, f + 1)).
inline constexpr float kGm004fFireFrames[2] = {40.0f, 80.0f};

fixtures::Bytes Gm004fMotion(int frames);
fixtures::Bytes Gm004fFireSeq(int frames);
fixtures::Bytes Gm004fPack();

} // namespace demodata
