/*
 * Builds the demo files for one giant: its main pack, the packs of four parts chosen by id, the
 * enemy set that places it and the settings text that selects that set. AddMotions fills in the
 * motions of the body, both limbs and the turret, and picks a clip's length from its number alone,
 * so clips of one number last equally long in every pack here. The sequences in the main pack are
 * timed against those lengths. DemoEm00c0Files joins packs and settings, and the part ids it walks
 * have to be known to Em00c0PartPackName.
 */
#include "demodata/DemoEm00c0.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ColWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// The bones its volumes, parts and aims read: the body (0-2, 56, 58, 59)
// and the two limb roots (10-17, 35-42).
std::vector<cFigureBone> Em00c0Bones()
{
    std::vector<cFigureBone> bones = {
        {0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 8.0f, 0.0f},   {2, 1, 0.0f, 12.0f, 0.0f},
        {56, 1, 0.0f, 6.0f, 3.0f}, {58, 1, 0.0f, 4.0f, 0.0f},  {59, 1, 0.0f, 10.0f, 2.0f},
    };
    // Two mirrored limbs of eight bones, both starting from bone 1: 10 to 17 at x 6 and 35 to 42
    // at x -6. Each bone sits 1.5 below the last, from y 10 down to -0.5. The pairs go in
    // interleaved (10, 35, 11, 36), so the list depends on the sort below for its id order.
    for (int i = 0; i < 8; ++i) {
        const float drop = 10.0f - 1.5f * static_cast<float>(i);
        bones.push_back({10 + i, i == 0 ? 1 : 9 + i, 6.0f, drop, 0.0f});
        bones.push_back({35 + i, i == 0 ? 1 : 34 + i, -6.0f, drop, 0.0f});
    }
    std::sort(bones.begin(), bones.end(), [](const cFigureBone& a, const cFigureBone& b) { return a.id < b.id; });
    return bones;
}

constexpr cFigureBox kEm00c0Boxes[] = {
    {1, 0.0f, 8.0f, 0.0f, 4.0f, 4.0f, 3.0f},
    {2, 0.0f, 12.5f, 0.0f, 2.0f, 1.5f, 2.0f},
    {56, 0.0f, 6.0f, 3.5f, 1.0f, 1.0f, 1.0f},
};

// The numbers of the body's motions: the plays of its twenty actions, their
// layers and the idle layer 500.
constexpr int kBodyMotions[] = {0x001, 0x017, 0x02e, 0x030, 0x032, 0x034, 0x035, 0x036, 0x037, 0x050, 0x051,
                                0x052, 0x053, 0x054, 0x055, 0x056, 0x057, 0x058, 0x059, 0x05a, 0x05b, 0x05c,
                                0x05d, 0x05e, 0x05f, 0x060, 0x061, 0x062, 0x10a, 0x10b, 0x10c, 0x10d, 0x500};
constexpr int kLimbMotions[] = {0x001, 0x017, 0x02e, 0x030, 0x032, 0x034, 0x035, 0x050, 0x051, 0x052, 0x053,
                                0x054, 0x055, 0x056, 0x057, 0x058, 0x059, 0x05a, 0x05c, 0x05d, 0x062, 0x10a,
                                0x10b, 0x10c, 0x10d};
constexpr int kTurretMotions[] = {0x001, 0x00a, 0x00b, 0x02e, 0x040, 0x041, 0x042, 0x043,
                                  0x048, 0x10b, 0x10c, 0x10d, 0x140, 0x141, 0x142};

Bytes Motion(int number, int frames, bool loop)
{
    return FamilyMotionImage(cEnemyMotionRow{number, frames, loop, 0.0f, 0, 0, 0});
}

void AddMotions(std::vector<DatMember>& members, const char* prefix, const int* numbers, std::size_t count)
{
    char name[32];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, numbers[i]);
        // The entrance (02e) runs past its second piece event at frame 138.
        const int frames = numbers[i] == 0x017 ? 40 : numbers[i] == 0x02e ? 150 : 30;
        // Only motion 0x001 loops; it is the one number that the body, limb and turret tables use
        // for a looping clip.
        members.push_back({name, "mot", Motion(numbers[i], frames, numbers[i] == 0x001)});
    }
}

// Flag n of a flag window's first word (the highest bit is flag 0).
constexpr std::uint32_t Em00c0SeqFlag(int n)
{
    // Flag 2 gives 0x20000000, flag 4 gives 0x08000000 and flag 6 gives 0x02000000. n has to stay
    // within 0 to 31, as a shift by 32 or more is undefined.
    return 0x80000000u >> n;
}

Bytes FinisherSequence()
{
    SeqSpec s;
    // The windows follow one another without overlap: 5 to 10, 12 to 14, then 20 to 40. The last
    // end equals the length AddMotions gives motion 0x017, so the two numbers have to change
    // together.
    s.flagWindows = {{5.0f, 10.0f, Em00c0SeqFlag(2), 0u}, {12.0f, 14.0f, Em00c0SeqFlag(6), 0u}, {kEm00c0FinisherEndFrame, 40.0f, Em00c0SeqFlag(4), 0u}};
    return WriteSeq(s);
}

} // namespace

