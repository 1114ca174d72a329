#pragma once
// The game object a model view (type 6) or model particle (0xfd) shows:
// made as an event object by the node's model kind and number, its
// transform, colour, draw priority and visibility queued by the layout
// step (which may run on a scene half while the game objects run on
// "MoveJob") and written by Apply at the transfer step.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cIdWorkBase;
class cObj;
struct IdNodeRecord;

struct IdModelView {
    // The object id of a model kind and number: kinds 1 "id", 2 "it", 3
    // "wp", 4 "pl", 5 "em", 6 "sc", 7 "bg", 8 "gm", 9 "et", 10 "ef", 11
    // "rp", 12 "es", 13 "bm", 14 "ct"; any other kind an "ic" object.
    static std::uint32_t ObjectId(int kind, std::uint16_t number);
    // The object maker (tests; ObjManager::CreateEventObj by default).
    using Maker = cObj* (*)(std::uint32_t id);
    static void SetMaker(Maker maker);

    // The object for the owner's node, at its shown base values and
    // deactivated.
    void Make(const cIdWorkBase& owner);
    // Deactivated and retired.
    void Drop();
    // This frame's values of the owner.
    void Queue(const cIdWorkBase& owner);
    // 1 when the owner's node is drawable and not invisible.
    int QueueVisibility(const cIdWorkBase& owner);
    void Apply();
    // The draw: the object's meshes with kLayoutMeshFlag that its draw this
    // frame made items for, entered again into the owner's table at the
    // node's priority; the count entered.
    static constexpr std::uint32_t kLayoutMeshFlag = 0x200;
    int EnterMeshes(const cIdWorkBase& owner) const;
    // An "ic" object's set-up from the node.
    void SetUpIcon(const IdNodeRecord* node);

    cObj* model = nullptr;
    // The owner's node, for the "ic" set-up.
    const IdNodeRecord* node = nullptr;
    std::uint16_t kind = 0;
    std::uint16_t number = 0;
    struct cQueued {
        std::uint32_t pending = 0;
        std::uint32_t shown = 0;
        D3DXVECTOR4 position{0, 0, 0, 0};
        D3DXVECTOR4 rotation{0, 0, 0, 0};
        D3DXVECTOR4 scale{1, 1, 1, 0};
        D3DXVECTOR4 colour{1, 1, 1, 1};
        std::uint8_t priority = 0;
    } queued;
};
