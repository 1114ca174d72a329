/*
 * Builds one pack per finisher prop id, each holding a box model, its texture and a few motions.
 * The model, texture and motion are built once and put into every pack under that prop's own
 * member names, so the packs differ only in names and in how many motions they carry.
 */
#include "demodata/DemoFinisherProps.h"

#include "demodata/DemoData.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <cstdio>

namespace demodata {

namespace {

// The motion numbers each prop's pack holds.
std::vector<int> PropMotionNumbers(std::uint32_t id)
{
    // An id without a case gets motions 000 and 001, as 0x60028 does, so a new id that needs
    // others must have its own case.
    switch (id) {
    case 0x60024: return {0};
    case 0x60025: return {0, 1, 2, 3, 4, 5, 6, 7};
    case 0x60027: return {0};
    default: return {0, 1};
    }
}

fixtures::Bytes PropMotion()
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(kFinisherPropMotionFrames);
    // A curve of a bone the box lacks: the root stays where the move put it.
    spec.curves = {fixtures::MotConstCurve(1, 0, 0.0f)};
    return fixtures::WriteMot(spec);
}

} // namespace

std::vector<cGameFile> DemoFinisherPropFiles()
{
    std::vector<cGameFile> files;
    const fixtures::Bytes model = BoxModel(kFinisherPropHalfSize), texture = SolidTexture(kFinisherPropArgb);
    const fixtures::Bytes motion = PropMotion();
    for (std::uint32_t id : kFinisherPropIds) {
        char name[16], path[32];
        // The low 16 bits give the name: 0x60024 becomes "et0024", and its motion 0
        // "et0024_000.mot".
        std::snprintf(name, sizeof name, "et%04x", static_cast<unsigned>(id & 0xffffu));
        std::snprintf(path, sizeof path, "data/et/%s.dat", name);
        const std::string base(name);
        std::vector<fixtures::DatMember> members = {{base + ".wmb", "wmb", model}, {base + ".wtb", "wtb", texture}};
        for (int n : PropMotionNumbers(id)) {
            char member[24];
            std::snprintf(member, sizeof member, "%s_%03d.mot", name, n);
            members.push_back({member, "mot", motion});
        }
        files.push_back({path, fixtures::BuildDat(members)});
    }
    return files;
}

} // namespace demodata
