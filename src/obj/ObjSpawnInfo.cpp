/*
 * Carries an object's starting state from the code that fills it in to the object itself. Init
 * sets neutral defaults, CopyFrom duplicates a record, and ApplyTo writes the values into a cObj,
 * which ApplySpawnInfo reaches by forwarding. Init and CopyFrom name the fields one by one, so a
 * new field has to be added to both, and to ApplyTo if the object needs it.
 */
#include "obj/ObjSpawnInfo.h"

#include "obj/cObj.h"

void ObjSpawnInfo::Init()
{
    spawnKey = 0;
    variant = 0;
    spawnWordA = 0;
    spawnWordB = 0;
    spawnFlags = 0;
    angles[0] = angles[1] = angles[2] = 0.0f;
    dropItem = -1;
    scale[0] = scale[1] = scale[2] = 1.0f;
    D3DXMatrixIdentity(&rotation);
    // With w at 1 the position transforms as a point and takes up a matrix's translation.
    position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    spawnByte = 0;
    drawLayer = 0;
    lightMode = kLightModeNone;
    placementByte = 0;
    placementFlags = 0;
    spawnFlagByte = 0;
    itemExtraByte = 0;
    entryWord = -1;
    spawnWordC = 0;
    placementRecord = nullptr;
    placementEntry = nullptr;
}

void cObj::ApplySpawnInfo(const ObjSpawnInfo& spawn)
{
    spawn.ApplyTo(*this);
}

// placementByte, placementFlags and entryWord stay in the record and are not passed to the object
// here.
void ObjSpawnInfo::ApplyTo(cObj& object) const
{
    object.variant = variant;
    object.spawnWordA = spawnWordA;
    object.spawnWordB = spawnWordB;
    object.spawnFlags = spawnFlags;
    object.spawnKey = spawnKey;
    object.Position() = position;
    D3DXVECTOR4& a = object.Angles();
    a.x = angles[0];
    a.y = angles[1];
    a.z = angles[2];
    object.dropItem = dropItem;
    object.spawnByte = spawnByte;
    object.itemExtraByte = itemExtraByte;
    object.SetRotationMatrix(rotation);
    object.SetDrawLayer(drawLayer);
    if (lightMode == kLightModeMask4)
        object.SetLightMask(4);
    else if (lightMode == kLightModeMask1)
        object.SetLightMask(1);
    D3DXVECTOR4& s = object.Scale();
    s.x = scale[0];
    s.y = scale[1];
    s.z = scale[2];
    object.spawnWordC = spawnWordC;
    object.placementLink.Set(placementRecord, placementEntry);
    // Only bit 0 counts, and a clear bit does not remove a flag the object already has.
    if ((spawnFlagByte & 1) != 0)
        object.flags.fetch_or(cObj::kFlagSpawnFlag);
    // Comes after SetRotationMatrix so that the inverse follows the new rotation.
    object.RebuildInverseRotation();
}

ObjSpawnInfo* ObjSpawnInfo::CopyFrom(ObjSpawnInfo* destination, const ObjSpawnInfo& source)
{
    // A null destination or a copy onto itself is accepted and changes nothing.
    if (destination == nullptr || destination == &source)
        return destination;
    ObjSpawnInfo& d = *destination;
    d.spawnKey = source.spawnKey;
    d.variant = source.variant;
    d.spawnWordA = source.spawnWordA;
    d.spawnWordB = source.spawnWordB;
    d.spawnFlags = source.spawnFlags;
    for (int i = 0; i < 3; ++i) {
        d.angles[i] = source.angles[i];
        d.scale[i] = source.scale[i];
    }
    d.dropItem = source.dropItem;
    d.rotation = source.rotation;
    d.position = source.position;
    d.spawnByte = source.spawnByte;
    d.drawLayer = source.drawLayer;
    d.lightMode = source.lightMode;
    d.placementByte = source.placementByte;
    d.placementFlags = source.placementFlags;
    d.spawnFlagByte = source.spawnFlagByte;
    d.itemExtraByte = source.itemExtraByte;
    d.entryWord = source.entryWord;
    d.spawnWordC = source.spawnWordC;
    d.placementRecord = source.placementRecord;
    d.placementEntry = source.placementEntry;
    return destination;
}
