#pragma once
// What a cloth needs of the object a model it reads belongs to: the list of
// back references the object releases when it goes, whether it is retired,
// and the model it is attached to. The object base implements it; a model
// that is not an object has none.

class cModel;

namespace Hw {
class cSyncList;
}

class cClothOwner {
public:
    virtual Hw::cSyncList& ClothReferences() = 0;
    // State bit 0: the object was retired (it stays valid until the purges).
    virtual bool ClothOwnerRetired() const = 0;
    // The model of the game object it is attached to, or null.
    virtual cModel* ClothAttachParent() const = 0;

protected:
    ~cClothOwner() = default;
};
