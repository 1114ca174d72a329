// The room information file: the input taken as "RoomInfo.rnm" and looked up
// with a few key pairs. A refused file keeps nothing; a kept one answers
// only texts cut to their field.

#include "debug/RoomInfo.h"
#include "hw/debug/HwDebug.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool gQuiet = [] {
    // The refusals' lines would flood the run.
    Hw::SetDebugSink([](const std::string&) {});
    return true;
}();

std::uint32_t Word(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint32_t v = 0;
    if (at + 4 <= size)
        std::memcpy(&v, data + at, 4);
    return v;
}

void Check(const cRoomInfoText& t, std::size_t field)
{
    if (std::strlen(t.text) > field || (!t.found && t.text[0] != '\0'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact copy, so a read past its end is caught.
    std::vector<std::uint8_t> file(data, data + size);
    const int count = RoomInfoUse(file.data(), file.size());
    if (count != RoomInfoRecordCount() && !(count < 0 && RoomInfoRecordCount() == 0))
        std::abort();
    if (count >= 0 && kRoomInfoHeaderSize + std::size_t(count) * kRoomInfoRecordSize > size)
        std::abort();
    // The keys of the first and the last record, and a pair nothing has.
    const std::size_t last = count > 0 ? kRoomInfoHeaderSize + std::size_t(count - 1) * kRoomInfoRecordSize : 0;
    const std::uint32_t keys[][2] = {{Word(data, size, 16), Word(data, size, 20)},
                                     {Word(data, size, last + 4), Word(data, size, last + 8)},
                                     {0xFFFFFFFFu, 0x12345678u}};
    for (const auto& k : keys) {
        Check(RoomInfoFindTextA(k[0], k[1]), kRoomInfoTextASize);
        Check(RoomInfoFindTextB(k[0], k[1]), kRoomInfoTextBSize);
    }
    RoomInfoRelease();
    return 0;
}
