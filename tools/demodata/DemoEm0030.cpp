/*
 * Builds the crawler demo: the enemy's pack, a blade pack, collision triangles for a wall and
 * ceiling, a trigger set and a settings text with scripted strikes. Constant tables of bones,
 * boxes and motions hold the data, and the functions turn them into file images without shared
 * mutable state. Em0030Model filters the bone table, Em0030PackWith wraps a model with texture,
 * effects, cues and motions, and DemoEm0030Files gathers the packs and settings. The faces and the
 * set are returned on their own, so their coordinates have to agree with each other through the
 * header's constants.
 */
#include "demodata/DemoEm0030.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoSounds.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

constexpr std::uint32_t em0030Id = 0x20030;
// The entry's own position and yaw (not the set's points).
constexpr std::uint16_t kOwnPlacement = 0x2000;
// Two degrees in radians, the size of one yaw step: a yaw of 90 becomes pi, half a turn.
constexpr float kTwoDegrees = 3.14159265f / 90.0f;

// The crawler's bones: 6 the muzzle, 10 and 11 the pulsing sacs.
constexpr cFigureBone kCrawlerBones[] = {
    {0, -1, 0.0f, 0.4f, 0.0f}, {1, 0, 0.0f, 0.6f, 0.2f}, {6, 1, 0.0f, 0.8f, 0.5f},
    {10, 0, 0.3f, 0.5f, -0.2f}, {11, 0, -0.3f, 0.5f, -0.2f},
};

// The position in this table is the mesh number, so reordering rows would change which box stands
// for the body, a shell or a half piece. Boxes 1 and 2 share a centre on bone 1, as two states of
// one shell.
constexpr cFigureBox kCrawlerBoxes[kEm0030Meshes] = {
    {0, 0.0f, 0.4f, 0.0f, 0.45f, 0.25f, 0.55f},   {1, 0.0f, 0.7f, 0.1f, 0.35f, 0.12f, 0.4f},
    {1, 0.0f, 0.7f, 0.1f, 0.38f, 0.10f, 0.42f},  {0, 0.25f, 0.4f, 0.25f, 0.2f, 0.2f, 0.25f},
    {0, -0.25f, 0.4f, 0.25f, 0.2f, 0.2f, 0.25f}, {0, 0.25f, 0.4f, -0.25f, 0.2f, 0.2f, 0.25f},
    {0, -0.25f, 0.4f, -0.25f, 0.2f, 0.2f, 0.25f},
};

// A motion of the pack, its frames, loop and whether it has a sequence
// (with the swing's window when `strike`).
struct cCrawlerMotion {
    // The strike flag counts only together with the sequence flag, because the pack asks for a
    // sequence only when the latter is set. A nonzero forward value is handed on to the motion
    // image.
    int number, frames;
    bool loop, sequence, strike;
    float forward;
};
constexpr cCrawlerMotion kCrawlerMotions[] = {
    {0x000, 30, false, false, false, 0.0f}, {0x001, 40, true, true, false, 0.0f},
    {0x002, 40, true, false, false, 0.0f},  {0x003, 40, true, false, false, 0.0f},
    {0x004, 20, false, false, false, 0.0f}, {0x005, 20, false, false, false, 0.0f},
    {0x006, 15, false, false, false, 0.0f}, {0x007, 20, false, true, true, 0.04f},
    {0x008, 30, false, true, false, 0.0f},  {0x009, 18, false, false, false, 0.0f},
    {0x00b, 30, true, false, false, 0.0f},  {0x00c, 40, true, false, false, 0.0f},
    {0x00d, 15, false, false, false, 0.0f}, {0x00e, 20, true, true, false, 0.0f},
    {0x00f, 15, false, false, false, 0.0f}, {0x010, 20, false, true, true, 0.0f},
    {0x011, 20, false, false, false, 0.0f}, {0x012, 40, true, false, false, 0.0f},
    {0x013, 15, false, false, false, 0.0f}, {0x014, 15, false, true, false, 0.0f},
    {0x015, 20, false, true, true, 0.03f},  {0x016, 20, false, true, true, 0.0f},
    {0x017, 40, false, false, false, 0.0f}, {0x018, 60, true, false, false, 0.0f},
    {0x019, 25, false, false, false, 0.0f}, {0x01a, 45, false, true, false, 0.0f},
    {0x01b, 45, false, true, false, 0.0f},  {0x01c, 45, false, true, false, 0.0f},
    {0x01d, 45, false, true, false, 0.0f},  {0x01e, 40, true, false, false, 0.0f},
};

// The cues the actions play.
const std::vector<std::uint32_t> kCrawlerCues = {0, 1, 3, 4, 6, 7, 8, 12, 14, 15, 16, 17, 19, 20, 21, 22,
                                          23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36};

// The swing's window: kind 1 on bone 1, a sphere one unit ahead.
SeqSpec CrawlerSequence(const cCrawlerMotion& motion)
{
    // Without a strike the spec stays empty but is still written, so the motion has a sequence
    // member with no windows.
    SeqSpec s;
    if (motion.strike) {
        SeqWindowSpec w;
        w.start = 4.0f;
        // The window leaves out four frames at each end: a strike of 20 frames is open from 4 to
        // 16. A strike shorter than 8 frames would end before it starts.
        w.end = float(motion.frames - 4);
        w.kind = 1;
        w.bone = 1;
        w.offset[2] = 1.0f;
        w.size[0] = 1.0f;
        w.damage = 60;
        s.windows.push_back(w);
    }
    return s;
}

} // namespace

