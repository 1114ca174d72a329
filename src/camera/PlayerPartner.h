#pragma once
// The second player-side object, a pointer beside gPlayer. Absent until the
// player-side characters exist: the pointer stays null unless a test sets
// it. The camera asks its three yes/no questions and frames its object.

class cGameObj;

class cPlayerPartner {
public:
    virtual int IsActiveState() = 0;
    virtual int IsSecondState() = 0;
    virtual int IsWithinRange(float range) = 0;
    // The object it is (null while it has none).
    virtual cGameObj* Object() { return nullptr; }

protected:
    ~cPlayerPartner() = default;
};

extern cPlayerPartner* gPlayerPartner;
