#pragma once
// The platform presence glue: what the player is doing (a presence kind,
// the difficulty and chapter codes), refreshed every 60 frames for the four
// user slots, and the short sequence that loads a signed-in user's system
// data. The platform's presence services have fixed results, so only this
// bookkeeping is observable. Main thread (pre-application phase) and the
// game task between frames.

namespace Presence {

constexpr int kUserSlots = 4;
constexpr int kRefreshFrames = 60;

struct cUserRecord {
    int signedIn = 0;
    int kind = -1;
    int reserved[2] = {-1, -1};
};

// The kind for the scene words, room and chapter given.
int KindFor(bool inRoom, bool bit400, int room, int chapter);
int DifficultyCode(int difficulty);
int ChapterIndex(int chapter);

int Kind();
int DifficultyCodeNow();
int ChapterIndexNow();
const cUserRecord& User(int slot);
// How often the records were refreshed since start-up.
int RefreshCount();

// Which user slot's start input is flagged (tests and the input layer); the
// default flags none.
using StartFlagQuery = bool (*)(int slot);
void SetStartFlagQuery(StartFlagQuery query);
int ActiveUser();

} // namespace Presence

// Start-up: the records cleared and the system data reset; 1.
int PresenceStartup();
// Every frame before the application phase: the save layer's frame step,
// then the presence refresh.
void PresenceUpdate();
void PresenceShutdown();
void ResetSystemData();
int ProfileLoadStart();
void ProfileLoadStep();
int ProfileLoadIsIdle();
int IsProfilePresent();
int IsSystemDataReady();
