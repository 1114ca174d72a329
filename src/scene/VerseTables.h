#pragma once
// The graded battles ("verses") of each chapter: one VerseRow per verse,
// binding it to the enemy set (set number, room) it belongs to, with its
// start, grading and closing kinds and options; and the chapter rows with
// their clear bonuses. The game's own rows are data (VerseTables.cpp); tests
// install tables of their own.

#include <cstdint>

struct VerseRow {
    static constexpr std::uint16_t kEnd = 0xFFFF;
    // Options.
    static constexpr std::uint8_t kStrict = 0x01;
    static constexpr std::uint8_t kCameraOne = 0x02;
    static constexpr std::uint8_t kNoResult = 0x04;
    static constexpr std::uint8_t kShortResult = 0x08;
    static constexpr std::uint8_t kNoClearDelay = 0x10;
    static constexpr std::uint8_t kCameraTwo = 0x20;
    static constexpr std::uint8_t kClosesOnClear = 0x40;

    std::uint16_t setNumber;
    std::uint16_t group;       // also the key of the verse's limits
    std::uint16_t room;
    std::uint8_t verse[2];     // by difficulty class; 0 or 0xFF: none
    std::uint8_t startKind;    // 1 set arms, 2 object, 3 barrier
    std::uint8_t gradingKind;  // 3-6
    std::uint8_t closingKind;  // 3-6
    std::uint8_t abortKind;    // 7: ends ungraded when its set is abandoned
    std::uint8_t options;
    std::uint8_t reserved[3];
    std::uint32_t bonus;

    // The finish camera options (bit 5 gives 2, bit 1 gives 1).
    int CameraOptions() const { return ((options & kCameraTwo) != 0 ? 2 : 0) | ((options & kCameraOne) != 0 ? 1 : 0); }
};

struct ChapterVerseRow {
    std::int32_t chapter;      // 1-19; -1 ends the table
    const VerseRow* verses;    // ended by a row of group 0xFFFF
    std::int32_t clearBonus;
};

struct cVerseTables {
    const ChapterVerseRow* chapters;  // ended by chapter -1
    const VerseRow* specialRoom;      // room 0xF00's own list
};

// The game's tables, or the installed ones.
const cVerseTables& VerseTables();
// Installs tables (null: the game's again); they must outlive their use.
void SetVerseTables(const cVerseTables* tables);
