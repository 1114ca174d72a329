#pragma once
// Shared helpers of the motion tests: the half table, motion views over
// writer images, and small curve builders.

#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"

#include <gtest/gtest.h>

namespace motion_test {

// Fills the half-float table once.
inline void InitTables()
{
    static const bool done = [] {
        MotInitHalfTable();
        return true;
    }();
    (void)done;
}

// A motion image and its view; the view stays valid while this lives.
struct cMotImage {
    fixtures::Bytes bytes;
    MotFile file;
    explicit cMotImage(const fixtures::MotSpec& spec) : bytes(fixtures::WriteMot(spec))
    {
        InitTables();
        file = MotFile::Make(bytes.data(), bytes.size());
    }
    explicit cMotImage(fixtures::Bytes image) : bytes(std::move(image))
    {
        InitTables();
        file = MotFile::Make(bytes.data(), bytes.size());
    }
};

inline fixtures::MotSpec OneCurve(const fixtures::MotCurveSpec& curve, int frames = 100, std::uint8_t flags = 0)
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.flags = flags;
    spec.curves = {curve};
    return spec;
}

// Three curves of one group (channels first, first + 1, first + 2).
inline void AddGroup(fixtures::MotSpec& spec, const fixtures::MotCurveSpec& x, int bone, int firstChannel)
{
    for (int k = 0; k < 3; ++k) {
        fixtures::MotCurveSpec c = x;
        c.bone = bone;
        c.channel = firstChannel + k;
        spec.curves.push_back(c);
    }
}

} // namespace motion_test
