/*
 * Builds in memory the packs, enemy sets and settings texts with which the demo runs the boss
 * em0300, its parts and the ring gm0370. A pack function lists bones, boxes and motion rows;
 * ThreeFacedPack, reached directly or through Em0300FamilyPack, has Em0300Members turn the rows
 * into motion and sequence members and joins them to the model and texture in one archive.
 * Em0304Pack assembles its own. The arena sets are altered copies of Em0300Set, and the settings
 * texts pick a set by its number. Nothing here keeps state between calls; DemoEm0300Files pairs
 * the results with their paths.
 */
#include "demodata/DemoEm0300.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/ColWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// Each row gives a motion member followed by its sequences, numbered from 0: the row 0x100 of
// em0302, with sequences 2, gives "em0302_100.mot", "em0302_100_0.seq" and "em0302_100_1.seq", the
// two sequences alike in content. With sequences 0 the motion goes in alone, and whatever flags or
// window the row holds are not written.
std::vector<DatMember> Em0300Members(const char* prefix, const std::vector<cThreeFacedMotion>& motions,
                                     const char* seqPrefix = nullptr)
{
    // Null means the sequences share the motions' prefix, as they do for the player's motions.
    if (seqPrefix == nullptr)
        seqPrefix = prefix;
    std::vector<DatMember> members;
    // snprintf cuts a name at 39 characters; "em0303_111_3.seq" takes 16.
    char name[40];
    for (const cThreeFacedMotion& m : motions) {
        std::snprintf(name, sizeof name, "%s_%03x.mot", prefix, m.number);
        members.push_back({name, "mot", FamilyMotionImage(cEnemyMotionRow{m.number, m.frames, m.loop, 0.0f, 0, 0, 0})});
        for (int k = 0; k < m.sequences; ++k) {
            SeqSpec seq;
            // A zero flag word adds no flag window. The two words are tested apart, so a sequence
            // may hold either, both or none: 0x108 of em0300 gets flag 2 over frames 10-20 and
            // flag 4 over 60-62. A row with no flags and no window kind still writes a sequence,
            // just without windows.
            if (m.flags != 0)
                seq.flagWindows.push_back({m.from, m.to, m.flags, 0});
            if (m.lateFlags != 0)
                seq.flagWindows.push_back({m.lateFrom, m.lateTo, m.lateFlags, 0});
            // The row chooses only the kind and the bone. Frames, damage and size are common to
            // the strikes made here, so a change to kEm0300StrikeFrom or kEm0300StrikeTo moves
            // them in each pack, and a row with a window has to last until kEm0300StrikeTo for the
            // whole window to play.
            if (m.windowKind != 0) {
                SeqWindowSpec w;
                w.start = static_cast<float>(kEm0300StrikeFrom);
                w.end = static_cast<float>(kEm0300StrikeTo);
                w.kind = static_cast<std::int16_t>(m.windowKind);
                w.damage = 150;
                w.bone = static_cast<std::int16_t>(m.windowBone);
                w.size[0] = 3.0f;
                seq.windows.push_back(w);
            }
            std::snprintf(name, sizeof name, "%s_%03x_%d.seq", seqPrefix, m.number, k);
            members.push_back({name, "seq", WriteSeq(seq)});
        }
    }
    return members;
}

// One prefix names the model, the motions and the sequences. The bank argument does two things: it
// adds the effect bank, whose name is "em0300.eff" whatever the prefix, and the player's 20-frame
// motions for the holds. Em0300Pack is the one caller here that asks for them.
Bytes Em0300FamilyPack(const char* prefix, const std::vector<cFigureBone>& bones, const std::vector<cFigureBox>& boxes,
           const std::vector<cThreeFacedMotion>& motions, bool bank = false)
{
    cThreeFacedPackSpec spec{prefix, prefix, kEm0300Argb, bank ? "em0300.eff" : nullptr};
    std::vector<cThreeFacedMotion> player;
    if (bank)
        for (int n : {0x680, 0x681, 0x682, 0x683, 0x684, 0x685, 0x686, 0x687, 0x688, 0x689, 0x68b, 0x68c, 0x68f, 0x69a,
                      0x69b, 0x69c, 0x69d, 0x69e, 0xb06, 0xb07, 0xb08, 0xc07, 0xc1b, 0xc1c})
            player.push_back({n, 20});
    return ThreeFacedPack(spec, bones, boxes, motions, player);
}