Bytes Em0030Model(const std::vector<int>& boneIds, int meshes)
{
    // Walking the table instead of boneIds keeps parents ahead of their children whatever order
    // the caller uses. Unknown ids add nothing and repeated ids add a bone once. Leaving out a
    // parent does not renumber its children: with ids 0 and 6, bone 6 still names bone 1 as its
    // parent.
    std::vector<cFigureBone> bones;
    for (const cFigureBone& b : kCrawlerBones)
        if (std::find(boneIds.begin(), boneIds.end(), b.id) != boneIds.end())
            bones.push_back(b);
    return BoxFigure(bones, kCrawlerBoxes, std::clamp(meshes, 0, kEm0030Meshes), "crawler");
}

Bytes Em0030PackWith(Bytes model, bool motions)
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 45; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"em0030.wmb", "wmb", std::move(model)},
                                   {"em0030.wtb", "wtb", SolidTexture(kEm0030Argb)},
                                   {"em0030.eff", "eff", BuildEf2(bank)}};
    // An empty cue table means no sdx member at all, rather than one without content.
    if (Bytes cues = DemoSwishCueTable("em0030", kCrawlerCues); !cues.empty())
        members.push_back({"em0030.sdx", "sdx", std::move(cues)});
    if (motions) {
        char name[32];
        for (const cCrawlerMotion& m : kCrawlerMotions) {
            cEnemyMotionRow row{m.number, m.frames, m.loop, m.forward, 0, 0, 0};
            std::snprintf(name, sizeof name, "em0030_%03x.mot", m.number);
            members.push_back({name, "mot", FamilyMotionImage(row)});
            if (m.sequence) {
                // The sequence repeats its motion's number with a _0 suffix: em0030_007.mot goes
                // with em0030_007_0.seq.
                std::snprintf(name, sizeof name, "em0030_%03x_0.seq", m.number);
                members.push_back({name, "seq", WriteSeq(CrawlerSequence(m))});
            }
        }
    }
    return BuildDat(members);
}

Bytes Em0030Pack()
{
    return Em0030PackWith(Em0030Model());
}

Bytes Wp0200Pack()
{
    const std::vector<cFigureBone> bone = {{0, -1, 0.0f, 0.0f, 0.0f}};
    // The mesh count of 2 passed below is written by hand and must follow the number of boxes
    // here.
    constexpr cFigureBox kBlade[] = {{0, 0.0f, 0.0f, 0.3f, 0.05f, 0.05f, 0.3f}, {0, 0.0f, 0.0f, 0.9f, 0.02f, 0.08f, 0.3f}};
    return BuildDat({{"wp0200.wmb", "wmb", BoxFigure(bone, kBlade, 2, "blade")},
                     {"wp0200.wtb", "wtb", TextureImage()}});
}

std::vector<std::array<D3DXVECTOR3, 3>> Em0030RoomFaces()
{
    const float x0 = kEm0030WallLeftX, x1 = kEm0030WallRightX, z = kEm0030WallZ, y = kEm0030CeilingY,
                near = kEm0030CeilingNearZ;
    // The wall faces -z, the ceiling down (a triangle (p, q, r) faces
    // (r - p) x (q - p)).
    const D3DXVECTOR3 a(x0, 0, z), b(x1, 0, z), c(x0, y, z), d(x1, y, z);
    const D3DXVECTOR3 e(x0, y, near), f(x1, y, near);
    // Corner order decides the facing. For (a, b, c), (c - a) x (b - a) is (0, 1.8, 0) x (23, 0,
    // 0), which points to -z; swapping the last two corners would turn the face away. Wall and
    // ceiling share the edge c-d, so no gap opens where a crawler passes from one to the other.
    return {{a, b, c}, {d, c, b}, {e, c, f}, {d, f, c}};
}

EtbSetSpec Em0030Set()
{
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0030Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 20.0f);
    s.volumeC = s.volumeA;
    std::vector<EtbEntrySpec> entries;
    for (const cEm0030Placement& p : kEm0030Placements) {
        EtbEntrySpec e;
        e.objectId = em0030Id;
        e.flags = kOwnPlacement;
        e.variant = static_cast<std::uint8_t>(p.type);
        e.position = D3DXVECTOR3(p.at[0], p.at[1], p.at[2]);
        e.yaw = p.yaw;
        e.euler[1] = static_cast<float>(p.yaw) * kTwoDegrees;
        entries.push_back(e);
    }
    EtbSameEntries(s, entries);
    s.points = {{D3DXVECTOR3(0, 0, 5), 90}};
    // The limits follow the number of placements, here 3, so adding a crawler to the table raises
    // them too.
    const auto all = static_cast<std::uint8_t>(entries.size());
    s.limits = {all, all, all, all, all};
    return s;
}

std::string Em0030SettingsText()
{
    // The new lines are appended without a separator, so the base text has to end with a line
    // break of its own.
    std::string text = PickupSettingsTextOf(kFamiliesRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PAD]", kEm0030Set);
    text += line;
    for (int i = 0; i < kEm0030Taps; ++i) {
        // Taps go on one line parted by commas, with none before the first: 60 4 80 0 0, 80 4 80 0
        // 0 and so on. The third number is the button mask in hex; the last tap starts at 60 + 63
        // * 20 = 1320.
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", i == 0 ? "" : ",", kEm0030FirstTap + i * kEm0030TapStride,
                      kEm0030TapFrames, kEm0030HandBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoEm0030Files()
{
    // The text is kept in a named local because both iterators below must come from the same
    // string.
    const std::string settings = Em0030SettingsText();
    return {{kEm0030PackPath, Em0030Pack()},
            {kWp0200PackPath, Wp0200Pack()},
            {kEm0030SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
