#pragma once
// The ranking header (0x50500000): the category tabs, the icons and kind of
// the record being browsed on its first sub-element (0x50500001), and the
// empty notice, mark and header line on its second (0x50500002).

#include "ui/element/cHudBasicWork.h"

#include "platform/math/D3DXMath.h"

// The record the header shows: its type (icon), kind (2, 3 or 4) and two
// option flags.
struct RankingHeaderRecord {
    std::int32_t type = 0;
    std::int32_t kind = 2;
    std::int32_t flagA = 0;
    std::int32_t flagB = 0;
};

class cHudRankingHeader : public cHudBasicWork {
public:
    static constexpr std::uint32_t kHudId = 0x50500000u, kFirstId = 0x50500001u, kSecondId = 0x50500002u;
    static constexpr int kTabs = 4, kTypeTopIcon = 20, kFadeType = 19;
    static constexpr float kFadeStep = 0.1f, kTopIconY = 75.0f, kJapaneseScale = 1.25f;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;

    void SetRecord(const RankingHeaderRecord& record, int tab);
    void SetEmpty(int empty);
    void SetMark(int kind);
    void SetHeaderVisible(int visible);
    void SetHideFlag(int flag) { hideFlag = flag; }

    int GetIconCell() const { return icon; }
    int GetKindCell() const { return kind; }
    int GetTab() const { return tab; }
    float GetFade() const { return fade; }
    cHudWork* GetFirst() const { return first; }
    cHudWork* GetSecond() const { return second; }

    // The icon cell of a record type: 2..19 -> 1..18, 20 -> 20, others 0.
    static int IconCellOf(int type);

private:
    void Refresh();

    cHudWork* first = nullptr;
    cHudWork* second = nullptr;
    D3DXVECTOR4 iconPosition{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t emptyPattern = 0, emptyCell = 0;
    std::int32_t flagA = 0, flagB = 0;
    std::int32_t kind = 2, icon = 0, tab = 3;
    std::int32_t hideFlag = 0;
    float fade = 1.0f;
};
