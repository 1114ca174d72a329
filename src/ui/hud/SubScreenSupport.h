#pragma once
// The eight support records a sub-screen run sequences: two plain records,
// the room, priority, move-type and page-state records, the backdrop and
// the last record. Least forms: each keeps the words the flow gives it,
// its step does nothing and the backdrop's layout is ready at once.

#include <cstdint>

namespace SubScreenSupport {

enum eRecord : int {
    kPlainA, kPlainB, kRoom, kPriority, kMoveType, kPageState, kBackdrop, kLast, kRecordCount
};

struct cRecord {
    std::int32_t live = 0;
    std::int32_t value = 0;     // room id, priority, move type or page type
    std::int32_t stateWord = 0; // the move-type record's state word
    std::int32_t param = 0;     // the move-type record's screen parameter
    std::int32_t shown = 0;     // the backdrop: shown
    std::int32_t loading = 0;   // the backdrop: its layout asked for
    std::int32_t closeRequest = 0; // the move-type record: the pause key again
    std::int32_t steps = 0;
};

void Init(int record);
void Step(int record);
void Close(int record);
cRecord& Get(int record);
// The backdrop's layout file ("subscr300", which the pause screen's screens
// share), asked for by LoadBackdrop and given back as its record closes:
// ready once loaded (at once when none was asked for).
void LoadBackdrop();
int IsBackdropReady();
void ShowBackdrop();
// The backdrop's alternative mode: on while the run's room is 0xa60.
int IsBackdropAltMode();
// The pause mode the sub-screens read: the move-type record's type, and
// its close request (the pause key pressed while the sub-screen shows).
int GetPauseMode();
void RequestPauseClose();
int IsPauseCloseRequested();
void ClearPauseClose();
// Every record back to its start (tests).
void ResetAll();

} // namespace SubScreenSupport
