/*
 * Generates the demo data of a serpent enemy: a box model with its texture, a separate list of
 * motions, sequences and effects, four enemy sets for one battle room, and the settings texts that
 * script runs against them. Em0020Set is the base that the other three set builders copy and
 * narrow to one entry. The settings texts name sets by the same constants that number them here,
 * so script and set stay matched. DemoEm0020Files collects the packs, the room and the texts,
 * taking the motion pack from the companion packs instead of building it directly.
 */
#include "demodata/DemoEm0020.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoCompanionPacks.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

// The bones by id (a parent before its children): 0 the root with the
// head 1, neck 2, chest 3 ahead and the body 4; the wing bones 5-17 at the
// body's sides, the tail 18-32 behind it, 0.8 apart.
std::vector<cFigureBone> SerpentBones(int count)
{
    // These five and the loops below give each parent a lower id than its child. Cutting the list
    // by id at the end therefore leaves no bone without its parent: a count of 20 keeps 0 to 19,
    // with tail bones 18 and 19 and the body 4 they hang from. A count of zero or less gives an
    // empty list.
    std::vector<cFigureBone> bones = {
        {0, -1, 0.0f, 3.0f, 0.0f}, {1, 0, 0.0f, 3.6f, 2.4f}, {2, 0, 0.0f, 3.4f, 1.6f}, {3, 0, 0.0f, 3.1f, 0.8f},
        {4, 0, 0.0f, 3.0f, 0.0f},
    };
    // The integer division pairs the ids: 5 and 6 stand at x -0.6 and 0.6, 7 and 8 at -0.8 and
    // 0.8. The last, 17, has no partner and stands at -1.8. All hang directly from the body, not
    // from one another.
    for (int i = 5; i <= 17; ++i) {
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.6f + 0.2f * float((i - 5) / 2));
        bones.push_back({i, 4, side, 3.2f, -0.2f});
    }
    // The tail is a chain: 18 hangs from the body, each later bone from the one before. It sinks
    // by 0.05 a bone, so 22 is at y 2.8, z -4.0 and 32 at y 2.3, z -12.0.
    for (int i = 18; i <= 32; ++i)
        bones.push_back({i, i == 18 ? 4 : i - 1, 0.0f, 3.0f - 0.05f * float(i - 18), -0.8f * float(i - 17)});
    std::vector<cFigureBone> kept;
    for (const cFigureBone& b : bones)
        if (b.id < count)
            kept.push_back(b);
    return kept;
}

// Mesh n: a box on a bone (by id), its centre and half sizes: 0 the body,
// 1 the head, 2 the damaged head, 3 the wings, 4 the tail's front, 5 its
// end.
constexpr cFigureBox kSerpentBoxes[kEm0020Meshes] = {
    {3, 0.0f, 3.1f, 0.4f, 0.8f, 0.7f, 1.4f},   {1, 0.0f, 3.6f, 2.4f, 0.5f, 0.4f, 0.7f},
    {1, 0.0f, 3.6f, 2.4f, 0.55f, 0.45f, 0.75f}, {4, 0.0f, 3.3f, -0.2f, 3.0f, 0.08f, 0.9f},
    {22, 0.0f, 2.9f, -4.0f, 0.5f, 0.45f, 2.4f}, {28, 0.0f, 2.7f, -9.0f, 0.35f, 0.3f, 2.6f},
};

