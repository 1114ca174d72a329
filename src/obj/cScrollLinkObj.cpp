/*
 * Publishes how far a matrix has moved since a reference moment. InitBase or Follow stores the
 * inverse of the starting matrix and registers the object. RefreshMatrices then multiplies that
 * inverse by the current matrix, either the followed one or the object's own root.
 */
#include "obj/cScrollLinkObj.h"

#include "obj/ObjHeap.h"
#include "obj/ScrollLinkTable.h"

#include <cmath>

int cScrollLinkObj::InitBase()
{
    UpdateMatrices();
    D3DXMatrixInverse(&inverseInitial_, nullptr, &Root().world);
    ScrollLinkTable::Register(this);
    return 1;
}

int cScrollLinkObj::InitAnchor()
{
    if (InitBase() == 0)
        return 0;
    counter_ = 0;
    Deactivate();
    return 1;
}

void cScrollLinkObj::RefreshMatrices()
{
    UpdateMatrices();
    D3DXMatrixMultiply(&relative_, &inverseInitial_, followed_ != nullptr ? followed_ : &Root().world);
}

// Unregistering comes before the key change, because the table is keyed by it.
void cScrollLinkObj::Follow(int number, const D3DXMATRIX* matrix)
{
    ScrollLinkTable::Unregister(this);
    spawnEntryWord = number;
    followed_ = matrix;
    D3DXMatrixInverse(&inverseInitial_, nullptr, matrix != nullptr ? matrix : &Root().world);
    D3DXMatrixIdentity(&relative_);
    ScrollLinkTable::Register(this);
}

void cScrollLinkObj::Release()
{
    ScrollLinkTable::Unregister(this);
}

void ct0000::Update()
{
    D3DXVECTOR4& a = Angles();
    a.y += kTurnPerUpdate;
    // The sine is added, not assigned: 300 updates rise about 19.1 in all, and the next 300 undo
    // it.
    Position().y += std::sin(static_cast<float>(counter_) * 6.2831855f * 0.0016666667f) * kBobHeight;
    if (++counter_ >= kBobPeriod)
        counter_ = 0;
    Deactivate();
    RefreshMatrices();
}

cObj* ObjCreateCt0000(cObjHeap& heap)
{
    return ObjNew<ct0000>(heap.GetHeap());
}

cObj* ObjCreateCt0001(cObjHeap& heap)
{
    return ObjNew<ct0001>(heap.GetHeap());
}

cObj* ObjCreateCt0410(cObjHeap& heap)
{
    return ObjNew<ct0410>(heap.GetHeap());
}
