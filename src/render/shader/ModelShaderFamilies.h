#pragma once
// The binders of the model shader families, by shader id: the library
// attaches them to its table variants at start-up.

#include "render/shader/cModelShaderVariant.h"

#include <span>

std::span<const cModelShaderBinder> EfsBinders();
std::span<const cModelShaderBinder> GlsBinders();
std::span<const cModelShaderBinder> TmpBinders();
std::span<const cModelShaderBinder> EveBinders();
std::span<const cModelShaderBinder> MagBinders();
std::span<const cModelShaderBinder> PlsBinders();
std::span<const cModelShaderBinder> BosBinders();