// A motion of the pack: its frames, loop, sequences (0 none, 1 _0, 2 _0
// and _1) and what its windows and flags are.
enum class eSeq : std::uint8_t { kNone, kStrike, kShot, kSweep, kPerch, kKill, kFinish };
// The sequences field counts files and kind chooses what goes into them; with a count of 0 the
// kind has no effect.
struct cSerpentMotion {
    int number, frames;
    bool loop;
    int sequences;
    eSeq kind;
};
// Each number appears once, which keeps the member names built from it distinct. A row of kind
// kNone with a count above 0 gets sequence files without windows.
constexpr cSerpentMotion kSerpentMotions[] = {
    {0x003, 50, false, 1, eSeq::kStrike}, {0x005, 60, true, 0, eSeq::kNone},    {0x00c, 30, true, 0, eSeq::kNone},
    {0x00d, 30, true, 0, eSeq::kNone},    {0x00e, 40, false, 0, eSeq::kNone},   {0x00f, 40, false, 0, eSeq::kNone},
    {0x008, 40, false, 0, eSeq::kNone},   {0x009, 40, false, 0, eSeq::kNone},   {0x100, 60, false, 0, eSeq::kNone},
    {0x107, 240, true, 1, eSeq::kPerch},  {0x10e, 90, false, 0, eSeq::kNone},   {0x10f, 90, false, 1, eSeq::kKill},
    {0x110, 60, true, 0, eSeq::kNone},    {0x111, 30, false, 0, eSeq::kNone},   {0x112, 45, false, 0, eSeq::kNone},
    {0x120, 20, false, 0, eSeq::kNone},   {0x122, 40, false, 0, eSeq::kNone},   {0x124, 60, true, 1, eSeq::kNone},
    {0x125, 40, false, 0, eSeq::kNone},   {0x127, 60, true, 0, eSeq::kNone},    {0x129, 60, true, 1, eSeq::kNone},
    {0x12a, 90, false, 0, eSeq::kNone},   {0x12d, 60, true, 0, eSeq::kNone},    {0x130, 60, false, 0, eSeq::kNone},
    {0x131, 60, false, 1, eSeq::kNone},   {0x147, 60, false, 1, eSeq::kNone},   {0x148, 60, false, 2, eSeq::kShot},
    {0x149, 50, false, 2, eSeq::kStrike}, {0x14a, 60, false, 2, eSeq::kShot},   {0x14b, 60, false, 1, eSeq::kSweep},
    {0x14c, 60, false, 2, eSeq::kSweep},  {0x14f, 60, false, 2, eSeq::kSweep},  {0x200, 20, false, 0, eSeq::kNone},
    {0x201, 20, false, 0, eSeq::kNone},   {0x306, 40, false, 0, eSeq::kNone},   {0x410, 60, true, 1, eSeq::kPerch},
    {0x411, 60, true, 1, eSeq::kPerch},
    // The perches: the flight back, the landings, the loops (flag 4 the
    // leave, flag 2 the exit) and their exits, the drop into the fight.
    {0x101, 120, true, 1, eSeq::kPerch},  {0x102, 120, true, 1, eSeq::kPerch},  {0x103, 40, false, 0, eSeq::kNone},
    {0x104, 40, false, 0, eSeq::kNone},   {0x105, 40, false, 0, eSeq::kNone},   {0x108, 40, false, 0, eSeq::kNone},
    {0x119, 40, false, 1, eSeq::kNone},   {0x11a, 30, false, 0, eSeq::kNone},   {0x11b, 40, false, 0, eSeq::kNone},
    {0x123, 30, false, 0, eSeq::kNone},   {0x126, 40, false, 1, eSeq::kNone},   {0x133, 120, true, 1, eSeq::kPerch},
    {0x134, 120, true, 1, eSeq::kPerch},  {0x135, 40, false, 0, eSeq::kNone},   {0x136, 40, false, 0, eSeq::kNone},
    {0x137, 40, false, 0, eSeq::kNone},   {0x138, 40, false, 0, eSeq::kNone},   {0x205, 40, false, 1, eSeq::kNone},
    {0x206, 40, false, 1, eSeq::kNone},   {0x412, 40, false, 1, eSeq::kNone},   {0x413, 40, false, 1, eSeq::kNone},
    {0x414, 40, false, 0, eSeq::kNone},   {0x415, 40, false, 0, eSeq::kNone},
    // Brought down: the knock-down, the fall, the landing, downed, the
    // stand-ups, the heavy flinches, the drops and the deaths.
    {0x114, 40, false, 1, eSeq::kNone},   {0x11c, 30, false, 0, eSeq::kNone},   {0x11d, 30, true, 0, eSeq::kNone},
    {0x116, 40, false, 1, eSeq::kNone},   {0x117, 60, false, 0, eSeq::kNone},   {0x11e, 40, false, 1, eSeq::kNone},
    {0x118, 50, false, 1, eSeq::kNone},   {0x128, 50, false, 1, eSeq::kNone},   {0x202, 30, false, 0, eSeq::kNone},
    {0x203, 30, false, 0, eSeq::kNone},   {0x204, 30, false, 0, eSeq::kNone},   {0x14d, 40, false, 1, eSeq::kNone},
    {0x14e, 40, false, 1, eSeq::kNone},   {0x11f, 60, false, 0, eSeq::kNone},   {0x208, 60, false, 0, eSeq::kNone},
    // Under water: the dive, the hidden wait and the surfacings.
    {0x140, 40, false, 1, eSeq::kNone},   {0x144, 30, false, 0, eSeq::kNone},   {0x145, 60, true, 0, eSeq::kNone},
    {0x146, 60, true, 0, eSeq::kNone},    {0x141, 50, false, 1, eSeq::kStrike}, {0x142, 50, false, 1, eSeq::kStrike},
    {0x143, 50, false, 1, eSeq::kNone},
    // The fly-bys and the poses.
    {0x12b, 90, false, 0, eSeq::kNone},   {0x12c, 90, false, 1, eSeq::kShot},   {0x12e, 60, true, 0, eSeq::kNone},
    // The ride (the climb on, the struggle, the throw off, the landing, the
    // last blow) and the finisher (three holds, the mash, its layer, the
    // end: flag 6 the torn head, flag 4 the killing blow).
    {0x301, 40, false, 0, eSeq::kNone},   {0x302, 60, true, 0, eSeq::kNone},    {0x303, 40, false, 1, eSeq::kNone},
    {0x304, 40, false, 1, eSeq::kNone},   {0x305, 40, false, 1, eSeq::kNone},   {0x310, 40, false, 1, eSeq::kNone},
    {0x311, 30, false, 1, eSeq::kNone},   {0x312, 30, false, 1, eSeq::kNone},   {0x313, 60, true, 0, eSeq::kNone},
    {0x315, 60, true, 0, eSeq::kNone},    {0x314, 60, false, 1, eSeq::kFinish},
};

