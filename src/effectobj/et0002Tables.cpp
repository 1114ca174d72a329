// The shot's tables by type: how it starts, its attack volume, its trail
// and what it does on hitting the player, the background or an enemy.

#include "effectobj/et0002.h"

#include <array>

namespace et0002Tables {
namespace {

// Owner ids for effects and sounds. An em id is 0x20000 plus the hex digits in its name and a gm
// id is 0x50000 plus them, so em0011 is 0x20011 and gm0513 is 0x50513.
constexpr std::uint32_t em0000 = 0x20000, em0011 = 0x20011, em0012 = 0x20012, em0020 = 0x20020, em0022 = 0x20022,
                        em0030 = 0x20030, em0050 = 0x20050, em0060 = 0x20060, em0070 = 0x20070, em0080 = 0x20080,
                        em0090 = 0x20090, em00a0 = 0x200a0, em00b0 = 0x200b0, em00c0 = 0x200c0, em0100 = 0x20100,
                        em0200 = 0x20200, em0400 = 0x20400, em0600 = 0x20600, em1000 = 0x21000, em1010 = 0x21010,
                        gm0180 = 0x50180, gm01d0 = 0x501d0, gm0513 = 0x50513, gm0545 = 0x50545, plain = 0xf500,
                        core = 1;

constexpr int kLast = et0002::kTypeCount;

using Starts = std::array<cStartRow, kRows>;
// One set call per type, 0 to 45. Arguments left out take the defaults, so set(1, em0000, 75)
// means life 600, body 0, no strike, no damage and no extra flags, while type 23 changes only its
// life, to 45.
constexpr Starts MakeStarts()
{
    Starts s{};
    auto set = [&s](int t, std::uint32_t owner, int effect, float life = 600.0f, float body = 0.0f,
                    eStrike strike = kNoStrike, float damage = 0.0f, std::uint8_t extra = kNoExtra) {
        // The owner is written twice, so a type's bank equals its owner unless changed afterwards,
        // as is done for type 21 below the list.
        s[t] = {owner, effect, owner, life, body, strike, damage, extra};
    };
    set(0, em0000, 12, 600, 0.3f, kStrikable);
    set(1, em0000, 75);
    set(2, em0000, 55, 600, 0.3f, kStrikable);
    set(3, em0011, 2, 600, 0, kSlowOnly, 0, kHeldCue);
    set(4, em0012, 29, 600, 0, kSlowOnly);
    set(5, em0030, 1, 600, 0.3f, kStrikable);
    set(6, em00b0, 1, 600, 0.8f, kStrikable, 1.5f);
    set(7, em00b0, 32, 600, 0.8f, kStrikable, 1.5f, kGroundCleared);
    set(8, em0100, 1, 600, 0.8f, kStrikable, 1.5f);
    set(9, em1000, 0);
    set(10, em1010, 5);
    set(11, em0080, 5);
    set(12, gm01d0, 1);
    set(13, gm01d0, 1, 600, 0.3f, kStrikable);
    set(14, gm0180, 1);
    set(15, gm0180, 1);
    set(16, gm0545, 1, 600, 0.8f, kStrikable, 1.5f);
    set(17, em0060, 6, 1800, 0, kSturdy, 0, kSteers | kHeldOwnerSe);
    set(18, em0060, 4);
    set(19, em0060, 6);
    set(20, em0020, 2, 600, 0.3f, kStrikable);
    set(21, em0022, 2, 600, 0.3f, kStrikable);
    set(22, em0070, 56);
    set(23, em0200, 5, 45);
    set(24, em0200, 7, 180);
    set(25, em0200, 30, 180);
    set(26, em0200, 33, 180);
    set(27, em00c0, 5, 90);
    set(28, em00c0, 7, 180);
    set(29, em00c0, 30, 180);
    set(30, em00c0, 33, 180);
    set(31, em00c0, 122, 90);
    set(32, em0200, 18, 180);
    set(33, em0050, 76, 600, 0.3f, kStrikable);
    set(34, em00a0, 1, 600, 0.3f, kStrikable);
    set(35, em00a0, 4, 1800, 0, kSturdyFlagged, 0, kSteers);
    set(36, gm0513, 1, 600, 0.3f, kStrikable);
    set(37, em0400, 1, 600, 0.8f, kStrikable, 2.0f);
    set(38, em0400, 8, 300, 0.8f, kStrikable, 2.0f);
    set(39, em0400, 9);
    set(40, plain, 4, 600, 0, kNoStrike, 0, kGroundCleared);
    set(41, plain, 35, 600, 0.8f, kStrikable, 1.5f, kGroundCleared);
    set(42, em0600, 13, 600, 0.8f, kStrikable, 1.5f);
    set(43, em0600, 25, 600, 0.8f, kStrikable, 1.5f);
    set(44, em0600, 27, 600, 0.8f, kTargetOnly, 1.5f, kSteers);
    set(45, em0090, 11, 600, 0.8f, kStrikable, 1.5f);
    // Type 21 flies on em0022's effect and hangs on em0020's bank.
    s[21].bank = em0020;
    s[kLast] = {et0002::kNoOwner, -1, et0002::kNoOwner, 600.0f, 0.0f, kNoStrike, 0.0f, kNoExtra};
    return s;
}
constexpr Starts kStarts = MakeStarts();

using Attacks = std::array<cAttackRow, kRows>;
// Types in one list share a row. Every type from 0 to 45 stands in exactly one list; were a type
// named twice, the later call would win without a message. Type 22 is the only one to pass a
// filter, the others keep 0.
constexpr Attacks MakeAttacks()
{
    Attacks a{};
    auto set = [&a](std::initializer_list<int> types, int type, int power, float third, float radius, int filter = 0) {
        for (int t : types)
            a[t] = {type, power, third, radius, filter};
    };
    set({0, 1}, 354, -16, 120, 0.3f);
    set({2}, 354, -15, 120, 0.3f);
    set({3, 5, 33}, 354, 200, 120, 0.3f);
    set({4}, 354, 300, 120, 0.3f);
    set({6, 8, 14, 15, 16}, 356, 500, 120, 1.0f);
    set({7, 41}, 356, 500, 120, 12.0f);
    // 9-11 build their capsule.
    set({9}, 354, 300, 0, 0.3f);
    set({10, 11}, 354, 200, 0, 0.3f);
    set({12, 13}, 356, 500, 0, 1.0f);
    set({17}, 354, 100, 0, 1.0f);
    set({18}, 357, 100, 120, 1.0f);
    set({19}, 354, 200, 120, 1.0f);
    set({20}, 354, 400, 120, 0.7f);
    set({21}, 354, 100, 120, 0.7f);
    set({22}, 406, 500, 120, 1.0f, 4);
    set({23}, 354, 200, 0, 0.5f);
    set({24}, 354, 150, 0, 0.5f);
    set({25, 26, 27, 28}, 354, 300, 0, 0.5f);
    set({29, 30}, 354, 100, 0, 0.5f);
    set({31}, 354, 100, 0, 8.0f);
    set({32, 39}, 354, 100, 120, 0.5f);
    set({34, 36}, 357, 200, 0, 0.3f);
    set({35}, 354, 100, 120, 0.3f);
    set({37}, 356, 500, 120, 7.0f);
    set({38}, 356, 100, 120, 1.0f);
    set({40}, 354, 100, 0, 10.0f);
    set({42}, 357, 500, 120, 1.0f);
    set({43}, 358, 500, 120, 1.0f);
    set({44}, 357, 100, 0, 1.0f);
    set({45}, 356, 400, 120, 1.0f);
    set({kLast}, 354, 50, 0, 0.3f);
    return a;
}
constexpr Attacks kAttacks = MakeAttacks();

using Trails = std::array<cTrailRow, kRows>;
// Types that are not assigned here keep the value-initialised row. A chained assignment such as
// t[6] = t[7] gives both types the same row.
constexpr Trails MakeTrails()
{
    Trails t{};
    t[0] = {2, em0000, 39, false};
    t[3] = {4, em0011, 8, false};
    t[5] = {4, em0030, 5, false};
    t[6] = t[7] = {2, em00b0, 3, false};
    t[8] = {2, em0100, 3, false};
    t[12] = t[13] = {2, gm01d0, 3, false};
    t[14] = t[15] = {2, gm0180, 3, false};
    t[44] = {20, em0600, 36, true};
    return t;
}
constexpr Trails kTrails = MakeTrails();

using Impacts = std::array<cImpactRow, kRows>;

// Base row for an impact: one effect, up to two sounds and whether the shot ends, with vibration
// off. The helpers below take a row by value and return it changed, so they nest:
// Shaking(Bit4(Fx(...)), kStrong, 15) keeps the effect and adds both changes.
constexpr cImpactRow Fx(std::uint32_t owner, int effect, bool ends, std::uint32_t seOwner = 0, int se0 = -1,
                        int se1 = -1)
{
    return {owner, effect, false, false, seOwner, {se0, se1}, kNoVibration, 0, false, false, ends};
}
// Effect -1 and no sound; what is left is the choice between ending the shot and letting it fly
// on.
constexpr cImpactRow Nothing(bool ends)
{
    return Fx(0, -1, ends);
}
// Replaces whatever vibration the row had, so the outermost call decides. Without a frame count it
// is 5 frames, as for types 18 to 21 on a wall.
constexpr cImpactRow Shaking(cImpactRow r, eVibration v, int frames = 5)
{
    r.vibration = v;
    r.vibrationFrames = frames;
    return r;
}
constexpr cImpactRow At(cImpactRow r)
{
    r.atPosition = true;
    return r;
}
constexpr cImpactRow Bit4(cImpactRow r)
{
    r.bit4Effect = true;
    return r;
}
// Sets two flags together. Only type 3 uses it, the type whose start row has kHeldCue.
constexpr cImpactRow CueStopped(cImpactRow r)
{
    r.stopsHeldCue = true;
    r.killsKeyedFirst = true;
    return r;
}
constexpr cImpactRow KeyedFirst(cImpactRow r)
{
    r.killsKeyedFirst = true;
    return r;
}

// Every row is first set to end the shot with no effect or sound, and the lines below replace
// whole rows. Types without a line, such as 1, 9 to 11 and 23 to 32, keep that silent end.
constexpr Impacts MakeOnTarget()
{
    Impacts m{};
    for (auto& r : m)
        r = Nothing(true);
    m[0] = m[2] = Fx(em0000, 14, true);
    m[3] = CueStopped(Fx(em0011, 27, true));
    m[4] = KeyedFirst(Fx(em0012, 39, true));
    m[5] = Fx(em0030, 2, true);
    // The last flag is false here, so the shot plays its effect and sound and goes on. Types 8 and
    // 12 to 15 do the same, while a wall or a reflection ends them all.
    m[6] = Fx(em00b0, 2, false, em00b0, 30);
    m[7] = Fx(em00b0, 33, true, em00b0, 128);
    m[8] = Fx(em0100, 2, false, em0100, 30);
    m[12] = Fx(gm01d0, 10, false, gm01d0, 4);
    m[13] = Fx(gm01d0, 2, false, gm01d0, 4);
    m[14] = m[15] = Bit4(Fx(gm0180, 2, false, gm0180, 3));
    m[16] = Fx(gm0545, 2, true, gm0545, 5);
    m[17] = Fx(em0060, 7, true, em0060, 50);
    m[18] = Fx(em0060, 5, true, em0060, 45);
    m[19] = Fx(em0060, 3, true, em0060, 52);
    m[20] = Fx(em0020, 3, true, em0020, 30, 73);
    // The effect comes from em0022 and the sounds from em0020, in step with the bank that
    // MakeStarts gives type 21.
    m[21] = Fx(em0022, 3, true, em0020, 30, 73);
    m[22] = At(Fx(em0070, 57, true, em0070, 78));
    m[33] = Fx(em0050, 77, true, em0050, 112);
    m[34] = Fx(em00a0, 3, true);
    m[35] = Fx(em00a0, 6, true);
    m[36] = Fx(gm0513, 3, true);
    m[37] = m[38] = m[41] = Nothing(false);
    m[42] = Fx(em0600, 14, true, em0600, 25);
    m[43] = Fx(em0600, 26, true, em0600, 32);
    m[44] = Fx(em0600, 28, true, em0600, 37);
    m[45] = Fx(em0090, 12, true, em0090, 55);
    return m;
}
constexpr Impacts kOnTarget = MakeOnTarget();

// Starts from the same silent end as MakeOnTarget. Types 37 to 41 have no line, so a wall ends
// them without effect, sound or vibration; 7 is the only numbered type that goes on.
constexpr Impacts MakeOnWall()
{
    Impacts m{};
    for (auto& r : m)
        r = Nothing(true);
    m[0] = Fx(em0000, 14, true);
    m[1] = Fx(em0000, 77, true);
    m[2] = Fx(em0000, 114, true);
    m[3] = CueStopped(Fx(em0011, 7, true));
    // CueStopped set this flag too; on a wall type 3 stops its held cue but does not kill its
    // keyed effects first.
    m[3].killsKeyedFirst = false;
    m[4] = Fx(em0012, 7, true);
    m[5] = Fx(em0030, 2, true);
    m[6] = Shaking(Fx(em00b0, 2, true, em00b0, 30), kStrong, 15);
    m[7] = Nothing(false);
    m[8] = Shaking(Fx(em0100, 2, true, em0100, 30), kStrong, 15);
    m[9] = m[10] = m[11] = Fx(core, 2, true);
    m[12] = Shaking(Fx(gm01d0, 10, true, gm01d0, 4), kStrong, 15);
    m[13] = Fx(gm01d0, 2, true, gm01d0, 4);
    m[14] = Shaking(Bit4(Fx(gm0180, 2, true, gm0180, 3)), kStrong, 15);
    m[15] = Bit4(Fx(gm0180, 2, true, gm0180, 3));
    m[16] = Fx(gm0545, 2, true, gm0545, 5);
    m[17] = Fx(em0060, 7, true, em0060, 50);
    m[18] = Shaking(Fx(em0060, 5, true, em0060, 45), kWeakWithin10);
    m[19] = Shaking(Fx(em0060, 3, true, em0060, 52), kWeakWithin15);
    m[20] = Shaking(Fx(em0020, 3, true, em0020, 30, 73), kWeakWithin15);
    m[21] = Shaking(Fx(em0022, 3, true, em0020, 30, 73), kWeakWithin15);
    m[22] = Shaking(At(Fx(em0070, 57, true, em0070, 78)), kStrongAlwaysThenFive, 10);
    m[23] = Shaking(Fx(em0200, 6, true, em0200, 19), kStrong, 10);
    m[24] = Shaking(Fx(em0200, 11, true, em0200, 63), kWeakWithin15);
    m[25] = m[26] = Shaking(Fx(em0200, 31, true, em0200, 63), kWeakWithin15);
    m[27] = Shaking(Fx(em00c0, 6, true, em00c0, 19), kStrong, 10);
    m[28] = Shaking(Fx(em00c0, 11, true, em00c0, 63), kWeakWithin15);
    m[29] = m[30] = Shaking(Fx(em00c0, 31, true, em00c0, 63), kWeakWithin15);
    m[31] = Shaking(Fx(em00c0, 123, true), kStrong, 10);
    m[32] = Fx(em0200, 19, true, em0200, 19);
    m[33] = Shaking(Fx(em0050, 77, true, em0050, 112, 113), kStrong, 10);
    m[34] = Shaking(Fx(em00a0, 3, true), kWeakWithin15);
    m[35] = Fx(em00a0, 6, true);
    m[36] = Shaking(Fx(gm0513, 3, true), kWeakWithin15);
    m[42] = Shaking(Fx(em0600, 14, true, em0600, 25), kStrong, 10);
    m[43] = Shaking(Fx(em0600, 26, true, em0600, 32), kStrong, 10);
    m[44] = Fx(em0600, 28, true, em0600, 37);
    m[45] = Shaking(Fx(em0090, 12, true, em0090, 55), kStrong, 10);
    return m;
}
constexpr Impacts kOnWall = MakeOnWall();

// Every row begins with a strong 15-frame vibration and an ending. Types without a line, 17 to 19
// among them, keep that shake with no effect or sound.
constexpr Impacts MakeOnReflect()
{
    Impacts m{};
    for (auto& r : m)
        r = Shaking(Nothing(true), kStrong, 15);
    // Assigning a row replaces its vibration as well, so each new row is wrapped in the same shake
    // again.
    auto set = [&m](int t, cImpactRow r) { m[t] = Shaking(r, kStrong, 15); };
    set(0, Fx(em0000, 14, true));
    set(2, Fx(em0000, 14, true));
    set(3, CueStopped(Fx(em0011, 27, true)));
    set(4, KeyedFirst(Fx(em0012, 39, true)));
    set(5, Fx(em0030, 2, true));
    set(6, Fx(em00b0, 2, true, em00b0, 30));
    set(7, Fx(em00b0, 33, true, em00b0, 128));
    set(8, Fx(em0100, 2, true, em0100, 30));
    set(12, Fx(gm01d0, 10, true, gm01d0, 4));
    set(13, Fx(gm01d0, 2, true, gm01d0, 4));
    set(14, Bit4(Fx(gm0180, 2, true, gm0180, 3)));
    set(15, Bit4(Fx(gm0180, 2, true, gm0180, 3)));
    set(16, Fx(gm0545, 2, true, gm0545, 5));
    set(20, Fx(em0020, 3, true, em0020, 30, 73));
    set(21, Fx(em0022, 3, true, em0020, 30, 73));
    set(22, At(Fx(em0070, 57, true, em0070, 78)));
    set(33, Fx(em0050, 77, true, em0050, 112));
    set(34, Fx(em00a0, 3, true));
    set(35, Fx(em00a0, 6, true));
    set(36, Fx(gm0513, 3, true));
    // Written straight into the table and not through set, which would put the vibration back.
    // These two fly on after a reflection with no shake.
    m[37] = m[38] = Nothing(false);
    set(42, Fx(em0600, 14, true, em0600, 25));
    set(43, Fx(em0600, 26, true, em0600, 32));
    set(44, Fx(em0600, 28, true, em0600, 37));
    set(45, Fx(em0090, 12, true, em0090, 55));
    return m;
}
constexpr Impacts kOnReflect = MakeOnReflect();

// Both ends of a range count, so {38, 38} matches type 38 alone. An empty list matches nothing.
constexpr bool InRanges(int t, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& r : ranges)
        if (t >= r.first && t <= r.second)
            return true;
    return false;
}

using Reflects = std::array<cReflectRow, kRows>;
// The first matching branch decides, and every row is filled. Type 13 lies in 12 to 16 and gets
// {263, 2000, 1.0}; type 41 lies in no range and falls through to {262, 500, 0.3}.
constexpr Reflects MakeReflects()
{
    Reflects r{};
    for (int t = 0; t < kRows; ++t) {
        if (InRanges(t, {{6, 8}, {12, 16}}))
            r[t] = {263, 2000, 1.0f};
        else if (t == 37)
            r[t] = {263, 2000, 3.0f};
        else if (InRanges(t, {{38, 38}, {42, 45}}))
            r[t] = {263, 500, 1.0f};
        else
            r[t] = {262, 500, 0.3f};
    }
    return r;
}
constexpr Reflects kReflects = MakeReflects();

// Checked at compile time: an edit that changes one of these sample rows stops the build, so
// change the matching assert along with the table.
static_assert(kStarts[17].life == 1800.0f && kStarts[23].life == 45.0f, "lives by type");
static_assert(kAttacks[22].filter == 4 && kAttacks[kLast].power == 50, "attack rows");
static_assert(!kOnWall[7].ends && !kOnTarget[41].ends && kOnWall[41].ends, "7 passes walls, 41 pierces");
static_assert(!kOnReflect[37].ends && kOnReflect[37].vibration == kNoVibration, "37 flies on");

} // namespace

