/*
 * Ties breakable objects to the types that get built for them, in a single call,
 * InstallBreakMakes. It works on two levels: a base, named by an ObjBase value, receives a pair of
 * makes through SetBase, while a single class row in ObjClasses receives one make through
 * ObjClassSetMake. Rows that need no behaviour of their own share a type through a loop over row
 * addresses, and the others are bound line by line to a dedicated type. No state is kept here and
 * nothing is returned.
 */
#include "prop/break/BreakMakes.h"

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/BreakLaterRange.h"
#include "prop/break/BreakMultiPart.h"
#include "prop/break/BreakOnePart.h"
#include "prop/break/BreakOwnLogic.h"
#include "prop/break/BreakVolumeSets.h"
#include "prop/break/BreakFadeCloth.h"
#include "prop/break/BreakStagePieces.h"
#include "prop/break/BreakThrown.h"

namespace {

// Takes the plain breakable type and wraps it twice, so both makes of a base are certain to stem
// from the same Base. Callers name the type once and cannot pair a catalogue object of one part
// count with a view of another.
template <class Base>
void SetBase(ObjBase base)
{
    // The argument order matters: the catalogue object's make comes first, the view double's
    // second.
    ObjBaseSetMake(base, ObjClassMakeAs<cCatalogueObj<Base>>, ObjClassMakeAs<cViewDouble<Base>>);
}

} // namespace

