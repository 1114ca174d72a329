#include "demodata/DemoEm0200.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Sequence flag n is bit 31 - n of the flag word.
constexpr std::uint32_t Em0200Flag(int n)
{
    return 0x80000000u >> n;
}

// Bones 0-83: the root, the body (1) and every other bone on the body, the
// A side's (2-33) to the left, the B side's (34-55) to the right, the
// core, held prop and chest (56-83) in front, the chest's 3 units apart.
std::vector<cFigureBone> Em0200Bones()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 6.0f, 0.0f}};
    for (int id = 2; id < 84; ++id) {
        const float step = static_cast<float>(id % 8);
        if (id < 34)
            bones.push_back({id, 1, -12.0f - step, 4.0f + step, 0.0f});
        else if (id < 56)
            bones.push_back({id, 1, 12.0f + step, 4.0f + step, 0.0f});
        else if (id == 56 || id == 57)
            bones.push_back({id, 1, 0.0f, id == 56 ? 8.0f : 6.0f, id == 56 ? 6.0f : 8.0f});
        else
            bones.push_back({id, 1, 3.0f * (step - 4.0f), 10.0f + 2.0f * static_cast<float>(id % 3), 6.0f});
    }
    return bones;
}

constexpr cFigureBox kEm0200Boxes[] = {
    {1, 0.0f, 6.0f, 0.0f, 6.0f, 6.0f, 4.0f},    {10, -14.0f, 6.0f, 0.0f, 1.5f, 1.5f, 1.5f},
    {35, 14.0f, 7.0f, 0.0f, 1.5f, 1.5f, 1.5f},  {77, 0.0f, 11.0f, 6.0f, 1.0f, 1.0f, 1.0f},
    {80, 0.0f, 10.0f, 6.0f, 1.0f, 1.0f, 1.0f},   {56, 0.0f, 10.0f, 6.0f, 2.0f, 2.0f, 1.0f},
    {81, 0.0f, 11.0f, 6.0f, 1.0f, 1.0f, 1.0f},   {10, -14.0f, 6.0f, 0.0f, 1.2f, 1.2f, 1.2f},
    {82, 0.5f, 11.0f, 6.0f, 0.8f, 0.8f, 0.8f},   {83, -0.5f, 11.0f, 6.0f, 0.8f, 0.8f, 0.8f},
    {35, 14.0f, 7.0f, 0.0f, 1.2f, 1.2f, 1.2f},  {56, 0.0f, 10.0f, 6.0f, 1.5f, 1.5f, 0.8f},
    {57, 0.0f, 10.0f, 7.0f, 0.5f, 0.5f, 2.0f},
};

// An arm: bones 0-49 along its length and down its fingers, the nails on
// 50-53 at the finger tips 13, 25, 37 and 49.
std::vector<cFigureBone> Em0200ArmBones(float side)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int id = 1; id < 50; ++id)
        bones.push_back({id, 0, side * 0.8f * static_cast<float>(id % 10), -0.8f * static_cast<float>(id / 10), 0.0f});
    constexpr int kTips[4] = {13, 25, 37, 49};
    for (int i = 0; i < 4; ++i)
        bones.push_back({50 + i, kTips[i], side * 0.8f * static_cast<float>(kTips[i] % 10),
                         -0.8f * static_cast<float>(kTips[i] / 10) - 0.5f, 0.0f});
    return bones;
}

Bytes Em0200ArmFigure(float side, const char* prefix)
{
    std::vector<cFigureBox> boxes;
    for (int i = 0; i < 8; ++i) {
        const int bone = 50 + i % 4;
        const float h = i < 4 ? 0.4f : 0.2f;
        boxes.push_back({bone, 0.0f, 0.0f, 0.0f, h, h, h});
    }
    boxes.push_back({0, side * 4.0f, -2.0f, 0.0f, 4.0f, 2.0f, 1.0f});
    return BoxFigure(Em0200ArmBones(side), boxes.data(), static_cast<int>(boxes.size()), prefix);
}

Bytes Em0200Motion(int number, int frames, bool loop)
{
    return FamilyMotionImage(cEnemyMotionRow{number, frames, loop, 0.0f, 0, 0, 0});
}

