#pragma once
// The equipment picker (subscr015 and subscr016): the owned hand or foot
// weapons (or accessories) laid out on one of four part lists chosen by
// how many there are.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr015 : public cHudScreen {
public:
    static constexpr int kClasses = 4, kMaxParts = 10;
    // Size class of n entries: up to 4 -> 0, 5..6 -> 1, 7..8 -> 2, else 3.
    static int SizeClass(int n);
    // The parts of a class's list and their count (0 outside 0..3).
    static int PartList(int sizeClass, const int** parts);
    // The main track's key of a class: class + 2 for set 0, class + 7 for set 1.
    static int KeyOf(int sizeClass, int set) { return sizeClass + (set == 0 ? 2 : 7); }
};
