#pragma once
// Two plain object classes. StaticModelObj is a model with its collision
// and nothing else: the object factory's default class, which also serves
// every id its table does not hold. SoundBankObj only registers its pack's
// sound bank and stays inactive.

#include "obj/cGameObj.h"

class cHitScr;
class cObjHeap;

class StaticModelObj : public cGameObj {
public:
    // The own pack's model (0 when it cannot be set up), its collision
    // member 0 bound to no bone, the matrices.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;
    // 0: Deactivate, 1: Activate; other values do nothing.
    void SetSwitch(int value) override;
    // The off bit of the collision and every part linked to it, beside the
    // object's own collision flag; nothing more without a collision.
    void EnableCollision() override;
    void DisableCollision() override;

    cHitScr* collision = nullptr;
};

class SoundBankObj : public cObjMot {
public:
    // The own pack's sound bank, then inactive; always 1.
    int Init() override;
    void Release() override;
};

cObj* ObjCreateStaticModel(cObjHeap& heap);
cObj* ObjCreateSoundBank(cObjHeap& heap);
