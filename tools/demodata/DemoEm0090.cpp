/*
 * Builds in memory the demo packs of em0090 and its five companions, the enemy set that places
 * em0090 and the settings text that arms that set. DemoEm0090Files gathers the packs and the
 * settings as pairs of path and bytes. Both kinds of pack pass their motion rows through
 * AddMotions, which writes a motion and two sequences for a row, and take their model from
 * BoxFigure. Em0090Set and Em0090SettingsText are tied together by the constant kEm0090Set alone.
 */
#include "demodata/DemoEm0090.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// The segment table of em0090 (bone, mesh), in its order.
constexpr int kSegments[40][2] = {
    {1, 3},   {2, 0},   {3, 1},   {4, 2},   {5, 5},   {6, 7},   {7, 6},   {8, 4},   {9, 12},  {10, 9},
    {11, 8},  {12, 13}, {13, 10}, {14, 14}, {15, 15}, {16, 11}, {17, 22}, {18, 17}, {19, 16}, {20, 19},
    {21, 18}, {22, 21}, {23, 23}, {24, 20}, {25, 28}, {26, 25}, {27, 24}, {28, 27}, {29, 26}, {30, 30},
    {31, 31}, {32, 29}, {33, 37}, {34, 33}, {35, 32}, {36, 34}, {37, 35}, {38, 39}, {39, 38}, {40, 36},
};

// Sequence flag n is bit 31 - n of its word.
constexpr std::uint32_t Em0090FlagBit(int n)
{
    // Flag 0 is the top bit, so flag 4 gives 0x08000000 and flag 5 gives 0x04000000. n must stay
    // within 0 to 31, since a longer shift of a 32-bit value is undefined.
    return 0x80000000u >> n;
}

// A motion: number (its name's hex digits), frames, loop, the flag windows
// of its sequences and whether they strike.
struct cEm0090MotionRow {
    int number, frames;
    bool loop;
    std::vector<SeqFlagWindowSpec> flags;
    bool strikes = false;
};

// Appends three members per row, in row order: number 0x050 under prefix em0091 becomes
// em0091_050.mot, em0091_050_0.seq and em0091_050_1.seq. Members already in the vector stay ahead
// of them.
void AddMotions(std::vector<DatMember>& members, const char* prefix, const std::vector<cEm0090MotionRow>& rows)
{
    char name[48];
    for (const cEm0090MotionRow& m : rows) {
        // The motion image gets no travel and no flags; the row's flag windows go into the
        // sequences below.
        cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, static_cast<unsigned>(m.number));
        members.push_back({name, "mot", FamilyMotionImage(row)});
        SeqSpec s;
        s.flagWindows = m.flags;
        // The window covers frames 10 to 25, which fits the 40-frame attacks that set strikes. A
        // striking motion shorter than 25 frames would end before its window does.
        if (m.strikes) {
            SeqWindowSpec w;
            w.start = float(kEm0090StrikeFrom);
            w.end = float(kEm0090StrikeTo);
            w.kind = 0;
            w.bone = 0;
            w.offset[2] = 4.0f;
            w.size[0] = 1.5f;
            w.damage = 100;
            s.windows.push_back(w);
        }
        for (int k = 0; k < 2; ++k) {
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", prefix, static_cast<unsigned>(m.number), k);
            // The hard sequence (_1) tells itself by flag kEm0090HardFlag.
            SeqSpec spec = s;
            // Pushed onto the copy, so _0 keeps just the row's own windows. The end at frame 1000
            // lies well past the longest motion listed here, 60 frames.
            if (k == 1)
                spec.flagWindows.push_back({0.0f, 1000.0f, Em0090FlagBit(kEm0090HardFlag), 0});
            members.push_back({name, "seq", WriteSeq(spec)});
        }
    }
}

const std::vector<cEm0090MotionRow>& Em0090Motions()
{
    // Copied into the static rows on the first call; later calls return the same table. No row
    // here sets strikes, so em0090's own sequences carry no strike window, unlike those of the
    // companions.
    const SeqFlagWindowSpec open{0.0f, 1000.0f, Em0090FlagBit(0), 0};
    static const std::vector<cEm0090MotionRow> rows = {
        {0x000, 60, true, {}},   {0x002, 20, false, {}},     {0x010, 30, false, {open}}, {0x011, 60, true, {open}},
        {0x012, 20, false, {open}}, {0x030, 30, false, {}},  {0x050, kEm0090AttackFrames, false, {}},
        {0x051, kEm0090AttackFrames, false, {}}, {0x060, kEm0090AttackFrames, false, {}},
        {0x061, kEm0090AttackFrames, false, {}}, {0x070, kEm0090AttackFrames, false, {}},
        {0x071, kEm0090AttackFrames, false, {}}, {0x080, kEm0090AttackFrames, false, {}},
        {0x090, kEm0090AttackFrames, false, {}}, {0x091, kEm0090AttackFrames, false, {}},
        {0x092, 20, true, {}},   {0x093, 20, true, {}},      {0x100, 20, false, {}},     {0x101, 20, false, {}},
        {0x102, 20, true, {}},   {0x103, 20, false, {}},     {0x104, 20, false, {}},
    };
    return rows;
}

// Each companion's attack motions.
std::vector<int> CompanionMotions(int n)
{
    // Companion 5 is served by the default branch, as is any number outside 1 to 4.
    switch (n) {
    case 1: return {0x050, 0x051};
    case 2: return {0x060, 0x061};
    case 3: return {0x070, 0x071};
    case 4: return {0x090, 0x091, 0x092, 0x093};
    default: return {0x080};
    }
}

const std::vector<std::uint32_t> kEm0090Cues = {0, 1, 2, 4, 7, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19, 21, 22, 23, 24, 79, 80, 110, 113};

