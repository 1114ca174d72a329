/*
 * Turns hits into points. AddAttackHit maps a hit type to a category, which decides between a
 * chain slot opened for that hit and a stacking slot that counts repeats. Step ages the slots: a
 * chain slot's points enter the totals once, marked by newHit, and a stacking slot's when it is
 * folded into the chain or committed. Commit turns the totals into the bonus, the running total
 * and the score total, then starts over; Show reports the slots and pays the bonus. No lock is
 * taken here: ComboManager holds its own around the calls.
 */
#include "scene/ComboRecord.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "scene/ComboHud.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kPauseMask = 0xC2400000;
constexpr int kTypeCount = 329;
constexpr int kHandWeaponSpecial = 18;
constexpr int kAccessoryAuto = 12;
constexpr int kNoDisplay = -1;

struct cRange {
    int first, last, category;
};

// Hit type ranges and their categories; unlisted types split by value.
constexpr cRange kCategoryRanges[] = {
    {11, 14, 1},    {16, 17, 1},    {19, 19, 1},    {21, 21, 1},    {22, 26, 2},    {28, 32, 2},
    {34, 46, 2},    {258, 259, 2},  {47, 65, 3},    {69, 71, 3},    {73, 77, 3},    {79, 98, 3},
    {102, 104, 3},  {106, 110, 3},  {112, 112, 3},  {113, 114, 4},  {116, 123, 5},  {128, 130, 5},
    {135, 151, 5},  {152, 164, 6},  {169, 185, 6},  {186, 188, 7},  {190, 192, 7},  {194, 197, 8},
    {199, 214, 8},  {215, 216, 9},  {219, 220, 9},  {15, 15, 11},   {18, 18, 11},   {20, 20, 11},
    {189, 189, 11}, {193, 193, 11}, {264, 264, 11}, {27, 27, 12},   {33, 33, 12},   {198, 198, 13},
    {131, 134, 14}, {165, 168, 14}, {66, 68, 15},   {72, 72, 15},   {78, 78, 15},   {99, 101, 15},
    {105, 105, 15}, {111, 111, 15}, {115, 115, 17}, {0, 4, 19},     {6, 6, 19},     {10, 10, 19},
    {217, 218, 19}, {225, 228, 19}, {5, 5, 20},     {7, 7, 20},     {8, 9, 21},     {124, 127, 21},
    {279, 323, 21}, {256, 257, 25}, {325, 326, 25}, {229, 255, 26}, {275, 276, 26}, {221, 224, 28},
    {327, 328, 28},
};

// Built at compile time, where a type beyond the table would stop the build. Unlisted types stay
// 0, which ComboCategory takes as split by value.
constexpr std::array<std::uint8_t, kTypeCount> BuildCategories()
{
    std::array<std::uint8_t, kTypeCount> out{};
    for (const cRange& r : kCategoryRanges)
        for (int t = r.first; t <= r.last; ++t)
            out[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(r.category);
    return out;
}
constexpr std::array<std::uint8_t, kTypeCount> kCategories = BuildCategories();

// Hit types that end the chain.
constexpr cRange kChainBreakers[] = {
    {12, 12, 0},   {16, 17, 0},   {19, 19, 0},   {28, 30, 0},   {34, 35, 0},   {42, 46, 0},   {61, 61, 0},
    {65, 65, 0},   {76, 77, 0},   {80, 112, 0},  {135, 137, 0}, {139, 140, 0}, {145, 148, 0}, {150, 150, 0},
    {169, 171, 0}, {173, 174, 0}, {179, 182, 0}, {184, 184, 0}, {199, 200, 0}, {202, 203, 0}, {208, 211, 0},
    {213, 213, 0},
};

bool BreaksChain(int type)
{
    for (const cRange& r : kChainBreakers)
        if (type >= r.first && type <= r.last)
            return true;
    return false;
}

struct cBase {
    std::int16_t normal, slow, slowClass1;
};
// Indexed by category, 0 to 29; the columns are normal, slow, and slow with variantClass 1.
constexpr cBase kBasePoints[30] = {
    {0, 0, 0},       {10, 15, 20},  {10, 15, 20}, {20, 30, 40}, {10, 15, 20}, {20, 30, 40}, {10, 15, 20},
    {10, 15, 20},    {10, 15, 20},  {4, 6, 8},    {0, 0, 0},    {2, 3, 4},    {2, 3, 4},    {2, 3, 4},
    {2, 3, 4},       {2, 3, 4},     {2, 3, 4},    {2, 3, 4},    {0, 0, 0},    {1, 2, 2},    {10, 15, 20},
    {30, 45, 60},    {100, 100, 100}, {5, 5, 5},  {5, 8, 10},   {5, 8, 10},   {5, 8, 10},   {5, 8, 10},
    {10, 15, 20},    {1, 1, 1},
};

int SlowRunning()
{
    return SlowMotionManager::primaryRunning.load() != 0 || SlowMotionManager::secondaryRunning.load() != 0 ? 1 : 0;
}

void ClearSlot(ComboSlot& s)
{
    std::memset(&s, 0, sizeof s);
    s.displayId = kNoDisplay;
}

// Closes the slot: its display dismissed and closed, its fields cleared.
void CloseSlot(ComboSlot& s)
{
    if (s.displayId >= 0)
        ComboHud::DismissSlot(s.displayId);
    ClearSlot(s);
}

// Active slots move down over inactive ones, order kept.
void Compact(ComboSlot (&slots)[ComboRecord::kSlots])
{
    // Free, A, B becomes A, B, free. The display id moves with the slot, so the old place is
    // cleared without dismissing the row.
    int to = 0;
    for (int from = 0; from < ComboRecord::kSlots; ++from) {
        if (!slots[from].active)
            continue;
        if (to != from) {
            slots[to] = slots[from];
            ClearSlot(slots[from]);
        }
        ++to;
    }
}

// Slot 0 leaves, 1 and 2 move down; slot 2 is free afterwards.
void ShiftOut(ComboSlot (&slots)[ComboRecord::kSlots])
{
    // Slot 0's row is not dismissed here; the callers have dismissed it or moved it to the chain
    // before.
    slots[0] = slots[1];
    slots[1] = slots[2];
    ClearSlot(slots[2]);
}

bool AnyActive(const ComboSlot (&slots)[ComboRecord::kSlots])
{
    for (const ComboSlot& s : slots)
        if (s.active)
            return true;
    return false;
}

} // namespace

