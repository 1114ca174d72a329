#include "app/DevActions.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"

namespace DevActions {

namespace {

constexpr int kMaxDevActions = 16;

struct cDevAction {
    int frame = 0;
    int action = 0;
    int parameter = 0;
};

struct cDevActions {
    cDevAction rows[kMaxDevActions] = {};
    int count = 0;
    int next = 0;
    int played = 0;
    // The action started last frame (0: none), told once a frame has run.
    int watched = 0;
};
cDevActions gDevActions;

} // namespace

void Configure()
{
    gDevActions = cDevActions{};
    const char* value = DevSettings::GetString("DEV_ACTIONS");
    if (value == nullptr)
        return;
    int rows[kMaxDevActions][3] = {};
    int bad = 0;
    const int n = DevSettings::ParseTriples(value, rows, kMaxDevActions, &bad);
    if (bad != 0)
        HwDebugPrint("[DevActions] %d entries are not a frame, an action and a parameter (at most %d): left out", bad,
                     kMaxDevActions);
    for (int i = 0; i < n; ++i) {
        const cDevAction row{rows[i][0], rows[i][1], rows[i][2]};
        if (row.frame < 0 || row.action < 1 || row.action >= pl0000::kActionCount)
            HwDebugPrint("[DevActions] no action %d at frame %d: left out", row.action, row.frame);
        else
            gDevActions.rows[gDevActions.count++] = row;
    }
}

// DevActions::Step. In: the scene state and the player. State: frames of
// play counted, the next row, the action started the frame before. Out: the
// rows due started on the player in their order (a row waits for the rows
// before it); the player's action and step a frame after each start.
void Step()
{
    cDevActions& d = gDevActions;
    if ((d.next >= d.count && d.watched == 0) || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    const int frame = d.played++;
    pl0000* p = MainPlayer();
    if (p == nullptr)
        return;
    if (d.watched != 0) {
        HwDebugPrint("[DevActions] a frame after %d: the player in %d, step %d", d.watched, p->action, p->step);
        d.watched = 0;
    }
    if (d.next < d.count && d.rows[d.next].frame <= frame) {
        const cDevAction& row = d.rows[d.next++];
        p->SetAction(pl0000::kModeNormal, row.action, 0, row.parameter);
        d.watched = row.action;
        HwDebugPrint("[DevActions] frame %d: action %d p%d started, the player in %d", frame, row.action,
                     row.parameter, p->action);
    }
}

} // namespace DevActions
