/*
 * Builds the packs of em0600 and its companions, the enemy set that places it and the texts of
 * four settings files. The packs all go through Pack, which joins a figure of boxes, a texture, an
 * optional effect bank and collision mesh, and the motions. AddMotions turns each row of a motion
 * table into one motion file and two sequences. The settings texts build on each other: the room's
 * text, then the enemy set and walk, then the boss keys. DemoEm0600Files gathers the packs and
 * texts under their paths.
 */
#include "demodata/DemoEm0600.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Flags count from the top bit down: FlagA(3) is 0x10000000 and FlagA(6) is 0x02000000. n must be
// 0 to 31, as a shift by 32 or more is undefined.
constexpr std::uint32_t FlagA(int n)
{
    return 0x80000000u >> n;
}

// A motion: its file number, frames, loop, the flags its sequences hold
// over the flag frames, one attack window of a kind on a bone (0 none) and
// the flags held over the late frames (after the first ones); the first
// flags' frames when they are not the usual ones (to above 0).
struct cMotion {
    // The tables below fill these fields by position, so a new field belongs at the end; put in
    // the middle, it would shift the values of the longer rows.
    int number, frames;
    bool loop = false;
    std::uint32_t flags = 0;
    // The kind alone decides whether there is a window. Bone 0 is a valid bone: em060c's motion
    // 0x020 has kind 1 on it.
    int windowKind = 0, windowBone = 0;
    std::uint32_t lateFlags = 0;
    // These move the frames of `flags` only; the attack window and the late flags keep their fixed
    // frames.
    int flagFrom = kEm0600FlagFrom, flagTo = kEm0600FlagTo;
};

void AddMotions(std::vector<DatMember>& members, const char* prefix, const std::vector<cMotion>& motions)
{
    char name[40];
    for (const cMotion& m : motions) {
        // The number is written as three hex digits, so 0x10 in the em0600 table gives
        // em0600_010.mot.
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, m.number);
        cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
        members.push_back({name, "mot", FamilyMotionImage(row)});
        // Both sequences of a motion, _0 and _1, get the same contents. A motion with no flags and
        // no attack still gets the two files, with no windows in them.
        for (int k = 0; k < 2; ++k) {
            SeqSpec seq;
            if (m.flags != 0)
                seq.flagWindows.push_back({static_cast<float>(m.flagFrom), static_cast<float>(m.flagTo), m.flags, 0});
            if (m.lateFlags != 0)
                seq.flagWindows.push_back(
                    {static_cast<float>(kEm0600LateFrom), static_cast<float>(kEm0600LateTo), m.lateFlags, 0});
            if (m.windowKind != 0) {
                SeqWindowSpec w;
                w.start = static_cast<float>(kEm0600FlagFrom);
                w.end = static_cast<float>(kEm0600FlagTo);
                w.kind = static_cast<std::int16_t>(m.windowKind);
                w.damage = 300;
                w.bone = static_cast<std::int16_t>(m.windowBone);
                w.size[0] = 6.0f;
                seq.windows.push_back(w);
            }
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", prefix, m.number, k);
            members.push_back({name, "seq", WriteSeq(seq)});
        }
    }
}

