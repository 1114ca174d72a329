/*
 * Draws unsigned numbers as rows of digit elements, using a fixed set of records and no allocation
 * per popup. Show takes a free record, creates one element per decimal digit, then colours, scales
 * and places them and links the record into the active list. Nothing hands back a single record;
 * Shutdown closes the digits and frees them all together. Startup has to succeed first, as Show
 * returns 0 until then, and the pool's lock is held while records or the list are touched.
 */
#include "ui/element/NumberPopupPool.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"
#include "render/cFixedList.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdCentred.h"

namespace NumberPopupPool {

namespace {

constexpr float kWidthFactor = 0.06666667f;
constexpr float kHeightFactor = 0.035298269f;

struct cPool {
    HwCriticalSection lock;
    cPopup records[kRecords] = {};
    bool used[kRecords] = {};
    cFixedList active;
    int started = 0;
};

cPool gPool;

cPopup* TakeRecord()
{
    // The list's limit is tested before the records: with eight popups active the ninth record is
    // still free, yet null comes back, so the insert in Show stays within the count the list was
    // created with.
    if (gPool.active.GetCount() >= static_cast<std::size_t>(kActive))
        return nullptr;
    for (int i = 0; i < kRecords; ++i)
        if (!gPool.used[i]) {
            gPool.used[i] = true;
            cPopup& r = gPool.records[i];
            // Clears what an earlier popup left, so the digit slots start null and highest starts
            // at 0.
            r = cPopup{};
            r.horizontalScale = 1.0f;
            r.colour = 0xFFFFFFFFu;
            return &r;
        }
    return nullptr;
}

// Red, green, blue and alpha as 0 to 1 in x, y, z and w: 0x80FF0000 gives {1, 0, 0, 0.502}.
D3DXVECTOR4 ColourFactors(std::uint32_t argb)
{
    const auto byte = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return {byte(16), byte(8), byte(0), byte(24)};
}

void CloseDigits(cPopup& r)
{
    for (cHudWork*& d : r.digits) {
        if (d != nullptr)
            d->Close();
        d = nullptr;
    }
}

} // namespace

int Startup()
{
    if (gPool.started != 0)
        return 1;
    gPool.lock.Init();
    HwLockGuard hold(gPool.lock);
    Hw::cHeap* ui = Hw::GetGameHeap(Hw::kHeapLayout);
    // On failure started stays 0, so Show keeps refusing.
    if (ui == nullptr || gPool.active.Create(kActive, ui) == 0)
        return 0;
    for (bool& u : gPool.used)
        u = false;
    gPool.started = 1;
    return 1;
}

void Shutdown()
{
    if (gPool.started == 0)
        return;
    {
        // The guard has a block of its own so that it lets go of the lock before Delete is called
        // on it.
        HwLockGuard hold(gPool.lock);
        for (cFixedList::cNode* n = gPool.active.Begin(); n != gPool.active.End(); n = n->next)
            CloseDigits(*static_cast<cPopup*>(n->value));
        gPool.active.Destroy();
        for (int i = 0; i < kRecords; ++i) {
            gPool.records[i] = cPopup{};
            gPool.used[i] = false;
        }
        gPool.started = 0;
    }
    gPool.lock.Delete();
}

int Show(float x, float y, float widthScale, float heightScale, std::uint32_t colour, std::uint32_t value)
{
    if (gPool.started == 0)
        return 0;
    HwLockGuard hold(gPool.lock);
    cPopup* r = TakeRecord();
    if (r == nullptr) {
        HwDebugPrint("[NumberPopupPool] %d popups shown: %u not shown\n", kActive, value);
        return 0;
    }
    // Digits by integer division, so every 32-bit value keeps its digits.
    std::uint32_t n = value;
    // 305 puts 5, 0 and 3 into slots 0 to 2 and stops as n reaches 0. The test on i lets the value
    // 0 still get one digit, and ten slots hold the largest value, 4294967295.
    for (int i = 0; i < kDigits; ++i, n /= 10) {
        if (i != 0 && n == 0)
            break;
        if (r->digits[i] == nullptr)
            r->digits[i] = HudWorkManager::Create(kDigitElement, HudWorkManager::kPriorityDefault, -1);
        if (r->digits[i] != nullptr)
            r->digits[i]->SetPartCell(kDigitPart, static_cast<int>(n % 10), 0, 0);
        if (n % 10 != 0)
            r->highest = i;
    }
    r->colour = colour;
    if (colour != 0xFFFFFFFFu)
        for (cHudWork* d : r->digits)
            if (d != nullptr)
                d->SetPartColor(kDigitPart, ColourFactors(colour));
    // A width scale of 15 comes out as about 1. A negative scale leaves its axis at 1, and with
    // both negative the parts aren't touched.
    const float sx = widthScale >= 0.0f ? widthScale * kWidthFactor : 1.0f;
    const float sy = heightScale >= 0.0f ? heightScale * kHeightFactor : 1.0f;
    r->horizontalScale = sx;
    if (widthScale >= 0.0f || heightScale >= 0.0f)
        for (cHudWork* d : r->digits)
            if (d != nullptr) {
                d->SetPartScaleX(kDigitPart, sx, 0);
                d->SetPartScaleY(kDigitPart, sy, 0);
            }
    // Layout space into centred space; the digits from the highest slot
    // down, one width apart.
    const float cx = IdToCentredX(x), cy = IdToCentredY(y);
    r->position[0] = cx;
    r->position[1] = cy;
    // All digits come from the same element id, so the first one that could be created gives the
    // width for the whole row.
    const cHudWork* first = nullptr;
    for (cHudWork* d : r->digits)
        if (d != nullptr && first == nullptr)
            first = d;
    const D3DXVECTOR4 size = first != nullptr ? first->GetPartBaseScale(kDigitPart) : cHudWork::ZeroVector();
    const float width = size.x * 2.0f, height = size.y * 2.0f;
    // Without any digit element the size is zero and there is nothing to place.
    if (height != 0.0f) {
        // With cx 100, a width of 20 and three digits, slots 2, 1 and 0 land at 110, 130 and 150.
        float px = cx + width / 2.0f;
        for (int i = kDigits - 1; i >= 0; --i) {
            if (r->digits[i] == nullptr)
                continue;
            r->digits[i]->SetPartPosition(kDigitPart, D3DXVECTOR4{px, cy - height / 2.0f, 0.0f, 1.0f});
            px += width;
        }
    }
    r->shown = 1;
    r->priority = kPriority;
    r->displayMask = 0xFFFFFFFFu;
    r->layer = kLayer;
    r->visible = 1;
    for (int i = 0; i < kDigits; ++i) {
        cHudWork* d = r->digits[i];
        if (d == nullptr)
            continue;
        d->SetPriority(kPriority);
        d->SetDisplayMask(r->displayMask);
        d->SetLayer(kLayer);
        d->SetAllVisible(1);
        if (i > r->highest)
            d->SetAllVisible(0);
    }
    gPool.active.Insert(gPool.active.End(), r);
    return 1;
}

int GetActiveCount()
{
    HwLockGuard hold(gPool.lock);
    return static_cast<int>(gPool.active.GetCount());
}

const cPopup* GetActive(int index)
{
    // The lock is released on return, so the caller reads the record without it and must not use
    // it past Shutdown, which clears it. An index outside the list gives null.
    HwLockGuard hold(gPool.lock);
    int i = 0;
    for (cFixedList::cNode* n = gPool.active.Begin(); n != gPool.active.End(); n = n->next, ++i)
        if (i == index)
            return static_cast<const cPopup*>(n->value);
    return nullptr;
}

} // namespace NumberPopupPool