// Flags are counted from the top bit: flag 2 is 0x20000000, flag 4 is 0x08000000, flag 6 is
// 0x02000000. n must stay between 0 and 31, since a longer shift is undefined.
constexpr std::uint32_t FlagBit(int n)
{
    return 0x80000000u >> n;
}

// Works from the kind and the length alone, so both files of a motion with two sequences hold the
// same windows.
SeqSpec SerpentSequence(const cSerpentMotion& m)
{
    SeqSpec s;
    // Twelve frames stay free at each end: a 50-frame strike is open from 12 to 38. The strike,
    // sweep and perch kinds use last, so their motions need more than 24 frames.
    const float first = 12.0f, last = float(m.frames - 12);
    // Filled in for every kind but pushed only by the strike and the sweep, which set the bone
    // first: 1, the head, or 28, far down the tail.
    SeqWindowSpec w;
    w.start = first;
    w.end = last;
    w.size[0] = 1.5f;
    w.damage = 80;
    switch (m.kind) {
    case eSeq::kStrike:
        w.bone = 1;
        s.windows.push_back(w);
        break;
    case eSeq::kShot:
        // These frames do not follow the length, so a shot motion has to run past frame 27; the
        // shortest here has 60.
        s.flagWindows.push_back({24.0f, 27.0f, FlagBit(6), 0});
        break;
    case eSeq::kSweep:
        w.bone = 28;
        s.windows.push_back(w);
        s.flagWindows.push_back({first, last, FlagBit(4), 0});
        break;
    case eSeq::kPerch:
        // The first window is fixed and the second moves with the length: in the 240-frame 0x107
        // flag 4 holds from 40 to 60 and flag 2 from 228 to 239.
        s.flagWindows.push_back({40.0f, 60.0f, FlagBit(4), 0});
        s.flagWindows.push_back({last, float(m.frames - 1), FlagBit(2), 0});
        break;
    case eSeq::kKill:
        // The slowed world, then the player taken.
        s.flagWindows.push_back({20.0f, 23.0f, FlagBit(6), 0});
        s.flagWindows.push_back({40.0f, 43.0f, FlagBit(2), 0});
        break;
    case eSeq::kFinish:
        // The torn head's meshes, then the killing blow.
        s.flagWindows.push_back({10.0f, 13.0f, FlagBit(6), 0});
        s.flagWindows.push_back({30.0f, 33.0f, FlagBit(4), 0});
        break;
    case eSeq::kNone:
        break;
    }
    return s;
}

