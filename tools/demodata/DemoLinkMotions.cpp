/*
 * Builds the members of the link motions from three number ranges. Only two motion images are
 * made, one with the prop's curves and one without, and the numbers share them; the sequence
 * differs only in whether it holds the choice window. LinkMotionNumbers expands the ranges, and
 * LinkMotionMembers picks image and sequence for each number.
 */
#include "demodata/DemoLinkMotions.h"

#include "demodata/DemoFinisherProps.h"
#include "demodata/DemoMotionRows.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <algorithm>

namespace demodata {

namespace {

// Counted from the top bit, so LinkFlagB(20) is 0x00000800.
constexpr std::uint32_t LinkFlagB(int n) { return 0x80000000u >> n; }

struct cLinkRange {
    int first, last;
};
// Both ends are inclusive: 9, 4 and 9 numbers, 22 in all.
constexpr cLinkRange kLinkRanges[] = {{0x510, 0x518}, {0x593, 0x596}, {0x610, 0x618}};
// The haul's closing motion and its two finishers hold the choice window.
constexpr int kLinkChoiceMotions[] = {0x513, 0x514, 0x515};
// Channel indices within the six curves written per bone; channels not singled out are held at 0.
constexpr int kLinkTranslationY = 1, kLinkTranslationZ = 2, kLinkRotationY = 4;

// With the prop, the finishers' second pair pose (its props at the hands).
fixtures::Bytes LinkMotion(bool prop)
{
    // The moves with props last past the props' fade-in.
    const int frames = prop ? kFinisherPropMoveFrames : kLinkMotionFrames;
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    // Drops the sample's curves for negative bone indices before the pose is added.
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone < 0; });
    spec.frameCount = static_cast<std::uint16_t>(frames);
    for (int ch = 0; ch < 6; ++ch) {
        const float v = ch == kLinkTranslationZ ? kLinkPoseAhead : ch == kLinkRotationY ? kLinkPoseTurn : 0.0f;
        spec.curves.push_back(fixtures::MotConstCurve(kLinkPoseBone, ch, v));
    }
    // Without a prop the condition fails at once and no prop curve is added.
    for (int ch = 0; prop && ch < 6; ++ch) {
        const float v = ch == kLinkTranslationY ? kFinisherPropUp : ch == kLinkTranslationZ ? kFinisherPropAhead : 0.0f;
        spec.curves.push_back(fixtures::MotConstCurve(kFinisherPropBone, ch, v));
    }
    // The records run in bone order.
    std::stable_sort(spec.curves.begin(), spec.curves.end(),
                     [](const fixtures::MotCurveSpec& a, const fixtures::MotCurveSpec& b) { return a.bone < b.bone; });
    // The stable sort keeps curves of equal bone in the order they were pushed, so the pose
    // channels still run from 0 to 5.
    return fixtures::WriteMot(spec);
}

} // namespace

std::vector<int> LinkMotionNumbers()
{
    std::vector<int> numbers;
    for (const cLinkRange& r : kLinkRanges)
        for (int n = r.first; n <= r.last; ++n)
            numbers.push_back(n);
    return numbers;
}

std::vector<fixtures::DatMember> LinkMotionMembers()
{
    std::vector<fixtures::DatMember> members;
    const fixtures::Bytes motion = LinkMotion(false), propMotion = LinkMotion(true);
    for (int n : LinkMotionNumbers()) {
        const bool prop = std::find(std::begin(kFinisherPropMotions), std::end(kFinisherPropMotions), n) !=
                          std::end(kFinisherPropMotions);
        fixtures::SeqSpec seq;
        // Other numbers keep an empty sequence. A choice number outside kLinkRanges would have no
        // effect, as the loop never reaches it.
        if (std::find(std::begin(kLinkChoiceMotions), std::end(kLinkChoiceMotions), n) !=
            std::end(kLinkChoiceMotions))
            seq.flagWindows.push_back({0.0f, kLinkChoiceUntil, 0, LinkFlagB(20)});
        AddMotionMembers(members, n, prop ? propMotion : motion, fixtures::WriteSeq(seq), 1);
    }
    return members;
}

} // namespace demodata
