#pragma once
// Decimal rounding of positions: RoundToDigits(x, n) keeps the integer part
// of |x| and its first n - 1 decimals, the last raised by one when decimal n
// is 5 or more (later decimals are ignored), with the sign of x; n = 0 gives
// the integer part with the sign. Non-finite values and n outside 0-8 come
// back as they are.

float RoundToDigits(float x, int n);
