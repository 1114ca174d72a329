/*
 * Maps key codes to display names through one fixed table, which also sets the order in which
 * FirstPressed tries keys. Lookups by code walk the table from the top, while lookups by row index
 * it directly. Reserved codes sit in a separate list that FirstPressed consults before it asks for
 * a key's state.
 */
#include "ui/menu/KeyNameTable.h"

namespace {

// Row order matters to FirstPressed and to callers that use row numbers, so an inserted row
// affects both. The array is sized by kEntries: a row removed without lowering that count would
// leave a last entry of code 0 with a null name.
constexpr KeyNameTable::cEntry kKeyNames[KeyNameTable::kEntries] = {
    {32, "Space"}, {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"},
    {73, "I"}, {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"},
    {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"},
    {57, "9"}, {45, "-"}, {61, "="}, {91, "["}, {93, "]"}, {46, "."}, {39, "'"}, {47, "/"}, {44, ","},
    {59, ";"}, {96, "`"}, {58, ":"}, {64, "@"}, {92, "\\"}, {94, "^"}, {10, "Enter"}, {9, "Tab"},
    {8, "Backspace"}, {128, "F1"}, {129, "F2"}, {130, "F3"}, {131, "F4"}, {132, "F5"}, {133, "F6"},
    {134, "F7"}, {136, "F9"}, {137, "F10"}, {138, "F11"}, {139, "F12"}, {140, "\xE2\x86\x93"},
    {141, "\xE2\x86\x90"}, {142, "\xE2\x86\x92"}, {143, "\xE2\x86\x91"}, {144, "CapsLock"}, {145, "Esc"},
    {146, "Insert"}, {147, "Delete"}, {148, "Home"}, {149, "End"}, {150, "PageUp"}, {151, "PageDown"},
    {153, "ScrollLock"}, {154, "Pause"}, {155, "L Ctrl"}, {156, "R Ctrl"}, {157, "L Alt"}, {158, "R Alt"},
    {159, "L Shift"}, {160, "R Shift"}, {161, "L Windows"}, {162, "R Windows"}, {163, "Application"},
    {164, "BackSlash"}, {166, "Numeric Key[0]"}, {167, "Numeric Key[1]"}, {168, "Numeric Key[2]"},
    {169, "Numeric Key[3]"}, {170, "Numeric Key[4]"}, {171, "Numeric Key[5]"}, {172, "Numeric Key[6]"},
    {173, "Numeric Key[7]"}, {174, "Numeric Key[8]"}, {175, "Numeric Key[9]"}, {176, "Numeric Key[+]"},
    {177, "Numeric Key[-]"}, {178, "Numeric Key[.]"}, {179, "Numeric Key[/]"}, {180, "Numeric Key[*]"},
    {181, "Numeric Key[Enter]"}, {183, "MOUSE1"}, {184, "MOUSE2"}, {185, "MOUSE3"}, {186, "MOUSE4"},
    {187, "MOUSE5"}, {188, "MOUSE6"}, {189, "MOUSE7"}, {190, "MOUSE8"}, {191, "MOUSEWHIEEL UP"},
    {192, "MOUSEWHIEEL DOWN"}, {202, "OEM_102"}, {204, ""}, {205, ""},
};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == KeyNameTable::kEntries);

// 161, 162 and 163 have names in the table but are skipped in capture; 135 and 152 have no row at
// all.
constexpr int kReservedKeys[] = {161, 162, 135, 163, 152};

} // namespace

namespace KeyNameTable {

const cEntry* Entries() { return kKeyNames; }

const char* NameOf(int code)
{
    for (const cEntry& e : kKeyNames)
        if (e.code == code)
            return e.name;
    return "";
}

const char* NameAt(int index) { return index >= 0 && index < kEntries ? kKeyNames[index].name : ""; }

int IsReserved(int code)
{
    for (int r : kReservedKeys)
        if (r == code)
            return 1;
    return 0;
}

int FirstPressed(int (*pressed)(int code))
{
    if (pressed == nullptr)
        return -1;
    // The first row wins, not the lowest code: with A (65) and Enter (10) both down the result is
    // 65. The callback is not called for reserved keys.
    for (const cEntry& e : kKeyNames)
        if (IsReserved(e.code) == 0 && pressed(e.code) != 0)
            return e.code;
    return -1;
}

} // namespace KeyNameTable