// A tenth of the sum 1 to b, taken in pairs, with the middle term added for odd b: 3 gives 0.4 +
// 0.2 = 0.6, 4 gives 0.5 * 2 = 1.0.
float ComboMultiplierOf(int b)
{
    if (b <= 0)
        return 0.0f;
    if (b == 1)
        return 0.1f;
    const int h = b / 2;
    const double tenth = 0.1f;
    double m = (b + 1.0) * tenth * h;
    if ((b & 1) != 0)
        m += (h + 1) * tenth;
    return static_cast<float>(m);
}

float ComboMultiplier(int points)
{
    return ComboMultiplierOf(points / 100);
}

// Base 5 has multiplier 1.5, so rank index 0 gives 500 * 2.5 = 1250, and index 3 or one out of
// range gives 500.
int ComboThreshold(int base, int rankIndex)
{
    static constexpr float kFactors[4] = {1.0f, 0.4f, 0.2f, 0.0f};
    if (base <= 0)
        return 30;
    if (base == 1)
        return 110;
    const float factor = rankIndex >= 0 && rankIndex < 4 ? kFactors[rankIndex] : 0.0f;
    const float b = static_cast<float>(base) * 100.0f;
    // Capped at the largest float below 2^31, beyond which the conversion to int is undefined.
    const float t = std::trunc(b * (ComboMultiplierOf(base) * factor + 1.0f));
    // A base from a bad table: the threshold no combo reaches.
    return t >= 2147483520.0f ? std::numeric_limits<int>::max() : static_cast<int>(t);
}

// An unlisted or out-of-range type with value 99 gives the stacking category 25, with 100 the
// chain category 24.
int ComboCategory(int type, int value)
{
    if (type >= 0 && type < kTypeCount && kCategories[static_cast<std::size_t>(type)] != 0)
        return kCategories[static_cast<std::size_t>(type)];
    return value < 100 ? 25 : 24;
}

int ComboIsStackingCategory(int category)
{
    return (category >= 11 && category <= 20) || category == 23 || category == 25 ? 1 : 0;
}

int ComboBasePoints(int category, int slow, int variantClass)
{
    if (category < 0 || category > 29)
        return 0;
    const cBase& b = kBasePoints[category];
    if (slow == 0)
        return b.normal;
    return variantClass == 1 ? b.slowClass1 : b.slow;
}

