#pragma once
// The shared plain white texture (4 x 4, A8R8G8B8) that a grid whose
// texture pattern is 255 shows: a bank built in memory at the object
// manager's start-up. Without a graphics device it stays unbound.

class cTextureBank;

namespace IdPlainTexture {

constexpr unsigned kPattern = 255;

// 1 when the bank is bound.
int Create();
void Release();
// Null while it is not bound.
const cTextureBank* Get();

} // namespace IdPlainTexture
