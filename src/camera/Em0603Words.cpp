#include "camera/Em0603Words.h"

#include "obj/cGameObj.h"

cEm0603Words& Em0603Words()
{
    static cEm0603Words words;
    return words;
}

D3DXVECTOR4 cEm0603Words::GetPointToward(const cGameObj& o, const D3DXVECTOR4&)
{
    const cEm0603Words& w = Em0603Words();
    return w.pointSet != 0 ? w.pointToward : o.centre;
}
