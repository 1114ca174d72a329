/*
 * Turns developer settings items into one start-option record, with a default for each missing key
 * and range checks on some values, so DevSettings::Parse has to run before ReadStartOptions.
 * Weapon names go through ordered substring tables, where the first match wins.
 */
#include "hw/os/DevStartOptions.h"

#include "hw/os/DevSettings.h"

#include <cstring>

namespace DevSettings {

namespace {

struct cWeaponRule {
    const char* text;
    int code;
};
constexpr cWeaponRule kFootRules[] = {{"LAZER_GUN", 17}, {"TONFA", 7}, {"CLOW", 6}, {"SHOT_GUN", 1}};
// LAZER_BLADE has to stand before BLADE, since the search is by substring and BLADE would match
// both.
constexpr cWeaponRule kHandRules[] = {{"WHIP", 3}, {"LAZER_BLADE", 16}, {"BLADE", 2}};
constexpr int kHandGun = 0;

struct cCameraKey {
    const char* key;
    std::uint32_t bit;
};
constexpr cCameraKey kCameraKeys[] = {
    {"CAMERA_UD_RVS", 0x80000000u}, {"CAMERA_RL_RVS", 0x40000000u},
    {"FPS_UD_RVS", 0x20000000u},    {"FPS_RL_RVS", 0x10000000u},
};

constexpr const char* kWeaponKeys[] = {"WEP_A_HAND", "WEP_A_FOOT", "WEP_B_HAND", "WEP_B_FOOT"};
constexpr const char* kSoundModes[] = {"SURROUND", "STEREO", "MONAURAL", "HEADPHONE"};

int FirstRule(const char* value, const cWeaponRule* rules, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
        if (std::strstr(value, rules[i].text) != nullptr)
            return rules[i].code;
    return fallback;
}

} // namespace

int WeaponCode(const char* value, bool handSlot)
{
    if (value == nullptr)
        return kHandGun;
    const int foot = FirstRule(value, kFootRules, 4, kHandGun);
    // A hand slot falls back to the foot table's result, so TONFA gives 7 in either slot; a value
    // that matches nothing gives 0.
    if (handSlot)
        return std::strstr(value, "NUNCHUK") ? 9 : FirstRule(value, kHandRules, 3, foot);
    return std::strstr(value, "SKATES") ? 8 : foot;
}

cStartOptions ReadStartOptions()
{
    cStartOptions o{};
    const int language = GetInt("LANGUAGE", 0);
    // The setting counts languages from 1, the record from 0: 1 becomes 0 and 7 becomes 6, while
    // 0, 8 or no key gives -1.
    o.languageCode = (language >= 1 && language <= 7) ? language - 1 : -1;

    const std::uint32_t stage = GetHex("INIT_STAGE", 0);
    const std::uint32_t room = GetHex("INIT_ROOM", 0);
    // The mask leaves one hex digit of the stage: stage 2 and room 1F give 0x21F.
    o.startRoomId = ((stage << 8) & 0xFFFu) | (room & 0xFFu);
    o.phase = GetInt("PHASE", -1);
    const int difficulty = GetInt("DIFFICULTY", 2);
    o.difficulty = (difficulty == 0 || difficulty == 1 || difficulty == 3 || difficulty == 4) ? difficulty : 2;
    for (const cCameraKey& k : kCameraKeys)
        if (GetBool(k.key, 0) == 1)
            o.cameraFlags |= k.bit;
    const std::uint32_t speed = GetHex("CAM_SPD", 0);
    o.cameraSpeed = (speed == 1 || speed == 2) ? static_cast<int>(speed) : 0;
    o.gameSpeed = GetFloat("GAME_SPEED", 1.0f);

    for (int slot = 0; slot < 4; ++slot) {
        const char* value = GetString(kWeaponKeys[slot]);
        o.weapons[slot] = value ? WeaponCode(value, slot == kWeaponAHand || slot == kWeaponBHand) : -1;
        // One weapon key present is enough, even when its name matches no rule.
        o.weaponKeySeen = o.weaponKeySeen || value != nullptr;
    }
    o.titleMovieSkip = GetBool("TITLE_MOVIE_SKIP", 0) == 1;
    o.testObjectKeys = GetBool("TEST_OBJECT_KEYS", 0) == 1;
    o.soundMode = kSoundModeNone;
    if (const char* sound = GetString("SOUND_MODE"))
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(sound, kSoundModes[i]) == 0)
                o.soundMode = i;
    return o;
}

} // namespace DevSettings
