#pragma once
// One track of a screen's timeline: the UI element it creates while one of
// its keys covers the playhead (none for a control track), the element's
// priority from the covering key, and the track's events: element actions
// (play, pattern, visibility, another part shown, number) and screen
// actions (jump, shared menu state, pause bit, event script, hook).

#include <cstdint>

class cHudScreen;
class cHudWork;

// The values timeline conditions and parameters read (other ids read -1).
enum TimelineValueId : int {
    kValueSelectionA = 100,
    kValueSelectionB = 101,
    kValueSelectionA2 = 102,
    kValueSelectionB2 = 103,
    kValueShareFlag2 = 200,
    kValueShareFlag3 = 202,
    kValueShareFlag4 = 203,
    kValueItemFirst = 600,
    kValueItemLast = 619,
    kValueChapter = 700,
    kValueChapterStep = 701,
    kValueDifficulty = 800,
    kValueShareFlag1 = 801,
    kValueShareFlag0 = 802,
};

class cHudScreenTrack {
public:
    // Screen action 4 starts an event script through this (mode 0/1, script
    // number, deferred 0); none: nothing starts. The game installs the event
    // player's start.
    using cEventStart = int (*)(int mode, int script, int deferred);
    static void SetEventStart(cEventStart start);

    virtual ~cHudScreenTrack() = default;
    // Binds the track record with its key and event runs; no element.
    virtual void Init(const std::uint8_t* record, const std::uint8_t* keyTable, const std::uint8_t* eventTable);
    // One play step at frame (previous: the frame before it); the end
    // action of the track's key ending at frame.
    virtual int Update(int frame, int previous);
    // The element closed (OnTrackEnd first) and forgotten.
    virtual void Close();

    int GetId() const;
    std::uint32_t GetElementId() const;
    int IsEnabled() const;
    int IsControl() const;
    int GetKeyCount() const { return keyCount_; }
    const std::uint8_t* GetKey(int i) const;
    // The key of that id (enabled or not), null for none.
    const std::uint8_t* FindKey(int keyId) const;
    // The first enabled key with start <= frame < end; its index in index.
    const std::uint8_t* FindCoveringKey(int frame, int* index = nullptr) const;
    // The end action of the first enabled key whose last frame is frame
    // and whose end action is not 0; 0 when none.
    int GetEndAction(int frame) const;
    cHudWork* GetWork() const { return work_; }
    void SetOwner(cHudScreen* owner) { owner_ = owner; }

    void RunEvent(const std::uint8_t* event);
    int EvaluateCondition(const std::uint8_t* event) const;
    // A timeline value by id (-1 for an id without a meaning).
    static int GetValue(int valueId);

private:
    static constexpr int kNoFrame = -0x7FFFFFFF - 1;
    void RunStartEvents();
    void RunKeyEvents(int frame, int previous);
    void RunElementAction(int code, const std::uint8_t* params);
    void RunScreenAction(int code, const std::uint8_t* params);

    const std::uint8_t* record_ = nullptr;
    const std::uint8_t* keys_ = nullptr;
    const std::uint8_t* events_ = nullptr;
    int keyCount_ = 0;
    mutable int keyHint_ = 0;
    mutable int endActionFrame_ = kNoFrame;
    mutable int endAction_ = 0;
    int eventCount_ = 0;
    cHudWork* work_ = nullptr;
    cHudScreen* owner_ = nullptr;
};