// Names inside the pack come from `prefix`, except the bank's, which the caller gives whole, and
// the motions', which follow `motionPrefix` when it is not null. A null `bankName` or `collision`
// leaves that member out. `collision` has to stay valid only during the call, so the address of a
// local will do.
Bytes Pack(const char* prefix, const std::vector<cFigureBone>& bones, const std::vector<cFigureBox>& boxes,
           const std::vector<cMotion>& motions, const char* bankName, std::uint32_t argb = kEm0600Argb,
           const char* motionPrefix = nullptr, const Bytes* collision = nullptr)
{
    // Each buffer holds a prefix of up to 19 characters, a four-character suffix and the
    // terminating zero; a longer name is cut short.
    char model[24], textures[24], figure[24];
    std::snprintf(model, sizeof model, "%s.wmb", prefix);
    std::snprintf(textures, sizeof textures, "%s.wtb", prefix);
    std::snprintf(figure, sizeof figure, "%s_", prefix);
    std::vector<DatMember> members = {
        {model, "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), figure)},
        {textures, "wtb", SolidTexture(argb)}};
    if (bankName != nullptr) {
        Ef2Spec spec;
        // Keys 0 to 100 inclusive make 101 effects, each with one default entry.
        for (std::uint32_t key = 0; key <= 100; ++key)
            spec.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
        members.push_back({bankName, "eff", BuildEf2(spec)});
    }
    if (collision != nullptr) {
        char col[24];
        std::snprintf(col, sizeof col, "%s.col", prefix);
        members.push_back({col, "col", *collision});
    }
    AddMotions(members, motionPrefix != nullptr ? motionPrefix : prefix, motions);
    return BuildDat(members);
}

} // namespace

Bytes Em0600Pack(int missingBone, bool motions, bool bank)
{
    // The torso stands high over the centre: the player walks beneath it.
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // Bones are added through this so that `missingBone` can leave one out. The root is put in
    // directly above and cannot be left out, and an id that matches no bone gives the full
    // skeleton.
    const auto add = [&](int id, int parent, float x, float y, float z) {
        if (id != missingBone)
            bones.push_back({id, parent, x, y, z});
    };
    add(1, 0, 0.0f, 18.0f, 0.0f);
    // Remainders spread these bones out, even ids towards -x and odd ones towards +x. Bone 10 gets
    // x -3 (10 % 7), y 15 (14 + 10 % 9) and z -2 (10 % 5 - 2).
    for (int i = 2; i <= 27; ++i)
        add(i, 0, (i % 2 == 0 ? -1.0f : 1.0f) * static_cast<float>(i % 7), 14.0f + static_cast<float>(i % 9),
            static_cast<float>(i % 5) - 2.0f);
    add(75, 0, 10.0f, 16.0f, 4.0f);
    static constexpr float kLimbAt[7][3] = {{-12, 22, 6}, {12, 22, 6}, {-14, 16, 0}, {14, 16, 0},
                                           {-10, 12, -6}, {10, 12, -6}, {0, 26, -4}};
    // The limbs take ids 100 to 106, the same ids that Em0606Pack gives its seven bones.
    for (int k = 0; k < 7; ++k)
        add(100 + k, 0, kLimbAt[k][0], kLimbAt[k][1], kLimbAt[k][2]);
    add(150, 0, 0.0f, 30.0f, 0.0f);
    std::vector<cFigureBox> boxes;
    // The large box comes first, on bone 1. The 21 small ones follow on bones 2 to 22, since m
    // stays below 27 and the remainder does not wrap. The list is the same 22 boxes whichever bone
    // is left out.
    boxes.push_back({1, 0.0f, 0.0f, 0.0f, 8.0f, 6.0f, 6.0f});
    for (int m = 1; m < 22; ++m)
        boxes.push_back({1 + m % 27, 0.0f, 0.0f, 0.0f, 1.5f, 1.5f, 1.5f});
    std::vector<cMotion> list;
    // Without motions the list stays empty, so the pack has neither motion nor sequence files, but
    // it keeps its model, textures and expressions.
    if (motions) {
        const int frames = kEm0600MotionFrames;
        // 0x13e is twice the usual length and holds its flag over frames of its own; the three
        // zeros before them stand for no attack window and no late flags.
        list = {{0x000, 60, true},         {0x906, 60, true},           {0x905, 10},
                {0x214, 10},               {0x908, 10},                 {0x10e, frames, false, FlagA(3)},
                {0x110, frames, false, FlagA(3), 1, 6},                {0x111, frames, false, FlagA(6)},
                {0x10f, frames},           {0x101, frames, false, FlagA(6), 1, 6},
                {0x13e, frames * 2, false, FlagA(6), 0, 0, 0, kEm0600PodFrom, kEm0600PodTo},                 {0x130, frames},
                {0x131, frames},           {0x132, frames}};
        // The part assaults, the stages, the hold and throw, the stagger,
        // the phase drop (30 and 31 before 5) and the finale.
        const std::vector<cMotion> more = {
            {0x100, frames},
            {0x010, frames, false, FlagA(6)}, {0x014, frames, false, FlagA(6)}, {0x012, frames, false, FlagA(6)},
            {0x20e, frames, false, FlagA(6)}, {0x011, 60, true}, {0x013, 60, true}, {0x20f, frames},
            {0x13a, frames, false, FlagA(6)}, {0x13b, frames, false, FlagA(6)}, {0x13c, frames, false, FlagA(6)},
            {0x13d, frames, false, FlagA(6)}, {0x213, frames}, {0x209, 60, true}, {0x20d, frames},
            {0x133, frames, false, FlagA(3)}, {0x134, frames, false, FlagA(3) | FlagA(6)}, {0x136, frames},
            {0x137, frames}, {0x135, frames, false, FlagA(6)}, {0x20a, frames, false, 0, 0, 0, FlagA(6)},
            {0x20b, 60, true}, {0x20c, frames}, {0x206, frames}, {0x200, frames}, {0x201, 60, true},
            {0x202, frames}, {0x203, frames}, {0x204, frames},
            {0x211, frames, false, FlagA(30) | FlagA(31) | FlagA(2), 0, 0, FlagA(5) | FlagA(6)},
            {0x303, frames}, {0x304, frames}, {0x300, frames}, {0x305, frames}, {0x302, frames, false, FlagA(6)},
            {0x900, frames}, {0x901, frames}, {0x902, frames}, {0x903, frames}, {0x904, frames},
            {0x907, frames}, {0x909, frames}, {0x910, frames}, {0x912, frames}};
        // Of the rows above, 0x20a has late flags only and so gets a single flag window. 0x211
        // gets two: bits 2, 30 and 31 (0x20000003) first, then bits 5 and 6 (0x06000000). That
        // order rests on the late frames coming after the first ones.
        list.insert(list.end(), more.begin(), more.end());
    }
    // Its expressions: a file that evaluates none (the body poses by motion).
    return WithDatMember(Pack("em0600", bones, boxes, list, bank ? "em0600.eff" : nullptr),
                         {"em0600.exp", "exp", WriteExp(ExpSpec{})});
}

