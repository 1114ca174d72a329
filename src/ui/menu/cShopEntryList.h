#pragma once
// The shop room's entry list (element 0x60500010): a scrolling list of one
// category's entries (rows 0x60500990) whose scroll thumb (part 32) eases
// toward the scroll position. Each row draws its entry's icon, price and
// availability once it is marked dirty.

#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

class cShopEntryRow : public cHudListItem {
public:
    static constexpr std::uint32_t kId = 0x60500990u, kLayoutId = 0x60501011u;
    // Where a row reads its entry's price and availability (-2 owned, -1
    // locked, 1 offered); by default the price is 0 and the availability
    // the shop offer's.
    struct cSource {
        int (*price)(int kind, int id) = nullptr;
        int (*availability)(int kind, int id) = nullptr;
    };
    static void SetSource(const cSource& source);

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    void Render();
    // The row's layout element (0x60501011) that the row draws on and
    // that follows the row's slot.
    cHudWork* GetLayout() const { return layout; }
    void SetEntry(int kind, int id);
    int GetEntryId() const { return entryId; }
    int GetShownNumber() const { return shownNumber; }
    int GetAvailability() const { return availability; }
    int IsDirty() const { return dirty; }

private:
    cHudCursor* layout = nullptr;
    std::int32_t dirty = 0;
    std::int32_t kind = 0;
    std::int32_t entryId = 0;
    std::int32_t shownNumber = 0;
    std::int32_t availability = 1;
};

class cShopEntryList : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x60500010u, kSourceId = 0x60500102u;
    static constexpr int kSlots = 7, kVisible = 5, kThumbPart = 32;
    static constexpr float kThumbTop = 140.0f, kThumbTravel = 285.0f, kThumbEase = 0.1f;

    int Start() override;
    using cHudList::Update;
    void Update() override;
    void AddRows(int kind, const int* ids, int count);
    int AreRowsAdded() const { return rowsAdded; }
    void ClearRowsAdded() { rowsAdded = 0; }
    // The thumb's next y from its current one.
    static float ThumbStep(float y, int top, int range);

private:
    std::int32_t rowsAdded = 0;
};