Bytes Em00c0Pack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 130; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{
        {"em00c0.wmb", "wmb", BoxFigure(Em00c0Bones(), kEm00c0Boxes, static_cast<int>(std::size(kEm00c0Boxes)),
                                        "em00c0_")},
        {"em00c0.wtb", "wtb", SolidTexture(kEm00c0Argb)},
        {"em00c0.eff", "eff", BuildEf2(bank)}};
    // Its body's collision: a plate over its head.
    ColBlockSpec plate;
    // The corner at -3 and the size of 6 centre the plate on the body's axis, from -3 to 3 in x
    // and z, at height 22.
    AddColFloorQuad(plate, D3DXVECTOR3(-3.0f, 22.0f, -3.0f), 6.0f, 6.0f);
    members.push_back({"em00c0.col", "col", BuildColContainer({BuildColBlock(plate)})});
    AddMotions(members, "em0200", kBodyMotions, std::size(kBodyMotions));
    // The finisher's sequence is spelt with a capital C.
    members.push_back({"em00C0_017_0.seq", "seq", FinisherSequence()});
    // The finisher's end by side: flag 6 (the side's room event) over
    // frames 10 to 12.
    SeqSpec end;
    end.flagWindows = {{10.0f, 12.0f, Em00c0SeqFlag(6), 0u}};
    // Sides 0 and 1 get the same sequence; its window ends at frame 12, well inside the 30 frames
    // of motion 0x032.
    members.push_back({"em00c0_032_0.seq", "seq", WriteSeq(end)});
    members.push_back({"em00c0_032_1.seq", "seq", WriteSeq(end)});
    return BuildDat(members);
}

const char* Em00c0PartPackName(std::uint32_t id)
{
    switch (id) {
    case 0x200c1:
        return "em00c1.dat";
    case 0x200c2:
        return "em00c2.dat";
    case 0x200c4:
        return "em00c4.dat";
    case 0x200c5:
        return "em00c5.dat";
    default:
        return nullptr;
    }
}

Bytes Em00c0PartPack(std::uint32_t id)
{
    const char* pack = Em00c0PartPackName(id);
    if (pack == nullptr)
        return {};
    // Cuts the name to its first six characters, em00c1.dat to em00c1, so each name in
    // Em00c0PartPackName needs a stem of exactly that length.
    const std::string name(pack, 6);
    std::vector<cFigureBone> bones;
    if (id == 0x200c1 || id == 0x200c2) {
        // A chain of 50 bones hanging down the limb.
        for (int i = 0; i < 50; ++i)
            bones.push_back({i, i - 1, 0.0f, i == 0 ? 0.0f : -1.0f, 0.0f});
    } else if (id == 0x200c4) {
        // All of these hang directly from bone 0 and spread along z by their id: bone 4 at 1.2,
        // bone 12 at 3.6.
        for (int b : {0, 1, 2, 3, 4, 10, 11, 12})
            bones.push_back({b, b == 0 ? -1 : 0, 0.0f, 0.0f, b == 0 ? 0.0f : 0.3f * static_cast<float>(b)});
    } else {
        bones.push_back({0, -1, 0.0f, 0.0f, 0.0f});
        // Ten bones, 84 to 93, in a row at height 8, two units apart from x -9 to x 9.
        for (int i = 0; i < 10; ++i)
            bones.push_back({84 + i, 0, 2.0f * static_cast<float>(i) - 9.0f, 8.0f, 0.0f});
    }
    constexpr cFigureBox kPartBox[] = {{0, 0.0f, -2.0f, 0.0f, 0.8f, 2.0f, 0.8f}};
    std::vector<DatMember> members;
    members.push_back({name + ".wmb", "wmb", BoxFigure(bones, kPartBox, 1, name.c_str())});
    members.push_back({name + ".wtb", "wtb", SolidTexture(kEm00c0Argb)});
    // 0x200c5 matches none of these branches, so its pack holds a model and a texture only.
    if (id == 0x200c1)
        AddMotions(members, "em0201", kLimbMotions, std::size(kLimbMotions));
    else if (id == 0x200c2)
        AddMotions(members, "em0202", kLimbMotions, std::size(kLimbMotions));
    else if (id == 0x200c4)
        AddMotions(members, "em0204", kTurretMotions, std::size(kTurretMotions));
    return BuildDat(members);
}

EtbSetSpec Em00c0Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm00c0Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 80.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x200c0;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm00c0At[0], kEm00c0At[1], kEm00c0At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm00c0At[0], kEm00c0At[1], kEm00c0At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em00c0SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm00c0Set);
    return text + line;
}

std::vector<cGameFile> DemoEm00c0Files()
{
    const std::string settings = Em00c0SettingsText();
    std::vector<cGameFile> files{{kEm00c0PackPath, Em00c0Pack()},
                                 {kEm00c0SettingsName, Bytes(settings.begin(), settings.end())}};
    // These are the ids Em00c0PartPackName knows; another one would return null there, and a null
    // pointer must not be appended to a std::string.
    for (std::uint32_t id : {0x200c1u, 0x200c2u, 0x200c4u, 0x200c5u})
        files.push_back({std::string("data/em/") + Em00c0PartPackName(id), Em00c0PartPack(id)});
    return files;
}

} // namespace demodata
