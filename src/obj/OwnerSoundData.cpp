// The owner sound table's data: for each owner its bank and its ordered
// cue list. Only the telling rows of the lists are known (the core list's
// pick-up and barrier cues, the player's slow-motion cues); every other
// entry plays the cue of its own position. Fuller lists replace the ones
// here one for one; owners that share a list keep sharing it.

#include "obj/OwnerSoundTable.h"

#include <array>

namespace {

// Row i plays cue i, so PositionList<4>() gives cues 0, 1, 2 and 3. Flag is the same for the whole
// list and stays 0 unless a second argument sets it; the label stays null, so a reader of labels
// has to expect that. N and Flag are template arguments, which lets the list be built during
// compilation and makes its length part of its type.
template <std::size_t N, std::uint32_t Flag = 0>
constexpr std::array<OwnerSoundCue, N> PositionList()
{
    // Value-initialised, so each row starts as cue 0, flag 0 and a null label before the loop
    // fills it.
    std::array<OwnerSoundCue, N> list{};
    // The index is cast to the 32-bit cue explicitly, since braces refuse a narrowing from a wider
    // size_t.
    for (std::size_t i = 0; i < N; ++i)
        list[i] = {static_cast<std::uint32_t>(i), Flag, nullptr};
    return list;
}

// Takes the length from the array's type, not its contents, so the argument needs no name. Each
// table row puts this count next to the same list's data(), so a list that grows or shrinks
// carries its new length into the table without a second edit. A count typed by hand could exceed
// the list, and CueOf would then hand out a pointer past its end.
template <std::size_t N>
constexpr std::int32_t Count(const std::array<OwnerSoundCue, N>&)
{
    // OwnerSounds::count is signed, like the caller's position it is compared with; the longest
    // list here, 289 rows, is far inside the range.
    return static_cast<std::int32_t>(N);
}

// Replaces the cues of consecutive rows from position first on and leaves their flags and labels,
// and the rows around them, as they were. For pl0010 first is 7 and the cues are 20, 21 and 22:
// positions 7, 8 and 9 play those, position 10 still plays 10, and position 20 plays 20 as well,
// so two positions may share a cue. In the core list position 2 plays cue 7 and position 3 cue 8.
// first plus the number of cues must not exceed N.
template <std::size_t N>
constexpr std::array<OwnerSoundCue, N> WithCues(std::array<OwnerSoundCue, N> list, std::size_t first,
                                                std::initializer_list<std::uint32_t> cues)
{
    // The lists built through this are constexpr, so a write past the last row is not a constant
    // expression and stops the build instead of damaging memory.
    for (std::uint32_t cue : cues)
        list[first++].cue = cue;
    // The list came in by value, so the caller's array is untouched and the changed copy goes
    // back.
    return list;
}

// Small coin and healing-item pick-up, barrier shown and gone.
constexpr auto kList_core = WithCues(PositionList<36>(), 0, {0, 1, 7, 8});
// Slow-motion start, loop and end.
constexpr auto kList_pl0010 = WithCues(PositionList<255>(), 7, {20, 21, 22});

// The lists have static storage, so the pointers the table keeps to their rows stay valid for the
// whole run. The template argument is the number of positions the owner answers to: with 182 here,
// positions 0 to 181 find a cue and 182 finds none. Shortening a list silences the positions cut
// off, because the play calls then return 0.
constexpr auto kList_em0000 = PositionList<182>();
// Belongs to owner 0 and is separate from the room owners 1 to 10, which have their own, much
// shorter lists.
constexpr auto kList_room = PositionList<289>();
constexpr auto kList_em0010 = PositionList<52>();
constexpr auto kList_em0030 = PositionList<37>();
// Also serves em00c0, so an edit here changes the cues of both owners. The em0100, em0300, em0400
// and em0500 lists are likewise each shared with one variant row.
constexpr auto kList_em0200 = PositionList<189>();
constexpr auto kList_em0040 = PositionList<149>();
// Five table rows point here: pl0000, pl0020, pl0023, pl0030 and pl0046. Each names its own bank,
// so position 3 asks for cue 3 in all of them, but from a different bank. A form that needs a cue
// of its own must get a separate list and have its row pointed there, or the other four change
// with it.
constexpr auto kList_pl0000 = PositionList<155>();
constexpr auto kList_wp0101 = PositionList<14>();
// em1003 uses this list too, under its own bank name.
constexpr auto kList_em1000 = PositionList<134>();
constexpr auto kList_gm0123 = PositionList<4>();
constexpr auto kList_gm01b0 = PositionList<4>();
constexpr auto kList_gm00a0 = PositionList<2>();
constexpr auto kList_gm00a1 = PositionList<2>();
constexpr auto kList_em0070 = PositionList<159>();
constexpr auto kList_gm01d0 = PositionList<9>();
constexpr auto kList_gm01d6 = PositionList<2>();
constexpr auto kList_wp0107 = PositionList<4>();
constexpr auto kList_em0060 = PositionList<76>();
constexpr auto kList_gm0180 = PositionList<31>();
constexpr auto kList_et0024 = PositionList<16>();
constexpr auto kList_wp010d = PositionList<10>();
constexpr auto kList_gm01c4 = PositionList<2>();
constexpr auto kList_et0060 = PositionList<26>();
constexpr auto kList_et0025 = PositionList<24>();
constexpr auto kList_et0026 = PositionList<15>();
constexpr auto kList_et0061 = PositionList<11>();
// With a single row, position 0 is the one value that plays.
constexpr auto kList_gm017f = PositionList<1>();
// The first of the lists for room owners 1 to 10. Their ids do not follow the order of the names:
// r110 is 1, r120 is 2 and r210 is 3, yet r150 is 8 and r200 is 10, so the id has to be read from
// the table.
constexpr auto kList_r110 = PositionList<7>();
constexpr auto kList_et0027 = PositionList<14>();
constexpr auto kList_pl0044 = PositionList<6>();
constexpr auto kList_pl0100 = PositionList<4>();
constexpr auto kList_pl0045 = PositionList<14>();
constexpr auto kList_em1010 = PositionList<51>();
constexpr auto kList_em0050 = PositionList<116>();
constexpr auto kList_em0020 = PositionList<113>();
constexpr auto kList_em0080 = PositionList<126>();
constexpr auto kList_r120 = PositionList<9>();
constexpr auto kList_r210 = PositionList<1>();
constexpr auto kList_em0100 = PositionList<146>();
constexpr auto kList_em0011 = PositionList<55>();
constexpr auto kList_em0012 = PositionList<53>();
constexpr auto kList_wp0103 = PositionList<2>();
constexpr auto kList_gm0228 = PositionList<9>();
constexpr auto kList_em0304 = PositionList<4>();
// Engine loop, landing, attack, collision, turning, backfire, top speed,
// sliding, jump, skid, destruction.
constexpr auto kList_es009d = WithCues(PositionList<11>(), 0, {0, 10, 8, 15, 3, 5, 6, 9, 11, 20, 30});
// The second template argument sets the flag to 1 on all 12 rows, here and in the five lists that
// follow. WithCues would keep that flag if a cue were replaced. The six lists have equal contents
// but stay separate, so one owner's cues can change alone.
constexpr auto kList_pl0101 = PositionList<12, 1>();
constexpr auto kList_pl0102 = PositionList<12, 1>();
constexpr auto kList_pl0103 = PositionList<12, 1>();
constexpr auto kList_pl0104 = PositionList<12, 1>();
constexpr auto kList_pl0105 = PositionList<12, 1>();
constexpr auto kList_pl010b = PositionList<12, 1>();
constexpr auto kList_et0029 = PositionList<14>();
constexpr auto kList_wp0106 = PositionList<18>();
constexpr auto kList_wp0128 = PositionList<5>();
constexpr auto kList_em00a0 = PositionList<45>();
constexpr auto kList_wp0002 = PositionList<22>();
constexpr auto kList_wp0004 = PositionList<13>();
constexpr auto kList_gm0545 = PositionList<11>();
constexpr auto kList_em0300 = PositionList<150>();
constexpr auto kList_wp0109 = PositionList<8>();
constexpr auto kList_wp0105 = PositionList<2>();
constexpr auto kList_et0066 = PositionList<24>();
constexpr auto kList_et002c = PositionList<22>();
constexpr auto kList_et0067 = PositionList<6>();
constexpr auto kList_em0090 = PositionList<115>();
constexpr auto kList_em0500 = PositionList<150>();
constexpr auto kList_et0078 = PositionList<4>();
constexpr auto kList_et0079 = PositionList<3>();
constexpr auto kList_et007a = PositionList<1>();
constexpr auto kList_et007c = PositionList<1>();
constexpr auto kList_et007d = PositionList<5>();
constexpr auto kList_et007e = PositionList<4>();
constexpr auto kList_et007f = PositionList<4>();
constexpr auto kList_em0400 = PositionList<185>();
constexpr auto kList_r420 = PositionList<8>();
constexpr auto kList_em0600 = PositionList<178>();
constexpr auto kList_wp0003 = PositionList<19>();
constexpr auto kList_wp0126 = PositionList<15>();
constexpr auto kList_r300 = PositionList<6>();
constexpr auto kList_et1200 = PositionList<17>();
constexpr auto kList_r320 = PositionList<2>();
// Shared by pl0035 and pl0036.
constexpr auto kList_pl0035 = PositionList<8>();
constexpr auto kList_wp0005 = PositionList<8>();
constexpr auto kList_em0013 = PositionList<33>();
// Shared with wp0033, the row that wp0009 is redirected to while the variant weapon is active. The
// redirect therefore changes the bank but not the positions: 38 is the last one for both.
constexpr auto kList_wp0009 = PositionList<39>();
constexpr auto kList_wp000b = PositionList<13>();
constexpr auto kList_wp0170 = PositionList<7>();
constexpr auto kList_em020b = PositionList<4>();
constexpr auto kList_r500 = PositionList<21>();
constexpr auto kList_et1223 = PositionList<34>();
constexpr auto kList_gm018d = PositionList<5>();
constexpr auto kList_em0603 = PositionList<3>();
constexpr auto kList_gm0026 = PositionList<9>();
constexpr auto kList_et120a = PositionList<2>();
constexpr auto kList_gm022a = PositionList<1>();
constexpr auto kList_r150 = PositionList<4>();
constexpr auto kList_wp0032 = PositionList<6>();
constexpr auto kList_gm0507 = PositionList<21>();
constexpr auto kList_wp0034 = PositionList<66>();
constexpr auto kList_r5a2 = PositionList<2>();
constexpr auto kList_r200 = PositionList<2>();
constexpr auto kList_em0605 = PositionList<3>();

} // namespace