// Sequence flag n is bit 31 - n of the flag word.
constexpr std::uint32_t Em0300Flag(int n)
{
    // Flag 2 gives 0x20000000 and flag 6 gives 0x02000000. n has to stay within 0-31, as a shift
    // by the word's full width or more is undefined.
    return 0x80000000u >> n;
}

// The attacks' length as a float, for flag windows measured from the end: 0x100 of em0302 holds
// its flag over the last ten frames, 0x102 of em0303 over the whole motion.
constexpr float kAttack = static_cast<float>(kEm0300AttackFrames);

} // namespace

// Members go in as model, texture, bank, collision, expression, the pack's own motions, then the
// player's. The bank, collision and expression are pointers in the spec, and a null one leaves its
// member out. The collision and expression are read through their pointers during the call, so
// they must live until it returns.
Bytes ThreeFacedPack(const cThreeFacedPackSpec& spec, const std::vector<cFigureBone>& bones, const std::vector<cFigureBox>& boxes,
                     const std::vector<cThreeFacedMotion>& motions, const std::vector<cThreeFacedMotion>& playerMotions)
{
    // 24 characters hold a prefix of up to 19 with its four-character extension and the
    // terminator; snprintf would cut a longer one, and with it the extension.
    char model[24], textures[24], figure[24];
    std::snprintf(model, sizeof model, "%s.wmb", spec.modelPrefix);
    std::snprintf(textures, sizeof textures, "%s.wtb", spec.modelPrefix);
    std::snprintf(figure, sizeof figure, "%s_", spec.modelPrefix);
    std::vector<DatMember> members = {
        {model, "wmb", BoxFigure(bones, boxes.data(), static_cast<int>(boxes.size()), figure)},
        {textures, "wtb", SolidTexture(spec.argb)}};
    if (spec.bankName != nullptr) {
        Ef2Spec bank;
        // Both ends count: keys 0 to 140 make 141 effects, each with one default entry. An effect
        // started from this bank with a higher key has no entry in it.
        for (std::uint32_t key = 0; key <= 140; ++key)
            bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
        members.push_back({spec.bankName, "eff", BuildEf2(bank)});
    }
    if (spec.collision != nullptr) {
        char collision[24];
        std::snprintf(collision, sizeof collision, "%s.col", spec.modelPrefix);
        members.push_back({collision, "col", *spec.collision});
    }
    if (spec.expression != nullptr) {
        char expression[24];
        std::snprintf(expression, sizeof expression, "%s.exp", spec.modelPrefix);
        members.push_back({expression, "exp", *spec.expression});
    }
    // The returned vector lives until the loop ends, so its members can be moved out rather than
    // copied with their images.
    for (DatMember& m : Em0300Members(spec.motionPrefix, motions, spec.sequencePrefix))
        members.push_back(std::move(m));
    // The player's side of the holds: its motions in the boss's pack.
    for (DatMember& m : Em0300Members("pl0010", playerMotions))
        members.push_back(std::move(m));
    return BuildDat(members);
}

