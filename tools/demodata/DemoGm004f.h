#pragma once
// The carrier gm004f of the demo game: its pack ("data/gm/gm004f.dat": a
// one-bone model, motion 000 of 60 frames and the other carried types'
// motions (002-00a) of 120 frames, each carrying bone 0 across and down,
// each with a sequence whose flag A bit 2 marks the frames the rider fires
// at).

#include "demodata/DemoRooms.h"
#include "fixtures/ByteWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kGm004fPackPath[] = "data/gm/gm004f.dat";
inline constexpr int kGm004fShortFrames = 60;
inline constexpr int kGm004fLongFrames = 120;
// The sequences' fire frames (flag A bit 2 over [f, f + 1)).
inline constexpr float kGm004fFireFrames[2] = {40.0f, 80.0f};

fixtures::Bytes Gm004fMotion(int frames);
fixtures::Bytes Gm004fFireSeq(int frames);
fixtures::Bytes Gm004fPack();
std::vector<cGameFile> DemoGm004fFiles();

} // namespace demodata