// The A arm laid down (20d): the wrist (bone 10) on the floor at
// kEm0200HandDown before the body, turned a quarter about x so that its
// surface points lie beside it on the floor, not above it.
Bytes Em0200ArmDownMotion(int frames)
{
    constexpr int kWrist = 10;
    constexpr float kBodyHeight = 6.0f;
    MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    const float local[3] = {kEm0200HandDown[0] - kEm0200At[0], kEm0200HandDown[1] - kEm0200At[1] - kBodyHeight,
                            kEm0200HandDown[2] - kEm0200At[2]};
    for (int c = 0; c < 3; ++c)
        spec.curves.push_back(MotConstCurve(kWrist, c, local[c]));
    spec.curves.push_back(MotConstCurve(kWrist, 3, 1.5707964f));
    spec.curves.push_back(MotConstCurve(kWrist, 4, 0.0f));
    spec.curves.push_back(MotConstCurve(kWrist, 5, 0.0f));
    return WriteMot(spec);
}

// The idle's sequence: flag 27 over its first half, one window of type 1
// on the A wrist (10).
Bytes Em0200IdleSequence()
{
    SeqSpec seq;
    seq.flagWindows.push_back({0.0f, 30.0f, Em0200Flag(27), 0});
    SeqWindowSpec w;
    w.start = 10.0f;
    w.end = 40.0f;
    w.kind = 1;
    w.damage = 300;
    w.bone = 10;
    w.size[0] = 3.0f;
    seq.windows.push_back(w);
    return WriteSeq(seq);
}

// The actions' body motions: number, frames, and the flag windows of its
// sequence "_0" (and "_1" for the pairs that name one): flag A n over
// frames [start, end), flag B 8 where the body turns with the platform.
struct cActionMotion {
    int number, frames;
    bool second;
    struct cFlag {
        int flag;
        float start, end;
        bool b;
    } flags[5];
};

