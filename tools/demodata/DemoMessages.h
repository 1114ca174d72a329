#pragma once
// The demo game folder's message files, "jp" only (every language's last
// fallback): "data/mess/jp/common.mes" with the message font (DejaVu Sans,
// Latin-1, 48-pixel design size, one 1024 x 1024 A8R8G8B8 atlas) and
// "data/mess/jp/core.mes" with our wording of the system texts, and the
// demo event's subtitles.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

constexpr int kMessFontPixels = 48;
constexpr int kMessAtlasSize = 1024;
// Message indices of core.mes.
constexpr int kCoreMessTitle = 0;
constexpr int kCoreMessSystemFirst = 0x0C;

fixtures::Bytes DemoCommonMes();
fixtures::Bytes DemoCoreMes();
// The subtitles of the demo event ev01 in timed pages ("ev01.mes").
fixtures::Bytes DemoEventMes();
// Both files; none, with a message, without FreeType or the font.
std::vector<cGameFile> DemoMessageFiles();

} // namespace demodata
