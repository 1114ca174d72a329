/*
 * Turns a footfall event into a cue number by looking up the ground's row and the event's column.
 * Anything the table does not cover comes back as the entry itself, so a caller can pass every
 * event through. Wall running changes the column and deep water the row, each independently of the
 * other.
 */
#include "player/FootfallCueTable.h"

namespace footfall {

// clang-format off
const std::int16_t kCueTable[kSurfaceRows][kColumns] = {
    {20, 21, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46},
    {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61},
    {62, 63, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136},
    {137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151},
    {152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166},
    {167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181},
    {182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196},
    {197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211},
    {212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226},
    {20, 21, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76},
    {77, 78, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76},
    {77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91},
    {92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106},
    {107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121},
    {122, 123, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241},
    {242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256},
    {257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271},
    {272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286},
};
// clang-format on

int MapCue(int table, int entry, int surface, int depthClass, bool wallRunning)
{
    if (table != 0)
        return entry;
    int column = 0;
    if (entry >= 0 && entry <= 12)
        column = entry;
    else if (entry == 20)
        column = 13;
    else if (entry == 21)
        column = 14;
    else
        return entry;
    // Negative entries have already returned, so this takes 0-4: 0 and 1 share column 13 with
    // entry 20, 2 and 3 share column 14 with entry 21, and 4 uses the column of entry 12.
    if (wallRunning && entry <= 4)
        column = entry == 2 || entry == 3 ? 14 : entry == 4 ? 12 : 13;
    int row = surface;
    if (row == kWaterSurface && depthClass == 2)
        row = 13;
    else if (row == kWaterSurface && depthClass == 3)
        row = 14;
    // The ground word reaches past the table and is -1 without ground.
    if (row < 0 || row >= kSurfaceRows)
        return entry;
    // For example entry 3 on surface 12 at depth class 2 while wall running: column 14, row 13,
    // cue 121.
    return kCueTable[row][column];
}

} // namespace footfall