// Box coordinates are in the model's space, like the bones', as a centre and half sizes. A box's
// place in the list is its mesh number, so the order below must follow the mesh numbers the
// comments give.
Bytes Em0300Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int i = 1; i <= 12; ++i)
        bones.push_back({i, 0, 0.0f, 4.0f * static_cast<float>(i), 0.0f});
    bones.push_back({13, 0, 0.0f, 30.0f, 12.0f});
    // Mesh 0 the body, meshes 1-12 the plates on bones 1-12 (they break in
    // the finale), mesh 13 the defeated look on bone 13.
    std::vector<cFigureBox> boxes = {{0, 0.0f, 24.0f, 0.0f, 10.0f, 24.0f, 10.0f}};
    // Plate i is centred at its bone's height. The body's front face is at z 10, and a plate
    // centred at 10.5 with half depth 0.5 covers 10 to 11, so it lies on that face and stays
    // visible. Steps of 4 with a half height of 1.5 leave gaps of 1 between plates.
    for (int i = 1; i <= 12; ++i)
        boxes.push_back({i, 0.0f, 4.0f * static_cast<float>(i), 10.5f, 3.0f, 1.5f, 0.5f});
    boxes.push_back({13, 0.0f, 30.0f, 12.0f, 4.0f, 4.0f, 4.0f});
    // 0x400 has to outlast the breaking of the plates: its 760 frames leave 22 after frame 738. In
    // 0x108 the prompt's flag ends at frame 20, well before flag 4 at 60.
    return Em0300FamilyPack("em0300", bones, boxes,
                {{0x000, 60, true},
                 {0x112, 40},
                 {0x113, 40},
                 {0x010, 60, true},
                 // The crush: the counter prompt, then the crush itself.
                 {0x108, 80, false, Em0300Flag(2), 10.0f, 20.0f, 0, 0, 1, Em0300Flag(4), 60.0f, 62.0f},
                 {0x20e, 40},
                 // The flips, the destructions (flag 6: the face shuts down).
                 {0x200, 30}, {0x20f, 30}, {0x214, 30}, {0x215, 30}, {0x212, 30}, {0x213, 30},
                 {0x201, 40, false, Em0300Flag(6), 30.0f, 32.0f},
                 {0x20c, 40, false, Em0300Flag(6), 30.0f, 32.0f},
                 {0x208, 30}, {0x209, 30},
                 // The finale: the plates break over 0x400 (frames 575-738),
                 // its flag 4 starts the button mash, the defeat look on
                 // 0x403's flag 6.
                 {0x210, 30}, {0x404, 30}, {0x400, 760, false, Em0300Flag(4), 100.0f, 110.0f}, {0x401, 30}, {0x402, 30, true},
                 {0x403, 30, false, Em0300Flag(6), 10.0f, 12.0f}},
                true);
}

// Bone numbers are given outright and may skip, here from 1 to 25. The broken mesh is smaller but
// has the same underside: 1.0 - 1.5 and 0.5 - 1.0 both give y -0.5. The looped motions and 0x011
// ask for no sequences by their closing zero.
Bytes Em0301Pack()
{
    return Em0300FamilyPack("em0301", {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 1.0f, 0.0f}, {25, 0, 0.0f, 0.0f, 9.0f}},
                // Mesh 0 the segment, mesh 1 its broken look (the owner's
                // defeat shows it alone).
                {{1, 0.0f, 1.0f, 4.0f, 6.0f, 1.5f, 6.0f}, {1, 0.0f, 0.5f, 4.0f, 5.0f, 1.0f, 5.0f}},
                {{0x000, 60, true, 0, 0, 0, 0, 0, 0}, {0x001, 60, true, 0, 0, 0, 0, 0, 0},
                 {0x011, 30, false, 0, 0, 0, 0, 0, 0},
                 // The flip's segment strikes with a window on bone 1.
                 {0x200, kEm0300AttackFrames, false, 0, 0, 0, 2, 1, 1}});
}