constexpr cActionMotion kActionMotions[] = {
    {0x003, 40, false, {}},
    {0x004, 40, false, {}},
    {0x007, 60, false, {}},
    {0x008, 40, false, {}},
    {0x00e, 40, false, {}},
    {0x00f, 40, false, {}},
    {0x010, 40, false, {}},
    {0x011, 30, false, {}},
    // The summons' pair on flag A 6 over two frames.
    {0x01d, 60, false, {{6, 30.0f, 32.0f, false}}},
    {0x01f, 30, false, {}},
    {0x020, 60, false, {{8, 0.0f, 60.0f, true}, {0, 30.0f, 31.0f, false}, {1, 30.0f, 31.0f, false}}},
    {0x022, 60, false, {{4, 40.0f, 41.0f, false}}},
    {0x024, 60, false, {{3, 10.0f, 30.0f, false}, {4, 20.0f, 21.0f, false}, {6, 40.0f, 41.0f, false}}},
    {0x025, 60, false, {}},
    {0x029, 50, false, {{2, 20.0f, 21.0f, false}}},
    {0x02a, 50, false, {{8, 0.0f, 50.0f, true}, {4, 20.0f, 21.0f, false}, {6, 30.0f, 31.0f, false}}},
    // The smashes: flag A 3 over the strike, the slow window on flag A 5,
    // the throw of a caught player on flag A 6.
    {0x02c, 250, true, {{3, 10.0f, 30.0f, false}, {5, 20.0f, 21.0f, false}, {6, 40.0f, 41.0f, false}}},
    {0x02d, 250, true, {{3, 10.0f, 30.0f, false}, {5, 20.0f, 21.0f, false}, {6, 40.0f, 41.0f, false}}},
    // The stagger window on flag A 2, the platform break on 4, the throw on 6.
    {0x02f, 60, false, {{8, 0.0f, 60.0f, true}, {2, 10.0f, 30.0f, false}, {4, 35.0f, 36.0f, false},
                        {6, 50.0f, 51.0f, false}}},
    {0x031, 50, false, {{8, 0.0f, 50.0f, true}, {0, 20.0f, 21.0f, false}, {1, 20.0f, 21.0f, false},
                        {2, 25.0f, 26.0f, false}, {3, 25.0f, 26.0f, false}}},
    {0x033, 50, false, {}},
    {0x038, 60, false, {}},
    // The counter: the strike on flag A 6.
    // The phase breaks and arm counters: the knock on flag A 25, the grab
    // prompt on 2, the slowed world on 6, the throw of a player who missed
    // it on 4; the stagger plays once.
    {0x03a, 60, false, {{25, 10.0f, 11.0f, false}, {2, 15.0f, 16.0f, false}, {6, 20.0f, 21.0f, false},
                        {4, 50.0f, 51.0f, false}}},
    {0x03b, 60, false, {{25, 10.0f, 11.0f, false}, {2, 15.0f, 16.0f, false}, {6, 20.0f, 21.0f, false},
                        {4, 50.0f, 51.0f, false}}},
    {0x100, 60, false, {{25, 10.0f, 11.0f, false}, {2, 15.0f, 16.0f, false}, {6, 20.0f, 21.0f, false},
                        {4, 50.0f, 51.0f, false}}},
    {0x10a, 40, false, {}},
    // The wrist phase: the arm laid down, the hold loop, the track, bend and
    // fire (the core's effects on flag A 4), the grab (the counter prompt on
    // flag A 4, the throw on 2, the hold on 6) and the shake (the throw on
    // 6) with their layers.
    {0x20d, 30, false, {}},
    {0x005, 60, false, {}},
    {0x012, 40, false, {{6, 20.0f, 21.0f, false}}},
    {0x013, 40, false, {}},
    {0x014, 40, false, {}},
    {0x015, 40, false, {}},
    {0x027, 40, false, {{4, 20.0f, 21.0f, false}}},
    {0x028, 40, false, {}},
    {0x01c, 50, false, {{4, 10.0f, 11.0f, false}, {2, 20.0f, 21.0f, false}, {6, 30.0f, 31.0f, false}}},
    {0x01b, 40, false, {{6, 20.0f, 21.0f, false}}},
    // The tear-off struggles: the first motions, the struggles and their
    // two layers, the finishing motions and the hands' one-shot motions.
    {0x200, 30, false, {}},
    {0x201, 60, false, {}},
    {0x202, 60, false, {}},
    {0x203, 30, false, {}},
    {0x204, 30, false, {}},
    {0x205, 60, false, {}},
    {0x206, 60, false, {}},
    {0x207, 30, false, {}},
    {0x260, 60, false, {}},
    {0x261, 60, false, {}},
    {0x510, 20, false, {}},
    {0x511, 20, false, {}},
    {0x512, 20, false, {}},
    {0x513, 20, false, {}},
    {0x514, 20, false, {}},
    {0x515, 20, false, {}},
    {0x516, 20, false, {}},
    {0x517, 20, false, {}},
    // The collapse, the chest breaks (the reaction on flag A 6), the core
    // opened (flag A 6) and the finale's three motions.
    {0x009, 30, false, {}},
    {0x00a, 60, false, {}},
    {0x114, 40, false, {{6, 20.0f, 21.0f, false}}},
    {0x00b, 40, false, {{6, 20.0f, 21.0f, false}}},
    {0x20a, 40, false, {}},
    {0x20b, 60, false, {}},
    {0x20c, 40, false, {}},
    {0x107, 40, false, {{6, 20.0f, 22.0f, false}, {30, 20.0f, 21.0f, false}}},
    {0x108, 40, false, {}},
    {0x109, 40, false, {}},
    {0x10e, 40, false, {}},
};

Bytes Em0200ActionSequence(const cActionMotion& m)
{
    SeqSpec seq;
    for (const cActionMotion::cFlag& f : m.flags)
        if (f.end > f.start)
            seq.flagWindows.push_back({f.start, f.end, f.b ? 0u : Em0200Flag(f.flag), f.b ? Em0200Flag(f.flag) : 0u});
    return WriteSeq(seq);
}

void AddActionMotions(std::vector<DatMember>& members)
{
    char file[32];
    for (const cActionMotion& m : kActionMotions) {
        std::snprintf(file, sizeof file, "em0200_%03x.mot", m.number);
        members.push_back(
            {file, "mot", m.number == 0x20d ? Em0200ArmDownMotion(m.frames) : Em0200Motion(m.number, m.frames, false)});
        const Bytes seq = Em0200ActionSequence(m);
        for (int k = 0; k < (m.second ? 2 : 1); ++k) {
            std::snprintf(file, sizeof file, "em0200_%03x_%d.seq", m.number, k);
            members.push_back({file, "seq", seq});
        }
    }
}

Bytes Em0200OneBox(const char* prefix, float size)
{
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    const cFigureBox box[] = {{0, 0.0f, 0.0f, 0.0f, size, size, size}};
    return BoxFigure(bones, box, 1, prefix);
}

