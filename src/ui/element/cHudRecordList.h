#pragma once
// The local record elements: a record row (icon, score, time), the total
// box (time and score), the record list of 14 rows with its header pair
// and total, and the record board of 19 rows. Rows keep their last score
// and redisplay it when shown again.

#include "ui/element/cHudBasicWork.h"

struct cHudRecord {
    int type = 0;
    int time = 0;
    int score = 0;
};

class cHudRecordRow : public cHudBasicWork {
public:
    static constexpr std::uint32_t kHudId = 0x50800014u, kBoardRowId = 0x50800016u, kTotalRowId = 0x50800017u;
    static constexpr std::uint32_t kMarkerId = 0x800u;

    int Start() override;
    void OnClose() override;

    void SetRecord(const cHudRecord& record);
    void SetVisible(int visible);
    void SetPosition(const D3DXVECTOR4& position);
    void SetMode(int m) { mode = m; }
    int GetMode() const { return mode; }
    int GetShownScore() const { return shownScore; }
    cHudWork* GetMarker() const { return marker; }

private:
    void ShowScore(int score);

    cHudWork* marker = nullptr;
    std::int32_t shownScore = 0;
    std::int32_t mode = 3;
    std::int32_t lastScore = 0;
};

class cHudRecordTotal : public cHudWork {
public:
    void SetTotal(int time, int score);
};

class cHudRecordList : public cHudBasicWork {
public:
    static constexpr int kRows = 14;
    static constexpr std::uint32_t kHeaderId = 0x50800010u, kHeaderPairId = 0x50800011u, kTotalId = 0x50801013u;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;

    void SetCount(int n);
    // Rows outside 0..13 are refused (logged once).
    void SetRow(const cHudRecord& record, int i);
    void SetHeader(int stage, int cell, int kindCell);
    void SetTotal(int time, int score);
    void SetMode(int m);
    cHudRecordRow* GetRow(int i) const { return i >= 0 && i < kRows ? rows[i] : nullptr; }
    cHudRecordTotal* GetTotal() const { return total; }

private:
    cHudRecordRow* rows[kRows] = {};
    cHudWork* header = nullptr;
    cHudWork* headerPair = nullptr;
    cHudRecordTotal* total = nullptr;
    std::int32_t mode = 3;
    std::int32_t badRowLogged = 0;
};

class cHudRecordBoard : public cHudBasicWork {
public:
    static constexpr int kRows = 19;

    int Start() override;
    void OnClose() override;

    // Rows outside 0..18 are refused (logged once).
    void SetRow(const cHudRecord& record, int i);
    void SetMode(int m);
    void SetFrame(int kind);
    cHudRecordRow* GetRow(int i) const { return i >= 0 && i < kRows ? rows[i] : nullptr; }

private:
    cHudRecordRow* rows[kRows] = {};
    std::int32_t badRowLogged = 0;
};
