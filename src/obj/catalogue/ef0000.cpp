/*
 * Initialises the matrices once and stores the instance pointer with copies of its values.
 */
#include "obj/catalogue/ef0000.h"

int ef0000::Init()
{
    UpdateMatrices();
    return 1;
}

void ef0000::Bind(const void* instance, const std::uint32_t (&values)[kBoundValues])
{
    instance_ = instance;
    for (int i = 0; i < kBoundValues; ++i)
        values_[i] = values[i];
}