// The struggle props' motions (et0061's, in "em0200.dat"): per set s the
// grabs' 2s0-2s9, the mash's 2sa-2sc and the holds (260-265), each holding
// the grip (bone 1) at its set's place, 1.2 apart along x.
struct cEt0061Motion {
    int number, frames;
    bool loop;
};
constexpr int kEt0061SetBase[3] = {0x200, 0x230, 0x250};
constexpr int kEt0061Holds[3][2] = {{0x260, 0x263}, {0x262, 0x264}, {0x261, 0x265}};

Bytes Et0061Motion(int set, int frames, bool loop)
{
    MotSpec spec;
    spec.flags = loop ? MotLayout::kFlagLoop : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    const float at[3] = {kEt0061Grip[0] + 1.2f * static_cast<float>(set), kEt0061Grip[1], kEt0061Grip[2]};
    for (int channel = 0; channel < 3; ++channel)
        spec.curves.push_back(MotConstCurve(1, channel, at[channel]));
    return WriteMot(spec);
}

void AddEt0061Motions(std::vector<DatMember>& members)
{
    char file[32];
    for (int set = 0; set < 3; ++set) {
        std::vector<cEt0061Motion> rows;
        // The starts (0, 4) outlast the body's first motion and the first
        // frames of the struggle; the mash's 0xb and the layers loop.
        for (int k = 0; k <= 0xc; ++k) {
            const bool start = k == 0 || k == 4;
            const bool loop = k == 1 || k == 2 || k == 5 || k == 6 || k == 0xb;
            rows.push_back({kEt0061SetBase[set] + k, start ? 60 : loop ? 60 : 30, loop});
        }
        for (int hold : kEt0061Holds[set])
            rows.push_back({hold, 60, true});
        for (const cEt0061Motion& m : rows) {
            std::snprintf(file, sizeof file, "et0061_%03x.mot", static_cast<unsigned>(m.number));
            members.push_back({file, "mot", Et0061Motion(set, m.frames, m.loop)});
        }
    }
}

} // namespace

Bytes Em0200Pack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 160; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members = {
        {"em0200.wmb", "wmb", BoxFigure(Em0200Bones(), kEm0200Boxes, static_cast<int>(std::size(kEm0200Boxes)), "em0200_")},
        {"em0200.wtb", "wtb", SolidTexture(kEm0200Argb)},
        {"em0200.eff", "eff", BuildEf2(bank)},
        {"em0200_001.mot", "mot", Em0200Motion(0x001, 60, true)},
        {"em0200_001_0.seq", "seq", Em0200IdleSequence()},
        {"em0200_002.mot", "mot", Em0200Motion(0x002, 30, false)},
        {"em0200_500.mot", "mot", Em0200Motion(0x500, 30, true)}};
    AddActionMotions(members);
    AddEt0061Motions(members);
    return BuildDat(members);
}

Bytes Em0200ArmPack(int side)
{
    const bool b = side == 2;
    const char* name = b ? "em0202" : "em0201";
    std::vector<DatMember> members = {{std::string(name) + ".wmb", "wmb", Em0200ArmFigure(b ? 1.0f : -1.0f, b ? "em0202_" : "em0201_")},
                                      {std::string(name) + ".wtb", "wtb", SolidTexture(kEm0200Argb)}};
    char file[32];
    for (int number : {0x001, 0x003, 0x104, 0x10f, 0x110}) {
        std::snprintf(file, sizeof file, "%s_%03x.mot", name, number);
        members.push_back({file, "mot", Em0200Motion(number, 30, number == 0x001)});
    }
    return BuildDat(members);
}

Bytes Em0203Pack()
{
    return BuildDat({{"em0203.wmb", "wmb", Em0200OneBox("em0203_", 1.0f)}, {"em0203.wtb", "wtb", SolidTexture(kEm0200Argb)}});
}

