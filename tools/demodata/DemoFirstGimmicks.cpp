/*
 * Builds the gimmicks' packs, the placement file that sets them in the area and the settings text
 * that starts the walk. DemoFirstGimmicksFiles gathers the packs and the settings as game files.
 * The placements are not in that list: FirstGimmicksPlacements hands them to its caller, and its
 * ids have to stay in step with the packs' names.
 */
#include "demodata/DemoFirstGimmicks.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoTourArea.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <algorithm>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// One box standing on its root, of the colour.
std::vector<DatMember> BoxPackMembers(const char* stem, std::uint32_t argb)
{
    // The stem names both members, so model and texture share one base name within the pack.
    const std::string name = stem;
    return {{name + ".wmb", "wmb", OneBoxModel((name + "_box").c_str(), kFirstGimmickHalf, kFirstGimmickHalf)},
            {name + ".wtb", "wtb", SolidTexture(argb)}};
}

Bytes OneEffectBank()
{
    // The bank holds a single effect, number 0, with one entry left at its defaults.
    Ef2Spec bank;
    bank.effects1.push_back(Ef2Effect{0, {Ef2Entry{}}});
    return BuildEf2(bank);
}

// Fills only the id, the number and the position; every other field of the record keeps its
// default.
ObiRecordSpec PlacedAt(std::uint32_t id, int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

} // namespace

// Adds three motions to the box, each moving bone 0 on one axis while the other two components of
// the same group are held at zero.
Bytes Gm0009Pack()
{
    std::vector<DatMember> members = BoxPackMembers("gm0009", kGm0009Argb);
    // 000 lifts bone 0, 001 turns it about y, 002 tips it about x.
    std::vector<float> lift(kGm0009DemoFrames), turn(kGm0009DemoFrames), tip(kGm0009DemoFrames);
    // The frame count less one is the divisor, so u runs from 0 to exactly 1 on the last frame;
    // the count must stay above 1. The lift has its own, shorter ramp: with 20 lift frames and a
    // height of 3, frame 10 gives 1.5, and from frame 20 on min() holds it at 3.
    for (int f = 0; f < kGm0009DemoFrames; ++f) {
        const float u = static_cast<float>(f) / static_cast<float>(kGm0009DemoFrames - 1);
        lift[static_cast<std::size_t>(f)] =
            kGm0009Lift * std::min(1.0f, static_cast<float>(f) / static_cast<float>(kGm0009LiftFrames));
        // Angles are in radians: the turn ends at half a circle, the tip at 0.7, about 40 degrees.
        turn[static_cast<std::size_t>(f)] = 3.1415927f * u;
        tip[static_cast<std::size_t>(f)] = 0.7f * u;
    }
    // A bone's translation is read as x, y and z together.
    const std::vector<MotCurveSpec> curves[3] = {{MotConstCurve(0, 0, 0.0f), MotFloatCurve(0, 1, lift), MotConstCurve(0, 2, 0.0f)},
                                                 {MotConstCurve(0, 3, 0.0f), MotFloatCurve(0, 4, turn), MotConstCurve(0, 5, 0.0f)},
                                                 {MotFloatCurve(0, 3, tip), MotConstCurve(0, 4, 0.0f), MotConstCurve(0, 5, 0.0f)}};
    // The index in curves is also the motion number in the member's name, so the order of the
    // three sets decides which motion is 000, 001 and 002.
    for (int n = 0; n < 3; ++n) {
        MotSpec mot;
        mot.frameCount = kGm0009DemoFrames;
        mot.curves = curves[n];
        char name[24];
        std::snprintf(name, sizeof name, "gm0009_%03d.mot", n);
        members.push_back({name, "mot", WriteMot(mot)});
    }
    return BuildDat(members);
}

Bytes Gm0030Pack()
{
    return BuildDat(BoxPackMembers("gm0030", kGm0030Argb));
}

Bytes FirstGimmicksPlacements()
{
    // Each placement has its own number, 1 to 6, apart from its id; a further one should take the
    // next free number.
    return BuildObi({PlacedAt(kGm0000DemoId, 1, kGm0000At), PlacedAt(kGm0030DemoId, 2, kGm0030At),
                     PlacedAt(kGm0009DemoId, 3, kGm0009At), PlacedAt(kGm0006DemoId, 4, kGm0006At),
                     PlacedAt(kGm0001DemoId, 5, kGm0001At), PlacedAt(kGm0007DemoId, 6, kGm0007At)});
}

std::string FirstGimmicksSettingsText()
{
    char text[160];
    // The area number is split into its stage digit and its low byte, all printed in hexadecimal:
    // 0x180 would give stage 1 and room 80. The walk's steps go through %g, which prints 0.42f as
    // 0.42. snprintf cuts the text at the buffer's size, so longer settings need a larger buffer.
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_AREA] %x %x %x\n[DEV_WALK] %g %g %g\n",
                  (kTourArea >> 8) & 0xf, kTourArea & 0xff, kTourArea, kTourFirstRoom, kTourSecondRoom,
                  static_cast<double>(kFirstGimmicksWalk[0]), static_cast<double>(kFirstGimmicksWalk[1]),
                  static_cast<double>(kFirstGimmicksWalk[2]));
    return text;
}

std::vector<cGameFile> DemoFirstGimmicksFiles()
{
    std::vector<DatMember> gm0001 = BoxPackMembers("gm0001", kGm0001Argb);
    gm0001.push_back({"gm0001.eff", "eff", OneEffectBank()});
    // Kept in a variable because the bytes are copied from a begin and end pair, which must come
    // from the same string.
    const std::string settings = FirstGimmicksSettingsText();
    // gm0007 gets an effect bank and no model, while gm0001 has a box and a bank.
    return {{"data/gm/gm0000.dat", BuildDat(BoxPackMembers("gm0000", kGm0000Argb))},
            {"data/gm/gm0001.dat", BuildDat(gm0001)},
            {"data/gm/gm0006.dat", BuildDat(BoxPackMembers("gm0006", kGm0006Argb))},
            {"data/gm/gm0007.dat", BuildDat({{"gm0007.eff", "eff", OneEffectBank()}})},
            {"data/gm/gm0009.dat", Gm0009Pack()},
            {"data/gm/gm0030.dat", Gm0030Pack()},
            {kFirstGimmicksSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
