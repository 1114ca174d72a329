#pragma once
// Four floats in one register, computed lane by lane; each lane rounds as the
// scalar operation does. Rows of a matrix are read and written whole through it.

namespace Hw {

using Float4 = float __attribute__((vector_size(16)));

} // namespace Hw
