#include "demodata/DemoGm004f.h"

#include "demodata/DemoData.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <vector>

namespace demodata {

using namespace fixtures;

// Bone 0 from (-4, 6, 0) across to (4, 1, 0) over the frames.
Bytes Gm004fMotion(int frames)
{
    MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    std::vector<float> x(static_cast<std::size_t>(frames)), y(x.size()), z(x.size(), 0.0f);
    for (int f = 0; f < frames; ++f) {
        const float u = frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
        x[static_cast<std::size_t>(f)] = -4.0f + 8.0f * u;
        y[static_cast<std::size_t>(f)] = 6.0f - 5.0f * u;
    }
    mot.curves = {MotFloatCurve(0, 0, x), MotFloatCurve(0, 1, y), MotFloatCurve(0, 2, z)};
    return WriteMot(mot);
}

Bytes Gm004fFireSeq(int frames)
{
    SeqSpec seq;
    for (float f : kGm004fFireFrames)
        if (f < static_cast<float>(frames))
            seq.flagWindows.push_back({f, f + 1.0f, 0x80000000u >> 2, 0});
    return WriteSeq(seq);
}

Bytes Gm004fPack()
{
    return BuildDat({{"gm004f.wmb", "wmb", WriteWmb(MotionTestModel(1)).bytes},
                     {"gm004f.wtb", "wtb", SolidTexture(0xFF808080u)},
                     {"gm004f_000.mot", "mot", Gm004fMotion(kGm004fShortFrames)},
                     {"gm004f_000_0.seq", "seq", Gm004fFireSeq(kGm004fShortFrames)},
                     {"gm004f_002.mot", "mot", Gm004fMotion(kGm004fLongFrames)},
                     {"gm004f_002_0.seq", "seq", Gm004fFireSeq(kGm004fLongFrames)}});
}

} // namespace demodata
