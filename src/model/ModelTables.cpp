#include "model/ModelTables.h"

#include <cmath>

namespace {
float gPositive[ModelTables::kPowerCount];
float gNegative[ModelTables::kPowerCount];
} // namespace

namespace ModelTables {

float PowerOfTwo(int i)
{
    return i >= 0 && i < kPowerCount ? gPositive[i] : 0.0f;
}

float InversePowerOfTwo(int i)
{
    return i >= 0 && i < kPowerCount ? gNegative[i] : 0.0f;
}

} // namespace ModelTables

void MotionQuantTablesInit()
{
    for (int i = 0; i < ModelTables::kPowerCount; ++i) {
        gPositive[i] = std::ldexp(1.0f, i);
        gNegative[i] = std::ldexp(1.0f, -i);
    }
}

void ExpressionTablesInit() {}
