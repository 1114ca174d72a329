#pragma once
// Gimmick base objects made through the factory table on the model tests'
// heap, with a three-bone model (and a motion of n frames) as their pack.
// A test may put a class of its own in place of a base's make step; the
// bases' own steps come back at the end.

#include "obj/catalogue/ObjClassFixture.h"

#include "gimmick/base/GimmickBaseMakes.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct GimmickFixture : ObjClassFixture {
    void SetUp() override
    {
        ObjClassFixture::SetUp();
        InstallGimmickBaseMakes();
    }
    void TearDown() override
    {
        ObjClassFixture::TearDown();
        InstallGimmickBaseMakes();
    }
    // Objects of the base are made as T from now on.
    template <class T>
    static void MakeBaseAs(ObjBase base)
    {
        ObjBaseSetMake(base, ObjClassMakeAs<T>, ObjClassMakeAs<T>);
    }
};
