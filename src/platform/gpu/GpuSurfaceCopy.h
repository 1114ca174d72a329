#pragma once
// Copies between the CPU storage of two surfaces of one format (the copies
// UpdateSurface and UpdateTexture make). Callers have checked the rectangles.

#include "platform/gpu/GpuResource.h"

// Copies rectangle `s` of `from` to `to` at `at` (block-aligned for
// compressed formats).
void GpuCopySurfaceRect(const IDirect3DSurface9* from, const RECT& s, IDirect3DSurface9* to, POINT at);
// Copies the whole of `from` over `to` (as much as both hold).
void GpuCopySurfaceWhole(const IDirect3DSurface9* from, IDirect3DSurface9* to);