Bytes Em0601Pack(bool motions)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // These seven bones form a chain: bone 5 hangs on the root and each later one on the bone
    // before it.
    for (int i = 5; i <= 11; ++i)
        bones.push_back({i, i == 5 ? 0 : i - 1, 0.0f, 0.0f, 1.2f});
    std::vector<cMotion> list;
    if (motions) {
        // A motion number is a leading digit and a two-digit hex code, so digit 4 with code 0x62
        // gives 0x462. Seven digits by 17 codes make 119 motions, and with two sequences each that
        // is 357 files.
        static constexpr int kDigits[7] = {0, 4, 5, 6, 1, 2, 3};
        static constexpr int kCodes[] = {0x00, 0x01, 0x02, 0x03, 0x06, 0x15, 0x16, 0x17, 0x21, 0x50,
                                         0x60, 0x61, 0x62, 0x63, 0x64, 0x6d, 0x6e};
        // Code 0x00 lasts 60 frames and loops; 0x60 and 0x63 loop at the usual length. Only 0x62
        // has an attack window: the other rows name bone 10 too, but AddMotions does not read the
        // bone when the kind is 0.
        for (int d : kDigits)
            for (int c : kCodes)
                list.push_back({(d << 8) | c, c == 0x00 ? 60 : kEm0601MotionFrames, c == 0x00 || c == 0x60 || c == 0x63,
                                0, c == 0x62 ? 1 : 0, 10});
    }
    // The two boxes share a bone and a centre, and the second is slightly larger, so it encloses
    // the first.
    return Pack("em0601", bones, {{10, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f}, {10, 0.0f, 0.0f, 0.0f, 2.2f, 2.2f, 2.2f}},
                list, nullptr);
}

