#pragma once
// The shape-pair tests of attack against damage volumes: one table of 4 x 6
// entries by attack kind and damage kind. Each entry reads the world points
// and radii (after the hit phase's world update), writes the contact point
// into the damage volume (w = 1) and answers non-zero on contact. Kinds
// outside the table, and the inert damage kinds, never touch.

class cAtHit;
class cDmgWk;

namespace HitPairs {

int Test(const cAtHit& attack, cDmgWk& damage);
// The attack kinds (bit k: kind k) Test can find in contact with a damage
// volume of this kind; the table's empty entries and kinds outside it never
// touch, whatever the shapes.
unsigned AttackKindsTouching(int damageKind);

// Box against box: the damage box is rebuilt first; then each box's eight
// corners against the other's face planes, then each box's twelve edges
// against the other box. An edge contact reports the edge's midpoint.
int BoxBox(const cAtHit& attack, cDmgWk& damage);

} // namespace HitPairs
