/*
 * Builds the demo files for a tower with its parts and for a second enemy, em00e0: six packs, two
 * enemy sets and two settings texts. Every pack function takes the same path: it lists bones,
 * boxes and motions and hands them with a spec to ThreeFacedPack, which makes the bytes. A motion
 * row starts with number and frame count, then says whether it loops and which flag it holds over
 * which frames. Em00e0Set is derived from Em00d0Set, so the two share place and volumes, and
 * DemoEm00d0Files returns both settings files beside the packs.
 */
#include "demodata/DemoEm00d0.h"

#include "demodata/DemoEm0300.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/motion/ExpWriter.h"
#include "model/cExpressionCtrl.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

// The clip length as a float, because flag windows take float frames. Windows written with it
// follow kEm00d0AttackFrames when that changes.
constexpr float kTowerAttack = static_cast<float>(kEm00d0AttackFrames);

// The tower's packs all share one colour. A caller that leaves bank out passes null, and only
// Em00d0Pack names one.
cThreeFacedPackSpec TowerSpec(const char* model, const char* motions, const char* bank = nullptr)
{
    return {model, motions, kEm00d0Argb, bank};
}

} // namespace

Bytes Em00d0Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int i = 1; i <= 12; ++i)
        bones.push_back({i, 0, 0.0f, 4.0f * static_cast<float>(i), 0.0f});
    bones.push_back({13, 0, 0.0f, 30.0f, 12.0f});
    // The player's side of the grabs (363, 364).
    std::vector<cThreeFacedMotion> player;
    for (int n : {0x680, 0x681, 0x682, 0x683, 0xb06})
        player.push_back({n, 20});
    // Two clips carry flags: 0x200 holds flag 30 over frames 5 to 8 of its 30, and 0x201 holds
    // flag 6 over frames 20 to 22 of its 60. The player's clips go in as a list of their own.
    return ThreeFacedPack(TowerSpec("em00d0", "em0300", "em00d0.eff"), bones, {{0, 0.0f, 24.0f, 0.0f, 10.0f, 24.0f, 10.0f}},
                          {{0x000, 60, true},
                           {0x010, 60, true},
                           {0x108, 40},
                           {0x200, 30, false, ThreeFacedFlag(30), 5.0f, 8.0f},
                           {0x201, 60, false, ThreeFacedFlag(6), 20.0f, 22.0f}},
                          player);
}

Bytes Em00d1Pack()
{
    std::vector<cThreeFacedMotion> motions;
    for (int n : {0x000, 0x001, 0x010})
        motions.push_back({n, 60, true});
    for (int n : {0x200, 0x201, 0x208})
        motions.push_back({n, 30});
    return ThreeFacedPack(TowerSpec("em00d1", "em0301"),
                          {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 1.0f, 0.0f}, {25, 0, 0.0f, 0.0f, 9.0f}},
                          {{1, 0.0f, -9.0f, 9.0f, 6.0f, 6.0f, 6.0f}}, motions);
}

