#pragma once
// One row of the online ranking list (element 0x50500999, an entry without
// a layout whose visual 0x50500005 holds the row parts): the player's
// name, rank, character and time or score, redrawn every frame.

#include "ui/element/cHudListEntry.h"

#include <cstddef>
#include <cstdint>

class cRankingRow : public cHudListEntry {
public:
    static constexpr std::uint32_t kId = 0x50500999u, kVisualId = 0x50500005u;
    static constexpr int kNoRow = -1, kOwnRow = -2;
    // The service's name field: 32 bytes, not terminated when full.
    static constexpr std::size_t kNameBytes = 32;
    static constexpr int kNameFirstPart = 200, kRankCap = 999999;
    static constexpr std::int32_t kScoreCap = 99999999;

    int Start() override;
    void Update() override;

    void SetRowId(int id) { rowId = id; }
    int GetRowId() const { return rowId; }
    void SetEntry(const char* name, std::size_t nameSize, int rank, int timeOrScore, std::int32_t value,
                  int playerModel);

    // The row parts of a layout element.
    static void ShowName(cHudWork* layout, const char* name, std::size_t size);
    static void ShowRank(cHudWork* layout, int rank);
    static void ShowTime(cHudWork* layout, std::int32_t frames);
    static void ShowScore(cHudWork* layout, std::int32_t score);
    static void ShowCharacter(cHudWork* layout, int playerModel);
    // Layout part 300's cell for a player model byte (with the unlocks of
    // progress flags 4 and 5).
    static int CharacterCell(int playerModel, int flag4, int flag5);
    // Hours (capped at 99), minutes, seconds and hundredths of a time.
    static void SplitTime(std::int32_t frames, int out[4]);

private:
    std::int32_t rowId = kNoRow;
    std::int32_t rank = 0;
    std::int32_t timeOrScore = 0;
    std::int32_t value = 0;
    std::int32_t playerModel = 0;
    char name[kNameBytes] = {};
    std::size_t nameSize = 0;
};