Bytes Em0204Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int id = 1; id < 13; ++id)
        bones.push_back({id, 0, 0.0f, 0.0f, 0.5f * static_cast<float>(id)});
    std::vector<cFigureBox> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.push_back({1 + i, 0.0f, 0.0f, 0.5f * static_cast<float>(1 + i), 0.6f, 0.6f, 0.3f});
    std::vector<DatMember> members = {
        {"em0204.wmb", "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), "em0204_")},
        {"em0204.wtb", "wtb", SolidTexture(kEm0200Argb)},
        {"em0204_001.mot", "mot", Em0200Motion(0x001, 40, true)},
        {"em0204_143.mot", "mot", Em0200Motion(0x143, 20, false)},
        {"em0204_144.mot", "mot", Em0200Motion(0x144, 20, false)}};
    // Its actions' motions with the sequences they name (the opening's
    // flags 2 and 6, the volleys' 6 and 4, the sweep's 3, the lunge's 2,
    // the finale's 6).
    struct cCoreMotion {
        int number, frames, seq;
        int flag;
    };
    constexpr cCoreMotion kCoreMotions[] = {
        {0x00a, 60, -1, 0}, {0x00b, 40, 0, 2}, {0x033, 30, -1, 0}, {0x040, 60, 0, 6}, {0x048, 60, 0, 6},
        {0x041, 60, 2, 3},  {0x04c, 40, 0, 0}, {0x042, 40, 0, 2},  {0x04b, 40, 0, 0}, {0x043, 30, -1, 0},
        {0x044, 30, -1, 0}, {0x045, 30, 0, 0}, {0x046, 30, 0, 0},  {0x140, 30, 0, 0}, {0x141, 30, -1, 0},
        {0x142, 30, 0, 0},  {0x20a, 40, 0, 0}, {0x20b, 60, 0, 0},  {0x20c, 40, 0, 6},
    };
    char file[32];
    for (const cCoreMotion& m : kCoreMotions) {
        std::snprintf(file, sizeof file, "em0204_%03x.mot", m.number);
        members.push_back({file, "mot", Em0200Motion(m.number, m.frames, false)});
        if (m.seq < 0)
            continue;
        SeqSpec seq;
        if (m.flag != 0)
            seq.flagWindows.push_back({10.0f, 30.0f, Em0200Flag(m.flag), 0});
        std::snprintf(file, sizeof file, "em0204_%03x_%d.seq", m.number, m.seq);
        members.push_back({file, "seq", WriteSeq(seq)});
    }
    // The homing volley's second sequence of 048 (flag 4).
    SeqSpec homing;
    homing.flagWindows.push_back({10.0f, 30.0f, Em0200Flag(4), 0});
    members.push_back({"em0204_048_1.seq", "seq", WriteSeq(homing)});
    return BuildDat(members);
}

// em0209, the flyers: one box, a bank of effect 0, motions 001-011 moving
// their root 0.5 a frame along z (40 frames, 006-00a looping), each with a
// sequence holding one window of kind 0 on bone 0 over frames 5-30.
Bytes Em0209Pack()
{
    Ef2Spec bank;
    bank.effects1.push_back(Ef2Effect{0, {Ef2Entry{}}});
    std::vector<DatMember> members = {{"em0209.wmb", "wmb", Em0200OneBox("em0209_", 0.5f)},
                                      {"em0209.wtb", "wtb", SolidTexture(kEm0200Argb)},
                                      {"em0209.eff", "eff", BuildEf2(bank)}};
    char file[32];
    for (int number = 0x001; number <= 0x011; ++number) {
        const bool loop = number >= 0x006 && number <= 0x00a;
        std::snprintf(file, sizeof file, "em0209_%03x.mot", number);
        members.push_back({file, "mot", FamilyMotionImage(cEnemyMotionRow{number, 40, loop, 0.5f, 0, 0, 0})});
        SeqSpec seq;
        SeqWindowSpec w;
        w.start = 5.0f;
        w.end = 30.0f;
        w.kind = 0;
        w.damage = 100;
        w.bone = 0;
        w.size[0] = 1.0f;
        seq.windows.push_back(w);
        std::snprintf(file, sizeof file, "em0209_%03x_0.seq", number);
        members.push_back({file, "seq", WriteSeq(seq)});
    }
    return BuildDat(members);
}

// em020b, the seeker bombs: one box, a bank of effects 0-4, motions
// 000-002 and its sound table's file.
Bytes Em020bPack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 4; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{"em020b.wmb", "wmb", Em0200OneBox("em020b_", 0.3f)},
                     {"em020b.wtb", "wtb", SolidTexture(kEm0200Argb)},
                     {"em020b.eff", "eff", BuildEf2(bank)},
                     {"em020b_000.mot", "mot", Em0200Motion(0x000, 20, true)},
                     {"em020b_001.mot", "mot", Em0200Motion(0x001, 20, true)},
                     {"em020b_002.mot", "mot", Em0200Motion(0x002, 20, true)}});
}

