#pragma once
// The weapon choice sub-screen (subscr039): the hand and the foot weapon
// of the current set picked from two lists of owned weapons. The owner
// calls Choose once a frame; 1 when the lower row was decided (leave).

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudCursor;

class cHudScreenSubscr039 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60039000u, kColumnCursorId = 0x60000102u,
                                   kListCursorId = 0x60038008u, kRowId = 0x60038007u;
    static constexpr int kHandChoices = 6, kFootChoices = 5, kMaxRows = 8;
    static constexpr int kCursorCue = 31;

    struct cChoice {
        std::int32_t cell;
        std::int32_t weapon;
    };
    // The choice list (0 hand, 1 foot) and its size.
    static const cChoice* Choices(int list, int* count);
    // The cursor's part table for n entries of the list; null outside
    // 1..6 (hand) or 1..5 (foot).
    static const std::int32_t* CursorParts(int list, int n);
    // The owned weapons of the list, in its order, into out; their count.
    static int OwnedChoices(int list, cChoice* out);

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    int Choose();

    int GetHandWeapon() const { return weapon[0]; }
    int GetFootWeapon() const { return weapon[1]; }
    int GetOwnedCount(int list) const { return list == 0 || list == 1 ? owned[list] : 0; }
    int IsCancelled() const { return cancelled; }
    int GetListCursor() const { return cursor; }
    cHudCursor* GetColumnCursorWork() const { return columnCursor; }
    cHudCursor* GetListCursorWork(int list) const { return list == 0 || list == 1 ? listCursors[list] : nullptr; }

private:
    void CloseAll();
    void EnterList(int list);
    void ShowList(int list, int visible);

    std::int32_t weapon[2] = {};
    std::int32_t saved[2] = {};
    std::int32_t owned[2] = {};
    cChoice choices[2][kHandChoices] = {};
    cHudCursor* columnCursor = nullptr;
    cHudCursor* listCursors[2] = {};
    cHudWork* rows[2][kMaxRows] = {};
    std::int32_t cursor = 0;
    std::int32_t column = 0;
    std::int32_t lowerRow = 0;
    std::int32_t entered = 0;
    std::int32_t cancelled = 0;
};