// Bones 8, 9 and 49 carry no box and serve as places only. The face's front is at z 6, so the
// plates centred there stand out by 0.3 and mesh 10, centred at 6.2, by 0.5. In the box list
// meshes 1-5 are the upper row at y 5 and 6-9 the lower at y -1; adding a box in between would
// renumber those after it.
Bytes Em0302Pack()
{
    // Bones 8 and 9: where the ridden face sends its crawler out; 49, the
    // root of its aim.
    return Em0300FamilyPack("em0302",
                {{0, -1, 0.0f, 0.0f, 0.0f}, {8, 0, 0.0f, 0.0f, 0.0f}, {9, 0, 0.0f, 0.0f, 30.0f}, {49, 0, 0.0f, 2.0f, 2.0f},
                 {50, 0, 0.0f, 2.0f, 4.0f}},
                // Mesh 0 the face; meshes 1-10 its small plates (6-9 show
                // only while it is open, 10 the defeated face hides).
                {{50, 0.0f, 2.0f, 4.0f, 4.0f, 4.0f, 2.0f},
                 {50, -3.0f, 5.0f, 6.0f, 0.6f, 0.6f, 0.3f}, {50, -1.5f, 5.0f, 6.0f, 0.6f, 0.6f, 0.3f},
                 {50, 0.0f, 5.0f, 6.0f, 0.6f, 0.6f, 0.3f},  {50, 1.5f, 5.0f, 6.0f, 0.6f, 0.6f, 0.3f},
                 {50, 3.0f, 5.0f, 6.0f, 0.6f, 0.6f, 0.3f},  {50, -3.0f, -1.0f, 6.0f, 0.6f, 0.6f, 0.3f},
                 {50, -1.0f, -1.0f, 6.0f, 0.6f, 0.6f, 0.3f}, {50, 1.0f, -1.0f, 6.0f, 0.6f, 0.6f, 0.3f},
                 {50, 3.0f, -1.0f, 6.0f, 0.6f, 0.6f, 0.3f},  {50, 0.0f, 2.0f, 6.2f, 1.0f, 1.0f, 0.3f}},
                {{0x000, 60, true},
                 {0x001, 60, true, 0, 0, 0, 0, 0, 0},
                 {0x012, 20, false, 0, 0, 0, 0, 0, 0},
                 {0x011, 20, false, 0, 0, 0, 0, 0, 0},
                 {0x100, kEm0300AttackFrames, false, Em0300Flag(2), kAttack - 10.0f, kAttack, 3, 50, 2},
                 {0x101, kEm0300AttackFrames, false, 0, 0, 0, 3, 50, 2},
                 {0x103, kEm0300AttackFrames},
                 {0x105, kEm0300AttackFrames, false, Em0300Flag(6), 20.0f, 24.0f},
                 {0x106, kEm0300AttackFrames, false, 0, 0, 0, 3, 50},
                 {0x112, 40, false, 0, 0, 0, 0, 0, 0},
                 // The down, the open and ride, the flip and destruction.
                 {0x300, 20}, {0x301, 20}, {0x302, 20}, {0x308, 20}, {0x303, 20}, {0x010, 60, true},
                 {0x208, 20}, {0x003, 60, true}, {0x200, 20}, {0x201, 20}, {0x209, 20}, {0x20c, 20},
                 {0x20d, 20},
                 // The crush and the links (0x205: flag 6 takes the face's hit points).
                 {0x202, 40}, {0x203, 20}, {0x204, 20}, {0x205, 20, false, Em0300Flag(6), 10.0f, 12.0f},
                 {0x206, 20}});
}

Bytes Em0303Pack()
{
    // Each number may stand in one list only: the rows become members named by number, nothing
    // checks for a repeat, and a second row would put two members of one name in the pack.
    std::vector<cThreeFacedMotion> motions = {
        {0x000, 60, true}, {0x001, 60, true}, {0x002, 60, true}, {0x006, 20}, {0x007, 20}, {0x008, 20},
        {0x009, 20},       {0x00a, 20},
        {0x102, kEm0300AttackFrames, false, Em0300Flag(3), 0.0f, kAttack, 1, 53, 2},
        {0x100, kEm0300AttackFrames, false, 0, 0, 0, 0, 0, 0},
        {0x101, kEm0300AttackFrames, false, 0, 0, 0, 0, 0, 0},
    };
    // Plain strikes: a kind-1 window on bone 53, near the arm's far end, and two sequences each.
    for (int n : {0x103, 0x104, 0x105, 0x109, 0x10c, 0x117, 0x118, 0x106, 0x107, 0x10d})
        motions.push_back({n, kEm0300AttackFrames, false, 0, 0, 0, 1, 53, 2});
    // The special strike: a kind-4 window.
    motions.push_back({0x10b, kEm0300AttackFrames, false, 0, 0, 0, 4, 53, 2});
    // These two strike like the plain ones and also raise flag 6 over frames 20-24, so they need
    // rows of their own.
    motions.push_back({0x10a, kEm0300AttackFrames, false, Em0300Flag(6), 20.0f, 24.0f, 1, 53, 2});
    motions.push_back({0x10e, kEm0300AttackFrames, false, Em0300Flag(6), 20.0f, 24.0f, 1, 53, 2});
    // Four sequences, _0 to _3, where the other strikes have two.
    motions.push_back({0x111, kEm0300AttackFrames, false, 0, 0, 0, 1, 53, 4});
    // The face down's, the links' and the finale's: 0x202 (the face crush)
    // and 0x206 (the second link's offer) open the prompt on flag 2 and
    // slow the world on 6; 0x20b the catch's prompt.
    for (int n : {0x014, 0x015, 0x003, 0x004, 0x012, 0x013, 0x010, 0x011, 0x108, 0x210, 0x400, 0x401, 0x403,
                  0x203, 0x204, 0x205, 0x207, 0x208, 0x20a, 0x113, 0x114, 0x115, 0x116, 0x00b, 0x00c})
        motions.push_back({n, 20});
    // The two flag windows meet at frame 20: flag 6 starts as the prompt's flag 2 ends, and both
    // are over well before the motion's 40 frames.
    for (int n : {0x202, 0x206, 0x20b})
        motions.push_back({n, 40, false, Em0300Flag(2), 10.0f, 20.0f, 0, 0, 1, Em0300Flag(6), 20.0f, 22.0f});
    return Em0300FamilyPack("em0303",
                {{0, -1, 0.0f, 0.0f, 0.0f}, {53, 0, 0.0f, 0.0f, 8.0f}, {54, 0, 0.0f, 0.0f, 4.0f},
                 {61, 0, 0.0f, 0.0f, 6.0f}},
                // Mesh 0 the arm; meshes 1-3 small plates on it; mesh 4 the
                // blade on bone 61 (it fades when it stands before the player).
                {{54, 0.0f, 0.0f, 4.0f, 1.5f, 1.5f, 5.0f},
                 {54, 1.5f, 0.0f, 2.0f, 0.3f, 0.8f, 0.8f},
                 {54, -1.5f, 0.0f, 2.0f, 0.3f, 0.8f, 0.8f},
                 {54, 0.0f, 1.5f, 2.0f, 0.8f, 0.3f, 0.8f},
                 {61, 0.0f, 0.0f, 7.0f, 0.6f, 0.6f, 1.5f}},
                motions, false);
}

