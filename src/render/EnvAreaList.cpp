/*
 * Reports no area for any point and writes no result.
 */
#include "render/EnvAreaList.h"

namespace EnvAreaList {

int FindAt(const float*, cArea*)
{
    return 0;
}

} // namespace EnvAreaList
