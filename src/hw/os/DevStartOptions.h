#pragma once
// The game-start options that the developer settings carry, read into one
// record for the game task to apply.

#include <cstdint>

namespace DevSettings {

enum eSoundMode {
    kSoundModeNone = -1,
    kSoundModeSurround = 0,
    kSoundModeStereo = 1,
    kSoundModeMonaural = 2,
    kSoundModeHeadphone = 3,
};

struct cStartOptions {
    int languageCode;            // -1: keep the current language
    std::uint32_t startRoomId;   // (stage << 8 & 0xFFF) | (room & 0xFF)
    int phase;
    int difficulty;
    std::uint32_t cameraFlags;   // inversion bits 0x80000000 .. 0x10000000
    int cameraSpeed;
    float gameSpeed;
    int weapons[4];              // set A hand, A foot, B hand, B foot; -1 when absent
    bool weaponKeySeen;          // sets bit 22 of the progress record's third flag set
    bool titleMovieSkip;
    int soundMode;               // eSoundMode
    bool testObjectKeys;         // the test objects' keyboard switches (TEST_OBJECT_KEYS)
};

enum eWeaponSlot {
    kWeaponAHand = 0,
    kWeaponAFoot = 1,
    kWeaponBHand = 2,
    kWeaponBFoot = 3,
};

// Weapon code of a weapon key's value for a hand or a foot slot.
int WeaponCode(const char* value, bool handSlot);
// Reads every game-start key with its default.
cStartOptions ReadStartOptions();

} // namespace DevSettings
