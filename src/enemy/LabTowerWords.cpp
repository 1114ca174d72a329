/*
 * Keeps a record per boss, keyed by serial, and a single battle record for em0500. NoteCall logs a
 * phase call and leaves its number and count in the boss's record.
 */
#include "enemy/LabTowerWords.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, cLabBossWords>& LabBossWordTable()
{
    static std::unordered_map<std::uint32_t, cLabBossWords> table;
    return table;
}

void LabBossCall(cGameObj* boss, int call, const char* what)
{
    HwDebugPrint("[LabTowerWords] %s: object %x", what, boss != nullptr ? boss->objId : 0u);
    // For gives null for a null boss, which is logged as object 0 and counted nowhere.
    if (cLabBossWords* w = LabTowerWords::For(boss)) {
        w->lastCall = call;
        ++w->calls;
    }
}

} // namespace

cLabBossWords* LabTowerWords::For(const cObj* object)
{
    return object != nullptr ? &LabBossWordTable()[object->serial] : nullptr;
}

const cLabBossWords* LabTowerWords::Find(const cObj* object)
{
    if (object == nullptr)
        return nullptr;
    const auto& table = LabBossWordTable();
    const auto it = table.find(object->serial);
    return it != table.end() ? &it->second : nullptr;
}

void LabTowerWords::Clear()
{
    LabBossWordTable().clear();
    // The fresh record also nulls stageObject and arenaEffects, so the effects switch must be
    // installed again after a Clear.
    em0500::Battle() = cEm0500BattleWords{};
}

void LabTowerWords::NoteCall(cGameObj* boss, int call, const char* what)
{
    LabBossCall(boss, call, what);
}

cEm0500BattleWords& em0500::Battle()
{
    static cEm0500BattleWords words;
    return words;
}