// Works the points out anew from the current difficulty, accessory and variantClass, so the same
// slot can score differently later. Category 3, not slow, multiplier 1, on a target, chain 8: 20,
// plus half is 30, less 4 * 3 is 18, then times the count.
int ComboSlotPoints(const ComboSlot& slot)
{
    const int base = ComboBasePoints(slot.category, slot.slow, gGameProgress.variantClass);
    int p = static_cast<int>(std::trunc(static_cast<float>(base) * slot.multiplier));
    if (slot.target != 0)
        p += p / 2;
    const int c = slot.chain;
    int penalty = 0;
    if (slot.category == 3 || slot.category == 5)
        penalty = c > 5 ? 4 * (c - 5) : 0;
    else if (slot.category == 9)
        penalty = c > 10 ? c - 10 : 0;
    else if (slot.category >= 1 && slot.category <= 8)
        penalty = c > 5 ? 2 * (c - 5) : 0;
    if (penalty > 0) {
        p -= penalty;
        if (p < 1)
            p = 1;
    }
    // The accessory's halving rounds up: 17 becomes 9 and 1 stays 1.
    const int difficulty = gGameProgress.difficulty;
    if (difficulty != 0 && difficulty != 1 && gPlayer != nullptr &&
        gGameProgress.weaponSets.IsAccessoryEquipped(kAccessoryAuto) != 0 && gPlayerRecord.IsAutoInputAccessory() != 0)
        p = static_cast<int>(std::trunc(static_cast<float>(p) * 0.5f + 0.5f));
    return p * slot.count;
}

int ComboSlotEffectivePoints(const ComboSlot& slot)
{
    const int points = ComboSlotPoints(slot);
    if (points == 0 || slot.count == 0)
        return 0;
    // The division is exact, as the points are a multiple of the count: 20 points for 5 hits with
    // 3 counted leave 4 * 2 = 8.
    return points / slot.count * (slot.count - slot.counted);
}

void ComboRecord::Init()
{
    for (ComboSlot* group : {chain, stack})
        for (int i = 0; i < kSlots; ++i)
            CloseSlot(group[i]);
    const std::int32_t keepValid = valid;
    // Zeroes from points to the end of the record, so a field declared after points is reset here
    // too; valid outlasts it.
    std::memset(&points, 0, sizeof(ComboRecord) - offsetof(ComboRecord, points));
    valid = keepValid;
}

int ComboRecord::ActiveSlots() const
{
    int n = 0;
    for (const ComboSlot* group : {chain, stack})
        for (int i = 0; i < kSlots; ++i)
            n += group[i].active != 0 ? 1 : 0;
    return n;
}

void ComboRecord::AddToTotals(const ComboSlot& slot)
{
    const int p = ComboSlotPoints(slot);
    const int e = ComboSlotEffectivePoints(slot);
    points += p;
    multiplierPoints += p;
    effectivePoints += e;
    effectiveMultiplierPoints += e;
}

void ComboRecord::Open(ComboSlot& slot, cComboWorld& world, int category, const cObj* object, int chainValue,
                       float multiplier, float time)
{
    // Read before ClearSlot wipes it, so that OpenSlot can dismiss the old row.
    const int oldDisplay = slot.displayId;
    ClearSlot(slot);
    slot.active = 1;
    slot.category = category;
    slot.count = 1;
    slot.time = time;
    slot.displayId = ComboHud::OpenSlot(oldDisplay, ++displayCounter);
    slot.slow = SlowRunning();
    slot.target = world.Handle(object);
    slot.newHit = 1;
    slot.chain = chainValue;
    slot.multiplier = multiplier;
}

// The first free chain slot, or slot 2 after slot 0 retired (its pending
// points counted).
ComboSlot& ComboRecord::TakeChainSlot()
{
    for (ComboSlot& s : chain)
        if (!s.active)
            return s;
    ComboSlot& oldest = chain[0];
    // A hit pushed out before its first Step would otherwise go uncounted.
    if (oldest.newHit)
        AddToTotals(oldest);
    if (oldest.displayId >= 0)
        ComboHud::DismissSlot(oldest.displayId);
    ShiftOut(chain);
    return chain[kSlots - 1];
}

void ComboRecord::AddChain(cComboWorld& world, int category, const cObj* object, int chainValue, float multiplier)
{
    Open(TakeChainSlot(), world, category, object, chainValue, multiplier, kOpenFrames);
}

void ComboRecord::AddStack(cComboWorld& world, int category, const cObj* object)
{
    const int slow = SlowRunning();
    const std::uint32_t target = world.Handle(object);
    for (ComboSlot& s : stack) {
        if (!s.active || s.category != category || s.slow != slow || s.target != target)
            continue;
        // At the cap a hit still renews the time, but raises the count just while a chain slot is
        // open.
        if (s.count < kStackCap || AnyActive(chain))
            ++s.count;
        s.time = kStackFrames;
        return;
    }
    for (ComboSlot& s : stack) {
        if (!s.active) {
            Open(s, world, category, object, 0, 1.0f, kOpenFrames);
            return;
        }
    }
    Fold(0);
    ShiftOut(stack);
    Open(stack[kSlots - 1], world, category, object, 0, 1.0f, kOpenFrames);
}