// The base of the other two sets: one boss with variant 1 at kEm0300At, the same entry given to
// the set's lists by EtbSameEntries. Em0300ArenaSet and Em0300RingArenaSet copy it, so a change
// here reaches them too.
EtbSetSpec Em0300Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0300Set);
    // The volumes are centred on the origin, not on the boss. B, with radius 60, lies wholly
    // inside A, which reaches 80, and C repeats A.
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 80.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20300;
    e.flags = kOwnPlacement;
    e.variant = 1;
    e.position = D3DXVECTOR3(kEm0300At[0], kEm0300At[1], kEm0300At[2]);
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm0300At[0], kEm0300At[1], kEm0300At[2]), 0}};
    // One for the one entry per list; Em0300RingArenaSet raises these to 2 along with its second
    // entry.
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

// The added line ends in a newline, so that Em0300StageSettingsText can append its own line after
// it.
std::string Em0300SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm0300Set);
    return text + line;
}

// The same boss in the same place with variant 0 instead of 1.
EtbSetSpec Em0300ArenaSet()
{
    EtbSetSpec s = Em0300Set();
    // Number and group both have to be replaced, or the copy would still carry those of the set it
    // came from.
    s.number = s.group = static_cast<std::uint16_t>(kEm0300ArenaSet);
    // Each list holds its own copy of the entry, so the variant is cleared in all of them.
    for (auto& list : s.entries)
        for (EtbEntrySpec& e : list)
            e.variant = 0;
    return s;
}

// The arena set with the ring gm0370 at the origin as a second entry in each list, after the boss.
// The spawn point and the trigger volumes stay as they were.
EtbSetSpec Em0300RingArenaSet()
{
    EtbSetSpec s = Em0300ArenaSet();
    s.number = s.group = static_cast<std::uint16_t>(kEm0300RingArenaSet);
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbEntrySpec ring;
    ring.objectId = 0x50370;
    ring.flags = kOwnPlacement;
    ring.position = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    for (auto& list : s.entries)
        list.push_back(ring);
    // Two entries per list now, so the limits rise with them from 1 to 2.
    s.limits = {2, 2, 2, 2, 2};
    return s;
}

// Chooses the ring arena and scripts the player's jumps and two strikes. The boss is named by the
// digits of its object id, 0x20300 in Em0300Set, written without the prefix; the two have to
// change together.
std::string BossArenaEm0300RingSettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[256];
    // The player jumps onto the ring once it stands (twice, the second in
    // case the first came before it); then the two strikes at the ring.
    std::snprintf(line, sizeof line,
                  "[DEV_ENEMY_SET] %d\n[DEV_BOSS] 20300\n[DEV_PAD] %d 4 10 0 0, %d 4 10 0 0\n"
                  "[DEV_ATTACK] %d %d 1 0 -10 0 2, %d %d 1 0 -10 0 2\n",
                  kEm0300RingArenaSet, kEm0300RingJumpAt, 2 * kEm0300RingJumpAt, kGm0370SparedAt, kGm0370SparedType,
                  kGm0370BrokenAt, kGm0370BreakType);
    return text + line;
}

