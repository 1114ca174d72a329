#pragma once
// Combo scoring's record: three chain slots (one hit each), three stacking
// slots (repeated hits of one category on one target), the totals, the
// multipliers and the shown values. The record is a plain 376-byte block
// that the progress record keeps a copy of; its target words are object
// handles of the combo manager, never pointers.
//
// The record's operations do no locking; ComboManager holds its lock
// around them.

#include <cstdint>

class cObj;

struct ComboSlot {
    std::int32_t active;
    std::int32_t carried;
    std::int32_t counted;    // hits already counted at a commit
    std::int32_t category;   // 1-29
    std::int32_t count;
    float time;              // frames left
    std::int32_t displayId;  // -1 none, -2 dismissed
    std::int32_t slow;       // slow motion ran when the slot opened
    std::uint32_t target;    // object handle, 0 none
    std::int32_t newHit;     // not yet added to the totals
    std::int32_t chain;
    float multiplier;
};
static_assert(sizeof(ComboSlot) == 48);

// What the record asks of the world: the current slow-motion state, the
// player's time scale and the handles of target objects.
struct cComboWorld {
    virtual ~cComboWorld() = default;
    virtual std::uint32_t Handle(const cObj* object) = 0;
    virtual const cObj* Resolve(std::uint32_t handle) = 0;
};

struct ComboRecord {
    static constexpr int kSlots = 3;
    static constexpr float kOpenFrames = 180.0f;
    static constexpr float kStackFrames = 60.0f;
    static constexpr float kBonusFrames = 400.0f;
    static constexpr int kStackCap = 99;
    static constexpr int kIgnoredType = 277;

    ComboSlot chain[kSlots];
    ComboSlot stack[kSlots];
    std::int32_t points;
    float accumulated;
    float extra;
    std::int32_t multiplierPoints;
    float current;
    std::int32_t shownPoints;
    std::int32_t shownBonus;
    float bonusTime;
    float shownMultiplier;
    std::int32_t paused;
    std::int32_t displayCounter;
    std::int32_t scoreTotal;
    std::int32_t effectivePoints;
    std::int32_t effectiveMultiplierPoints;
    std::int32_t reserved;
    std::int32_t chainCounter;
    std::int32_t chainBlock;
    std::int32_t frozen;
    std::int32_t valid;
    std::int32_t cat21Category;
    float cat21Window;
    std::int32_t cat21Streak;

    // Every slot closed and the totals cleared; the valid word is kept.
    void Init();
    void AddAttackHit(cComboWorld& world, int type, const cObj* object, int value);
    void AddChain(cComboWorld& world, int category, const cObj* object, int chainValue, float multiplier);
    void AddStack(cComboWorld& world, int category, const cObj* object);
    void Step();
    void Show(cComboWorld& world);
    void Commit();
    void CommitAndReset(int mode);
    int Score() const;
    void Freeze() { frozen = 1; }
    void BlockChain() { chainBlock = 2; }

    int ActiveSlots() const;

private:
    void AddToTotals(const ComboSlot& slot);
    void Fold(int stackSlot);
    ComboSlot& TakeChainSlot();
    void Open(ComboSlot& slot, cComboWorld& world, int category, const cObj* object, int chainValue, float multiplier,
              float time);
};
static_assert(sizeof(ComboRecord) == 376);

// The multiplier of b hundreds: 0.1 x b(b + 1) / 2 (0 for b <= 0), as the
// game computes it in single precision.
float ComboMultiplierOf(int b);
// m(points / 100).
float ComboMultiplier(int points);
// Combo points the grading asks of rank index i (0-3) for a combo base.
int ComboThreshold(int base, int rankIndex);
// The category of a hit type (hit value: the unlisted types' split at 100).
int ComboCategory(int type, int value);
int ComboIsStackingCategory(int category);
// Base points of a category: normal, slow, slow with variant class 1.
int ComboBasePoints(int category, int slow, int variantClass);
// A slot's points and the part not yet counted at a commit.
int ComboSlotPoints(const ComboSlot& slot);
int ComboSlotEffectivePoints(const ComboSlot& slot);