Bytes Em00d2Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 2.0f}, {2, 0, 0.0f, 0.0f, 4.0f}};
    // Its chain 3-44 between bone 2 and the tip's bones (the solid chain
    // runs along 1-50).
    for (int i = 3; i <= 44; ++i)
        bones.push_back({i, 0, 0.0f, 0.0f, 4.0f + static_cast<float>(i - 2) / 42.0f});
    // The tip picks up where the chain ends: bone 44 is at 4 + 42 / 42 = 5 and bone 45 at 2.5 * 2
    // = 5, then steps of 2.5 lead to 17.5 at bone 50. So z never falls from bone 1 to bone 50,
    // though each of them hangs directly from bone 0.
    for (int i = 45; i <= 50; ++i)
        bones.push_back({i, 0, 0.0f, 0.0f, 2.5f * static_cast<float>(i - 43)});
    // 0x100 holds flag 2 for its last ten frames only, while 0x101 and 0x103 hold flag 3 from
    // start to end. As that first window starts at kTowerAttack - 10, a clip shorter than ten
    // frames would put its start below zero.
    std::vector<cThreeFacedMotion> motions = {
        {0x000, 60, true},
        {0x010, 60, true},
        {0x003, 60, true},
        {0x100, kEm00d0AttackFrames, false, ThreeFacedFlag(2), kTowerAttack - 10.0f, kTowerAttack, 1, 50, 2},
        {0x101, kEm00d0AttackFrames, false, ThreeFacedFlag(3), 0.0f, kTowerAttack, 2, 50, 2},
        {0x103, kEm00d0AttackFrames, false, ThreeFacedFlag(3), 0.0f, kTowerAttack, 1, 50},
        {0x105, kEm00d0AttackFrames, false, 0, 0, 0, 1, 50},
        {0x106, kEm00d0AttackFrames, false, 0, 0, 0, 1, 50},
    };
    // The zeros are written out because members left off the end of the list would take the
    // struct's defaults.
    for (int n : {0x005, 0x006, 0x102, 0x104})
        motions.push_back({n, kEm00d0AttackFrames, false, 0, 0, 0, 0, 0, 0});
    for (int n : {0x300, 0x301, 0x302, 0x303, 0x208, 0x200, 0x201, 0x209, 0x202, 0x203, 0x204, 0x205, 0x206, 0x305,
                  0x306, 0x307})
        motions.push_back({n, 20});
    // Eleven meshes: 0-9 the arm's (main 0-6 and 8, second 7 and 9), 10 the
    // plate a break hides.
    std::vector<cFigureBox> boxes;
    // Bones 45 to 50 are used in turn: mesh 5 is on 50, mesh 6 back on 45 and mesh 10 on 49. The
    // first size grows from 1.5 to 2.5, so no two meshes are alike.
    for (int m = 0; m <= 10; ++m)
        boxes.push_back({45 + m % 6, 0.0f, 0.0f, 0.5f, 1.5f + 0.1f * static_cast<float>(m), 1.5f, 1.5f});
    return ThreeFacedPack(TowerSpec("em00d2", "em0302"), bones, boxes, motions);
}