// The cues the serpent plays.
const std::vector<std::uint32_t> kSerpentCues = {0, 5, 8, 11, 14, 18, 19, 20, 21, 23, 24, 25, 27, 28, 29, 56, 68, 91};

} // namespace

Bytes Em0020Model(int boneCount)
{
    const std::vector<cFigureBone> bones = SerpentBones(boneCount);
    // The boxes hang from bones 1, 3, 4, 22 and 28, and all of them are passed whatever the count,
    // so a count below 29 drops bones that they name.
    return BoxFigure(bones, kSerpentBoxes, kEm0020Meshes, "serpent");
}

// Motions and effects do not go in here but into the list from Em002fMembers. An empty cue table
// leaves the pack without its sdx member.
Bytes Em0020PackWith(Bytes model)
{
    std::vector<DatMember> members{{"em0020.wmb", "wmb", std::move(model)},
                                   {"em0020.wtb", "wtb", SolidTexture(kEm0020Argb)}};
    if (Bytes cues = DemoSwishCueTable("em0020", kSerpentCues); !cues.empty())
        members.push_back({"em0020.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes Em0020Pack()
{
    return Em0020PackWith(Em0020Model());
}

// Returns the bare list, which Em002fPack wraps unchanged. The members carry the em0020 and pl0010
// prefixes, not the pack's own name.
std::vector<DatMember> Em002fMembers()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 47; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    std::vector<DatMember> members{{"em0020.eff", "eff", BuildEf2(bank)}};
    char name[32];
    for (const cSerpentMotion& m : kSerpentMotions) {
        cEnemyMotionRow row{m.number, m.frames, m.loop, 0.0f, 0, 0, 0};
        std::snprintf(name, sizeof name, "em0020_%03x.mot", m.number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
        // A count of 2 gives the suffixes _0 and _1; a count of 0 leaves the motion alone.
        for (int k = 0; k < m.sequences; ++k) {
            std::snprintf(name, sizeof name, "em0020_%03x_%d.seq", m.number, k);
            members.push_back({name, "seq", WriteSeq(SerpentSequence(m))});
        }
    }
    // The player's side of the ride: the pull, grip, wait, squeeze, turn
    // and release, still poses (the pull, grip and release with sequences).
    for (int number = 0x563; number <= 0x568; ++number) {
        // All six share one length, and only the wait, 0x565, loops.
        cEnemyMotionRow row{number, kEm0020HoldFrames, number == 0x565, 0.0f, 0, 0, 0};
        std::snprintf(name, sizeof name, "pl0010_%03x.mot", static_cast<unsigned>(number));
        members.push_back({name, "mot", FamilyMotionImage(row)});
        if (number == 0x563 || number == 0x564 || number == 0x568) {
            std::snprintf(name, sizeof name, "pl0010_%03x_0.seq", static_cast<unsigned>(number));
            members.push_back({name, "seq", WriteSeq(SeqSpec{})});
        }
    }
    return members;
}

Bytes Em002fPack()
{
    return BuildDat(Em002fMembers());
}

EtbSetSpec Em0020Set()
{
    // The entry's own position and yaw (not the set's points): facing -z,
    // toward the start (the yaw in steps of 2 degrees).
    constexpr std::uint16_t kOwnPlacement = 0x2000;
    // Half a turn, given twice: pi in radians here and 90 steps of 2 degrees below. The two have
    // to change together.
    constexpr float kFacingStart = 3.14159265f;
    constexpr std::int8_t kFacingStartSteps = 90;
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kEm0020Set);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 60.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeC = s.volumeA;
    EtbEntrySpec e;
    e.objectId = 0x20020;
    e.flags = kOwnPlacement;
    e.position = D3DXVECTOR3(kEm0020At[0], kEm0020At[1], kEm0020At[2]);
    e.yaw = kFacingStartSteps;
    e.euler[1] = kFacingStart;
    // The second one takes its placement's own perch (the placement word).
    EtbEntrySpec perched = e;
    perched.param08 = static_cast<std::uint8_t>(kEm0020PerchedPlacement);
    EtbSameEntries(s, {e, perched});
    s.points = {{D3DXVECTOR3(kEm0020At[0], kEm0020At[1], kEm0020At[2]), 0}};
    s.limits = {2, 2, 2, 2, 2};
    return s;
}

EtbSetSpec Em0020RideSet()
{
    // Starts from a full copy, so the volumes, the point and the entry's position and facing are
    // inherited, and a change to Em0020Set reaches this set too. The number, the entries and the
    // limits are then replaced.
    EtbSetSpec s = Em0020Set();
    s.number = s.group = static_cast<std::uint16_t>(kEm0020RideSet);
    // Copied out of the set before EtbSameEntries is given the new list; only param08 and param0b
    // are set anew.
    EtbEntrySpec perched = s.entries[0].front();
    perched.param08 = static_cast<std::uint8_t>(kEm0020PerchedPlacement);
    // No revival: the ride's last blow may kill.
    perched.param0b = -1;
    EtbSameEntries(s, {perched});
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

EtbSetSpec Em0020DiveSet()
{
    EtbSetSpec s = Em0020Set();
    s.number = s.group = static_cast<std::uint16_t>(kEm0020DiveSet);
    // The diver keeps the base position and facing; its placement is what sets it apart.
    EtbEntrySpec diver = s.entries[0].front();
    diver.param08 = static_cast<std::uint8_t>(kEm0020DivingPlacement);
    EtbSameEntries(s, {diver});
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

EtbSetSpec Em0020SplashSet()
{
    EtbSetSpec s = Em0020Set();
    s.number = s.group = static_cast<std::uint16_t>(kEm0020SplashSet);
    EtbEntrySpec riser = s.entries[0].front();
    riser.param08 = static_cast<std::uint8_t>(kEm0020SplashPlacement);
    // This set moves its entry, so the point below is taken from the same position. The
    // own-placement flag and the facing still come from the base entry.
    riser.position = D3DXVECTOR3(kEm0020SplashAt[0], kEm0020SplashAt[1], kEm0020SplashAt[2]);
    EtbSameEntries(s, {riser});
    s.points = {{riser.position, 0}};
    s.limits = {1, 1, 1, 1, 1};
    return s;
}

Bytes Em0020RoomPack()
{
    // One pool description feeds both the floor's collision and the water areas, so the two cannot
    // drift apart.
    const cFloorPool pool{kEm0020Pool[0], kEm0020Pool[1],   kEm0020Pool[2],
                          kEm0020Pool[3], kEm0020PoolDepth, kEm0020PoolSurface};
    return BattleRoomPack({Em0020Set(), Em0020RideSet(), Em0020DiveSet(), Em0020SplashSet()}, kEm0020Room,
                          kEm0020Set, BattleFloorCollisionWithPool(pool), PoolWaterAreas(pool));
}

std::string Em0020SettingsText()
{
    std::string text = PickupSettingsTextOf(kEm0020Room);
    char line[96];
    // A pad entry reads start frame, length, buttons in hex, then the two stick axes; no button is
    // held here. The stick is written with two decimals, so 0.333 would become 0.33.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PAD] %d %d 0 %.2f %.2f\n", kEm0020Set, kEm0020WalkFrom,
                  kEm0020WalkFrames, static_cast<double>(kEm0020WalkStick[0]), static_cast<double>(kEm0020WalkStick[1]));
    return text + line;
}

std::string Em0020RideSettingsText()
{
    std::string text = PickupSettingsTextOf(kEm0020Room);
    char line[160];
    // The pad line is left open, ending in a comma and a space, for the presses and the mash to
    // continue. The buffer is appended to text before each reuse.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_HIT] %d %d %x\n[DEV_PAD] %d %d 0 %.2f %.2f, ",
                  kEm0020RideSet, kEm0020RideWearFrame, kEm0020RideWearHit, 0x20020u, kEm0020RideWalkFrom,
                  kEm0020RideWalkFrames, static_cast<double>(kEm0020RideWalkStick[0]),
                  static_cast<double>(kEm0020RideWalkStick[1]));
    text += line;
    for (int i = 0; i < kEm0020RidePresses; ++i) {
        // Press i starts i strides after the first and lasts 2 frames with the stick at rest, so
        // the stride must be above 2 to leave a gap between presses.
        std::snprintf(line, sizeof line, "%d 2 %x 0 0, ", kEm0020RideFirstPress + i * kEm0020RidePressStride,
                      kEm0020RidePromptBits);
        text += line;
    }
    // Closes the pad list: the entries before it end in a comma and carry no line break.
    std::snprintf(line, sizeof line, "%d %d %x 0 0\n", kEm0020RideMashFrom, kEm0020RideMashFrames, kEm0020RideMashBit);
    return text + line;
}

std::string Em0020DiveSettingsText()
{
    std::string text = PickupSettingsTextOf(kEm0020Room);
    char line[96];
    // The action names its target by object id, so 0x20020 has to match the one Em0020Set gives
    // its entries. The knock frame and the action are shared with the finisher's text.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_OBJ_ACTION] %d %x %d\n", kEm0020DiveSet,
                  kEm0020DiveKnockFrame, 0x20020u, kEm0020KnockedDownAction);
    return text + line;
}

std::string Em0020WaterSettingsText()
{
    std::string text = PickupSettingsTextOf(kEm0020Room);
    char line[96];
    // Names two sets on one line, the diver's and the riser's, and walks the player by the pool's
    // own pad constants.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d %d\n[DEV_PAD] %d %d 0 %.2f %.2f\n", kEm0020DiveSet,
                  kEm0020SplashSet, kEm0020PoolWalkFrom, kEm0020PoolWalkFrames,
                  static_cast<double>(kEm0020PoolWalkStick[0]), static_cast<double>(kEm0020PoolWalkStick[1]));
    return text + line;
}

