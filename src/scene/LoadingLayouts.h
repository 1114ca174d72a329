#pragma once
// The two layouts a scene change shows while it loads (layout data kind 1,
// numbers 0x100 and 0x300): one is requested at a time, the other released
// when it is ready; and the loading screen's countdown, which hides the HUD
// until the layout in use is ready. The HUD it hides and shows again and
// the layout data manager of the game's pair are the UI's: it hands them in
// from a static initialiser beside them; without them nothing is hidden, no
// layout is requested and every layout counts as in.

struct cLayoutSource {
    int (*request)(int kind, int number);
    // Request, then wait until the file has arrived: the ready state.
    int (*requestWait)(int kind, int number);
    int (*isReady)(int kind, int number);
    void (*release)(int kind, int number);
};

class cLoadingLayouts {
public:
    static constexpr int kKind = 1;
    static constexpr int kLayoutA = 0x100;
    static constexpr int kLayoutB = 0x300;
    static constexpr int kCountdown = 20;
    // Both layouts are released (when ready) on the tick from 11 to 10.
    static constexpr int kReleaseAt = 11;

    explicit cLoadingLayouts(const cLayoutSource& source) : source_(source) {}

    int RequestA();
    int RequestB();
    int IsReadyA() { return IsReady(0); }
    int IsReadyB() { return IsReady(1); }
    void ReleaseA() { Release(0); }
    void ReleaseB() { Release(1); }
    void Release();
    int Poll();
    void Start();
    int Tick();

    int IsRequested() const { return requested_; }
    int Which() const { return which_; }
    int IsShown() const { return shown_; }
    int IsPending() const { return pending_; }
    int Countdown() const { return countdown_; }

private:
    static int Number(int which) { return which == 0 ? kLayoutA : kLayoutB; }
    // The ready state of that layout when it is the one requested, else 0.
    int IsReady(int which);
    // When that layout is requested and ready: released, requested cleared.
    void Release(int which);

    cLayoutSource source_;
    int requested_ = 0;
    int which_ = 0;
    int requestedBBefore_ = 0;
    int countdown_ = 0;
    int pending_ = 0;
    int shown_ = 0;
};

// What the pair asks of the UI: the HUD's switch and start request, the
// HUD managers' reset, and the layout data manager of the game's pair.
struct cLoadingLayoutCalls {
    void (*hudSetDisabled)(int on) = nullptr;
    void (*hudPostStartRequest)() = nullptr;
    void (*hudManagerResetAll)() = nullptr;
    cLayoutSource layouts{};
};

// The one record of the calls.
cLoadingLayoutCalls& LoadingLayoutCalls();

// The game's pair, over the layout data manager.
cLoadingLayouts& LoadingLayouts();

int LoadingLayoutRequestA();
int LoadingLayoutRequestB();
int LoadingLayoutIsReadyA();
int LoadingLayoutIsReadyB();
void LoadingLayoutReleaseA();
void LoadingLayoutReleaseB();
void LoadingLayoutRelease();
int LoadingLayoutPoll();
void LoadingScreenStart();
int LoadingScreenTick();
