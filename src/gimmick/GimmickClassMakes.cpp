/*
 * Ties gimmick object ids to the C++ classes made for them. One function first runs three
 * installers for further groups, then sets a make for each row it lists itself, and hands two
 * small reader functions to bm032b and gm0590. The id and the class are separate arguments, so a
 * row may make a class of another name, and one row may serve several ids. The readers let those
 * two classes use the state of gm0165 and of CourseGimmicks without the link being written into
 * the classes themselves.
 */
#include "gimmick/GimmickClassMakes.h"

#include "prop/break/BreakThrown.h"

#include "gimmick/FieldGimmicks.h"
#include "gimmick/thrown/ThrownGimmicks.h"
#include "gimmick/base/GimmickBaseMakes.h"
#include "gimmick/gm00/gm0000.h"
#include "gimmick/gm00/gm00d0.h"
#include "gimmick/gm00/gm00d1.h"
#include "gimmick/gm00/gm0009.h"
#include "gimmick/gm00/gm00SetPieces.h"
#include "gimmick/gm0004.h"
#include "gimmick/gm0033.h"
#include "gimmick/gm00/gm004f.h"
#include "gimmick/gm00/gm0050.h"
#include "gimmick/gm00/gm0055.h"
#include "gimmick/gm00/gm0090.h"
#include "gimmick/gm00/gm0003.h"
#include "gimmick/gm00/gm0008.h"
#include "gimmick/gm00/gm000b.h"
#include "gimmick/gm00/gm000d.h"
#include "gimmick/gm00/gm0023.h"
#include "gimmick/gm00/gm0025.h"
#include "gimmick/gm00/gm0032.h"
#include "gimmick/gm00/gm0092.h"
#include "gimmick/gm00/gm00a0.h"
#include "gimmick/gm01/gm0149.h"
#include "gimmick/gm01/gm0170.h"
#include "gimmick/gm02/gm0200.h"
#include "gimmick/gm02/gm0210.h"
#include "gimmick/gm02/gm0211.h"
#include "gimmick/gm02/gm020b.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"
#include "gimmick/gm02/gm02SetPieces.h"
#include "gimmick/gm02/gm02Small.h"
#include "gimmick/gm02/gm020c.h"
#include "gimmick/gm02/gm0212.h"
#include "gimmick/gm01/gm0185.h"
#include "gimmick/gm01/gm0187.h"
#include "gimmick/gm01/gm0101.h"
#include "gimmick/gm01/gm0103.h"
#include "gimmick/gm01/gm0109.h"
#include "gimmick/gm01/bm0700.h"
#include "gimmick/gm01/gm0100.h"
#include "gimmick/gm01/gm01b1.h"
#include "gimmick/gm01/gm01b3.h"
#include "gimmick/gm01/gm0108.h"
#include "gimmick/gm01/gm0145.h"
#include "gimmick/gm01/gm0157.h"
#include "gimmick/gm01/gm0162.h"
#include "gimmick/gm01/gm0163.h"
#include "gimmick/gm01/gm0165.h"
#include "gimmick/gm01/gm0179.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "gimmick/gm01/gm011c.h"
#include "gimmick/gm01/gm017c.h"
#include "gimmick/gm01/gm0142.h"
#include "gimmick/gm01/gm017d.h"
#include "gimmick/gm01/gm017e.h"
#include "gimmick/gm01/gm018c.h"
#include "gimmick/gm01/gm018d.h"
#include "gimmick/gm01/gm010a.h"
#include "gimmick/gm01/gm010c.h"
#include "gimmick/gm01/gm011e.h"
#include "gimmick/gm01/gm0119.h"
#include "gimmick/gm01/gm0122.h"
#include "gimmick/gm01/gm0123.h"
#include "gimmick/gm01/gm0127.h"
#include "gimmick/gm01/gm012b.h"
#include "gimmick/gm01/gm0129.h"
#include "gimmick/gm01/gm012c.h"
#include "gimmick/gm01/gm0188.h"
#include "gimmick/gm01/gm0189.h"
#include "gimmick/gm01/gm018b.h"
#include "gimmick/gm01/gm01c4.h"
#include "gimmick/gm01/gm018f.h"
#include "gimmick/gm01/gm0191.h"
#include "gimmick/gm01/gm01b0.h"
#include "gimmick/gm01/gm01b4.h"
#include "gimmick/gm01/gm01bc.h"
#include "gimmick/gm03/gm030b.h"
#include "gimmick/gm03/gm0334.h"
#include "gimmick/gm03/gm0336.h"
#include "gimmick/gm03/gm0337.h"
#include "gimmick/gm03/gm0338.h"
#include "gimmick/gm03/gm0339.h"
#include "gimmick/gm03/gm0350.h"
#include "gimmick/gm03/gm0352.h"
#include "gimmick/gm03/gm0353.h"
#include "gimmick/gm03/gm0360.h"
#include "gimmick/gm03/gm0361.h"
#include "gimmick/gm03/gm0362.h"
#include "gimmick/gm03/gm0364.h"
#include "gimmick/gm03/gm03Devices.h"
#include "gimmick/gm03/gm03Platforms.h"
#include "gimmick/gm03/gm030e.h"
#include "gimmick/gm03/gm0310.h"
#include "gimmick/gm03/gm0322.h"
#include "gimmick/gm03/gm0323.h"
#include "gimmick/gm03/gm0324.h"
#include "gimmick/gm03/gm0326.h"
#include "gimmick/gm03/gm0327.h"
#include "gimmick/gm03/gm0333.h"
#include "gimmick/gm03/gm0370.h"
#include "gimmick/traffic/cTrafficVehicle.h"
#include "gimmick/gm03/gm03a0.h"
#include "gimmick/gm03/gm03a4.h"
#include "gimmick/gm03/gm03f0.h"
#include "gimmick/gm04/gm0401.h"
#include "gimmick/gm04/gm0402.h"
#include "gimmick/gm04/gm0403.h"
#include "gimmick/gm04/gm0405.h"
#include "gimmick/gm04/gm0407.h"
#include "gimmick/gm04/gm0410.h"
#include "gimmick/gm04/gm0411.h"
#include "gimmick/gm04/gm0414.h"
#include "gimmick/gm04/gm0415.h"
#include "gimmick/gm04/gm0418.h"
#include "gimmick/gm04/gm0419.h"
#include "gimmick/gm04/gm041a.h"
#include "gimmick/gm04/gm041c.h"
#include "gimmick/gm04/gm0421.h"
#include "gimmick/gm04/gm0423.h"
#include "gimmick/gm04/gm0424.h"
#include "gimmick/gm04/gm0428.h"
#include "gimmick/gm04/gm0429.h"
#include "gimmick/gm04/gm0427.h"
#include "gimmick/gm04/gm042a.h"
#include "gimmick/gm05/gm0507.h"
#include "gimmick/gm05/gm0509.h"
#include "gimmick/gm05/gm050c.h"
#include "gimmick/gm05/gm050d.h"
#include "gimmick/gm0110.h"
#include "gimmick/gm0135.h"
#include "gimmick/gm0136.h"
#include "gimmick/arena/gm0138.h"
#include "gimmick/arena/gm0139.h"
#include "gimmick/arena/gm01e9.h"
#include "gimmick/arena/gm0241.h"
#include "gimmick/arena/gm0244.h"
#include "gimmick/gm01/gm0141.h"
#include "gimmick/gm01/gm0125.h"
#include "gimmick/gm01/gm0140.h"
#include "gimmick/gm0148.h"
#include "gimmick/gm00/gm0020.h"
#include "gimmick/gm00/gm0021.h"
#include "gimmick/gm00/gm0026.h"
#include "gimmick/gm00/gm0034.h"
#include "gimmick/gm00/gm0035.h"
#include "gimmick/gm00/gm003c.h"
#include "gimmick/gm00/gm003d.h"
#include "gimmick/gm00/gm003e.h"
#include "gimmick/gm00/gm003f.h"
#include "gimmick/gm00/gm0040.h"
#include "gimmick/gm00/gm0042.h"
#include "gimmick/gm00/gm00c0.h"
#include "gimmick/high/gm7000.h"
#include "gimmick/gm01/gm0150.h"
#include "gimmick/gm01/gm0154.h"
#include "gimmick/gm01/gm0144.h"
#include "gimmick/gm01/gm015b.h"
#include "gimmick/gm01/gm01b5.h"
#include "gimmick/gm01/gm01be.h"
#include "gimmick/gm01/gm01df.h"
#include "gimmick/gm01/r1a0/gm01c0.h"
#include "gimmick/gm01/r1a0/gm01d6.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "gimmick/gm01/gm01d0/gm01d2.h"
#include "gimmick/gm02/gm0205.h"
#include "gimmick/gm02/gm0228.h"
#include "gimmick/gm02/gm022a.h"
#include "gimmick/gm05/gm050b.h"
#include "gimmick/gm05/gm0501.h"
#include "gimmick/gm05/gm0502.h"
#include "gimmick/gm05/gm0503.h"
#include "gimmick/gm05/gm0504.h"
#include "gimmick/gm05/gm0500.h"
#include "gimmick/gm05/gm0505.h"
#include "gimmick/gm05/gm0506.h"
#include "gimmick/gm05/gm0508.h"
#include "gimmick/gm05/gm0560.h"
#include "gimmick/gm05/R520GimmickMakes.h"
#include "gimmick/gm05/gm0510.h"
#include "gimmick/gm05/gm0514.h"
#include "gimmick/gm05/gm0570.h"
#include "gimmick/gm05/gm0605.h"
#include "gimmick/gm05/gm0606.h"
#include "gimmick/gm05/gm0511.h"
#include "gimmick/gm05/gm0512.h"
#include "gimmick/gm05/gm0513.h"
#include "gimmick/gm05/gm0523.h"
#include "gimmick/gm05/BouncePads.h"
#include "gimmick/gm05/Lamps.h"
#include "gimmick/gm05/R520PieceMakes.h"
#include "gimmick/high/gm0a00.h"
#include "gimmick/high/gm0b00.h"
#include "gimmick/high/gm1000.h"
#include "gimmick/high/gm1003.h"
#include "gimmick/high/gm1101.h"
#include "gimmick/high/gm7f00.h"
#include "gimmick/high/gm7f01.h"
#include "gimmick/high/gm7f02.h"
#include "gimmick/high/gm7f05.h"
#include "gimmick/high/gm7f08.h"
#include "gimmick/high/gm7f0c.h"
#include "gimmick/high/gmf000.h"
#include "gimmick/gm05/gm053d.h"
#include "gimmick/gm05/gm0548.h"
#include "gimmick/gm05/gm0551.h"
#include "gimmick/gm05/gm055d.h"
#include "gimmick/gm05/gm056a.h"
#include "gimmick/gm05/gm056b.h"
#include "gimmick/gm05/gm0571.h"
#include "gimmick/gm05/gm0572.h"
#include "gimmick/gm05/gm0582.h"
#include "gimmick/gm05/gm0590.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/gm05/gm0620.h"
#include "gimmick/gm05/gm0621.h"
#include "gimmick/gm05/gm0580.h"
#include "gimmick/high/gm7001.h"
#include "gimmick/high/gm7f04.h"
#include "gimmick/high/gm7f09.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