// em0206 and em0207, the small enemies: one box each, no motions.
Bytes Em0206Pack()
{
    return BuildDat({{"em0206.wmb", "wmb", Em0200OneBox("em0206_", 1.0f)},
                     {"em0206.wtb", "wtb", SolidTexture(kEm0200Argb)}});
}

Bytes Em0207Pack()
{
    return BuildDat({{"em0207.wmb", "wmb", Em0200OneBox("em0207_", 1.0f)},
                     {"em0207.wtb", "wtb", SolidTexture(kEm0200Argb)}});
}

// em020a, the catcher: one box on its catch bone 10, its rest, its three
// bites (a window of kind 0 on bone 10 over frames 10-20) and the struggle's
// motions.
Bytes Em020aPack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int id = 1; id <= kEm020aCatchBone; ++id)
        bones.push_back({id, id - 1, 0.0f, 0.0f, 0.3f});
    const cFigureBox box[] = {{kEm020aCatchBone, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f}};
    std::vector<DatMember> members = {{"em020a.wmb", "wmb", BoxFigure(bones, box, 1, "em020a_")},
                                      {"em020a.wtb", "wtb", SolidTexture(kEm0200Argb)},
                                      {"em020a_001.mot", "mot", Em0200Motion(0x001, 30, true)}};
    char file[32];
    for (int number : {0x041, 0x042, 0x04b}) {
        std::snprintf(file, sizeof file, "em020a_%03x.mot", number);
        members.push_back({file, "mot", Em0200Motion(number, 40, false)});
        SeqSpec seq;
        SeqWindowSpec w;
        w.start = 10.0f;
        w.end = 20.0f;
        w.kind = 0;
        w.damage = 200;
        w.bone = kEm020aCatchBone;
        w.size[0] = 1.0f;
        seq.windows.push_back(w);
        std::snprintf(file, sizeof file, "em020a_%03x_0.seq", number);
        members.push_back({file, "seq", WriteSeq(seq)});
    }
    for (int number : {0x043, 0x044, 0x045, 0x046}) {
        std::snprintf(file, sizeof file, "em020a_%03x.mot", number);
        members.push_back({file, "mot", Em0200Motion(number, 30, false)});
    }
    return BuildDat(members);
}

Bytes Em020dPack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 120; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{"em0200.wmb", "wmb", BoxFigure(Em0200Bones(), kEm0200Boxes, static_cast<int>(std::size(kEm0200Boxes)), "em0200_")},
                     {"em0200.wtb", "wtb", SolidTexture(kEm0200Argb)},
                     {"em0200.eff", "eff", BuildEf2(bank)},
                     {"em0200_002.mot", "mot", Em0200Motion(0x002, 30, true)},
                     {"em0200_500.mot", "mot", Em0200Motion(0x500, 30, true)}});
}

Bytes Em020cPack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 6; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildDat({{"em020c.wmb", "wmb", Em0200OneBox("em020c_", 0.5f)},
                     {"em020c.wtb", "wtb", SolidTexture(kEm0200Argb)},
                     {"em020c.eff", "eff", BuildEf2(bank)},
                     {"em020c_000.mot", "mot", Em0200Motion(0x000, 30, true)}});
}

// em0205 on the body's bones: meshes 0 and 2 on the A side (bones 7 and
// 10), 1 and 3 on the B side (bones 32 and 35).
Bytes Em0205Pack()
{
    constexpr cFigureBox boxes[] = {{7, -19.0f, 11.0f, 0.0f, 0.6f, 0.6f, 0.6f},
                                    {32, -12.0f, 4.0f, 0.0f, 0.6f, 0.6f, 0.6f},
                                    {10, -14.0f, 6.0f, 1.6f, 0.5f, 0.5f, 0.3f},
                                    {35, 14.0f, 7.0f, 1.6f, 0.5f, 0.5f, 0.3f}};
    return BuildDat({{"em0205.wmb", "wmb", BoxFigure(Em0200Bones(), boxes, 4, "em0205_")},
                     {"em0205.wtb", "wtb", SolidTexture(kEm0200Argb)}});
}