namespace {
// The seven lookups below pass the type through Row first. The array index is unchecked, so Row
// has to give 0 to kRows - 1 for whatever type a caller passes.
template <class T, std::size_t N>
const T& ByType(const std::array<T, N>& rows, int type)
{
    return rows[static_cast<std::size_t>(et0002Tables::Row(type))];
}
} // namespace

const cStartRow& Start(int type) { return ByType(kStarts, type); }
const cAttackRow& Attack(int type) { return ByType(kAttacks, type); }
const cTrailRow& Trail(int type) { return ByType(kTrails, type); }
const cImpactRow& OnTarget(int type) { return ByType(kOnTarget, type); }
const cImpactRow& OnWall(int type) { return ByType(kOnWall, type); }
const cImpactRow& OnReflect(int type) { return ByType(kOnReflect, type); }
const cReflectRow& Reflect(int type) { return ByType(kReflects, type); }

// Tests the type itself without Row, so a number outside every range, negative ones included,
// gives 121. Type 32 gives 122 and type 33 gives 121.
int SurfaceEffect(int type)
{
    return InRanges(type, {{6, 8}, {12, 16}, {22, 32}, {37, 38}, {42, 45}}) ? 122 : 121;
}

// Works on a copy, since the table is constant. Type 0 changes its effect to 121; types 12 to 15
// and 40 lose their owner but keep effect and bank, so type 12 still has effect 1, bank gm01d0 and
// a life of 600.
cStartRow ReflectedFlight(int type)
{
    cStartRow r = Start(type);
    if (type == 0)
        r.effect = 121;
    if (InRanges(type, {{12, 15}, {40, 40}}))
        r.owner = et0002::kNoOwner;
    return r;
}

} // namespace et0002Tables