const OwnerSounds OwnerSoundTable[kOwnerSoundEntries] = {
    {0x10010, "pl0010", kList_pl0010.data(), Count(kList_pl0010)},
    {0x20000, "em0000", kList_em0000.data(), Count(kList_em0000)},
    {-1, "core", kList_core.data(), Count(kList_core)},
    {0, "room", kList_room.data(), Count(kList_room)},
    {0x20010, "em0010", kList_em0010.data(), Count(kList_em0010)},
    {0x20030, "em0030", kList_em0030.data(), Count(kList_em0030)},
    {0x20200, "em0200", kList_em0200.data(), Count(kList_em0200)},
    {0x20040, "em0040", kList_em0040.data(), Count(kList_em0040)},
    {0x10000, "pl0000", kList_pl0000.data(), Count(kList_pl0000)},
    {0x10020, "pl0020", kList_pl0000.data(), Count(kList_pl0000)},
    {0x30101, "wp0101", kList_wp0101.data(), Count(kList_wp0101)},
    {0x21000, "em1000", kList_em1000.data(), Count(kList_em1000)},
    {0x50123, "gm0123", kList_gm0123.data(), Count(kList_gm0123)},
    {0x501b0, "gm01b0", kList_gm01b0.data(), Count(kList_gm01b0)},
    {0x500a0, "gm00a0", kList_gm00a0.data(), Count(kList_gm00a0)},
    {0x500a1, "gm00a1", kList_gm00a1.data(), Count(kList_gm00a1)},
    {0x20070, "em0070", kList_em0070.data(), Count(kList_em0070)},
    {0x501d0, "gm01d0", kList_gm01d0.data(), Count(kList_gm01d0)},
    {0x501d6, "gm01d6", kList_gm01d6.data(), Count(kList_gm01d6)},
    {0x30107, "wp0107", kList_wp0107.data(), Count(kList_wp0107)},
    {0x20060, "em0060", kList_em0060.data(), Count(kList_em0060)},
    {0x50180, "gm0180", kList_gm0180.data(), Count(kList_gm0180)},
    {0x60024, "et0024", kList_et0024.data(), Count(kList_et0024)},
    {0x3010d, "wp010d", kList_wp010d.data(), Count(kList_wp010d)},
    {0x10030, "pl0030", kList_pl0000.data(), Count(kList_pl0000)},
    {0x501c4, "gm01c4", kList_gm01c4.data(), Count(kList_gm01c4)},
    {0x60060, "et0060", kList_et0060.data(), Count(kList_et0060)},
    {0x60025, "et0025", kList_et0025.data(), Count(kList_et0025)},
    {0x60026, "et0026", kList_et0026.data(), Count(kList_et0026)},
    {0x60061, "et0061", kList_et0061.data(), Count(kList_et0061)},
    {0x5017f, "gm017f", kList_gm017f.data(), Count(kList_gm017f)},
    {1, "r110", kList_r110.data(), Count(kList_r110)},
    {0x60027, "et0027", kList_et0027.data(), Count(kList_et0027)},
    {0x10044, "pl0044", kList_pl0044.data(), Count(kList_pl0044)},
    {0x10100, "pl0100", kList_pl0100.data(), Count(kList_pl0100)},
    {0x10045, "pl0045", kList_pl0045.data(), Count(kList_pl0045)},
    {0x21010, "em1010", kList_em1010.data(), Count(kList_em1010)},
    {0x20050, "em0050", kList_em0050.data(), Count(kList_em0050)},
    {0x20020, "em0020", kList_em0020.data(), Count(kList_em0020)},
    {0x20080, "em0080", kList_em0080.data(), Count(kList_em0080)},
    {2, "r120", kList_r120.data(), Count(kList_r120)},
    {3, "r210", kList_r210.data(), Count(kList_r210)},
    {0x20100, "em0100", kList_em0100.data(), Count(kList_em0100)},
    {0x20011, "em0011", kList_em0011.data(), Count(kList_em0011)},
    {0x20012, "em0012", kList_em0012.data(), Count(kList_em0012)},
    {0x30103, "wp0103", kList_wp0103.data(), Count(kList_wp0103)},
    {0x50228, "gm0228", kList_gm0228.data(), Count(kList_gm0228)},
    {0x20304, "em0304", kList_em0304.data(), Count(kList_em0304)},
    {0xb009d, "es009d", kList_es009d.data(), Count(kList_es009d)},
    {0x10101, "pl0101", kList_pl0101.data(), Count(kList_pl0101)},
    {0x10102, "pl0102", kList_pl0102.data(), Count(kList_pl0102)},
    {0x10103, "pl0103", kList_pl0103.data(), Count(kList_pl0103)},
    {0x10104, "pl0104", kList_pl0104.data(), Count(kList_pl0104)},
    {0x10105, "pl0105", kList_pl0105.data(), Count(kList_pl0105)},
    {0x1010b, "pl010b", kList_pl010b.data(), Count(kList_pl010b)},
    {0x60029, "et0029", kList_et0029.data(), Count(kList_et0029)},
    {0x30106, "wp0106", kList_wp0106.data(), Count(kList_wp0106)},
    {0x10046, "pl0046", kList_pl0000.data(), Count(kList_pl0000)},
    {0x30128, "wp0128", kList_wp0128.data(), Count(kList_wp0128)},
    {0x200a0, "em00a0", kList_em00a0.data(), Count(kList_em00a0)},
    {0x30002, "wp0002", kList_wp0002.data(), Count(kList_wp0002)},
    {0x30004, "wp0004", kList_wp0004.data(), Count(kList_wp0004)},
    {0x50545, "gm0545", kList_gm0545.data(), Count(kList_gm0545)},
    {0x20300, "em0300", kList_em0300.data(), Count(kList_em0300)},
    {0x30109, "wp0109", kList_wp0109.data(), Count(kList_wp0109)},
    {0x30105, "wp0105", kList_wp0105.data(), Count(kList_wp0105)},
    {0x60066, "et0066", kList_et0066.data(), Count(kList_et0066)},
    {0x6002c, "et002c", kList_et002c.data(), Count(kList_et002c)},
    {0x60067, "et0067", kList_et0067.data(), Count(kList_et0067)},
    {0x20090, "em0090", kList_em0090.data(), Count(kList_em0090)},
    {0x20500, "em0500", kList_em0500.data(), Count(kList_em0500)},
    {0x60078, "et0078", kList_et0078.data(), Count(kList_et0078)},
    {0x60079, "et0079", kList_et0079.data(), Count(kList_et0079)},
    {0x6007a, "et007a", kList_et007a.data(), Count(kList_et007a)},
    {0x6007c, "et007c", kList_et007c.data(), Count(kList_et007c)},
    {0x6007d, "et007d", kList_et007d.data(), Count(kList_et007d)},
    {0x6007e, "et007e", kList_et007e.data(), Count(kList_et007e)},
    {0x6007f, "et007f", kList_et007f.data(), Count(kList_et007f)},
    {0x20400, "em0400", kList_em0400.data(), Count(kList_em0400)},
    {4, "r420", kList_r420.data(), Count(kList_r420)},
    {0x20600, "em0600", kList_em0600.data(), Count(kList_em0600)},
    {0x30003, "wp0003", kList_wp0003.data(), Count(kList_wp0003)},
    {0x30126, "wp0126", kList_wp0126.data(), Count(kList_wp0126)},
    {5, "r300", kList_r300.data(), Count(kList_r300)},
    {0x20510, "em0510", kList_em0500.data(), Count(kList_em0500)},
    {0x200b0, "em00b0", kList_em0100.data(), Count(kList_em0100)},
    {0x200c0, "em00c0", kList_em0200.data(), Count(kList_em0200)},
    {0x200d0, "em00d0", kList_em0300.data(), Count(kList_em0300)},
    {0x200e0, "em00e0", kList_em0400.data(), Count(kList_em0400)},
    {0x61200, "et1200", kList_et1200.data(), Count(kList_et1200)},
    {6, "r320", kList_r320.data(), Count(kList_r320)},
    {0x10035, "pl0035", kList_pl0035.data(), Count(kList_pl0035)},
    {0x10036, "pl0036", kList_pl0035.data(), Count(kList_pl0035)},
    {0x30005, "wp0005", kList_wp0005.data(), Count(kList_wp0005)},
    {0x20013, "em0013", kList_em0013.data(), Count(kList_em0013)},
    {0x21003, "em1003", kList_em1000.data(), Count(kList_em1000)},
    {0x30009, "wp0009", kList_wp0009.data(), Count(kList_wp0009)},
    {0x3000b, "wp000b", kList_wp000b.data(), Count(kList_wp000b)},
    {0x30170, "wp0170", kList_wp0170.data(), Count(kList_wp0170)},
    {0x10023, "pl0023", kList_pl0000.data(), Count(kList_pl0000)},
    {0x2020b, "em020b", kList_em020b.data(), Count(kList_em020b)},
    {7, "r500", kList_r500.data(), Count(kList_r500)},
    {0x61223, "et1223", kList_et1223.data(), Count(kList_et1223)},
    {0x5018d, "gm018d", kList_gm018d.data(), Count(kList_gm018d)},
    {0x20603, "em0603", kList_em0603.data(), Count(kList_em0603)},
    {0x50026, "gm0026", kList_gm0026.data(), Count(kList_gm0026)},
    {0x30033, "wp0033", kList_wp0009.data(), Count(kList_wp0009)},
    {0x6120a, "et120a", kList_et120a.data(), Count(kList_et120a)},
    {0x5022a, "gm022a", kList_gm022a.data(), Count(kList_gm022a)},
    {8, "r150", kList_r150.data(), Count(kList_r150)},
    {0x30032, "wp0032", kList_wp0032.data(), Count(kList_wp0032)},
    {0x50507, "gm0507", kList_gm0507.data(), Count(kList_gm0507)},
    {0x30034, "wp0034", kList_wp0034.data(), Count(kList_wp0034)},
    {9, "r5a2", kList_r5a2.data(), Count(kList_r5a2)},
    {10, "r200", kList_r200.data(), Count(kList_r200)},
    {0x20605, "em0605", kList_em0605.data(), Count(kList_em0605)},
};