// The side piece: its body on bone 54 and four small meshes on bone 61,
// mesh 4 the one that fades before the player.
Bytes Em00d3Pack()
{
    std::vector<cThreeFacedMotion> motions = {
        {0x000, 60, true}, {0x001, 60, true}, {0x002, 60, true}, {0x010, 60, true}, {0x011, 60, true},
        {0x102, kEm00d0AttackFrames, false, ThreeFacedFlag(3), 0.0f, kTowerAttack, 2, 53, 2},
        {0x100, kEm00d0AttackFrames, false, 0, 0, 0, 0, 0, 0},
        {0x101, kEm00d0AttackFrames, false, 0, 0, 0, 0, 0, 0},
        {0x107, kEm00d0AttackFrames, false, ThreeFacedFlag(6), 20.0f, 24.0f, 1, 53},
        {0x111, kEm00d0AttackFrames, false, 0, 0, 0, 4, 53, 4},
    };
    for (int n : {0x103, 0x104, 0x105, 0x109, 0x10a, 0x10b, 0x10c, 0x106, 0x113, 0x114, 0x115, 0x116})
        motions.push_back({n, kEm00d0AttackFrames, false, 0, 0, 0, 3, 53, 2});
    for (int n : {0x006, 0x007, 0x008, 0x009, 0x00a, 0x00b, 0x00c, 0x003, 0x004, 0x012, 0x013, 0x014, 0x015, 0x10f,
                  0x110})
        motions.push_back({n, 20});
    return ThreeFacedPack(TowerSpec("em00d3", "em0303"),
                          {{0, -1, 0.0f, 0.0f, 0.0f}, {53, 0, 0.0f, 0.0f, 8.0f}, {54, 0, 0.0f, 0.0f, 4.0f},
                           {61, 0, 0.0f, 0.0f, 6.0f}},
                          {{54, 0.0f, 0.0f, 4.0f, 1.5f, 1.5f, 5.0f}, {61, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                           {61, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}, {61, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                           {61, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}},
                          motions);
}

Bytes Em00d5Pack()
{
    std::vector<cThreeFacedMotion> motions;
    for (int n : {0x001, 0x002, 0x003})
        motions.push_back({n, 60, true, 0, 0, 0, 0, 0, 0});
    motions.push_back({0x010, 20, false, 0, 0, 0, 0, 0, 0});
    return ThreeFacedPack(TowerSpec("em00d5", "em0305"), {{0, -1, 0.0f, 0.0f, 0.0f}, {1, 0, 0.0f, 0.0f, 1.0f}},
                          {{0, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.5f}}, motions);
}

Bytes Em00e0Pack()
{
    std::vector<cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // i % 5 staggers the bones sideways while z follows the id: bone 7 is at x 4, z 7, and bone 17
    // at x 4, z 17.
    for (int i = 1; i <= 22; ++i)
        bones.push_back({i, 0, 2.0f * static_cast<float>(i % 5), 4.0f, static_cast<float>(i)});
    for (int i : {90, 91, 92, 93, 96, 97})
        bones.push_back({i, 0, 0.0f, 6.0f, static_cast<float>(i - 88)});
    bones.push_back({139, 0, 0.0f, 8.0f, 30.0f});
    for (int i = 140; i <= 143; ++i)
        bones.push_back({i, 0, 0.0f, 2.0f, static_cast<float>(i - 130)});
    std::vector<cFigureBox> boxes;
    // Meshes 0 to 16 sit on the bone of their own number, as m % 23 leaves m unchanged there, and
    // meshes 17 to 21 share bone 139.
    for (int m = 0; m < 22; ++m)
        boxes.push_back({m < 17 ? m % 23 : 139, 0.0f, 0.0f, 0.0f, 2.0f + 0.1f * static_cast<float>(m), 2.0f, 2.0f});
    std::vector<cThreeFacedMotion> motions = {{0x500, 30}, {0x502, 60, true}, {0x00c, 60, true},
                                              {0x207, 10}, {0x208, 10}};
    for (int n : {0x503, 0x504, 0x506, 0x507, 0x508})
        motions.push_back({n, kEm00d0AttackFrames, false, 0, 0, 0, 1, 139, 2});
    motions.push_back({0x505, kEm00d0AttackFrames, false, ThreeFacedFlag(6), 20.0f, 24.0f, 1, 139, 2});
    // The expression: the head bone 17 along its x.
    fixtures::ExpSpec expression;
    fixtures::ExpRecordSpec r;
    r.bone = kEm00e0ExpressionBone;
    r.channel = 0;
    r.program1 = {fixtures::ExpConst(ExpOperand::kAdd, kEm00e0ExpressionX)};
    expression.records = {r};
    // The spec is given only the address of these bytes, so they need a name and must live until
    // ThreeFacedPack has returned.
    const Bytes exp = fixtures::WriteExp(expression);
    cThreeFacedPackSpec spec{"em00e0", "em0400", kEm00e0Argb, "em00e0.eff", "em00e0"};
    spec.expression = &exp;
    return ThreeFacedPack(spec, bones, boxes, motions);
}

EtbSetSpec Em00e0Set()
{
    // Starts from the tower's set, so volumes, position, points and limits follow any change made
    // there; only the number and the object id differ. The id is replaced in every list, since a
    // missed entry would still ask for 0x200d0.
    EtbSetSpec s = Em00d0Set();
    s.number = s.group = static_cast<std::uint16_t>(kEm00e0Set);
    for (std::vector<EtbEntrySpec>& list : s.entries)
        for (EtbEntrySpec& e : list)
            e.objectId = 0x200e0;
    return s;
}

EtbSetSpec Em00d0Set()
{
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm00d0Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 80.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x200d0;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm00d0At[0], kEm00d0At[1], kEm00d0At[2]);
    EtbSameEntries(s, {e});
    s.points = {{D3DXVECTOR3(kEm00d0At[0], kEm00d0At[1], kEm00d0At[2]), 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

std::string Em00d0SettingsText()
{
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm00d0Set);
    return text + line;
}

std::vector<cGameFile> DemoEm00d0Files()
{
    const std::string settings = Em00d0SettingsText();
    // The second settings text differs from the first only in its set number; both build on the
    // same room text.
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n", kEm00e0Set);
    const std::string tail = PickupSettingsTextOf(kFamiliesRoom) + line;
    return {{kEm00d0PackPath, Em00d0Pack()},
            {kEm00d1PackPath, Em00d1Pack()},
            {kEm00d2PackPath, Em00d2Pack()},
            {kEm00d3PackPath, Em00d3Pack()},
            {kEm00d5PackPath, Em00d5Pack()},
            {kEm00e0PackPath, Em00e0Pack()},
            {kEm00d0SettingsName, Bytes(settings.begin(), settings.end())},
            {kEm00e0SettingsName, Bytes(tail.begin(), tail.end())}};
}

} // namespace demodata