// Nothing below takes effect until this function is called; there are no static initialisers doing
// the work. A new class needs two edits, its header in the list above and a row here, since an
// include alone sets no make. No id appears twice among the rows written out here, so their order
// among themselves decides nothing and the grouping is for the reader. Before changing a class,
// look for it as a template argument as well as an id: gm0070 and gm7f02 each stand in two rows.
void InstallGimmickClassMakes()
{
    // The rows these three calls set are not repeated in this function, so an id that cannot be
    // found below should be looked up in their sources too: the base makes under gimmick/base and
    // the two R520 sets under gimmick/gm05.
    InstallGimmickBaseMakes();
    InstallR520GimmickMakes();
    InstallR520PieceMakes();
    // The first ids: the test object, the set pieces, the proximity motion.
    ObjClassSetMake(ObjClasses::bm0301, ObjClassMakeAs<bm0301>);
    // Three rows in this function carry bm ids: the two here and bm0700 further down, whose header
    // lies in gimmick/gm01 among the gm classes.
    ObjClassSetMake(ObjClasses::bm0302, ObjClassMakeAs<bm0302>);
    ObjClassSetMake(ObjClasses::gm0000, ObjClassMakeAs<gm0000>);
    ObjClassSetMake(ObjClasses::gm0001, ObjClassMakeAs<gm0001>);
    ObjClassSetMake(ObjClasses::gm0006, ObjClassMakeAs<gm0006>);
    ObjClassSetMake(ObjClasses::gm0007, ObjClassMakeAs<gm0007>);
    ObjClassSetMake(ObjClasses::gm0009, ObjClassMakeAs<gm0009>);
    // The headers of gm0004, gm0110, gm0135 and gm0136 lie directly in gimmick/ and not in the
    // folder of their number range, as do those of gm0033 and gm0148.
    ObjClassSetMake(ObjClasses::gm0004, ObjClassMakeAs<gm0004>);
    ObjClassSetMake(ObjClasses::gm004f, ObjClassMakeAs<gm004f>);
    ObjClassSetMake(ObjClasses::gm0061, ObjClassMakeAs<gm0061>);
    ObjClassSetMake(ObjClasses::gm0101, ObjClassMakeAs<gm0101>);
    ObjClassSetMake(ObjClasses::gm0110, ObjClassMakeAs<gm0110>);
    ObjClassSetMake(ObjClasses::gm0135, ObjClassMakeAs<gm0135>);
    ObjClassSetMake(ObjClasses::gm0136, ObjClassMakeAs<gm0136>);
    // The arena pieces.
    ObjClassSetMake(ObjClasses::gm0138, ObjClassMakeAs<gm0138>);
    ObjClassSetMake(ObjClasses::gm0139, ObjClassMakeAs<gm0139>);
    ObjClassSetMake(ObjClasses::gm01e9, ObjClassMakeAs<gm01e9>);
    ObjClassSetMake(ObjClasses::gm0241, ObjClassMakeAs<gm0241>);
    // No include is named after gm024a, and none after gm0261 below. Their classes come in through
    // a header of another name, so search for the class name and not for a file. The same goes for
    // many later rows, for instance gm01c5, gm0106, gm0155 and gm0117.
    ObjClassSetMake(ObjClasses::gm024a, ObjClassMakeAs<gm024a>);
    ObjClassSetMake(ObjClasses::gm0244, ObjClassMakeAs<gm0244>);
    ObjClassSetMake(ObjClasses::gm0261, ObjClassMakeAs<gm0261>);
    ObjClassSetMake(ObjClasses::gm0141, ObjClassMakeAs<gm0141>);
    // The chests (the gm0090 row serves gm0090, gm0091 and gm0095).
    ObjClassSetMake(ObjClasses::gm0090, ObjClassMakeAs<gm0090>);
    // The swinging doors (gm012f's row serves gm012f, gm023a and gm0210),
    // the gate and the one-way doors.
    ObjClassSetMake(ObjClasses::gm012f, ObjClassMakeAs<gm0210>);
    // From here id and class agree again. The row above does not: it makes a gm0210 for gm012f,
    // and gm0210 has no row under its own name in this function. A change to class gm0210
    // therefore shows in the objects of the gm012f row.
    ObjClassSetMake(ObjClasses::gm0211, ObjClassMakeAs<gm0211>);
    ObjClassSetMake(ObjClasses::gm0149, ObjClassMakeAs<gm0149>);
    ObjClassSetMake(ObjClasses::gm0170, ObjClassMakeAs<gm0170>);
    // The small gm02 gimmicks (gm0223's row serves 0x50223-0x50227, gm0300's
    // its seven ids).
    ObjClassSetMake(ObjClasses::gm0203, ObjClassMakeAs<gm0203>);
    ObjClassSetMake(ObjClasses::gm0204, ObjClassMakeAs<gm0204>);
    ObjClassSetMake(ObjClasses::gm021b, ObjClassMakeAs<gm021b>);
    ObjClassSetMake(ObjClasses::gm021c, ObjClassMakeAs<gm021c>);
    ObjClassSetMake(ObjClasses::gm020b, ObjClassMakeAs<gm020b>);
    ObjClassSetMake(ObjClasses::gm0206, ObjClassMakeAs<gm0206>);
    ObjClassSetMake(ObjClasses::gm0208, ObjClassMakeAs<gm0208>);
    ObjClassSetMake(ObjClasses::gm0209, ObjClassMakeAs<gm0209>);
    ObjClassSetMake(ObjClasses::gm0214, ObjClassMakeAs<gm0214>);
    ObjClassSetMake(ObjClasses::gm0216, ObjClassMakeAs<gm0216>);
    ObjClassSetMake(ObjClasses::gm0217, ObjClassMakeAs<gm0217>);
    // Nearness of ids says nothing about sharing. The ten ids gm0250 to gm0258 and gm025f each
    // have a row and a class of their own, while the gm0223 row a little further down stands for
    // five ids at once.
    ObjClassSetMake(ObjClasses::gm0250, ObjClassMakeAs<gm0250>);
    ObjClassSetMake(ObjClasses::gm0251, ObjClassMakeAs<gm0251>);
    ObjClassSetMake(ObjClasses::gm0252, ObjClassMakeAs<gm0252>);
    ObjClassSetMake(ObjClasses::gm0253, ObjClassMakeAs<gm0253>);
    ObjClassSetMake(ObjClasses::gm0254, ObjClassMakeAs<gm0254>);
    ObjClassSetMake(ObjClasses::gm0255, ObjClassMakeAs<gm0255>);
    ObjClassSetMake(ObjClasses::gm0256, ObjClassMakeAs<gm0256>);
    ObjClassSetMake(ObjClasses::gm0257, ObjClassMakeAs<gm0257>);
    ObjClassSetMake(ObjClasses::gm0258, ObjClassMakeAs<gm0258>);
    ObjClassSetMake(ObjClasses::gm025f, ObjClassMakeAs<gm025f>);
    ObjClassSetMake(ObjClasses::gm021d, ObjClassMakeAs<gm021d>);
    // The range 0x50223 to 0x50227 holds 0x27 - 0x23 + 1 = 5 ids, and just the first of them is
    // named here. An object of id 0x50225, for example, is made through this row as a gm0223. The
    // next number, 0x50228, is outside the range and has its own row with the gm0228 class.
    ObjClassSetMake(ObjClasses::gm0223, ObjClassMakeAs<gm0223>);
    ObjClassSetMake(ObjClasses::gm022f, ObjClassMakeAs<gm022f>);
    ObjClassSetMake(ObjClasses::gm0235, ObjClassMakeAs<gm0235>);
    ObjClassSetMake(ObjClasses::gm0240, ObjClassMakeAs<gm0240>);
    ObjClassSetMake(ObjClasses::gm024b, ObjClassMakeAs<gm024b>);
    ObjClassSetMake(ObjClasses::gm0260, ObjClassMakeAs<gm0260>);
    ObjClassSetMake(ObjClasses::gm0300, ObjClassMakeAs<gm0300>);
    // The tower's segmented structures (gm0200's row serves gm0215 too).
    ObjClassSetMake(ObjClasses::gm0200, ObjClassMakeAs<gm0200>);
    // The gm0200 row above reaches over to gm0215 but not to its direct neighbour gm0201, which is
    // a class of its own. Replacing the class of that row changes gm0215 objects as well.
    ObjClassSetMake(ObjClasses::gm0201, ObjClassMakeAs<gm0201>);
    ObjClassSetMake(ObjClasses::gm017d, ObjClassMakeAs<gm017d>);
    ObjClassSetMake(ObjClasses::gm0142, ObjClassMakeAs<gm0142>);
    // The carriable gimmick objects (both ids).
    ObjClassSetMake(ObjClasses::gm0189, ObjClassMakeAs<gm0189>);
    ObjClassSetMake(ObjClasses::gm01c4, ObjClassMakeAs<gm01c4>);
    ObjClassSetMake(ObjClasses::gm01c5, ObjClassMakeAs<gm01c5>);
    ObjClassSetMake(ObjClasses::gm01c8, ObjClassMakeAs<gm01c8>);
    ObjClassSetMake(ObjClasses::gm018b, ObjClassMakeAs<gm018b>);
    ObjClassSetMake(ObjClasses::gm0129, ObjClassMakeAs<gm0129>);
    ObjClassSetMake(ObjClasses::gm0103, ObjClassMakeAs<gm0103>);
    ObjClassSetMake(ObjClasses::gm0123, ObjClassMakeAs<gm0123>);
    ObjClassSetMake(ObjClasses::gm0109, ObjClassMakeAs<gm0109>);
    ObjClassSetMake(ObjClasses::gm0119, ObjClassMakeAs<gm0119>);
    ObjClassSetMake(ObjClasses::gm0122, ObjClassMakeAs<gm0122>);
    ObjClassSetMake(ObjClasses::gm011d, ObjClassMakeAs<gm011d>);
    ObjClassSetMake(ObjClasses::gm0128, ObjClassMakeAs<gm0128>);
    ObjClassSetMake(ObjClasses::gm0106, ObjClassMakeAs<gm0106>);
    ObjClassSetMake(ObjClasses::gm0107, ObjClassMakeAs<gm0107>);
    ObjClassSetMake(ObjClasses::gm012c, ObjClassMakeAs<gm012c>);
    ObjClassSetMake(ObjClasses::gm0127, ObjClassMakeAs<gm0127>);
    ObjClassSetMake(ObjClasses::gm012b, ObjClassMakeAs<gm012b>);
    ObjClassSetMake(ObjClasses::gm010a, ObjClassMakeAs<gm010a>);
    ObjClassSetMake(ObjClasses::gm010c, ObjClassMakeAs<gm010c>);
    ObjClassSetMake(ObjClasses::gm011e, ObjClassMakeAs<gm011e>);
    ObjClassSetMake(ObjClasses::gm011f, ObjClassMakeAs<gm011f>);
    ObjClassSetMake(ObjClasses::gm0108, ObjClassMakeAs<gm0108>);
    ObjClassSetMake(ObjClasses::bm0700, ObjClassMakeAs<bm0700>);
    ObjClassSetMake(ObjClasses::gm0145, ObjClassMakeAs<gm0145>);
    ObjClassSetMake(ObjClasses::gm0157, ObjClassMakeAs<gm0157>);
    ObjClassSetMake(ObjClasses::gm0158, ObjClassMakeAs<gm0158>);
    ObjClassSetMake(ObjClasses::gm017e, ObjClassMakeAs<gm017e>);
    // CityGimmicks depends on the class chosen here: it gives a catch size to a gm0162 through
    // SetStartSpeed and keeps the size itself for a catcher of another class. Making something
    // else for this id would move the size onto that second path.
    ObjClassSetMake(ObjClasses::gm0162, ObjClassMakeAs<gm0162>);
    ObjClassSetMake(ObjClasses::gm011c, ObjClassMakeAs<gm011c>);
    ObjClassSetMake(ObjClasses::gm012d, ObjClassMakeAs<gm012d>);
    ObjClassSetMake(ObjClasses::gm018c, ObjClassMakeAs<gm018c>);
    ObjClassSetMake(ObjClasses::gm0163, ObjClassMakeAs<gm0163>);
    ObjClassSetMake(ObjClasses::gm0165, ObjClassMakeAs<gm0165>);
    // What bm032b reads of the gm0165 it sits on.
    SetBm032bStateWord([](const cGameObj& parent) {
        // The pointer form of dynamic_cast gives null for a parent of another class, where the
        // reference form would throw. It also accepts classes derived from gm0165. The lambda
        // captures nothing, so it can be kept after this function has returned without holding on
        // to any local.
        const auto* machine = dynamic_cast<const gm0165*>(&parent);
        // A parent that is no gm0165 reads as state 0, the same answer as a gm0165 whose state
        // word is 0. The caller cannot tell the two apart from this value alone.
        return machine != nullptr ? machine->GetStateWord() : 0;
    });
    ObjClassSetMake(ObjClasses::gm0179, ObjClassMakeAs<gm0179>);
    ObjClassSetMake(ObjClasses::gm017a, ObjClassMakeAs<gm017a>);
    ObjClassSetMake(ObjClasses::gm0154, ObjClassMakeAs<gm0154>);
    ObjClassSetMake(ObjClasses::gm0155, ObjClassMakeAs<gm0155>);
    ObjClassSetMake(ObjClasses::gm016a, ObjClassMakeAs<gm016a>);
    ObjClassSetMake(ObjClasses::gm017f, ObjClassMakeAs<gm017f>);
    ObjClassSetMake(ObjClasses::gm0168, ObjClassMakeAs<gm0168>);
    ObjClassSetMake(ObjClasses::gm015b, ObjClassMakeAs<gm015b>);
    ObjClassSetMake(ObjClasses::gm0159, ObjClassMakeAs<gm0159>);
    ObjClassSetMake(ObjClasses::gm014e, ObjClassMakeAs<gm014e>);
    // gm01b5 and gm01b8 stand here, apart from the rest of the gm01b4 to gm01bd run. That run has
    // its own group further down, so a change meant for the whole run has to cover both places.
    ObjClassSetMake(ObjClasses::gm01b5, ObjClassMakeAs<gm01b5>);
    ObjClassSetMake(ObjClasses::gm01b8, ObjClassMakeAs<gm01b8>);
    ObjClassSetMake(ObjClasses::gm0144, ObjClassMakeAs<gm0144>);
    ObjClassSetMake(ObjClasses::gm014a, ObjClassMakeAs<gm014a>);
    ObjClassSetMake(ObjClasses::gm014b, ObjClassMakeAs<gm014b>);
    ObjClassSetMake(ObjClasses::gm015e, ObjClassMakeAs<gm015e>);
    ObjClassSetMake(ObjClasses::gm0166, ObjClassMakeAs<gm0166>);
    ObjClassSetMake(ObjClasses::gm0173, ObjClassMakeAs<gm0173>);
    ObjClassSetMake(ObjClasses::gm0100, ObjClassMakeAs<gm0100>);
    ObjClassSetMake(ObjClasses::gm0102, ObjClassMakeAs<gm0102>);
    ObjClassSetMake(ObjClasses::gm0117, ObjClassMakeAs<gm0117>);
    ObjClassSetMake(ObjClasses::gm011b, ObjClassMakeAs<gm011b>);
    ObjClassSetMake(ObjClasses::gm0124, ObjClassMakeAs<gm0124>);
    ObjClassSetMake(ObjClasses::gm0126, ObjClassMakeAs<gm0126>);
    ObjClassSetMake(ObjClasses::gm0137, ObjClassMakeAs<gm0137>);
    ObjClassSetMake(ObjClasses::gm01b3, ObjClassMakeAs<gm01b3>);
    ObjClassSetMake(ObjClasses::gm01b1, ObjClassMakeAs<gm01b1>);
    ObjClassSetMake(ObjClasses::gm01b2, ObjClassMakeAs<gm01b2>);
    ObjClassSetMake(ObjClasses::gm013f, ObjClassMakeAs<gm013f>);
    ObjClassSetMake(ObjClasses::gm01d0, ObjClassMakeAs<gm01d0>);
    ObjClassSetMake(ObjClasses::gm01d1, ObjClassMakeAs<gm01d1>);
    ObjClassSetMake(ObjClasses::gm01d2, ObjClassMakeAs<gm01d2>);
    ObjClassSetMake(ObjClasses::gm01d4, ObjClassMakeAs<gm01d4>);
    // Room 0x1a0's vehicle set for both rows, its cloth figure and flare;
    // stage area 1's small and scripted set pieces.
    ObjClassSetMake(ObjClasses::gm01c0, ObjClassMakeAs<gm01c0>);
    // The gm01c0 and gm01d6 headers lie in gimmick/gm01/r1a0, the folder of this room's pieces.
    // The gm01d0 to gm01d4 rows just above belong to a different folder, gimmick/gm01/gm01d0,
    // although gm01d6 follows them in number.
    ObjClassSetMake(ObjClasses::gm01d6, ObjClassMakeAs<gm01d6>);
    ObjClassSetMake(ObjClasses::gm01ce, ObjClassMakeAs<gm01ce>);
    ObjClassSetMake(ObjClasses::gm01be, ObjClassMakeAs<gm01be>);
    ObjClassSetMake(ObjClasses::gm01c6, ObjClassMakeAs<gm01c6>);
    ObjClassSetMake(ObjClasses::gm01c9, ObjClassMakeAs<gm01c9>);
    ObjClassSetMake(ObjClasses::gm01ca, ObjClassMakeAs<gm01ca>);
    ObjClassSetMake(ObjClasses::gm01cb, ObjClassMakeAs<gm01cb>);
    ObjClassSetMake(ObjClasses::gm01f0, ObjClassMakeAs<gm01f0>);
    ObjClassSetMake(ObjClasses::gm01df, ObjClassMakeAs<gm01df>);
    ObjClassSetMake(ObjClasses::gm01e7, ObjClassMakeAs<gm01e7>);
    ObjClassSetMake(ObjClasses::gm01e8, ObjClassMakeAs<gm01e8>);
    ObjClassSetMake(ObjClasses::gm0228, ObjClassMakeAs<gm0228>);
    ObjClassSetMake(ObjClasses::gm0229, ObjClassMakeAs<gm0229>);
    // The shattering object, the held artefact, its twin and ornaments.
    ObjClassSetMake(ObjClasses::gm0205, ObjClassMakeAs<gm0205>);
    ObjClassSetMake(ObjClasses::gm022a, ObjClassMakeAs<gm022a>);
    ObjClassSetMake(ObjClasses::gm0230, ObjClassMakeAs<gm0230>);
    ObjClassSetMake(ObjClasses::gm0236, ObjClassMakeAs<gm0236>);
    // gm011a objects are made from the gm7f04 class, whose header lies in gimmick/high, and this
    // function has no row with the id gm7f04. Whoever edits that class must check gm011a. The C++
    // type does not show which id an object was made for; where that matters, read objId from the
    // object.
    ObjClassSetMake(ObjClasses::gm011a, ObjClassMakeAs<gm7f04>);
    ObjClassSetMake(ObjClasses::gm0125, ObjClassMakeAs<gm0125>);
    ObjClassSetMake(ObjClasses::gm0150, ObjClassMakeAs<gm0150>);
    ObjClassSetMake(ObjClasses::gm0151, ObjClassMakeAs<gm0151>);
    // Room 0x110's hanging bridge, the device of em0070's action 51.
    ObjClassSetMake(ObjClasses::gm0140, ObjClassMakeAs<gm0140>);
    // The boss ride's mount.
    ObjClassSetMake(ObjClasses::gm0148, ObjClassMakeAs<gm0148>);
    // The flying mount of the shooting stage.
    ObjClassSetMake(ObjClasses::gm0033, ObjClassMakeAs<gm0033>);
    ObjClassSetMake(ObjClasses::gm0500, ObjClassMakeAs<gm0500>);
    ObjClassSetMake(ObjClasses::gm7f09, ObjClassMakeAs<gm7f09>);
    // The gimmicks of the field actions' commands.
    ObjClassSetMake(ObjClasses::gm0020, ObjClassMakeAs<gm0020>);
    // These three operated gimmicks share one header, gimmick/gm00/gm00a0.h, so an edit there can
    // touch gm005a as well as gm00a0 and gm00a1, in spite of the distance between their numbers.
    ObjClassSetMake(ObjClasses::gm005a, ObjClassMakeAs<gm005a>);
    ObjClassSetMake(ObjClasses::gm00a0, ObjClassMakeAs<gm00a0>);
    ObjClassSetMake(ObjClasses::gm00a1, ObjClassMakeAs<gm00a1>);
    ObjClassSetMake(ObjClasses::gm017c, ObjClassMakeAs<gm017c>);
    // The class matters here beyond its looks: gm0323::Update is what drains the command queue
    // into the object, and gm0323::ApplyCommand turns those commands into slot values, marks and
    // points. An object made from a class without that Update would not pick up its slot commands
    // this way.
    ObjClassSetMake(ObjClasses::gm0323, ObjClassMakeAs<gm0323>);
    // The objects the player picks up and carries.
    ObjClassSetMake(ObjClasses::gm0021, ObjClassMakeAs<gm0021>);
    ObjClassSetMake(ObjClasses::gm00c0, ObjClassMakeAs<gm00c0>);
    // The ids from gm7000 up have their headers in gimmick/high. The two carried ones are listed
    // here by use, while most of that folder's rows stand together in the group that begins with
    // gm0a00.
    ObjClassSetMake(ObjClasses::gm7001, ObjClassMakeAs<gm7001>);
    ObjClassSetMake(ObjClasses::gm7000, ObjClassMakeAs<gm7000>);
    ObjClassSetMake(ObjClasses::gm0026, ObjClassMakeAs<gm0026>);
    ObjClassSetMake(ObjClasses::gm0034, ObjClassMakeAs<gm0034>);
    ObjClassSetMake(ObjClasses::gm003d, ObjClassMakeAs<gm003d>);
    ObjClassSetMake(ObjClasses::gm003f, ObjClassMakeAs<gm003f>);
    ObjClassSetMake(ObjClasses::gm003e, ObjClassMakeAs<gm003e>);
    // gm0035 is the source of the course's progress. The value sits in its CourseGimmicks words,
    // where SetProgress writes it, and the reader set at the end of this function hands it to the
    // gm0590 scenery that follows it.
    ObjClassSetMake(ObjClasses::gm0035, ObjClassMakeAs<gm0035>);
    ObjClassSetMake(ObjClasses::gm003c, ObjClassMakeAs<gm003c>);
    ObjClassSetMake(ObjClasses::gm0040, ObjClassMakeAs<gm0040>);
    ObjClassSetMake(ObjClasses::gm0042, ObjClassMakeAs<gm0042>);
    // The breakable pillar and its fallen piece.
    ObjClassSetMake(ObjClasses::gm0050, ObjClassMakeAs<gm0050>);
    ObjClassSetMake(ObjClasses::gm0051, ObjClassMakeAs<gm0051>);
    // The smaller gm00 gimmicks.
    ObjClassSetMake(ObjClasses::gm0055, ObjClassMakeAs<gm0055>);
    ObjClassSetMake(ObjClasses::gm005c, ObjClassMakeAs<gm005c>);
    ObjClassSetMake(ObjClasses::gm0070, ObjClassMakeAs<gm0070>);
    // A second row for the gm0070 class, not a slip of the number: gm0071 has no class of its own
    // among the includes. Two rows give the same result as one row serving two ids, so a change to
    // gm0070 reaches both kinds of object.
    ObjClassSetMake(ObjClasses::gm0071, ObjClassMakeAs<gm0070>);
    ObjClassSetMake(ObjClasses::gm0081, ObjClassMakeAs<gm0081>);
    // The props of em0500's fight.
    ObjClassSetMake(ObjClasses::gm050b, ObjClassMakeAs<gm050b>);
    ObjClassSetMake(ObjClasses::gm050e, ObjClassMakeAs<gm050e>);
    ObjClassSetMake(ObjClasses::gm0523, ObjClassMakeAs<gm0523>);
    ObjClassSetMake(ObjClasses::gm055e, ObjClassMakeAs<gm055e>);
    ObjClassSetMake(ObjClasses::gm055f, ObjClassMakeAs<gm055f>);
    ObjClassSetMake(ObjClasses::gm056c, ObjClassMakeAs<gm056c>);
    ObjClassSetMake(ObjClasses::gm0584, ObjClassMakeAs<gm0584>);
    ObjClassSetMake(ObjClasses::gm0585, ObjClassMakeAs<gm0585>);
    ObjClassSetMake(ObjClasses::gm0587, ObjClassMakeAs<gm0587>);
    ObjClassSetMake(ObjClasses::gm0094, ObjClassMakeAs<gm0094>);
    ObjClassSetMake(ObjClasses::gm0092, ObjClassMakeAs<gm0092>);
    ObjClassSetMake(ObjClasses::gm0185, ObjClassMakeAs<gm0185>);
    ObjClassSetMake(ObjClasses::gm0187, ObjClassMakeAs<gm0187>);
    ObjClassSetMake(ObjClasses::gm0188, ObjClassMakeAs<gm0188>);
    // CityGimmicks marks the hidden top of this tower with bit 0x2000000 in the word it keeps for
    // the object. The gm0025 gate below has its open report in 0x4000000, the next bit up, so the
    // two marks can never be confused even if one word held both.
    ObjClassSetMake(ObjClasses::gm018f, ObjClassMakeAs<gm018f>);
    ObjClassSetMake(ObjClasses::gm0191, ObjClassMakeAs<gm0191>);
    ObjClassSetMake(ObjClasses::gm01b0, ObjClassMakeAs<gm01b0>);
    ObjClassSetMake(ObjClasses::gm0003, ObjClassMakeAs<gm0003>);
    ObjClassSetMake(ObjClasses::gm0023, ObjClassMakeAs<gm0023>);
    ObjClassSetMake(ObjClasses::gm0025, ObjClassMakeAs<gm0025>);
    ObjClassSetMake(ObjClasses::gm0032, ObjClassMakeAs<gm0032>);
    ObjClassSetMake(ObjClasses::gm0008, ObjClassMakeAs<gm0008>);
    ObjClassSetMake(ObjClasses::gm000b, ObjClassMakeAs<gm000b>);
    ObjClassSetMake(ObjClasses::gm000d, ObjClassMakeAs<gm000d>);
    ObjClassSetMake(ObjClasses::gm00e0, ObjClassMakeAs<gm00e0>);
    ObjClassSetMake(ObjClasses::gm018d, ObjClassMakeAs<gm018d>);
    // The turret the player mans (404).
    ObjClassSetMake(ObjClasses::gm0580, ObjClassMakeAs<gm0580>);
    // The fading platforms.
    ObjClassSetMake(ObjClasses::gm0302, ObjClassMakeAs<gm0302>);
    // The ids gm0330 to gm0335 are not one block. Four of them are fading platforms in this group;
    // gm0333 is the bridge and gm0334 belongs to the pillar group, each with its own row further
    // down. Do not fold these rows into a range.
    ObjClassSetMake(ObjClasses::gm0330, ObjClassMakeAs<gm0330>);
    ObjClassSetMake(ObjClasses::gm0331, ObjClassMakeAs<gm0331>);
    ObjClassSetMake(ObjClasses::gm0332, ObjClassMakeAs<gm0332>);
    ObjClassSetMake(ObjClasses::gm0335, ObjClassMakeAs<gm0335>);
    // The stage devices.
    ObjClassSetMake(ObjClasses::gm0303, ObjClassMakeAs<gm0303>);
    ObjClassSetMake(ObjClasses::gm030b, ObjClassMakeAs<gm030b>);
    // The stairs targets gm0338, gm0354 and gm0355 (one row).
    ObjClassSetMake(ObjClasses::gm0338, ObjClassMakeAs<gm0338>);
    // The pillars, the burner plate and the scrolling hazard.
    ObjClassSetMake(ObjClasses::gm0334, ObjClassMakeAs<gm0334>);
    ObjClassSetMake(ObjClasses::gm0336, ObjClassMakeAs<gm0336>);
    ObjClassSetMake(ObjClasses::gm0337, ObjClassMakeAs<gm0337>);
    ObjClassSetMake(ObjClasses::gm0339, ObjClassMakeAs<gm0339>);
    // The small gm035x objects.
    ObjClassSetMake(ObjClasses::gm0350, ObjClassMakeAs<gm0350>);
    // Two more ids of this number range, gm0354 and gm0355, are not in this group, because the
    // gm0338 row above already serves them as stairs targets.
    ObjClassSetMake(ObjClasses::gm0352, ObjClassMakeAs<gm0352>);
    ObjClassSetMake(ObjClasses::gm0353, ObjClassMakeAs<gm0353>);
    // The gm036x scenery and traps (gm0361's row serves gm0363).
    ObjClassSetMake(ObjClasses::gm0360, ObjClassMakeAs<gm0360>);
    ObjClassSetMake(ObjClasses::gm0361, ObjClassMakeAs<gm0361>);
    // gm0362 lies between two ids that share a row: gm0361 and gm0363 both use the gm0361 class,
    // and this one does not. Ids served by one row need not follow each other without a gap.
    ObjClassSetMake(ObjClasses::gm0362, ObjClassMakeAs<gm0362>);
    ObjClassSetMake(ObjClasses::gm0364, ObjClassMakeAs<gm0364>);
    ObjClassSetMake(ObjClasses::gm0304, ObjClassMakeAs<gm0304>);
    ObjClassSetMake(ObjClasses::gm0305, ObjClassMakeAs<gm0305>);
    ObjClassSetMake(ObjClasses::gm0306, ObjClassMakeAs<gm0306>);
    ObjClassSetMake(ObjClasses::gm0325, ObjClassMakeAs<gm0325>);
    ObjClassSetMake(ObjClasses::gm0328, ObjClassMakeAs<gm0328>);
    ObjClassSetMake(ObjClasses::gm032b, ObjClassMakeAs<gm032b>);
    // The platforms of the em0300 and em00d0 fights (both ids).
    ObjClassSetMake(ObjClasses::gm0370, ObjClassMakeAs<gm0370>);
    // The only row here whose class is not named after an object id. cTrafficVehicle comes from
    // gimmick/traffic, so a search for a class gm0307 leads nowhere.
    ObjClassSetMake(ObjClasses::gm0307, ObjClassMakeAs<cTrafficVehicle>);
    // The double's missile; room r510's flying body, carrier and launcher.
    ObjClassSetMake(ObjClasses::gm0507, ObjClassMakeAs<gm0507>);
    // CourseGimmicks reaches the object made here through AsGm0509 and then calls Fly, Stop,
    // ForceFly or StartLoopEffect on it. Where AsGm0509 gives null, just the counters in the
    // object's words move and nothing flies, which is worth checking first if a launch is counted
    // but not seen.
    ObjClassSetMake(ObjClasses::gm0509, ObjClassMakeAs<gm0509>);
    ObjClassSetMake(ObjClasses::gm050c, ObjClassMakeAs<gm050c>);
    ObjClassSetMake(ObjClasses::gm050d, ObjClassMakeAs<gm050d>);
    // The boss-fight platform and its part (both part ids).
    ObjClassSetMake(ObjClasses::gm015c, ObjClassMakeAs<gm015c>);
    ObjClassSetMake(ObjClasses::gm015d, ObjClassMakeAs<gm015d>);
    // The flying boss body and its parts (gm0182's row serves both arms).
    ObjClassSetMake(ObjClasses::gm0180, ObjClassMakeAs<gm0180>);
    ObjClassSetMake(ObjClasses::gm0181, ObjClassMakeAs<gm0181>);
    // One class covers both arms, so code in gm0182 that treats them differently has to find out
    // from the object which arm it is. gm0181 and gm0184 on either side are separate classes.
    ObjClassSetMake(ObjClasses::gm0182, ObjClassMakeAs<gm0182>);
    ObjClassSetMake(ObjClasses::gm0184, ObjClassMakeAs<gm0184>);
    // The falling rocks (gm020c's row serves its nine ids) and the shaft's boulder.
    ObjClassSetMake(ObjClasses::gm020c, ObjClassMakeAs<gm020c>);
    ObjClassSetMake(ObjClasses::gm021a, ObjClassMakeAs<gm021a>);
    ObjClassSetMake(ObjClasses::gm0212, ObjClassMakeAs<gm0212>);
    // The leaping serpent and the giant body.
    ObjClassSetMake(ObjClasses::gm00d0, ObjClassMakeAs<gm00d0>);
    ObjClassSetMake(ObjClasses::gm00d1, ObjClassMakeAs<gm00d1>);
    // The breakable walls and pillars of stage area 1 (gm01b4's row serves
    // gm01bb too), the toppling pillar and its partner.
    ObjClassSetMake(ObjClasses::gm01b4, ObjClassMakeAs<gm01b4>);
    // With this group the run gm01b4 to gm01bd is complete: seven ids have rows here, gm01bb goes
    // through the gm01b4 row, and gm01b5 and gm01b8 were set earlier, which makes ten. Removing
    // the gm01b4 row would take gm01bb with it.
    ObjClassSetMake(ObjClasses::gm01b6, ObjClassMakeAs<gm01b6>);
    ObjClassSetMake(ObjClasses::gm01b7, ObjClassMakeAs<gm01b7>);
    ObjClassSetMake(ObjClasses::gm01b9, ObjClassMakeAs<gm01b9>);
    ObjClassSetMake(ObjClasses::gm01ba, ObjClassMakeAs<gm01ba>);
    ObjClassSetMake(ObjClasses::gm01bc, ObjClassMakeAs<gm01bc>);
    ObjClassSetMake(ObjClasses::gm01bd, ObjClassMakeAs<gm01bd>);
    // Room 0x5a0's tower and collapsing structures.
    ObjClassSetMake(ObjClasses::gm0501, ObjClassMakeAs<gm0501>);
    ObjClassSetMake(ObjClasses::gm0502, ObjClassMakeAs<gm0502>);
    ObjClassSetMake(ObjClasses::gm0503, ObjClassMakeAs<gm0503>);
    ObjClassSetMake(ObjClasses::gm0504, ObjClassMakeAs<gm0504>);
    // Its debris and approaching objects (gm0560's row serves all ten ids).
    ObjClassSetMake(ObjClasses::gm0508, ObjClassMakeAs<gm0508>);
    ObjClassSetMake(ObjClasses::gm0560, ObjClassMakeAs<gm0560>);
    // The small gm05 props.
    ObjClassSetMake(ObjClasses::gm0505, ObjClassMakeAs<gm0505>);
    ObjClassSetMake(ObjClasses::gm0506, ObjClassMakeAs<gm0506>);
    // The enemy-shaped riders of the carriers.
    ObjClassSetMake(ObjClasses::gm0510, ObjClassMakeAs<gm0510>);
    ObjClassSetMake(ObjClasses::gm0511, ObjClassMakeAs<gm0511>);
    // The rocket ascent's flyers.
    ObjClassSetMake(ObjClasses::gm0512, ObjClassMakeAs<gm0512>);
    ObjClassSetMake(ObjClasses::gm0513, ObjClassMakeAs<gm0513>);
    // The rocket ascent's lattice.
    ObjClassSetMake(ObjClasses::gm0514, ObjClassMakeAs<gm0514>);
    // The shell target.
    ObjClassSetMake(ObjClasses::gm0570, ObjClassMakeAs<gm0570>);
    // The step blocks of room 0x5a3.
    ObjClassSetMake(ObjClasses::gm0605, ObjClassMakeAs<gm0605>);
    ObjClassSetMake(ObjClasses::gm0606, ObjClassMakeAs<gm0606>);
    // The sliding door and the small stage objects of the gm05 range
    // (gm053d's row serves its three ids, gm0548's two, gm0551's four).
    ObjClassSetMake(ObjClasses::gm053d, ObjClassMakeAs<gm053d>);
    ObjClassSetMake(ObjClasses::gm0548, ObjClassMakeAs<gm0548>);
    ObjClassSetMake(ObjClasses::gm0551, ObjClassMakeAs<gm0551>);
    ObjClassSetMake(ObjClasses::gm055d, ObjClassMakeAs<gm055d>);
    ObjClassSetMake(ObjClasses::gm056a, ObjClassMakeAs<gm056a>);
    ObjClassSetMake(ObjClasses::gm056b, ObjClassMakeAs<gm056b>);
    ObjClassSetMake(ObjClasses::gm0571, ObjClassMakeAs<gm0571>);
    ObjClassSetMake(ObjClasses::gm0572, ObjClassMakeAs<gm0572>);
    ObjClassSetMake(ObjClasses::gm0582, ObjClassMakeAs<gm0582>);
    ObjClassSetMake(ObjClasses::gm0620, ObjClassMakeAs<gm0620>);
    ObjClassSetMake(ObjClasses::gm0621, ObjClassMakeAs<gm0621>);
    // The small classes of ids gm0a00 and above (gm0a00's rows serve its
    // six ids, gm7f02's class both pots).
    ObjClassSetMake(ObjClasses::gm0a00, ObjClassMakeAs<gm0a00>);
    ObjClassSetMake(ObjClasses::gm0b00, ObjClassMakeAs<gm0b00>);
    ObjClassSetMake(ObjClasses::gm1000, ObjClassMakeAs<gm1000>);
    ObjClassSetMake(ObjClasses::gm1003, ObjClassMakeAs<gm1003>);
    // The name gm1101 means the class from gimmick/high/gm1101.h here. GalleryJukebox.h opens a
    // namespace with the same name, and C++ does not allow a class and a namespace of one name in
    // the same scope. That header therefore cannot be included beside this one; the jukebox calls
    // have to stay in sources that do not need the class.
    ObjClassSetMake(ObjClasses::gm1101, ObjClassMakeAs<gm1101>);
    ObjClassSetMake(ObjClasses::gm7f00, ObjClassMakeAs<gm7f00>);
    ObjClassSetMake(ObjClasses::gm7f01, ObjClassMakeAs<gm7f01>);
    ObjClassSetMake(ObjClasses::gm7f02, ObjClassMakeAs<gm7f02>);
    // Both pots are the gm7f02 class, each id with a row of its own. If the second pot ever needs
    // different behaviour, this row is the place to name another class, and the first pot is not
    // affected.
    ObjClassSetMake(ObjClasses::gm7f03, ObjClassMakeAs<gm7f02>);
    ObjClassSetMake(ObjClasses::gm7f05, ObjClassMakeAs<gm7f05>);
    ObjClassSetMake(ObjClasses::gm7f08, ObjClassMakeAs<gm7f08>);
    ObjClassSetMake(ObjClasses::gm7f0c, ObjClassMakeAs<gm7f0c>);
    ObjClassSetMake(ObjClasses::gmf000, ObjClassMakeAs<gmf000>);
    // The scripted motion objects (gm03a0's rows serve its seven ids,
    // gm03f0's sixteen, gm0402's two).
    ObjClassSetMake(ObjClasses::gm03a0, ObjClassMakeAs<gm03a0>);
    // gm03a4 has its own class, so the seven ids served by the gm03a0 row are not simply gm03a0 to
    // gm03a6. Check the id table before assuming which class a number in this range gets.
    ObjClassSetMake(ObjClasses::gm03a4, ObjClassMakeAs<gm03a4>);
    ObjClassSetMake(ObjClasses::gm03f0, ObjClassMakeAs<gm03f0>);
    ObjClassSetMake(ObjClasses::gm0401, ObjClassMakeAs<gm0401>);
    ObjClassSetMake(ObjClasses::gm0402, ObjClassMakeAs<gm0402>);
    ObjClassSetMake(ObjClasses::gm0427, ObjClassMakeAs<gm0427>);
    ObjClassSetMake(ObjClasses::gm042a, ObjClassMakeAs<gm042a>);
    // The wheels: gm03e0, gm03e1, gm0400, gm0411-gm0413.
    ObjClassSetMake(ObjClasses::gm03e0, ObjClassMakeAs<gm0411>);
    // The route structure and the emitter.
    ObjClassSetMake(ObjClasses::gm030e, ObjClassMakeAs<gm030e>);
    // Back to rows that make the class of their own id. The wheels' row above is set under gm03e0,
    // the lowest of its six ids, but makes a gm0411, the class that the wheels share.
    ObjClassSetMake(ObjClasses::gm0310, ObjClassMakeAs<gm0310>);
    // The turntable and the bridge a crank turns, and its gears.
    ObjClassSetMake(ObjClasses::gm0322, ObjClassMakeAs<gm0322>);
    ObjClassSetMake(ObjClasses::gm0333, ObjClassMakeAs<gm0333>);
    ObjClassSetMake(ObjClasses::gm0324, ObjClassMakeAs<gm0324>);
    ObjClassSetMake(ObjClasses::gm0326, ObjClassMakeAs<gm0326>);
    ObjClassSetMake(ObjClasses::gm0327, ObjClassMakeAs<gm0327>);
    // The damage zone and the rising blocks (gm0405's row serves gm0406).
    ObjClassSetMake(ObjClasses::gm0403, ObjClassMakeAs<gm0403>);
    ObjClassSetMake(ObjClasses::gm0405, ObjClassMakeAs<gm0405>);
    ObjClassSetMake(ObjClasses::gm0407, ObjClassMakeAs<gm0407>);
    // After gm0410 the numbers go on at gm0414. The three between them, gm0411 to gm0413, are
    // wheels and are made through the gm03e0 row above, so they need no row in this place.
    ObjClassSetMake(ObjClasses::gm0410, ObjClassMakeAs<gm0410>);
    // The machine's parts (gm041a's row serves gm041b and gm0422).
    ObjClassSetMake(ObjClasses::gm0414, ObjClassMakeAs<gm0414>);
    ObjClassSetMake(ObjClasses::gm0415, ObjClassMakeAs<gm0415>);
    ObjClassSetMake(ObjClasses::gm0418, ObjClassMakeAs<gm0418>);
    ObjClassSetMake(ObjClasses::gm0419, ObjClassMakeAs<gm0419>);
    // The ids served here are not neighbours throughout: gm041a and gm041b are, but gm0422 lies
    // beyond gm041c and gm0421, which have classes of their own.
    ObjClassSetMake(ObjClasses::gm041a, ObjClassMakeAs<gm041a>);
    ObjClassSetMake(ObjClasses::gm041c, ObjClassMakeAs<gm041c>);
    // The swinging, hanging and carried parts.
    ObjClassSetMake(ObjClasses::gm0421, ObjClassMakeAs<gm0421>);
    // gm0422 is skipped between this row and the one above because the gm041a row already serves
    // it.
    ObjClassSetMake(ObjClasses::gm0423, ObjClassMakeAs<gm0423>);
    ObjClassSetMake(ObjClasses::gm0424, ObjClassMakeAs<gm0424>);
    ObjClassSetMake(ObjClasses::gm0428, ObjClassMakeAs<gm0428>);
    ObjClassSetMake(ObjClasses::gm0429, ObjClassMakeAs<gm0429>);
    // The travelling set pieces of both runs; the course's progress is
    // their scale source's factor.
    ObjClassSetMake(ObjClasses::gm0036, ObjClassMakeAs<gm0590>);
    // gm0590 gets its scale factor through this reader. CourseGimmicks::SetProgressSource gives a
    // piece its source object, and the reader looks up that object's progress. With
    // SetProgress(source, 0.25f) done before, for example, it returns 0.25. It captures nothing
    // and reads the table on each call, so a later SetProgress is seen without setting the reader
    // again.
    gm0590::SetScaleFactorHook([](const cObj* source) {
        // For reads the serial from the source, so a source that is not null must still be a live
        // object. It also creates the words when there are none yet.
        const CourseGimmicks::cWords* w = CourseGimmicks::For(source);
        // Null arises only from a null source. A source whose progress was not set gives 0 as
        // well, because new words start with progress 0, so both cases mean a factor of zero and
        // not an unscaled piece.
        return w != nullptr ? w->progress : 0.0f;
    });
}
