#pragma once
// The button prompt unit: its records start prompts through the button-mash
// manager (a timed press, a mash, a bound input); a prompt's decided
// outcome jumps the event to a branch cut or ends it and chains another
// when the playhead leaves the prompt's cut. A mash prompt can hold its cut
// open in whole loop lengths and drive the clock's speed. An event with
// action records cannot be skipped.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace ActionLayout {
constexpr std::size_t kRecordBytes = 144;
constexpr std::size_t kCommand = 0x20, kKind = 0x24, kFrames = 0x28, kPresses = 0x2c, kButton = 0x30,
                      kDirection = 0x34, kSuccess = 0x40, kFailure = 0x48, kHoldOn = 0x50, kStartSpeed = 0x54,
                      kMinSpeed = 0x58, kMaxSpeed = 0x5c, kGain = 0x60, kLoss = 0x64, kDecayPeriod = 0x68,
                      kHoldFrames = 0x6c, kLoopLength = 0x70;
// Outcome bytes.
constexpr std::size_t kOutcomeKind = 0, kOutcomeCut = 1, kChainKind = 2, kChainNumber = 3, kChainMode = 4;
enum : int { kCommandStart = 0, kCommandEnd = 1 };
enum : int { kPromptPress = 0, kPromptMash = 1, kPromptInput = 2 };
enum : int { kOutcomeNone = 0, kOutcomeJump = 1, kOutcomeChain = 2 };
constexpr int kCuts = 128;
constexpr int kSlots = 8;
// Manager button kind of a record's button, and direction kind.
int ButtonKind(std::int32_t button);
int DirectionKind(std::int32_t direction);
} // namespace ActionLayout

class ActionBranchTable {
public:
    explicit ActionBranchTable(Module* module) : module_(module) {}
    void Build();
    int IsBranchTarget(int cut) const;
    int GetPrevCut(int cut) const;

private:
    struct cEntry {
        std::int32_t flags;
        std::int32_t prevCut;
    };
    void Mark(int target, int from);
    Module* module_;
    cEntry entries_[ActionLayout::kCuts] = {};
};

class ActionPromptSet {
public:
    struct cSlot {
        const std::uint8_t* record;
        std::int32_t managerSlot;
        std::int32_t success;
        std::int32_t failure;
    };
    ActionPromptSet() = default;
    void Clear();
    void EndAll();
    // Into the first free slot; nothing when all are used or the manager is
    // busy.
    void StartPrompt(const std::uint8_t* record);
    void EndHeldMashes();
    void Poll();
    // Whether a slot holds a mash prompt that counted a press this frame and
    // drives the hold.
    int IsHoldPressed() const;
    // On the step that leaves the cut: the first decided outcome, else null;
    // the decided slots are then freed.
    const std::uint8_t* FindOutcome();
    const cSlot& Slot(int i) const { return slots_[i]; }

private:
    cSlot slots_[ActionLayout::kSlots] = {};
};

class ActionHold {
public:
    explicit ActionHold(Module* module) : module_(module) {}
    void Reset();
    void Check();
    void Begin(const std::uint8_t* record);
    void Update(int pressed);
    int IsHoldingCut(int cut) const;
    float GetHoldEnd() const { return static_cast<float>(holdEnd_); }
    int OverridesSpeed() const { return active_; }
    float GetSpeed() const { return speed_; }
    int GetExtensions() const { return extensions_; }

private:
    int RecordCut() const;
    Module* module_;
    const std::uint8_t* record_ = nullptr;
    std::int32_t holdFrames_ = 0;
    std::int32_t extensions_ = 0;
    std::int32_t decay_ = 0;
    std::int32_t holdEnd_ = 0;
    std::int32_t loopLength_ = 0;
    std::int32_t active_ = 0;
    float speed_ = 1.0f;
};

class ActionUnit : public EventUnitBase {
public:
    explicit ActionUnit(Module* module)
        : EventUnitBase(module, "Action"), branches(module), hold(module)
    {
    }

    int FiresAfterSkip(const EventRecord&) const override { return 0; }

    void Start();
    void Update();
    // The action track has records (the event cannot be skipped).
    int HasRecords() const;
    // An outside call into the playing event: command 1 ends the prompts
    // and the hold; command 0 ends every prompt (value unused).
    void Call(int command, int value);

    ActionBranchTable branches;
    ActionPromptSet prompts;
    ActionHold hold;
};
