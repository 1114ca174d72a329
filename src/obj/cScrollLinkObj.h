#pragma once
// Invisible anchors that background pieces hang on (kind 0x10). Each
// registers in ScrollLinkTable under its link key (the spawn record's link
// word); the pieces with the same key follow its relative matrix: the
// inverse of its root matrix at Init times its root matrix now, which carries
// a point placed in world space at Init time to where it is now. ct0000
// turns one degree and bobs a little every update; ct0001 and ct0410 stay
// where room scripts put them.

#include "obj/cObj.h"

class cObjHeap;

class cScrollLinkObj : public cObj {
public:
    static constexpr std::uint32_t kTurnerId = 0x100000; // ct0000
    static constexpr std::uint32_t kAnchorId = 0x100001; // ct0001
    static constexpr std::uint32_t kScriptAnchorId = 0x100410; // ct0410

    // Matrices, the inverse of the root matrix, registration; 1.
    int InitBase();
    // InitBase, the counter cleared, Deactivate; 1 (0 when InitBase fails).
    int InitAnchor();
    // The matrices, then the relative matrix.
    void RefreshMatrices();
    // Leaves the table when it holds this very object.
    void Release() override;
    // Registers again under the number and follows the matrix from now on
    // (its change since this call is published); null stops following.
    void Follow(int number, const D3DXMATRIX* matrix);
    const D3DXMATRIX* Followed() const { return followed_; }
    const D3DXMATRIX& GetRelativeMatrix() const { return relative_; }
    int GetLinkKey() const { return spawnEntryWord; }
    std::int32_t GetCounter() const { return counter_; }

protected:
    D3DXMATRIX inverseInitial_;
    D3DXMATRIX relative_;
    std::int32_t counter_ = 0;
    const D3DXMATRIX* followed_ = nullptr;
};

class ct0000 : public cScrollLinkObj {
public:
    static constexpr float kTurnPerUpdate = 0.017453292f;
    static constexpr float kBobHeight = 0.1f;
    static constexpr std::int32_t kBobPeriod = 600;
    int Init() override { return InitBase(); }
    void Update() override;
};

// ct0001 and ct0410: refreshed before every update, moved only by scripts.
class ct0001 : public cScrollLinkObj {
public:
    int Init() override { return InitAnchor(); }
    void PreUpdate() override { RefreshMatrices(); }
    void Update() override {}
};

class ct0410 : public ct0001 {};

cObj* ObjCreateCt0000(cObjHeap& heap);
cObj* ObjCreateCt0001(cObjHeap& heap);
cObj* ObjCreateCt0410(cObjHeap& heap);