std::string Em0020FinisherSettingsText()
{
    std::string text = PickupSettingsTextOf(kEm0020Room);
    char line[160];
    // Reuses the dive set and its knock-down, adding a hit and a series of presses. The pad line
    // is left open for the loop.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_HIT] %d %d %x\n[DEV_OBJ_ACTION] %d %x %d\n[DEV_PAD] ",
                  kEm0020DiveSet, kEm0020FinisherWearFrame, kEm0020FinisherWearHit, 0x20020u, kEm0020DiveKnockFrame,
                  0x20020u, kEm0020KnockedDownAction);
    text += line;
    for (int i = 0; i < kEm0020FinisherPresses; ++i) {
        // The separator goes before each press but the first, so the list ends without a comma.
        // Stride and prompt bits are the ride's, so changing them alters both scripts.
        std::snprintf(line, sizeof line, "%s%d 2 %x 0 0", i == 0 ? "" : ", ",
                      kEm0020FinisherFirstPress + i * kEm0020RidePressStride, kEm0020RidePromptBits);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoEm0020Files()
{
    std::vector<cGameFile> files = {{kEm0020PackPath, Em0020Pack()}, {kEm0020RoomPath, Em0020RoomPack()}};
    // The temporary list lives until the loop ends, so the matching file can be moved out of it
    // instead of copied. If no path matches, the result has no such pack.
    for (cGameFile& f : DemoCompanionPackFiles())
        if (f.path == kEm002fPackPath)
            files.push_back(std::move(f));
    const std::string settings = Em0020SettingsText();
    // The file holds the text's characters without a terminating zero, as do the four below.
    files.push_back({kEm0020SettingsName, Bytes(settings.begin(), settings.end())});
    const std::string ride = Em0020RideSettingsText();
    files.push_back({kEm0020RideSettingsName, Bytes(ride.begin(), ride.end())});
    const std::string dive = Em0020DiveSettingsText();
    files.push_back({kEm0020DiveSettingsName, Bytes(dive.begin(), dive.end())});
    const std::string water = Em0020WaterSettingsText();
    files.push_back({kEm0020WaterSettingsName, Bytes(water.begin(), water.end())});
    const std::string finisher = Em0020FinisherSettingsText();
    files.push_back({kEm0020FinisherSettingsName, Bytes(finisher.begin(), finisher.end())});
    return files;
}

} // namespace demodata
