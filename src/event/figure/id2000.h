#pragma once
// The menu books (id2000, id3000, id4000, id5000, id6000) and their page
// objects: the book fades in and opens, turns its pages, riffles while the
// screen loads, and closes and fades out. Two animated pages and two that
// carry copies of their poses.

#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class MotFile;

class id2000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr int kPages = 4;
    static constexpr float kFadeStep = 1.0f / 30.0f;
    static constexpr int kCloseFadeFrame = 30;

    enum eAction { kNone, kOpen, kClose, kIdle, kTurn, kRiffle, kTurnAndClear };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void Open() { SetAction(kModeNormal, kOpen, 0, 0); }
    void Close() { SetAction(kModeNormal, kClose, 0, 0); }
    void TurnPage(int direction) { PageAction(kTurn, direction); }
    void RifflePages(int direction) { PageAction(kRiffle, direction); }
    void TurnPageAndClear(int direction) { PageAction(kTurnAndClear, direction); }
    int IsClosed() const { return closed; }
    int IsOpen() const { return opened; }
    int IsIdle() const { return idle; }
    // A page texture handed by a screen: nothing binds one.
    void SetPageTexture(const void*) {}
    void ShowPair(int i);

    // The book's page id, or 0 for a page object.
    std::uint32_t PageId() const;
    int IsBook() const { return PageId() != 0 ? 1 : 0; }

    cGameObj* pages[kPages] = {};
    std::int32_t pairShown[2] = {};
    std::int32_t closed = 0;
    std::int32_t opened = 0;
    std::int32_t idle = 0;
    std::int32_t turnArg = 0;
    float fade = 0.0f;
    std::int32_t closeFrames = 0;

protected:
    // Makes one page object (no spawn record).
    virtual cGameObj* CreatePage(std::uint32_t id);

private:
    void PageAction(eAction a, int direction)
    {
        SetAction(kModeNormal, a, 0, 0);
        turnArg = direction;
    }
    MotFile BookMotion(int n) const;
    MotFile PageMotion(int n) const;
    void HidePair1();
    void SetFadeAll();
    void PlayTurns(int forwards, float speed);
    int UpdatePages();
    void OpenStep0(float start, float speed, int cue);
    void RunOpen();
    void RunClose();
    void RunIdle();
    void RunPageAction();
};