// The stacking slot becomes a chain slot; its points count now.
void ComboRecord::Fold(int stackSlot)
{
    // Copied first, as the slot is cleared at the end; ClearSlot and not CloseSlot, since the
    // display row goes on under the chain slot.
    ComboSlot moved = stack[stackSlot];
    AddToTotals(moved);
    ComboSlot& to = TakeChainSlot();
    moved.time = kOpenFrames;
    // The points were added above; a set mark would make Step add them again.
    moved.newHit = 0;
    to = moved;
    ClearSlot(stack[stackSlot]);
}

void ComboRecord::AddAttackHit(cComboWorld& world, int type, const cObj* object, int value)
{
    if (frozen != 0 || type == kIgnoredType)
        return;
    int category = ComboCategory(type, value);
    float multiplier = 1.0f;
    // Whole steps of 50: value 149 gives 2, and a category 26 hit below 50 gets multiplier 0.
    if (category == 24 || category == 26)
        multiplier = type == 327 || type == 328 ? 2.0f : static_cast<float>(value / 50);
    if (gGameProgress.weaponSets.GetActiveWeapon(0) == kHandWeaponSpecial && category == 26) {
        if (gPlayerRecord.code18AttackFrame.load() != 0) {
            category = 24;
            multiplier = 2.0f;
        }
    } else if (category == 21) {
        // Hits inside the window score 1, 1.5, then 2 times; the streak stops at 2 and Step clears
        // it when the window runs out.
        cat21Category = category;
        cat21Window = 10.0f;
        multiplier = static_cast<float>(cat21Streak) * 0.5f + 1.0f;
        if (cat21Streak < 2)
            ++cat21Streak;
    }
    if (ComboIsStackingCategory(category)) {
        AddStack(world, category, object);
        return;
    }
    // Categories 1 to 9 raise the count that ComboSlotPoints penalises, 21 to 27 restart it, and
    // the rest of the chain categories leave it.
    if (category >= 1 && category <= 9)
        ++chainCounter;
    else if (category >= 21 && category <= 27)
        chainCounter = 0;
    // Tested after the raise, so the breaking hit itself opens with chain 0.
    if (BreaksChain(type) || chainBlock > 0)
        chainCounter = 0;
    AddChain(world, category, object, chainCounter, multiplier);
}

// ComboRecord::Step: one frame of the slots.
// In: GameFlags word 2 (script control and event bits pause the timers),
// the player's time scale. State: the six slots and the totals. Out: new
// hits counted, timed-out chain slots closed, timed-out stacking slots
// folded, the multiplier, and a commit once no slot is open.
void ComboRecord::Step()
{
    // Set for this call alone. A pause holds the slot timers and pending hits, while chainBlock
    // runs on.
    paused = (GameFlags::Get(kSceneWord) & kPauseMask) != 0 ? 1 : 0;
    if (chainBlock > 0)
        --chainBlock;
    for (ComboSlot& s : chain) {
        if (!s.active || paused)
            continue;
        // Counted before ageing, so a slot cannot close with its points uncounted.
        if (s.newHit) {
            AddToTotals(s);
            s.newHit = 0;
        }
        s.time -= 1.0f;
        if (s.time <= 0.0f)
            CloseSlot(s);
    }
    // Compacted before the folds below, which take chain slots and rely on slot 0 being the
    // oldest.
    Compact(chain);
    for (int i = 0; i < kSlots; ++i) {
        ComboSlot& s = stack[i];
        if (!s.active || paused)
            continue;
        s.time -= 1.0f;
        s.newHit = 0;
        if (s.time <= 0.0f) {
            Fold(i);
        }
    }
    Compact(stack);
    current = ComboMultiplier(multiplierPoints);
    // Repeats on idle frames, where zero points add nothing to the totals.
    if (!AnyActive(chain) && !AnyActive(stack))
        Commit();
    // Runs at the player's speed: at time scale 0.5 a window of 10 lasts 20 frames.
    if (cat21Window > 0.0f && gPlayer != nullptr) {
        cat21Window -= gPlayer->timeScale;
    } else {
        cat21Category = 0;
        cat21Window = 0.0f;
        cat21Streak = 0;
    }
    paused = 0;
}