Bytes Em060cPack(bool motions, bool bank)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {400, 0, 0.0f, 0.0f, 1.5f}};
    std::vector<cFigureBox> boxes;
    // Eight thin boxes stand in a row along z, their centres 0.2 apart from 0 to 1.4.
    for (int m = 0; m < 8; ++m)
        boxes.push_back({0, 0.0f, 0.0f, 0.2f * static_cast<float>(m), 1.0f, 1.0f, 0.2f});
    std::vector<cMotion> list;
    if (motions) {
        const int frames = kEm0601MotionFrames;
        // This table serves two enemies from one pack, so a number may appear only once across
        // both groups; a repeat would write two members of the same name.
        list = {{0x000, 60, true}, {0x016, frames, false, FlagA(6)}, {0x017, frames, false, FlagA(6)},
                {0x010, frames},   {0x013, frames},                  {0x018, frames},
                {0x100, frames},   {0x101, frames},                  {0x102, 8},
                {0x103, 8},
                // The floating head's (em0611): hover, bite, knock-down, lie,
                // get-up and the two flinches.
                {0x001, 60, true}, {0x020, frames, false, FlagA(3), 1, 0}, {0x110, frames, false, FlagA(6)},
                {0x111, 60, true}, {0x112, frames},                  {0x113, 10},
                {0x114, 10}};
    }
    return Pack("em060c", bones, boxes, list, bank ? "em060c.eff" : nullptr);
}

Bytes Em0600CompanionPack(const char* name)
{
    // The bank takes the companion's name like the other members, so one body can serve for
    // several enemies.
    char bank[24];
    std::snprintf(bank, sizeof bank, "%s.eff", name);
    return Pack(name, {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f}},
                {{0x000, 30, true}}, bank);
}

Bytes Em0608Pack()
{
    // Unlike the companions' 0x000, this motion does not loop, as the row leaves `loop` at its
    // default.
    return Pack("em0608", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f}},
                {{0x000, kEm0608CrawlFrames}}, "em0608.eff");
}

Bytes Em060aPack()
{
    // The box's centre is raised by its own half size, so its underside is level with the root.
    // The null bank name is needed to reach the colour parameter.
    return Pack("em060a", {{0, -1, 0.0f, 0.0f, 0.0f}},
                {{0, 0.0f, kEm060aHalf, 0.0f, kEm060aHalf, kEm060aHalf, kEm060aHalf}}, {{0x000, 30, true}}, nullptr,
                kEm060aArgb);
}

