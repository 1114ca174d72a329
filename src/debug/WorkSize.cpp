/*
 * Draws a debug page listing the sizes of the main work classes in kilobytes. Most sizes are fixed
 * by sizeof in a static row table; two rows start at 0 and are filled by WorkSizeSetContent.
 * WorkSizeDisplay reads the same table on each call and draws only in its own debug mode.
 */
#include "debug/WorkSize.h"

#include "debug/DebugColour.h"

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModel.h"
#include "model/cMotion.h"
#include "obj/cEnemyObj.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "obj/cObjMot.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/ef0000.h"
#include "obj/catalogue/pl0000base.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/cIdWorkBase.h"

namespace {

constexpr float kWorkTitleX = 400.0f, kWorkTitleY = 90.0f;
constexpr float kWorkRowX = 200.0f, kWorkFirstRowY = 120.0f, kWorkRowStep = 16.0f;
constexpr float kWorkText = 16.0f;
// Positions in gRows, counted from 0. They must follow the rows named pl0000 and em0000 if the
// table is reordered, or the sizes land beside other names.
constexpr int kPl0000Row = 17, kEm0000Row = 18;

cWorkSizeRow gRows[kWorkSizeRows] = {
    {"cModel", sizeof(cModel)},       {"cObj", sizeof(cObj)},           {"cObjMot", sizeof(cObjMot)},
    {"cGameObj", sizeof(cGameObj)},   {"cEnemyObj", sizeof(cEnemyObj)}, {"cRoomObj", sizeof(cRoomObj)},
    {"cMotion", sizeof(cMotion)},     {"cCloth", sizeof(cCloth)},       {"cColck", sizeof(cColck)},
    {"cObjHit", sizeof(cObjHit)},     {"cDmgWk", sizeof(cDmgWk)},       {"cAtHit", sizeof(cAtHit)},
    {"cHitScrBase", sizeof(cHitScrBase)}, {"cMeshCtrl", sizeof(cMeshCtrl)}, {"cIdWorkBase", sizeof(cIdWorkBase)},
    {"cHudWork", sizeof(cHudWork)},   {"pl0000base", sizeof(pl0000base)}, {"pl0000", 0},
    {"em0000", 0},                    {"ef0000", sizeof(ef0000)},
};

// The groups end after these rows: a blank row follows.
constexpr int kGroupEnds[] = {5, 13, 15};

} // namespace

void WorkSizeSetContent(std::size_t pl0000Size, std::size_t em0000Size)
{
    gRows[kPl0000Row].size = pl0000Size;
    gRows[kEm0000Row].size = em0000Size;
}

const cWorkSizeRow* WorkSizeRows()
{
    return gRows;
}

void WorkSizeDisplay()
{
    if (DebugModeQuery() != kWorkSizeMode)
        return;
    DebugPrint3DEx(kWorkTitleX, kWorkTitleY, kWorkText, DebugColour::kYellow, 1, "最低限必要なワークサイズ");
    float y = kWorkFirstRowY;
    int group = 0;
    for (int i = 0; i < kWorkSizeRows; ++i) {
        DebugPrint3DEx(kWorkRowX, y, kWorkText, DebugColour::kYellow, 1, "%s", gRows[i].name);
        // Drawn from the same x as the name; the leading full-width spaces push the number into
        // its own column. A size of 1536 bytes shows as 1.50.
        DebugPrint3DEx(kWorkRowX, y, kWorkText, DebugColour::kWhite, 1, "　　　　　　　　　　　　%6.2f Kbyte",
                       static_cast<double>(gRows[i].size) / 1024.0);
        y += kWorkRowStep;
        // The group test stops the read past the last group end. Row 5 is drawn at y 200 and row 6
        // at 232, one blank row further down.
        if (group < 3 && i == kGroupEnds[group]) {
            y += kWorkRowStep;
            ++group;
        }
    }
}
