// Message file image: parse it, register it with the message cache and read
// every record's codes and every glyph those codes name.

#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

volatile float gSink;

void ReadEveryRecord(const cMessFile& f)
{
    const std::uint32_t records = f.RecordCount() < 256 ? f.RecordCount() : 256;
    for (std::uint32_t i = 0; i < records; ++i) {
        cMessText t;
        if (!f.Text(i, &t))
            continue;
        float pen = 0.0f;
        for (std::uint32_t c = 0; c < t.count; ++c) {
            const std::uint16_t code = t.Code(c);
            cMessGlyph g;
            cMessGlyphUv uv;
            if (code < 0x8000 && f.Glyph(code, &g) && f.GlyphUv(code, &uv))
                pen += g.advance * f.Scale() + MessSpacing(g.spacingClass) + uv.u1 - uv.u0;
        }
        gSink = pen;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int started = MessDataManager::Startup();
    if (started == 0 || size > 1u << 20)
        return 0;
    cMessFile f;
    if (f.Attach(data, size))
        ReadEveryRecord(f);
    else if (f.IsAttached() || f.RecordCount() != 0)
        std::abort();
    if (MessDataManager::RegisterData(3, 1, data, size) != 0) {
        MessDataManager::MakeId(3, 1, 0);
        if (const MessDataEntry* e = MessDataManager::Find(3, 1))
            ReadEveryRecord(e->file);
        MessDataManager::Release(3, 1);
    }
    for (int i = 0; i < 5; ++i)
        MessDataManager::Pump();
    if (MessDataManager::Exists(3, 1))
        std::abort();
    return 0;
}
