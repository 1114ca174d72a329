#pragma once
// The commands the player's field actions send a gimmick besides setting
// its action (cGameObj::EnterPairedAction): a gimmick that takes them
// answers cGameObj::FieldGimmick with itself. Each default does nothing.

class cObj;

class cFieldGimmick {
public:
    // The switch use (367): start (its scene-flag bit, its own motion) and
    // finish (its sub-object handed back, marked used).
    virtual void FieldStart() {}
    virtual void FieldFinish() {}
    // The player's waiting motion (373) ended.
    virtual void SetFinishedWord() {}
    // The stick moved the player on the gimmick this frame (385, 386).
    virtual void SetMoveRequest() {}
    // The bar's drive input, 0 to 1 (376).
    virtual void SetDriveInput(float speed) { static_cast<void>(speed); }
    // The pole is the next pole of a spin this frame (374).
    virtual void SetPoleHighlight() {}
    // The pick-ups and carries (378, 379, 384): its sub-collision off; the
    // hand prop that took it.
    virtual void SetSubCollisionOff() {}
    virtual void TakenByProp(cObj* prop) { static_cast<void>(prop); }
    // What a paired prop that turns the gimmick faces it toward (the other
    // piece of a pair); null: none.
    virtual cObj* LinkTarget() { return nullptr; }

protected:
    ~cFieldGimmick() = default;
};
