#include "ui/ObjectIdData.h"

int RequestObjectIdData(cObjectIdData* out, std::uint32_t objectId)
{
    if (out != nullptr)
        out->objectId = objectId;
    return 1;
}