Bytes Em0603Pack(bool collision)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // The sixteen parts form a grid of four columns, filled row by row upwards. Part 6 falls in
    // column 2 of row 1, which puts bone 7 at x 0.5 steps and y 2 steps.
    for (int i = 0; i < 16; ++i)
        bones.push_back({i + 1, 0, (static_cast<float>(i % 4) - 1.5f) * kEm0603PartStep,
                         static_cast<float>(i / 4 + 1) * kEm0603PartStep, 0.0f});
    // Each part gets a second bone, 17 + i, as a child of bone i + 1 with no offset. The boxes
    // hang on these second bones.
    for (int i = 0; i < 16; ++i)
        bones.push_back({17 + i, i + 1, 0.0f, 0.0f, 0.0f});
    std::vector<cFigureBox> boxes;
    // Boxes are ordered by stage first, so the box of part i at stage s has index 16 * s + i. The
    // sizes shrink with the stage: 2.5, 2.0 and 1.5.
    for (int stage = 0; stage < 3; ++stage)
        for (int i = 0; i < 16; ++i) {
            const float h = 2.5f - 0.5f * static_cast<float>(stage);
            boxes.push_back({17 + i, 0.0f, 0.0f, 0.0f, h, h, h});
        }
    // This return and the last one differ only in the mesh, so a change to the motions or the bank
    // has to be made in both.
    if (!collision)
        return Pack("em0603", bones, boxes, {{0x000, 30, true}, {0x501, 20}}, "em0603.eff");
    // One floor quad a part (its group), far below the body.
    ColBlockSpec spec;
    // The quads are spaced 10 apart and measure 4, which keeps them from overlapping. Quad g
    // carries group g, the index of its part.
    for (int g = 0; g < 16; ++g)
        AddColFloorQuad(spec, D3DXVECTOR3(static_cast<float>(g) * 10.0f, -100.0f, 0.0f), 4.0f, 4.0f,
                        static_cast<std::uint8_t>(g));
    const Bytes mesh = BuildColContainer({BuildColBlock(spec)});
    return Pack("em0603", bones, boxes, {{0x000, 30, true}, {0x501, 20}}, "em0603.eff", kEm0600Argb, nullptr, &mesh);
}

Bytes Em0609Pack()
{
    // The 1 and the 0 after the flags give motion 0x000 an attack window of kind 1 on bone 0; the
    // other two have none.
    return Pack("em0609", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.5f}},
                {{0x000, 30, true, 0, 1, 0}, {0x001, 30, true}, {0x002, 30, true}}, "em0609.eff");
}

Bytes Em0604Pack(const char* name)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // Bones 2 to 7 stand one step apart from x 0. The floor quads below use the same step, so
    // section 3 has the x of bone 5; a change of spacing has to reach both.
    for (int b = 2; b <= 7; ++b)
        bones.push_back({b, 0, static_cast<float>(b - 2) * kEm0604Step, 0.0f, 0.0f});
    bones.push_back({8, 0, kEm0604GoalX, 0.0f, 0.0f});
    char bank[24];
    std::snprintf(bank, sizeof bank, "%s.eff", name);
    std::vector<cFigureBox> boxes;
    // The three boxes sit on every second bone: 2, 4 and 6.
    for (int m = 0; m < 3; ++m)
        boxes.push_back({2 + 2 * m, 0.0f, 0.0f, 0.0f, 4.0f, 0.5f, 4.0f});
    // em060f's pack goes without the course motion.
    std::vector<cMotion> motions;
    // The name is made into a string so that its characters are compared and not its address.
    if (std::string(name) == "em0604")
        motions.push_back({0x000, 30, true});
    // One floor quad a section (its group), far below the course.
    ColBlockSpec spec;
    // The section's number is narrowed to 8 bits for the group, so groups stay distinct only up to
    // 256 sections.
    for (int g = 0; g < kEm0604Sections; ++g)
        AddColFloorQuad(spec, D3DXVECTOR3(static_cast<float>(g) * kEm0604Step, kEm0604SectionsY, 0.0f), 4.0f, 4.0f,
                        static_cast<std::uint8_t>(g));
    const Bytes collision = BuildColContainer({BuildColBlock(spec)});
    return Pack(name, bones, boxes, motions, bank, kEm0600Argb, nullptr, &collision);
}

Bytes Em0606Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // The bones run from x -12 to 12 in steps of 4, with bone 103 in the middle.
    for (int k = 0; k < 7; ++k)
        bones.push_back({100 + k, 0, static_cast<float>(k - 3) * 4.0f, 10.0f, 0.0f});
    return Pack("em0606", bones, {{0, 0.0f, 10.0f, 0.0f, 6.0f, 6.0f, 6.0f}},
                {{0x000, 30}, {0x001, 60, true}, {0x002, kEm0606FinaleFrames}, {0x004, 20}}, "em0606.eff");
}

