/*
 * Picks medal cells and patterns in two layers. The functions in the namespace work on their
 * arguments alone, so they can be called with made-up flags, while the global functions below
 * fetch the flags and variant from the progress record on each call and pass them on.
 */
#include "ui/screen/MedalArt.h"

#include "state/GameProgress.h"

namespace {
constexpr int kArtMedalFlagA = 8, kArtMedalFlagB = 9;
constexpr int kArtPatternBit4 = 4, kArtPatternBit5 = 5;
} // namespace

namespace MedalArt {

int FlagA()
{
    return cGameProgress::TestFlagSet1(kArtMedalFlagA);
}

int FlagB()
{
    return cGameProgress::TestFlagSet1(kArtMedalFlagB);
}

int Variant()
{
    return PlayerModelVariant();
}

// Kind 3 has no case here and takes the default cell 4, though CellB gives it a cell of its own.
int CellA(int kind, int flagA, int flagB)
{
    switch (kind) {
    case 4: return flagA != 0 ? 3 : 6;
    case 5: return flagB != 0 ? 2 : 5;
    case 6: return 1;
    case 7: return 0;
    case 8: return 7;
    default: return 4;
    }
}

int CellB(int kind, int flagA, int flagB)
{
    switch (kind) {
    case 3: return 5;
    case 4: return flagA != 0 ? 4 : 7;
    case 5: return flagB != 0 ? 3 : 6;
    case 6: return 2;
    case 7: return 1;
    case 8: return 0;
    default: return kNoMedal;
    }
}

// Bit 5 gates both variants: variant 1 gives 742 with it and 702 without.
int PatternA(int variant, int bit5)
{
    if (bit5 == 0)
        return 702;
    return variant == 1 ? 742 : (variant == 2 ? 743 : 702);
}

// Here each variant has its own bit: variant 1 needs bit 4 and variant 2 needs bit 5.
int PatternB(int variant, int bit4, int bit5)
{
    if (variant == 1 && bit4 != 0)
        return 776;
    if (variant == 2 && bit5 != 0)
        return 777;
    return 775;
}

} // namespace MedalArt

int MedalCellA(int kind)
{
    return MedalArt::CellA(kind, MedalArt::FlagA(), MedalArt::FlagB());
}

int MedalCellB(int kind)
{
    return MedalArt::CellB(kind, MedalArt::FlagA(), MedalArt::FlagB());
}

int MedalPatternA(int variant)
{
    return MedalArt::PatternA(variant, cGameProgress::TestFlagSet1(kArtPatternBit5));
}

int MedalPatternB(int variant)
{
    return MedalArt::PatternB(variant, cGameProgress::TestFlagSet1(kArtPatternBit4),
                              cGameProgress::TestFlagSet1(kArtPatternBit5));
}

int MedalPatternA()
{
    return MedalPatternA(MedalArt::Variant());
}

int MedalPatternB()
{
    return MedalPatternB(MedalArt::Variant());
}
