// ".wmb" model: bind the file with its size as model set-up does, then ask
// every query for every mesh, batch and bone id 0..4095, and expand the
// normals into a buffer of the right size. Every address handed out must lie
// inside the input.

#include "fixtures/wmb/WmbQueries.h"
#include "model/cWmbReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    const std::vector<std::uint8_t> file(data, data + size);
    cWmbReader reader;
    reader.Bind(file.data(), file.size());
    if (!fixtures::QueryEverything(reader))
        std::abort();
    return 0;
}
