#include "ui/screen/cHudScreenSubscr015.h"

namespace {

constexpr int kPickerParts0[] = {4, 6, 11, 13};
constexpr int kPickerParts1[] = {3, 5, 7, 10, 12, 14};
constexpr int kPickerParts2[] = {2, 4, 6, 8, 9, 11, 13, 15};
constexpr int kPickerParts3[] = {16, 3, 5, 7, 18, 17, 10, 12, 14, 19};

} // namespace

int cHudScreenSubscr015::SizeClass(int n)
{
    return n <= 4 ? 0 : n <= 6 ? 1 : n <= 8 ? 2 : 3;
}

int cHudScreenSubscr015::PartList(int sizeClass, const int** parts)
{
    switch (sizeClass) {
    case 0:
        *parts = kPickerParts0;
        return 4;
    case 1:
        *parts = kPickerParts1;
        return 6;
    case 2:
        *parts = kPickerParts2;
        return 8;
    case 3:
        *parts = kPickerParts3;
        return 10;
    default:
        *parts = nullptr;
        return 0;
    }
}
