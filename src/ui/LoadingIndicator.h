#pragma once
// The loading indicator's request bits: while any is set the loading screen
// element would be open. Until that element exists the word is only kept,
// and its changes between shown and hidden go to the debug log.

#include <cstdint>

namespace LoadingIndicator {

void Request(std::uint32_t bits);
void Release(std::uint32_t bits);
std::uint32_t GetBits();
// Requests since the last Reset (tests).
int GetRequestCount();
void Reset();

} // namespace LoadingIndicator
