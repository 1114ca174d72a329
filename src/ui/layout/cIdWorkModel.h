#pragma once
// Type 6: a game object's model shown in the layout, made as an event
// object by the node's model kind and number. The layout step may run on a
// scene half while the game objects run on "MoveJob", so Update only
// queues the object's transform, colour, draw priority and visibility;
// ApplyQueued writes them at the transfer step (IdWorkManager::DrawPrepare).

#include "ui/layout/cIdWorkBase.h"

class cObj;

class cIdWorkModel : public cIdWorkBase {
public:
    // Object id kinds by model kind: 1 "id" ... 14 "ct"; any other value
    // is kind 0 ("ic").
    static std::uint32_t ModelObjectId(int kind, std::uint16_t number);
    static constexpr std::uint8_t kType = 6;

    void Release() override;
    void Reset() override;
    int BindNode(IdNodeRecord* node) override;
    int UpdateVisibility() override;
    void Update() override;
    // 1 and the model shown when the node is drawable and not invisible.
    int SyncVisibility();
    // Writes the queued values to the game object (the transfer step).
    void ApplyQueued();

    cObj* model = nullptr;
    std::uint16_t modelKind = 0;
    std::uint16_t modelNumber = 0;

    // What the next transfer step writes.
    struct cQueued {
        std::uint32_t pending = 0;
        std::uint32_t shown = 0;
        D3DXVECTOR4 position{0, 0, 0, 0};
        D3DXVECTOR4 rotation{0, 0, 0, 0};
        D3DXVECTOR4 scale{1, 1, 1, 0};
        D3DXVECTOR4 colour{1, 1, 1, 1};
        std::uint8_t priority = 0;
    } queued;

    // The object maker (tests; ObjManager::CreateEventObj by default).
    using Maker = cObj* (*)(std::uint32_t id);
    static void SetMaker(Maker maker);

private:
    void MakeModel();
    void DropModel();
};
