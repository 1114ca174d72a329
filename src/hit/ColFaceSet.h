#pragma once
// The faces a run of thread queries may meet, gathered once: from every mesh
// a thread query searches, the faces that pass the filter of the masks (with
// no object ignored) and whose corners reach a box. For segments and spheres
// inside that box the tests answer as ColQueryThreadTestSegment and
// ColQueryThreadSphere with those masks: each face with the leaf sweeps'
// arithmetic, each mesh behind the queries' own bound tests (the leaves a
// sphere's search takes hold every face it can meet while fewer than 32
// meet it).

#include "hit/ColQueryThread.h"
#include "hit/geom/GeomTriangles.h"

class cHitScr;

class cColFaceSet {
public:
    static constexpr int kFaces = 256;
    static constexpr int kMeshes = 32;

    // 0, with the set left empty, when more than kFaces faces or kMeshes
    // meshes reach the box: the thread queries must answer then.
    int Gather(const D3DXVECTOR3& max, const D3DXVECTOR3& min, ColMask ex, ColMask ty);
    void Clear() { faceCount_ = meshCount_ = lastMet_ = 0; }
    int GetFaceCount() const { return faceCount_; }
    // 0 exactly when the thread query answers 0. The thread query's walk
    // across the leaves may stop before a face the segment meets, so 1 is
    // only a maybe: TestSegment then takes the thread query.
    int MeetsSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b) const;
    int TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b) const;
    // The thread query's answer.
    int TestSphere(const D3DXVECTOR4& c, float r) const;

private:
    struct cFace {
        D3DXVECTOR3 centre; // as the bound test sees it
        float radius;       // scaled
        D3DXVECTOR3 v[3];
        D3DXVECTOR3 n;
        const Geom::TriangleRecord* record;
        int mesh; // in meshes_
        // A box holding every point the segment and static sphere tests
        // can take as met on the face (everything for a face too thin to
        // bound that way). A sphere moving less than 1e-3 meets it within 3e-3
        // of the sphere beyond its path.
        D3DXVECTOR3 lo, hi;
    };
    struct cMesh {
        const cHitScr* mesh;
    };
    // The faces of the meshes the query's leaf search takes that reach
    // its bound sphere, tested until one is met.
    int Sweep(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, bool segment) const;

    cFace faces_[kFaces];
    cMesh meshes_[kMeshes];
    int faceCount_ = 0, meshCount_ = 0;
    ColMask exclude_ = 0, type_ = 0;
    mutable int lastMet_ = 0;
};

namespace ColQueryThread {
// The calling thread's face set.
cColFaceSet& FaceSetObject();
} // namespace ColQueryThread