void InstallBreakMakes()
{
    // The single-piece base has a class of its own instead of cBreakObjN<1>.
    SetBase<cBreakObjSingle>(ObjBase::SinglePieceBreakObj);
    // The template argument and the enumerator are matched by hand, here 2 with Break2 and below 7
    // with Break7. The compiler does not check that they agree, so a new part count needs both
    // halves edited together.
    SetBase<cBreakObjN<2>>(ObjBase::Break2);
    SetBase<cBreakObjN<7>>(ObjBase::Break7);
    SetBase<cBreakObjN<13>>(ObjBase::Break13);
    SetBase<cBreakObjN<15>>(ObjBase::Break15);
    SetBase<cBreakObjN<20>>(ObjBase::Break20);
    SetBase<cBreakObjN<40>>(ObjBase::Break40);

    // The members that differ only in their row.
    for (const ObjClass* cls :
         {&ObjClasses::bm0001, &ObjClasses::bm000d, &ObjClasses::bm000e, &ObjClasses::bm0010, &ObjClasses::bm0011,
          &ObjClasses::bm0012, &ObjClasses::bm0014, &ObjClasses::bm0015, &ObjClasses::bm001a, &ObjClasses::bm001b,
          &ObjClasses::bm001d, &ObjClasses::bm001e, &ObjClasses::bm001f, &ObjClasses::bm0028, &ObjClasses::bm0029,
          &ObjClasses::bm002e, &ObjClasses::bm002f, &ObjClasses::bm0036, &ObjClasses::bm0037, &ObjClasses::bm0038,
          &ObjClasses::bm003c})
        ObjClassSetMake(*cls, ObjClassMakeAs<cBreakOnePart>);
    // From here a row gets a type of its own. A row moved out of the shared list above to a line
    // like these should leave that list, so that it is bound in one place.
    ObjClassSetMake(ObjClasses::bm0009, ObjClassMakeAs<bm0009>);
    ObjClassSetMake(ObjClasses::bm000a, ObjClassMakeAs<bm000a>);
    ObjClassSetMake(ObjClasses::bm000b, ObjClassMakeAs<bm000b>);
    ObjClassSetMake(ObjClasses::bm000c, ObjClassMakeAs<bm000c>);
    ObjClassSetMake(ObjClasses::bm000f, ObjClassMakeAs<bm000f>);
    ObjClassSetMake(ObjClasses::bm0013, ObjClassMakeAs<bm0013>);
    ObjClassSetMake(ObjClasses::bm001c, ObjClassMakeAs<bm001c>);
    ObjClassSetMake(ObjClasses::bm0032, ObjClassMakeAs<bm0032>);
    ObjClassSetMake(ObjClasses::bm0033, ObjClassMakeAs<bm0033>);
    ObjClassSetMake(ObjClasses::bm0039, ObjClassMakeAs<bm0039>);
    ObjClassSetMake(ObjClasses::bm003b, ObjClassMakeAs<bm003b>);
    ObjClassSetMake(ObjClasses::bm0049, ObjClassMakeAs<bm0049>);
    ObjClassSetMake(ObjClasses::bm0024, ObjClassMakeAs<bm0024>);
    ObjClassSetMake(ObjClasses::bm0030, ObjClassMakeAs<bm0030>);
    ObjClassSetMake(ObjClasses::bm0034, ObjClassMakeAs<bm0034>);
    ObjClassSetMake(ObjClasses::bm0035, ObjClassMakeAs<bm0035>);
    ObjClassSetMake(ObjClasses::bm003e, ObjClassMakeAs<bm003e>);
    // These rows all build cBreakLaterPart. The list holds addresses, so the loop passes on the
    // catalogue's own rows and not copies of them.
    for (const ObjClass* cls : {&ObjClasses::bm0054, &ObjClasses::bm0055, &ObjClasses::bm0057, &ObjClasses::bm005b,
                                &ObjClasses::bm0061, &ObjClasses::bm0082, &ObjClasses::bm0200, &ObjClasses::bm0202,
                                &ObjClasses::bm0203, &ObjClasses::bm0052, &ObjClasses::bm0053, &ObjClasses::bm0059,
                                &ObjClasses::bm005c, &ObjClasses::bm005f, &ObjClasses::bm0065, &ObjClasses::bm0067,
                                &ObjClasses::bm0068, &ObjClasses::bm0090, &ObjClasses::bm0140, &ObjClasses::bm032a,
                                &ObjClasses::bm0512, &ObjClasses::bm0520})
        ObjClassSetMake(*cls, ObjClassMakeAs<cBreakLaterPart>);
    ObjClassSetMake(ObjClasses::bm0060, ObjClassMakeAs<bm0060>);
    ObjClassSetMake(ObjClasses::bm0083, ObjClassMakeAs<bm0083>);
    ObjClassSetMake(ObjClasses::bm0524, ObjClassMakeAs<bm0524>);
    ObjClassSetMake(ObjClasses::bm0530, ObjClassMakeAs<bm0530>);
    ObjClassSetMake(ObjClasses::bm0532, ObjClassMakeAs<bm0532>);
    ObjClassSetMake(ObjClasses::bm0064, ObjClassMakeAs<bm0064>);
    ObjClassSetMake(ObjClasses::bm0063, ObjClassMakeAs<bm0063>);
    // The row and type names differ here: gm012e builds bm003d. In the other single-row lines the
    // two names are the same, so this one must survive any edit that regenerates lines from a list
    // of names.
    ObjClassSetMake(ObjClasses::gm012e, ObjClassMakeAs<bm003d>);
    ObjClassSetMake(ObjClasses::gm000e, ObjClassMakeAs<gm000e>);
    // Five neighbouring rows, bm0130 to bm0134, share one type; whatever sets them apart has to
    // come from the row or the object, not from the C++ class.
    for (const ObjClass* cls : {&ObjClasses::bm0130, &ObjClasses::bm0131, &ObjClasses::bm0132, &ObjClasses::bm0133,
                                &ObjClasses::bm0134})
        ObjClassSetMake(*cls, ObjClassMakeAs<cBreakVolumeSet>);
    ObjClassSetMake(ObjClasses::bm0179, ObjClassMakeAs<bm0179>);
    ObjClassSetMake(ObjClasses::bm0529, ObjClassMakeAs<bm0529>);
    ObjClassSetMake(ObjClasses::bm0100, ObjClassMakeAs<bm0100>);
    ObjClassSetMake(ObjClasses::bm0521, ObjClassMakeAs<bm0521>);
    ObjClassSetMake(ObjClasses::bm0120, ObjClassMakeAs<bm0120>);
    ObjClassSetMake(ObjClasses::bm0121, ObjClassMakeAs<bm0121>);
    ObjClassSetMake(ObjClasses::bm006a, ObjClassMakeAs<bm006a>);
    ObjClassSetMake(ObjClasses::bm0070, ObjClassMakeAs<bm0070>);
    ObjClassSetMake(ObjClasses::bm0002, ObjClassMakeAs<bm0002>);
    ObjClassSetMake(ObjClasses::bm0025, ObjClassMakeAs<bm0025>);
    ObjClassSetMake(ObjClasses::bm0026, ObjClassMakeAs<bm0026>);
    ObjClassSetMake(ObjClasses::bm002b, ObjClassMakeAs<bm002b>);
    ObjClassSetMake(ObjClasses::bm0031, ObjClassMakeAs<bm0031>);
    ObjClassSetMake(ObjClasses::bm002d, ObjClassMakeAs<bm002d>);
    ObjClassSetMake(ObjClasses::bm0040, ObjClassMakeAs<bm0040>);
    // The fading, cloth, stage-piece and twenty-part breakables.
    ObjClassSetMake(ObjClasses::bm005a, ObjClassMakeAs<bm005a>);
    ObjClassSetMake(ObjClasses::bm005e, ObjClassMakeAs<bm005e>);
    ObjClassSetMake(ObjClasses::bm052d, ObjClassMakeAs<bm052d>);
    ObjClassSetMake(ObjClasses::bm0056, ObjClassMakeAs<bm0056>);
    ObjClassSetMake(ObjClasses::bm0058, ObjClassMakeAs<bm0058>);
    ObjClassSetMake(ObjClasses::bm005d, ObjClassMakeAs<bm005d>);
    ObjClassSetMake(ObjClasses::bm006d, ObjClassMakeAs<bm006d>);
    ObjClassSetMake(ObjClasses::bm0500, ObjClassMakeAs<bm0500>);
    ObjClassSetMake(ObjClasses::bm0510, ObjClassMakeAs<bm0510>);
    ObjClassSetMake(ObjClasses::bm0511, ObjClassMakeAs<bm0511>);
    ObjClassSetMake(ObjClasses::bm0701, ObjClassMakeAs<bm0701>);
    ObjClassSetMake(ObjClasses::bm032b, ObjClassMakeAs<bm032b>);
}