// em0208: ten small boxes on its root along the chest, the poses 00a and
// 114.
Bytes Em0208Pack()
{
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    std::vector<cFigureBox> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back({0, 0.8f * static_cast<float>(i - 5), 12.0f, 6.5f, 0.3f, 0.3f, 0.3f});
    return BuildDat({{"em0208.wmb", "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), "em0208_")},
                     {"em0208.wtb", "wtb", SolidTexture(kEm0200Argb)},
                     {"em0208_00a.mot", "mot", Em0200Motion(0x00a, 30, true)},
                     {"em0208_114.mot", "mot", Em0200Motion(0x114, 30, false)}});
}

// The struggle prop: the root and its grip (bone 1) with one green box on
// it; a bank of keys 0-95.
Bytes Et0061Pack()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 95; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    const std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f},
                                            {kEt0061GripBone, 0, kEt0061Grip[0], kEt0061Grip[1], kEt0061Grip[2]}};
    const cFigureBox box[] = {{kEt0061GripBone, kEt0061Grip[0], kEt0061Grip[1], kEt0061Grip[2], 0.5f, 0.5f, 0.5f}};
    return BuildDat({{"et0061.wmb", "wmb", BoxFigure(bones, box, 1, "et0061_")},
                     {"et0061.wtb", "wtb", SolidTexture(kEt0061Argb)},
                     {"et0061.eff", "eff", BuildEf2(bank)}});
}

EtbSetSpec Em0200Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0200Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 80.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20200;
    e.flags = kOwnPlacement;
    e.variant = 0;
    e.position = D3DXVECTOR3(kEm0200At[0], kEm0200At[1], kEm0200At[2]);
    e.yaw = 90;
    e.euler[1] = 3.14159265f;
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0200At[0], kEm0200At[1], kEm0200At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em0200SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0200Set);
    return text + line;
}

std::string Em0200TearOffSettingsText()
{
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_OBJ_ACTION] %d %x %d\n[DEV_HIT]", kEm0200TearOffFrame, 0x20200u,
                  kEm0200ArmDownAction);
    std::string text = Em0200SettingsText() + line;
    for (int k = 0; k < kEm0200WeakPointHits; ++k) {
        std::snprintf(line, sizeof line, "%s %d %d %x", k == 0 ? "" : ",", kEm0200TearOffFrame + 1 + k,
                      kEm0200WeakPointDamage, 0x2020cu);
        text += line;
    }
    std::snprintf(line, sizeof line, "\n[DEV_PAD] %d %d %x 0 0\n", kEm0200TakeFrame, kEm0200TakeFrames,
                  kEm0200TakeBits);
    return text + line;
}

// The boss put into an action as soon as it stands.
std::string Em0200ActionSettingsText(int action)
{
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_OBJ_ACTION] %d %x %d\n", kEm0200TearOffFrame, 0x20200u, action);
    return Em0200SettingsText() + line;
}

std::string Em0200FinaleSettingsText()
{
    return Em0200ActionSettingsText(kEm0200FinaleAction);
}

std::string Em0200StruggleSettingsText()
{
    return Em0200ActionSettingsText(kEm0200StruggleAction);
}

std::vector<cGameFile> DemoEm0200Files()
{
    const std::string settings = Em0200SettingsText();
    const std::string tearOff = Em0200TearOffSettingsText();
    const std::string finale = Em0200FinaleSettingsText();
    const std::string struggle = Em0200StruggleSettingsText();
    return {{kEm0200PackPath, Em0200Pack()},
            {kEm0201PackPath, Em0200ArmPack(1)},
            {kEm0202PackPath, Em0200ArmPack(2)},
            {kEm0203PackPath, Em0203Pack()},
            {kEm0204PackPath, Em0204Pack()},
            {kEm020aPackPath, Em020aPack()},
            {kEm0209PackPath, Em0209Pack()},
            {kEm020bPackPath, Em020bPack()},
            {kEm0206PackPath, Em0206Pack()},
            {kEm0207PackPath, Em0207Pack()},
            {kEm020cPackPath, Em020cPack()},
            {kEm0205PackPath, Em0205Pack()},
            {kEm0208PackPath, Em0208Pack()},
            {kEm020dPackPath, Em020dPack()},
            {kEt0061PackPath, Et0061Pack()},
            {kEm0200SettingsName, Bytes(settings.begin(), settings.end())},
            {kEm0200TearOffSettingsName, Bytes(tearOff.begin(), tearOff.end())},
            {kEm0200FinaleSettingsName, Bytes(finale.begin(), finale.end())},
            {kEm0200StruggleSettingsName, Bytes(struggle.begin(), struggle.end())}};
}

} // namespace demodata
