#include "app/DevWeaponCode.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "player/PlayerEquipment.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/WeaponSelection.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace DevWeaponCode {

namespace {

constexpr int kMaxTechniques = 32;
constexpr long kMaxTechniqueNumber = 1023;
constexpr long kMaxGauge = 100000;
constexpr long kMaxAccessory = 12;

// The gauge level the key keeps (negative: no key).
float gKeptGauge = -1.0f;
// The accessory the key keeps in slot 0 (0: no key).
int gKeptAccessory = 0;
// Whether this play's start has worn it (cleared whenever no play runs).
bool gAccessoryPlay = false;

// A decimal number at text; its end in *end (null when none parses).
bool ReadNumber(const char* text, long* out, const char** end)
{
    char* stop = nullptr;
    errno = 0;
    const long v = std::strtol(text, &stop, 10);
    if (stop == text || errno != 0)
        return false;
    *out = v;
    *end = stop;
    return true;
}

} // namespace

void Configure()
{
    gKeptGauge = -1.0f;
    gKeptAccessory = 0;
    gAccessoryPlay = false;
    if (const char* value = DevSettings::GetString("DEV_GAUGE")) {
        long level = 0;
        const char* end = nullptr;
        if (ReadNumber(value, &level, &end) && level >= 0 && level <= kMaxGauge) {
            gKeptGauge = static_cast<float>(level);
            HwDebugPrint("[GameTask] DEV_GAUGE: gauge kept at %ld", level);
        } else {
            HwDebugPrint("[GameTask] DEV_GAUGE: not a gauge level \"%s\"", value);
        }
    }
    // The hand first: a foot code after code 18 takes the foot slot back.
    for (const auto& [key, slot] : {std::pair{"DEV_HAND_CODE", 0}, std::pair{"DEV_FOOT_CODE", 1}}) {
        const char* value = DevSettings::GetString(key);
        if (value == nullptr)
            continue;
        long code = 0;
        const char* end = nullptr;
        if (ReadNumber(value, &code, &end) && code >= 0 && code <= ui::kBothSlotsCode)
            ApplyWeaponSelection(0, slot, static_cast<int>(code));
        else
            HwDebugPrint("[GameTask] %s: not a weapon code \"%s\"", key, value);
    }
    // The accessory worn in slot 0 (accessory 1 starts the delayed clones).
    if (const char* value = DevSettings::GetString("DEV_ACCESSORY")) {
        long id = 0;
        const char* end = nullptr;
        if (ReadNumber(value, &id, &end) && id >= 1 && id <= kMaxAccessory) {
            gGameProgress.weaponSets.EquipAccessory(0, static_cast<int>(id));
            gKeptAccessory = static_cast<int>(id);
            HwDebugPrint("[GameTask] DEV_ACCESSORY: accessory %ld worn", id);
        } else {
            HwDebugPrint("[GameTask] DEV_ACCESSORY: not an accessory \"%s\"", value);
        }
    }
    if (const char* value = DevSettings::GetString("DEV_TECHNIQUES")) {
        const char* at = value;
        long n = 0;
        const char* end = nullptr;
        for (int count = 0; count < kMaxTechniques && ReadNumber(at, &n, &end); ++count) {
            if (n >= 0 && n <= kMaxTechniqueNumber) {
                cGameProgress::SetFlagSet3(static_cast<int>(n));
                HwDebugPrint("[GameTask] DEV_TECHNIQUES: technique %ld owned", n);
            } else {
                HwDebugPrint("[GameTask] DEV_TECHNIQUES: no technique %ld", n);
            }
            at = end;
        }
        if (at == value)
            HwDebugPrint("[GameTask] DEV_TECHNIQUES: no technique in \"%s\"", value);
    }
}

// Written directly: the progress record's own setter waits on a player
// view that the program does not install yet. The player is let hold the
// gauge (it holds it at 0 otherwise).
void FillGauge()
{
    if (gKeptGauge < 0.0f)
        return;
    if (pl0000* p = MainPlayer())
        p->sharedGaugeEnabled = 1;
    const float level = std::min(gKeptGauge, cGameProgress::GetGaugeCap());
    if (cGameProgress::HasGauge(level) != 0)
        return;
    gGameProgress.gauge = level;
    HwDebugPrint("[GameTask] DEV_GAUGE: gauge filled to %.0f", static_cast<double>(level));
}

void Step()
{
    if (SceneManager::GetState() != SceneManager::kStatePlay) {
        gAccessoryPlay = false;
        return;
    }
    if (gKeptGauge >= 0.0f)
        FillGauge();
    // A new game clears the accessories: the kept one is worn again as each
    // play begins and the player's display made for it; one taken off in
    // the menus stays off for the rest of that play.
    if (gAccessoryPlay)
        return;
    gAccessoryPlay = true;
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (gKeptAccessory > 0 && sets.GetEquippedAccessory(0) != gKeptAccessory) {
        sets.EquipAccessory(0, gKeptAccessory);
        if (sets.GetEquippedAccessory(0) != gKeptAccessory) {
            gKeptAccessory = 0;
            return;
        }
        if (PlayerExists() != 0) {
            PlayerRetireAccessories();
            PlayerRebuildAccessories();
        }
        HwDebugPrint("[GameTask] DEV_ACCESSORY: accessory %d worn again", gKeptAccessory);
    }
}

} // namespace DevWeaponCode