void ComboRecord::Commit()
{
    // Not added to the effective totals, because Score below adds the open stacking slots itself.
    for (const ComboSlot& s : stack) {
        if (!s.active)
            continue;
        const int p = ComboSlotPoints(s);
        points += p;
        multiplierPoints += p;
    }
    // 300 points with nothing accumulated give 0.6: the bonus is a tenth of 1.6 * 300, so 48, and
    // the running total grows by 480.
    const float m = ComboMultiplier(multiplierPoints);
    current = m;
    accumulated += m;
    if (points > 0) {
        const float scaled = (accumulated + 1.0f) * static_cast<float>(points);
        const int bonus = static_cast<int>(std::trunc(static_cast<double>(scaled) * static_cast<double>(0.1f)));
        shownBonus = bonus;
        ComboHud::BonusShown(bonus);
        if (bonus > 0) {
            shownMultiplier = accumulated;
            shownPoints = points;
            bonusTime = kBonusFrames;
        } else {
            ComboHud::Multiplier(-1, 0.0f, 0.0f, 1.0f);
        }
    }
    cGameProgress::AddRunningTotal(
        static_cast<int>(std::trunc(static_cast<double>(accumulated + 1.0f) * static_cast<double>(points))));
    // Score reads the open slots and the effective totals, so it must come before they are
    // cleared.
    scoreTotal += Score();
    points = 0;
    accumulated = 0.0f;
    multiplierPoints = 0;
    current = 0.0f;
    extra = 0.0f;
    effectivePoints = 0;
    effectiveMultiplierPoints = 0;
    chainCounter = 0;
    // A hit not yet stepped is not in the totals; its slot stays open for the next combo.
    for (ComboSlot& s : chain)
        if (s.active && !s.newHit)
            CloseSlot(s);
    for (ComboSlot& s : stack)
        if (s.active)
            CloseSlot(s);
}

void ComboRecord::CommitAndReset(int mode)
{
    Commit();
    // Mode 1 also closes the chain slots with uncounted hits, which Commit left open.
    if (mode == 1)
        for (ComboSlot* group : {chain, stack})
            for (int i = 0; i < kSlots; ++i)
                if (group[i].active)
                    CloseSlot(group[i]);
    scoreTotal = 0;
    effectivePoints = 0;
    effectiveMultiplierPoints = 0;
    extra = 0.0f;
    for (ComboSlot& s : stack) {
        if (!s.active)
            continue;
        s.carried = 1;
        s.counted = s.count;
    }
    // Other modes carry such hits into the new totals, which therefore have to be zeroed first.
    for (ComboSlot& s : chain) {
        if (!s.active || !s.newHit)
            continue;
        AddToTotals(s);
        s.newHit = 0;
    }
}

// Works on local copies, so asking changes nothing. With 300 in both effective totals, extra 0 and
// no slots to add: 1.6 * 300 = 480.
int ComboRecord::Score() const
{
    int s = effectivePoints;
    int t = effectiveMultiplierPoints;
    for (const ComboSlot& c : chain)
        if (c.active && c.newHit)
            s += ComboSlotEffectivePoints(c);
    for (const ComboSlot& c : stack) {
        if (!c.active)
            continue;
        const int e = ComboSlotEffectivePoints(c);
        s += e;
        t += e;
    }
    return static_cast<int>(std::trunc((extra + ComboMultiplier(t) + 1.0f) * static_cast<float>(s)));
}

void ComboRecord::Show(cComboWorld& world)
{
    bool open = false;
    for (const ComboSlot& s : chain) {
        if (!s.active)
            continue;
        open = true;
        ComboHud::UpdateChainSlot(s.category, s.displayId, s.count, ComboSlotPoints(s), s.slow, world.Resolve(s.target));
    }
    for (const ComboSlot& s : stack) {
        if (!s.active)
            continue;
        open = true;
        ComboHud::UpdateStackSlot(s.category, s.displayId, s.count, ComboSlotPoints(s), s.slow, world.Resolve(s.target));
    }
    if (points > 0 || open)
        ComboHud::Multiplier(points, accumulated + current + 1.0f, current, 1.0f);
    if (bonusTime > 0.0f) {
        bonusTime -= 1.0f;
        // The first frame after the commit passes 1. With no display attached the answer is -1,
        // which ends the payout with nothing paid.
        const int amount = ComboHud::BonusPayoutStep(static_cast<int>(kBonusFrames - bonusTime));
        if (amount == -1)
            bonusTime = 0.0f;
        else
            AddCurrency(amount);
    }
    if (bonusTime <= 0.0f) {
        bonusTime = 0.0f;
        ComboHud::BonusIdle();
    }
    ComboHud::SlowIndicator(SlowRunning());
}