Bytes Em0605Pack(const char* name)
{
    std::vector<cFigureBox> boxes;
    for (int m = 0; m < 4; ++m)
        boxes.push_back({0, static_cast<float>(m) * 3.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f});
    char bank[24];
    std::snprintf(bank, sizeof bank, "%s.eff", name);
    // The last argument names the motions after em0605 whatever `name` is, so em0610's pack holds
    // em0605_20a.mot beside its own em0610.wmb.
    return Pack(name, {{0, -1, 0.0f, 0.0f, 0.0f}, {51, 0, 0.0f, 0.0f, 1.0f}}, boxes,
                {{0x20a, kEm0605PlayFrames}, {0x20b, 60, true}}, bank, kEm0600Argb, "em0605");
}

EtbSetSpec Em0600Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0600Set);
    // The volumes are centred on the origin, not on the enemy's place. B is 20 smaller than A, and
    // C is a copy of A, so A has to be set first.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 120.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 100.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20600;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm0600At[0], kEm0600At[1], kEm0600At[2]);
    EtbSameEntries(s, {e});
    // The set's point repeats the entry's position; both read kEm0600At, so they stay equal when
    // it changes.
    s.points = {{D3DXVECTOR3(kEm0600At[0], kEm0600At[1], kEm0600At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0600SettingsText()
{
    // The new lines are joined directly to the room's text, so that text has to end with a line
    // break for the first key to start its own line.
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_WALK] 0 0 %g\n", kEm0600Set,
                  static_cast<double>(-kEm0600Walk));
    return text + line;
}

std::string BossArenaSettingsText(int firstAction)
{
    char line[64];
    // 20600 is the object id of the entry in Em0600Set, written in hex without its 0x; the action
    // is decimal. The enemy set's lines stay in the text ahead of these.
    std::snprintf(line, sizeof line, "[DEV_BOSS] 20600\n[DEV_BOSS_ACTION] %d\n", firstAction);
    return Em0600SettingsText() + line;
}

std::vector<cGameFile> DemoEm0600Files()
{
    // The four settings files share one set of packs. The first has no boss keys, and the other
    // three differ only in the boss's first action.
    const std::string settings = Em0600SettingsText();
    const std::string arena = BossArenaSettingsText();
    const std::string blast = BossArenaSettingsText(kBossArenaBlastAction);
    const std::string rollers = BossArenaSettingsText(kBossArenaRollerAction);
    std::vector<cGameFile> files = {{kEm0600PackPath, Em0600Pack()},
                                    {kEm0601PackPath, Em0601Pack()},
                                    {kEm060cPackPath, Em060cPack()},
                                    {"data/em/em0603.dat", Em0603Pack()},
                                    {"data/em/em0604.dat", Em0604Pack("em0604")},
                                    {"data/em/em060f.dat", Em0604Pack("em060f")},
                                    {"data/em/em0605.dat", Em0605Pack()},
                                    {"data/em/em0610.dat", Em0605Pack("em0610")},
                                    {"data/em/em0606.dat", Em0606Pack()},
                                    {"data/em/em0608.dat", Em0608Pack()},
                                    {"data/em/em060a.dat", Em060aPack()},
                                    {"data/em/em0609.dat", Em0609Pack()}};
    // These three companions differ only in name, so one more of the same kind needs just its name
    // in this list.
    for (const char* name : {"em0607", "em060b", "em060e"}) {
        const std::string path = std::string("data/em/") + name + ".dat";
        files.push_back({path, Em0600CompanionPack(name)});
    }
    files.push_back({kEm0600SettingsName, Bytes(settings.begin(), settings.end())});
    files.push_back({kBossArenaSettingsName, Bytes(arena.begin(), arena.end())});
    files.push_back({kBossArenaBlastSettingsName, Bytes(blast.begin(), blast.end())});
    files.push_back({kBossArenaRollerSettingsName, Bytes(rollers.begin(), rollers.end())});
    return files;
}

} // namespace demodata
