#include "app/DevEnemySet.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/EnemySetTable.h"

#include <cstdlib>
#include <string>

namespace DevEnemySet {

namespace {

// The set numbers of the key's text, separated by spaces or commas; false
// on anything else, a number outside 0-65535 or more than the table keeps.
bool ParseNumbers(const char* text, int (&numbers)[EnemySetTable::kMaxArmOnly], int& count)
{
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
        if (end == p || n > 0xFFFF || count == EnemySetTable::kMaxArmOnly)
            return false;
        numbers[count++] = static_cast<int>(n);
        p = end;
    }
}

} // namespace

void Configure()
{
    const char* text = DevSettings::GetString("DEV_ENEMY_SET");
    if (text == nullptr) {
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
