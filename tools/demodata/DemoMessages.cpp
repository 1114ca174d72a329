#include "demodata/DemoMessages.h"

#include "fixtures/DdsWriter.h"
#include "fixtures/MesWriter.h"
#include "fixtures/WtbWriter.h"
#include "uidata/FontAtlas.h"

#include <cstdio>

namespace demodata {

namespace {

// White texels whose alpha is the coverage.
fixtures::Bytes AtlasDds(const uidata::cFontAtlas& atlas)
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = static_cast<std::uint32_t>(atlas.size);
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    for (std::size_t i = 0; i < atlas.alpha.size(); ++i) {
        std::uint8_t* texel = dds.data() + 128 + 4 * i;
        texel[0] = texel[1] = texel[2] = 0xFF;
        texel[3] = atlas.alpha[i];
    }
    return dds;
}

// The system texts of core.mes at their indices; the others empty.
const char* const kCoreTexts[] = {
    "Zorvane",
    "Press any button",
    "Select: move   Decide: confirm   Back: return",
    "Choose a save slot",
    "", "", "", "", "", "", "", "",
    "Saving. Please do not turn the power off.",
    "The game was saved.",
    "The game could not be saved.",
    "Loading.",
    "There is no save data.",
    "The save data is damaged and cannot be loaded.",
    // The title menu's item labels (18-23).
    "Game", "Options", "Online ranking", "Extras", "Staff roll", "Quit",
    // The title's sub-menu labels: A (24-26) and B (27-28).
    "New game", "Load", "Continue", "Collection", "Achievements",
};

} // namespace

fixtures::Bytes DemoCommonMes()
{
    uidata::cFontAtlas atlas;
    if (!uidata::RenderLatin1Atlas(kMessFontPixels, kMessAtlasSize, &atlas))
        return {};
    fixtures::MesSpec spec;
    spec.designSize = static_cast<std::uint32_t>(kMessFontPixels);
    spec.lineHeight = static_cast<std::uint32_t>(atlas.lineHeight);
    for (const uidata::cAtlasGlyph& g : atlas.glyphs) {
        fixtures::MesGlyphSpec glyph;
        glyph.advance = g.advance;
        // The quad is the glyph's cell, the tails below the baseline in it.
        glyph.height = static_cast<float>(atlas.glyphHeight);
        glyph.u0 = g.u0, glyph.v0 = g.v0, glyph.u1 = g.u1, glyph.v1 = g.v1;
        spec.glyphs.push_back(glyph);
    }
    spec.texts = {fixtures::MesCodes("Zorvane")};
    spec.bank = fixtures::WtbWriter({{AtlasDds(atlas), 0}}).bytes;
    return fixtures::BuildMes(spec);
}

fixtures::Bytes DemoCoreMes()
{
    fixtures::MesSpec spec;
    spec.designSize = static_cast<std::uint32_t>(kMessFontPixels);
    spec.lineHeight = static_cast<std::uint32_t>(kMessFontPixels);
    for (const char* text : kCoreTexts)
        spec.texts.push_back(fixtures::MesCodes(*text != '\0' ? text : " "));
    return fixtures::BuildMes(spec);
}

fixtures::Bytes DemoEventMes()
{
    // Timed pages by cut (the section) and frame: two pages in cut 0, one
    // in each of cuts 1 and 2.
    fixtures::MesSpec spec;
    spec.designSize = spec.lineHeight = static_cast<std::uint32_t>(kMessFontPixels);
    spec.texts = {fixtures::MesCodes("{8F00}{0000}{8F01}{0000}{003B}The demo event begins.{8002}"
                                     "{8F01}{003C}{7FFF}The camera moves on.{8002}"
                                     "{8F00}{0001}{8F01}{0000}{7FFF}The second cut.{8002}"
                                     "{8F00}{0002}{8F01}{0000}{7FFF}The last cut.")};
    return fixtures::BuildMes(spec);
}

namespace {

// Room 0's event texts: Japanese-folder text and a French one, which the
// subtitle language picks.
fixtures::Bytes DemoRoomEventMes(const char* text)
{
    fixtures::MesSpec spec;
    spec.designSize = spec.lineHeight = static_cast<std::uint32_t>(kMessFontPixels);
    spec.texts = {fixtures::MesCodes(text)};
    return fixtures::BuildMes(spec);
}

} // namespace

std::vector<cGameFile> DemoMessageFiles()
{
    fixtures::Bytes common = DemoCommonMes();
    if (common.empty()) {
        std::fprintf(stderr, "demodata: no message files without FreeType and the DejaVu Sans font\n");
        return {};
    }
    // The event's subtitles under both names: "_jp" is the one read with
    // Japanese text and voices.
    return {{"data/mess/jp/common.mes", std::move(common)},
            {"data/mess/jp/core.mes", DemoCoreMes()},
            {"data/mess/jp/ev01.mes", DemoEventMes()},
            {"data/mess/jp/ev01_jp.mes", DemoEventMes()},
            {"data/mess/jp/r000ev.mes", DemoRoomEventMes("The title room's text.")},
            {"data/mess/fr/r000ev.mes", DemoRoomEventMes("Le texte de la salle du titre.")}};
}

} // namespace demodata
