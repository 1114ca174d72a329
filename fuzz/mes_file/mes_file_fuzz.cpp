// Message file image: parse it, register it with the message cache (as the
// common font and as a room text file), read every record's codes and every
// glyph they name, and lay out and type one page of every record.

#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessFile.h"
#include "ui/mess/cMessPlayerHud.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The store to a volatile cannot be removed, so the glyph reads whose result ends here stay in an
// optimised build.
volatile float gSink;

void ReadEveryRecord(const cMessFile& f)
{
    // The count comes from the input, so at most 256 records are read, however many the file
    // claims.
    const std::uint32_t records = f.RecordCount() < 256 ? f.RecordCount() : 256;
    for (std::uint32_t i = 0; i < records; ++i) {
        cMessText t;
        if (!f.Text(i, &t))
            continue;
        float pen = 0.0f;
        for (std::uint32_t c = 0; c < t.count; ++c) {
            const std::uint16_t code = t.Code(c);
            MessGlyph g;
            MessGlyphUv uv;
            // Codes from 0x8000 up are never looked up as glyphs. The && order matters too: g and
            // uv are read only once both lookups have filled them.
            if (code < 0x8000 && f.Glyph(code, &g) && f.GlyphUv(code, &uv))
                pen += g.advance * f.Scale() + MessSpacing(g.spacingClass) + uv.u1 - uv.u0;
        }
        gSink = pen;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A function-local static, so Startup runs on the first input only and its result serves every
    // later one.
    static const int started = MessDataManager::Startup();
    if (started == 0 || size > 1u << 20)
        return 0;
    cMessFile f;
    // A refused file must leave f unattached with zero records; anything else aborts, so the
    // fuzzer reports it. The record loop below relies on this, as it takes its bound from f even
    // when Attach failed.
    if (f.Attach(data, size))
        ReadEveryRecord(f);
    else if (f.IsAttached() || f.RecordCount() != 0)
        std::abort();
    if (MessDataManager::RegisterData(0, 0, data, size) != 0 && MessDataManager::RegisterData(2, 1, data, size) != 0) {
        const std::uint32_t records = f.RecordCount() < 64 ? f.RecordCount() : 64;
        for (std::uint32_t i = 0; i < records; ++i) {
            cMessPlayerHud player;
            player.CreatePageList();
            // Shifts bind tighter than |, so record 5 gives 0x20000000 | 0x10000 | 5 = 0x20010005:
            // group 2, number 1, as registered above. With i below 64 the record never reaches the
            // bits of the number.
            if (player.PlayAt(static_cast<int>(2u << 28 | 1u << 16 | i), 640, 360, 1, 1, 0, -1) == 0)
                continue;
            player.MeasurePage(0);
            for (int frame = 0; frame < 8 && player.IsActive(); ++frame)
                player.Step();
            player.Release();
        }
    }
    MessDataManager::Release(0, 0);
    MessDataManager::Release(2, 1);
    if (MessDataManager::RegisterData(3, 1, data, size) != 0) {
        MessDataManager::MakeId(3, 1, 0);
        if (const MessDataEntry* e = MessDataManager::Find(3, 1))
            ReadEveryRecord(e->file);
        MessDataManager::Release(3, 1);
    }
    for (int i = 0; i < 5; ++i)
        MessDataManager::Pump();
    // Both were released above and Pump has run five times since, so an entry still found here
    // aborts the run.
    if (MessDataManager::Exists(3, 1) || MessDataManager::Exists(0, 0))
        std::abort();
    return 0;
}
