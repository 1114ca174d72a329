/*
 * Turns two developer keys into overrides of the room tables: which enemy sets may arm, and one
 * extra row of objects to preload. Each Configure call first puts the built-in preload table back,
 * then installs a replacement only if the key parses. The replacement lives in a vector at file
 * scope because the preload code is given a pointer into it.
 */
#include "app/DevEnemySet.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/EnemySetTable.h"

#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

namespace DevEnemySet {

namespace {

// The set numbers of the key's text, separated by spaces or commas; false
// on anything else, a number outside 0-65535 or more than the table keeps.
bool ParseNumbers(const char* text, int (&numbers)[EnemySetTable::kMaxArmOnly], int& count)
{
    // Text with separators only ends with a count of 0 and is refused. "1, 2" gives 1 and 2, but
    // "1-2" fails at the minus sign.
    count = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (*p == '\0')
            return count > 0;
        if (*p < '0' || *p > '9')
            return false;
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // The count is tested before the store, so one number too many fails the whole key instead
        // of writing past the array.
        if (end == p || n > 0xFFFF || count == EnemySetTable::kMaxArmOnly)
            return false;
        numbers[count++] = static_cast<int>(n);
        p = end;
    }
}

// The developer's preload row, then the game's rows.
std::vector<RoomObjectPreloadRow> gPreloadRows;

void ConfigurePreload()
{
    const char* text = DevSettings::GetString("DEV_PRELOAD");
    // The table is detached before the rows are cleared, so it is not left pointing at removed
    // rows.
    RoomObjectPreload::SetTable(nullptr);
    gPreloadRows.clear();
    if (text == nullptr)
        return;
    RoomObjectPreloadRow row = {-1, {0, 0, 0, 0}};
    const char* p = text;
    int words = 0;
    bool bad = false;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (*p == '\0')
            break;
        char* end = nullptr;
        const unsigned long n = std::strtoul(p, &end, 16);
        // A room past 0xffff would read as the table's end (-1).
        const unsigned long most = words == 0 ? 0xFFFFul : 0xFFFFFFFFul;
        // Zero is refused as a room or an id; ids not given stay 0 in the row. A sixth word fails
        // too, since the row holds a room and four ids.
        if (end == p || n == 0 || n > most || words == 5) {
            bad = true;
            break;
        }
        if (words == 0)
            row.room = static_cast<std::int32_t>(n);
        else
            row.ids[words - 1] = static_cast<std::uint32_t>(n);
        // Counts the room as well: "1234 20100 20300" ends at 3, with room 0x1234, two ids filled
        // and "2 objects" in the log.
        ++words;
        p = end;
    }
    if (bad || words < 2) {
        HwDebugNotice("[DevEnemySet] DEV_PRELOAD wants a room and one to four object ids (hex): ignored");
        return;
    }
    gPreloadRows.push_back(row);
    for (const RoomObjectPreloadRow* r = RoomObjectPreload::BuiltInTable();; ++r) {
        // Copied before the end test, so the -1 row that closes the built-in table closes this one
        // too.
        gPreloadRows.push_back(*r);
        if (r->room == -1)
            break;
    }
    // Handed over only after the last push_back, because a growing vector may move its rows.
    RoomObjectPreload::SetTable(gPreloadRows.data());
    HwDebugPrint("[DevEnemySet] room %x preloads %d objects\n", static_cast<unsigned>(row.room), words - 1);
}

} // namespace

void Configure()
{
    ConfigurePreload();
    const char* text = DevSettings::GetString("DEV_ENEMY_SET");
    if (text == nullptr) {
        // Without a usable key the restriction is set to -1, which replaces sets chosen by an
        // earlier call.
        EnemySetTable::ArmOnly(-1);
        return;
    }
    int numbers[EnemySetTable::kMaxArmOnly] = {};
    int count = 0;
    if (!ParseNumbers(text, numbers, count)) {
        HwDebugNotice("[DevEnemySet] DEV_ENEMY_SET wants set numbers (0-65535): ignored");
        EnemySetTable::ArmOnly(-1);
        return;
    }
    EnemySetTable::ArmOnlySets(numbers, count);
    if (count == 1) {
        HwDebugPrint("[DevEnemySet] only set %d arms\n", numbers[0]);
        return;
    }
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i > 0 ? " " : "") + std::to_string(numbers[i]);
    HwDebugPrint("[DevEnemySet] only sets %s arm\n", list.c_str());
}

} // namespace DevEnemySet