// The arena without the ring; instead of scripted input it names the action for the boss.
std::string BossArenaEm0300SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[96];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_BOSS] 20300\n[DEV_BOSS_ACTION] %d\n", kEm0300ArenaSet,
                  kBossArenaEm0300Action);
    return text + line;
}

// The box spans y 0 to 1 and hangs on the root; bone 8 marks its centre and carries no mesh.
Bytes Em0306Pack()
{
    return Em0300FamilyPack("em0306", {{0, -1, 0.0f, 0.0f, 0.0f}, {8, 0, 0.0f, 0.5f, 0.0f}},
                            {{0, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f}},
                            {{0x000, 20, true}, {0x001, 6}, {0x002, 6}});
}

Bytes Em0307Pack()
{
    std::vector<cThreeFacedMotion> motions;
    // Motions 0-3 play once and 4-7 loop. All eight hold a kind-1 window on bone 0, the only bone
    // of this model.
    for (int n = 0; n < 8; ++n)
        motions.push_back({n, kEm0307Frames, n >= 4, 0, 0.0f, 0.0f, 1, 0});
    return Em0300FamilyPack("em0307", {{0, -1, 0.0f, 0.0f, 0.0f}}, {{0, 0.0f, 1.0f, 0.0f, 0.2f, 1.0f, 0.2f}},
                            motions);
}

// A chain of fifteen bones, each the child of the one before, with bone b given z = b. Both boxes
// are on the root, so bending the chain moves no mesh. The empty motion list leaves a pack of
// model and texture alone.
Bytes Em0308Pack()
{
    std::vector<cFigureBone> chain = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int b = 1; b <= 14; ++b)
        chain.push_back({b, b - 1, 0.0f, 0.0f, static_cast<float>(b)});
    return Em0300FamilyPack("em0308", chain,
                            {{0, 0.0f, 0.0f, 0.0f, 4.0f, 4.0f, 0.5f}, {0, 0.0f, 5.0f, 0.0f, 1.0f, 5.0f, 0.5f}}, {});
}

// Four looped motions of 30 frames and 0x010, which plays once in 20. Meshes 1-3 follow bone 1, so
// they can move apart from mesh 0 on the root.
Bytes Em0305Pack()
{
    std::vector<cThreeFacedMotion> motions;
    for (int n : {0x000, 0x001, 0x002, 0x003})
        motions.push_back({n, 30, true});
    motions.push_back({0x010, 20});
    return Em0300FamilyPack("em0305", {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 1.0f, 0.0f}},
                            {{0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                             {1, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f},
                             {1, 0.5f, 1.0f, 0.0f, 0.3f, 0.3f, 0.3f},
                             {1, -0.5f, 1.0f, 0.0f, 0.3f, 0.3f, 0.3f}},
                            motions);
}

// Goes to ThreeFacedPack directly because it needs a collision member and a bank under its own
// name, neither of which Em0300FamilyPack offers. Only motion 0x000 loops.
Bytes Gm0370Pack()
{
    std::vector<cThreeFacedMotion> motions;
    for (int n : {0x000, 0x001, 0x002, 0x003, 0x005, 0x006, 0x007, 0x008, 0x009, 0x00a, 0x010, 0x011, 0x012, 0x013, 0x014})
        motions.push_back({n, 30, n == 0x000});
    // The floor starts at the corner -kGm0370Half and runs twice that length both ways, which
    // centres it on the origin. The box is centred 1 below kGm0370Top with half height 1, so its
    // visible top and the floor one stands on share a height; change them together.
    ColBlockSpec floor;
    AddColFloorQuad(floor, D3DXVECTOR3(-kGm0370Half, kGm0370Top, -kGm0370Half), 2.0f * kGm0370Half,
                    2.0f * kGm0370Half);
    // Needs a name of its own: the spec keeps only its address, and a temporary would be gone
    // before ThreeFacedPack reads it.
    const Bytes collision = BuildColContainer({BuildColBlock(floor)});
    cThreeFacedPackSpec spec{"gm0370", "gm0370", kEm0300Argb, "gm0370.eff"};
    spec.collision = &collision;
    return ThreeFacedPack(spec, {{0, -1, 0.0f, 0.0f, 0.0f}},
                          {{0, 0.0f, kGm0370Top - 1.0f, 0.0f, kGm0370Half, 1.0f, kGm0370Half}}, motions);
}

