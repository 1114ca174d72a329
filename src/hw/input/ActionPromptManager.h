#pragma once
// On-screen button prompts asked for by objects near the player. Keeps the
// two best requests of the frame, shows the first through the HUD, accepts
// the input it names and calls its callback. Requests last one update.

#include "hw/thread/HwCriticalSection.h"

#include <cstdint>

class ActionPromptManager {
public:
    using Callback = void (*)(std::uint32_t user);

    struct cSlot {
        std::int32_t conditionKind; // 0 empty, else 1..22
        std::int32_t priority;
        std::int32_t promptKind;    // 1..132
        Callback callback;
        std::uint32_t user;         // also compared with the player's target
        void* target;
        std::uint32_t positional;
        float facingCos;
        // Evaluated even while the game's script-control bits are set.
        std::uint32_t always;
    };

    static constexpr int kSlotCount = 2;
    static constexpr std::int32_t kNoStyle = 11;

    cSlot slots[kSlotCount];
    std::int32_t shownStyle = kNoStyle;
    std::int32_t yTimer = 0;
    std::int32_t bTimer = 0;
    // While positive nothing is shown or accepted; written by game code.
    std::int32_t suppressTimer = 0;

    ActionPromptManager();
    ~ActionPromptManager();
    ActionPromptManager(const ActionPromptManager&) = delete;
    ActionPromptManager& operator=(const ActionPromptManager&) = delete;

    void Request(int conditionKind, int promptKind, int priority, Callback callback, std::uint32_t user);
    void RequestObj(int conditionKind, int promptKind, int priority, Callback callback, std::uint32_t user,
                    void* target);
    void RequestAt(int conditionKind, int promptKind, int priority, Callback callback, std::uint32_t user,
                   void* target, const float position[3]);
    void Show(int promptKind, int priority);
    // The prompt placed at the player; its callers ask only while a player
    // exists.
    void ShowAtPlayer(int promptKind, int priority) { Show(promptKind, priority); }
    void RequestWithCallback(int conditionKind, int promptKind, int priority, Callback callback,
                             std::uint32_t user);
    void Update();
    void Clear();

    bool CanReplace(int slot, int priority, std::uint32_t user) const;
    // Whether a request of this kind, priority and user would take its slot
    // now (callers skip costly tests of a request that would be dropped).
    bool WouldTake(int conditionKind, int priority, std::uint32_t user);
    // 0 nothing, 1 shown but not accepted, 2 accepted.
    int Evaluate(int slot);

    // The HUD button a prompt kind shows (the prompt type of its request).
    static int ButtonOf(int promptKind);
    // Whether that button's pad bit is down in the active record (the keys
    // bound to the control scheme's actions arrive there too).
    static bool IsButtonHeld(int button);

private:
    static int SlotOf(int conditionKind);
    static void EmptySlot(cSlot& slot);
    cSlot* Fill(int conditionKind, int promptKind, int priority, Callback callback, std::uint32_t user);
    void ShowPrompt(int promptKind);
    void HideShown();
    bool IsAccepted(const cSlot& slot) const;
    bool SkipKeyPressed() const;

    HwCriticalSection lock_;
};

extern ActionPromptManager gActionPromptManager;