Bytes Effects(std::uint32_t count)
{
    Ef2Spec bank;
    // The bound is inclusive: a count of 50 makes 51 effects, keys 0 to 50, with one default entry
    // apiece.
    for (std::uint32_t key = 0; key <= count; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildEf2(bank);
}

} // namespace

Bytes Em0090Model()
{
    std::vector<cFigureBone> bones{{0, -1, 0.0f, kEm0090RingHeight, 0.0f}};
    std::vector<cFigureBox> boxes(kEm0090Meshes);
    for (const auto& s : kSegments) {
        // The 40 bones are 9 degrees apart, starting at the top: bone 1 lands at (0, 10), bone 11
        // a quarter turn on at (4, 6) and bone 21 at the bottom, (0, 2).
        const float a = static_cast<float>(s[0] - 1) * (6.2831853f / 40.0f);
        const float x = std::sin(a) * kEm0090RingRadius, y = kEm0090RingHeight + std::cos(a) * kEm0090RingRadius;
        bones.push_back({s[0], 0, x, y, 0.0f});
        // Bones are added in table order but boxes are stored by mesh number, so row {1, 3} fills
        // box 3. The table names meshes 0 to 39 once each; a repeated number would leave another
        // box at its defaults, and one above 40 would write past the vector.
        boxes[static_cast<std::size_t>(s[1])] = {s[0], x, y, 0.0f, 0.3f, 0.3f, 0.5f};
    }
    // The core sits at the ring's centre under id 42, with id 41 left out, and fills the last box,
    // which the segment table never reaches.
    bones.push_back({42, 0, 0.0f, kEm0090RingHeight, 0.0f});
    boxes[40] = {42, 0.0f, kEm0090RingHeight, 0.0f, 0.8f, 0.8f, 0.8f};
    return BoxFigure(bones, boxes.data(), kEm0090Meshes, "em0090_");
}

Bytes Em0090Pack()
{
    std::vector<DatMember> members{{"em0090.wmb", "wmb", Em0090Model()},
                                   {"em0090.wtb", "wtb", SolidTexture(kEm0090Argb)},
                                   {"em0090.eff", "eff", Effects(50)}};
    // An empty table leaves the sdx member out of the pack rather than adding one with no bytes.
    if (Bytes cues = DemoSwishCueTable("em0090", kEm0090Cues); !cues.empty())
        members.push_back({"em0090.sdx", "sdx", std::move(cues)});
    AddMotions(members, "em0090", Em0090Motions());
    return BuildDat(members);
}

std::string Em0090CompanionPackName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "em009%d.dat", n);
    return name;
}

Bytes Em0090CompanionPack(int n)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "em009%d", n);
    // Bones 0-9 up a column, a box on every other one.
    std::vector<cFigureBone> bones;
    // Bones 1 to 9 all hang directly from bone 0, so they form no chain: turning one does not
    // carry the next.
    for (int b = 0; b < 10; ++b)
        bones.push_back({b, b == 0 ? -1 : 0, 0.0f, 1.0f + 0.5f * static_cast<float>(b), 2.0f});
    // The boxes match the heights of bones 1, 6 and 9, for example 1.0 + 0.5 * 6 = 4.0 for bone 6,
    // and lie one unit further along z than the bones.
    const cFigureBox boxes[3] = {{1, 0.0f, 1.5f, 3.0f, 0.4f, 0.4f, 1.0f},
                                 {6, 0.0f, 4.0f, 3.0f, 0.3f, 0.3f, 1.2f},
                                 {9, 0.0f, 5.5f, 3.0f, 0.3f, 0.3f, 0.6f}};
    const std::string base = prefix;
    std::vector<DatMember> members{{base + ".wmb", "wmb", BoxFigure(bones, boxes, 3, (base + "_").c_str())},
                                   {base + ".wtb", "wtb", SolidTexture(kEm0090Argb)}};
    std::vector<cEm0090MotionRow> rows;
    for (int number : CompanionMotions(n)) {
        // Of the five companions only number 4 has these two. They loop over 20 frames and do not
        // strike, where the other motions run 40 frames once and do.
        const bool layer = number == 0x092 || number == 0x093;
        std::vector<SeqFlagWindowSpec> flags;
        // Only companion 1 has motion 050. Its flag 4 comes up at frame 30, after the strike
        // window has closed at 25.
        if (number == 0x050)
            flags.push_back({30.0f, 32.0f, Em0090FlagBit(4), 0});
        rows.push_back({number, layer ? 20 : kEm0090AttackFrames, layer, flags, !layer});
    }
    AddMotions(members, prefix, rows);
    return BuildDat(members);
}

EtbSetSpec Em0090Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0090Set);
    // Both spheres are centred on the origin, so the entry at z 14 lies inside the smaller one
    // too.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20090;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm0090At[0], kEm0090At[1], kEm0090At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0090At[0], kEm0090At[1], kEm0090At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0090SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[32];
    // Must name the same set number as Em0090Set. The finished line, "[DEV_ENEMY_SET] 12" and its
    // newline, takes 19 characters of the 32.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0090Set);
    return text + line;
}

std::vector<cGameFile> DemoEm0090Files()
{
    const std::string settings = Em0090SettingsText();
    std::vector<cGameFile> files{{kEm0090PackPath, Em0090Pack()},
                                 {kEm0090SettingsName, Bytes(settings.begin(), settings.end())}};
    // The same n picks the path and the contents, so a pack's file name and the prefix of its
    // members agree.
    for (int n = 1; n <= 5; ++n)
        files.push_back({"data/em/" + Em0090CompanionPackName(n), Em0090CompanionPack(n)});
    return files;
}

} // namespace demodata
