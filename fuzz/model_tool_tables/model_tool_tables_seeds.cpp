// Seeds: a point file of a small chain with links, flagged and old-style
// absent bones, sphere and wind files, and a packed sequence area.

#include "SeedWriter.h"
#include "ToolTableInput.h"
#include "obj/catalogue/ModelToolTables.h"

#include <cstring>
#include <string>

namespace {

using namespace ModelTool;

// Appends the value's bytes as they lie in memory, padding and host byte order included, so T must
// be a plain record without pointers or owned data.
template <typename T>
void Put(std::vector<std::uint8_t>& out, const T& value)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), b, b + sizeof value);
}

// The header's count must equal the number of records that follow. For 4 points, bone 0 has no
// parent and tip 1, bone 2 has parent 1 and tip 3, and bone 3 has parent 2 and no tip.
std::vector<std::uint8_t> PointFile(int points, std::uint16_t absent)
{
    std::vector<std::uint8_t> out;
    cClothHeader h = DefaultParams(0).header;
    h.count = static_cast<std::uint32_t>(points);
    Put(out, h);
    for (int i = 0; i < points; ++i) {
        cPointRecord p = EmptyPoint();
        p.ownBone = static_cast<std::uint16_t>(i);
        p.parentBone = i > 0 ? static_cast<std::uint16_t>(i - 1) : absent;
        p.tipBone = i + 1 < points ? static_cast<std::uint16_t>(i + 1) : absent;
        // The top bit is the flag and the low bits are a bone, wrapped to stay in the chain: with
        // 4 points, bone 2 gets (2 + 3) % 4 = 1, stored as 0x8001. With 1 point the bone names
        // itself.
        p.sideBone = static_cast<std::uint16_t>(0x8000 | ((i + 3) % points));
        p.followBone = absent;
        Put(out, p);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    // The casts give the braced list a single element type, which the loop needs. The entries byte
    // is points + 1, one more than bones 0 to points - 1 take up; the target also derives the
    // cloth slot from it.
    for (std::uint16_t absent : {kNoBone, std::uint16_t(255), std::uint16_t(0xFFFF)})
        for (int points : {1, 4, 9})
            seeds.Write("clp-" + std::to_string(points) + "-" + std::to_string(absent),
                        tool_input::Join(tool_input::kClp, static_cast<std::uint8_t>(points + 1),
                                         PointFile(points, absent)));
    std::vector<std::uint8_t> clh;
    Put(clh, std::uint32_t(2));
    cSphereRecord s = EmptySphere();
    s.boneA = 1;
    Put(clh, s);
    // s is reused, so the second record keeps boneA 1 and adds boneB 255, far beyond the 4 point
    // entries this seed asks for.
    s.boneB = 255;
    Put(clh, s);
    seeds.Write("clh", tool_input::Join(tool_input::kClh, 4, clh));
    std::vector<std::uint8_t> clw;
    Put(clw, std::uint32_t(1));
    cWindRecord w = EmptyWind();
    w.bone = 255;
    Put(clw, w);
    seeds.Write("clw", tool_input::Join(tool_input::kClw, 4, clw));
    // A sequence area: five tables, the third with one record.
    std::vector<std::uint8_t> seq(SeqLayout::kHeaderBytes, 0);
    // The record is appended straight after the header, so its offset equals the header's size.
    const std::uint32_t one = 1, at = SeqLayout::kHeaderBytes;
    // Each table has 8 header bytes, a count and then an offset, so the third table's pair starts
    // at 2 * 8 = 16.
    std::memcpy(seq.data() + 16, &one, 4);
    std::memcpy(seq.data() + 20, &at, 4);
    seq.resize(seq.size() + SeqLayout::kRecordBytes[2], 0x11);
    seeds.Write("seq", tool_input::Join(tool_input::kSeq, 2, seq));
    return seeds.Result();
}