// allBones adds bones 20, 40, 43 and 53 at one point above the root; without it the model has the
// root alone. Motions, sequences and bank are the same either way, and the strikes name bone 53 in
// both. The pack is assembled here because its texture colour, its short bank and its strikes'
// frames, damage and size differ from those ThreeFacedPack and Em0300Members write.
Bytes Em0304Pack(bool allBones)
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    if (allBones)
        for (int id : {20, 40, 43, 53})
            bones.push_back({id, 0, 0.0f, 2.0f, 0.0f});
    const cFigureBox box{0, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    std::vector<DatMember> members = {{"em0304.wmb", "wmb", BoxFigure(bones, &box, 1, "em0304_")},
                                      {"em0304.wtb", "wtb", SolidTexture(0xFF806040u)}};
    struct cRow {
        int number, frames;
        bool loop, window;
    };
    constexpr cRow kRows[] = {{0x000, 60, true, false},
                              {0x001, 10, false, false},
                              {0x003, 60, true, false},
                              {0x101, kEm0304StrikeFrames, false, true},
                              {0x102, kEm0304StrikeFrames, false, true},
                              {0x103, kEm0304StrikeFrames, false, true}};
    // Its bank: the effects its actions start (0-3).
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 3; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    members.push_back({"em0304.eff", "eff", BuildEf2(bank)});
    char name[32];
    for (const cRow& r : kRows) {
        std::snprintf(name, sizeof name, "em0304_%03x.mot", r.number);
        members.push_back({name, "mot", FamilyMotionImage(cEnemyMotionRow{r.number, r.frames, r.loop, 0.0f, 0, 0, 0})});
        // Every motion gets exactly one sequence, _0; for the rows without a strike it holds no
        // windows.
        SeqSpec seq;
        if (r.window) {
            SeqWindowSpec w;
            w.start = static_cast<float>(kEm0304StrikeFrom);
            w.end = static_cast<float>(kEm0304StrikeTo);
            w.kind = 1;
            w.damage = 100;
            w.bone = 53;
            w.size[0] = 2.0f;
            seq.windows.push_back(w);
        }
        std::snprintf(name, sizeof name, "em0304_%03x_0.seq", r.number);
        members.push_back({name, "seq", WriteSeq(seq)});
    }
    return BuildDat(members);
}

// The plain settings with a stage line added: 1 for the file of the boss down, 2 for the one of it
// destroyed.
std::string Em0300StageSettingsText(int stage)
{
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_BOSS_STAGE] %d\n", stage);
    return Em0300SettingsText() + line;
}

std::vector<cGameFile> DemoEm0300Files()
{
    // The texts are kept in variables because Bytes is built from a begin and an end that must
    // belong to one string; two calls would give iterators into two different strings.
    const std::string settings = Em0300SettingsText();
    const std::string down = Em0300StageSettingsText(1), destroyed = Em0300StageSettingsText(2);
    const std::string arena = BossArenaEm0300SettingsText();
    const std::string ringArena = BossArenaEm0300RingSettingsText();
    return {{kEm0300PackPath, Em0300Pack()},
            {kEm0301PackPath, Em0301Pack()},
            {kEm0302PackPath, Em0302Pack()},
            {kEm0303PackPath, Em0303Pack()},
            {kEm0306PackPath, Em0306Pack()},
            {kEm0307PackPath, Em0307Pack()},
            {kEm0308PackPath, Em0308Pack()},
            {kEm0300SettingsName, Bytes(settings.begin(), settings.end())},
            {kEm0300DownSettingsName, Bytes(down.begin(), down.end())},
            {kEm0300DestroyedSettingsName, Bytes(destroyed.begin(), destroyed.end())},
            {kBossArenaEm0300SettingsName, Bytes(arena.begin(), arena.end())},
            {kGm0370PackPath, Gm0370Pack()},
            {kEm0304PackPath, Em0304Pack()},
            {kBossArenaEm0300RingSettingsName, Bytes(ringArena.begin(), ringArena.end())}};
}

} // namespace demodata
