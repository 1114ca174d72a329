// Seeds: placement files from the writer: plain objects
// near and far, items with drop contents, chests, a parent with children
// and the pair, et0106, held and ranged records, a file-room table.

#include "SeedWriter.h"
#include "fixtures/ObiWriter.h"

namespace {

// Sets the x coordinate only; the fields not named here keep the defaults of the spec.
fixtures::ObiRecordSpec At(std::uint32_t id, int number, float x, std::uint32_t range = 0)
{
    fixtures::ObiRecordSpec r;
    r.id = id;
    r.number = number;
    r.position[0] = x;
    r.range = range;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    const auto obi = [](const std::vector<ObiRecordSpec>& records, const std::vector<ObiFileRoomRow>& rooms = {}) {
        return BuildObi(records, rooms);
    };
    // None of these ids is on the target's kept list, so it maps them to plain ones by id % 63:
    // 0x80001 becomes kProbeBase + 3, 0x80002 kProbeBase + 4.
    seeds.Write("plain", obi({At(0x80001, 0, 0), At(0x80002, 1, 50, 30), At(0x80003, -1, 500)}));

    std::vector<ObiRecordSpec> drops;
    const int numbers[] = {0, 2, 4, 13, 18, 37, 66, 105, 213, 5};
    for (int i = 0; i < 10; ++i) {
        // The first three records get 0x50090, 0x50091 and 0x50095, which the target keeps; the
        // other seven share 0x80004. The loop bound of 10 must match the length of numbers.
        ObiRecordSpec r = At(i < 3 ? 0x50090 + (i == 2 ? 5 : i) : 0x80004, i, static_cast<float>(i));
        r.flags = 0x200;
        r.dropNumber = static_cast<std::int16_t>(numbers[i]);
        drops.push_back(r);
    }
    // These ids lie in the target's item range, 0x90000 to 0x90400 with both ends included, so
    // 0x90400 tests its last id.
    drops.push_back(At(0x90201, 20, 0));
    drops.push_back(At(0x90400, 21, 0));
    drops.push_back(At(0x90250, 22, 0));
    seeds.Write("drops", obi(drops));

    ObiRecordSpec parent = At(0x80010, 0, 0), child = At(0x80011, 1, 1), pairA = At(0x50229, 2, 0),
                  pairB = At(0x50228, 3, 0), loop = At(0x80012, 4, 0);
    // A child finds its parent by equal numbers: parentLinkId 1 matches linkId 1, and the pair
    // does the same with 2.
    parent.linkId = 1;
    parent.rotation[1] = 0.5f;
    child.parentLinkId = 1;
    child.attachBone = 3;
    pairA.linkId = 2;
    pairB.parentLinkId = 2;
    // A record that names itself as its parent, so following the links never reaches a root.
    loop.linkId = loop.parentLinkId = 4;
    seeds.Write("children", obi({parent, child, pairA, pairB, loop}));

    ObiRecordSpec held = At(0x80020, 0, 0), et = At(0x60106, 1, 0), ruled = At(0x80021, 2, 0);
    held.flags = 0x8;
    et.collectible = 5;
    ruled.flags = 0x400;
    ruled.difficultyRule = 8;
    // 0x60106 and 0x50140 reach the loader unchanged, while the two 0x8002x ids are mapped to
    // plain objects. The second list fills the file-room table, with -1 as one row's value.
    seeds.Write("held", obi({held, et, ruled, At(0x50140, 3, 70, 10)}, {{0x40001, 0x120}, {0xC0040, -1}}));
    return seeds.Result();
}
