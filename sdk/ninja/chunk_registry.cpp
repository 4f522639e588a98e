// The chunk models' rows of the dispatch table, one per native that has a
// guest address; the natives still waiting for one are listed by name.
#include "bridge/dispatch.h"
#include "sdk/ninja/chunk.h"

namespace {

using bridge::carried;
// Ties guest addresses to the native functions that stand in for them, and hands the rows to the
// dispatcher through a registrar built during static initialization. Code that holds only a guest
// address, such as the readers and draw routines that chunk_play.cpp stores in guest memory,
// depends on these rows to reach the native version: 0x8C01A23A leads to njCnkEasyDrawModel.
// Natives without an address have no row and are kept in a separate list of names, which an
// accessor exposes. The address and function in a row are template arguments, so a misspelt
// function fails to compile, but a wrong address does not and would attach the native to the wrong
// place.
const bridge::DispatchRow kRows[] = {
    carried<0x8C011F24, &game::njSetkmColorMode>("njSetkmColorMode"),
    carried<0x8C012044, &game::njSetkmCnkTextureNum>("njSetkmCnkTextureNum"),
    carried<0x8C0165C8, &game::_njGetMotionFloat3>("_njGetMotionFloat3"),
    carried<0x8C01674E, &game::_njGetMotionSangle3>("_njGetMotionSangle3"),
    carried<0x8C016AC4, &game::njMotionIntLinearSA1>("njMotionIntLinearSA1"),
    carried<0x8C0173DC, &game::FUN_8c0173dc>("FUN_8c0173dc"),
    carried<0x8C017C28, &game::njCnkEasyPolygonClip>("njCnkEasyPolygonClip"),
    carried<0x8C017DEC, &game::njCnkEasyPolygonNearClip>("njCnkEasyPolygonNearClip"),
    carried<0x8C01835C, &game::njCnkEasyPolygon>("njCnkEasyPolygon"),
    carried<0x8C018F1C, &game::njCnkEasyTextureClip>("njCnkEasyTextureClip"),
    carried<0x8C019140, &game::njCnkEasyTextureNearClip>("njCnkEasyTextureNearClip"),
    carried<0x8C0196FC, &game::njCnkEasyTexture>("njCnkEasyTexture"),
    carried<0x8C019890, &game::njCnkEasyVertexVD8>("njCnkEasyVertexVD8"),
    carried<0x8C0199D4, &game::njCnkEasyVertexVND8>("njCnkEasyVertexVND8"),
    carried<0x8C019B60, &game::njCnkEasyVertexVN>("njCnkEasyVertexVN"),
    carried<0x8C019CA4, &game::njCnkSetEasyLight>("njCnkSetEasyLight"),
    carried<0x8C019CB2, &game::njCnkSetEasyLightIntensity>("njCnkSetEasyLightIntensity"),
    carried<0x8C019CC0, &game::njCnkSetEasyLightColor>("njCnkSetEasyLightColor"),
    carried<0x8C019CD0, &game::njCnkEasyPlist>("njCnkEasyPlist"),
    carried<0x8C01A0E4, &game::njCnkEasyVlist>("njCnkEasyVlist"),
    carried<0x8C01A23A, &game::njCnkEasyDrawModel>("njCnkEasyDrawModel"),
    carried<0x8C01A296, &game::njCnkEasyDrawObject>("njCnkEasyDrawObject"),
    carried<0x8C01A2C8, &game::njCnkSetEasyMultiLight>("njCnkSetEasyMultiLight"),
    carried<0x8C01A2EA, &game::njCnkSetEasyMultiLightSwitch>("njCnkSetEasyMultiLightSwitch"),
    carried<0x8C01A322, &game::njCnkSetEasyMultiAmbient>("njCnkSetEasyMultiAmbient"),
    carried<0x8C01A330, &game::njCnkSetEasyMultiLightColor>("njCnkSetEasyMultiLightColor"),
    carried<0x8C01A348, &game::njCnkSetEasyMultiLightVectorEx>("njCnkSetEasyMultiLightVectorEx"),
    carried<0x8C01A380, &game::njCnkSetEasyMultiLightPoint>("njCnkSetEasyMultiLightPoint"),
    carried<0x8C01A3B2, &game::njCnkSetEasyMultiLightRange>("njCnkSetEasyMultiLightRange"),
    carried<0x8C01A3CA, &game::njCnkSetEasyMultiLightMatrices>("njCnkSetEasyMultiLightMatrices"),
    carried<0x8C01AB8C, &game::njCnkEasyMultiPolygon>("njCnkEasyMultiPolygon"),
    carried<0x8C01ACA8, &game::njCnkEasyMultiTextureClip>("njCnkEasyMultiTextureClip"),
    carried<0x8C01AF28, &game::njCnkEasyMultiTextureNearClip>("njCnkEasyMultiTextureNearClip"),
    carried<0x8C01B500, &game::njCnkEasyMultiTexture>("njCnkEasyMultiTexture"),
    carried<0x8C01BE98, &game::njCnkEasyMultiVertexVN>("njCnkEasyMultiVertexVN"),
    carried<0x8C01BFC4, &game::njCnkEasyMultiPlist>("njCnkEasyMultiPlist"),
    carried<0x8C01C43A, &game::njCnkEasyMultiVlist>("njCnkEasyMultiVlist"),
    carried<0x8C01C596, &game::njCnkEasyMultiDrawModel>("njCnkEasyMultiDrawModel"),
    carried<0x8C01C64C, &game::njCnkEasyMultiDrawObject>("njCnkEasyMultiDrawObject"),
    carried<0x8C01C65C, &game::njCnkSetSimpleLight>("njCnkSetSimpleLight"),
    carried<0x8C01C66A, &game::njCnkSetSimpleLightIntensity>("njCnkSetSimpleLightIntensity"),
    carried<0x8C01C678, &game::njCnkSetSimpleLightColor>("njCnkSetSimpleLightColor"),
    carried<0x8C01C688, &game::njCnkSimplePlist>("njCnkSimplePlist"),
    carried<0x8C01CE1A, &game::njCnkSimpleVlist>("njCnkSimpleVlist"),
    carried<0x8C01CF3E, &game::njCnkSimpleDrawModel>("njCnkSimpleDrawModel"),
    carried<0x8C01CF94, &game::njCnkSimpleDrawObject>("njCnkSimpleDrawObject"),
    carried<0x8C01D14C, &game::njCnkSimplePolygonClip>("njCnkSimplePolygonClip"),
    carried<0x8C020E80, &game::njCnkSimplePolygonNearClip>("njCnkSimplePolygonNearClip"),
    carried<0x8C02209C, &game::njCnkSimpleTextureClip>("njCnkSimpleTextureClip"),
    carried<0x8C022320, &game::njCnkSimpleTextureD8Clip>("njCnkSimpleTextureD8Clip"),
    carried<0x8C02480C, &game::njCnkSimpleTextureD8NearClip>("njCnkSimpleTextureD8NearClip"),
    carried<0x8C024E7C, &game::njCnkSimpleTextureD8>("njCnkSimpleTextureD8"),
    carried<0x8C02503C, &game::njCnkSimpleTextureDbClip>("njCnkSimpleTextureDbClip"),
    carried<0x8C0253F8, &game::njCnkSimpleTextureDbNearClip>("njCnkSimpleTextureDbNearClip"),
    carried<0x8C025888, &game::njCnkSimpleTextureDb>("njCnkSimpleTextureDb"),
    carried<0x8C028044, &game::njCnkSimpleTextureNearClip>("njCnkSimpleTextureNearClip"),
    carried<0x8C028558, &game::njCnkSimpleTexture>("njCnkSimpleTexture"),
    carried<0x8C0287C4, &game::njCnkSimpleVertexVD8>("njCnkSimpleVertexVD8"),
    carried<0x8C028ACC, &game::njCnkSimpleVertexVN>("njCnkSimpleVertexVN"),
    carried<0x8C028BEC, &game::njCnkSimpleMultiPlist>("njCnkSimpleMultiPlist"),
    carried<0x8C029612, &game::njCnkSimpleMultiVlist>("njCnkSimpleMultiVlist"),
    carried<0x8C029772, &game::njCnkSimpleMultiDrawModel>("njCnkSimpleMultiDrawModel"),
    carried<0x8C029828, &game::njCnkSimpleMultiDrawObject>("njCnkSimpleMultiDrawObject"),
    carried<0x8C029838, &game::njCnkSetSimpleMultiLight>("njCnkSetSimpleMultiLight"),
    carried<0x8C02985A, &game::njCnkSetSimpleMultiLightSwitch>("njCnkSetSimpleMultiLightSwitch"),
    carried<0x8C029892, &game::njCnkSetSimpleMultiAmbient>("njCnkSetSimpleMultiAmbient"),
    carried<0x8C0298A0, &game::njCnkSetSimpleMultiLightColor>("njCnkSetSimpleMultiLightColor"),
    carried<0x8C0298B8, &game::njCnkSetSimpleMultiLightVectorEx>("njCnkSetSimpleMultiLightVectorEx"),
    carried<0x8C0298F0, &game::njCnkSetSimpleMultiLightPoint>("njCnkSetSimpleMultiLightPoint"),
    carried<0x8C029922, &game::njCnkSetSimpleMultiLightRange>("njCnkSetSimpleMultiLightRange"),
    carried<0x8C02993A, &game::njCnkSetSimpleMultiLightMatrices>("njCnkSetSimpleMultiLightMatrices"),
    carried<0x8C02A174, &game::njCnkSimpleMultiPolygonDiffEnv>("njCnkSimpleMultiPolygonDiffEnv"),
    carried<0x8C02CF20, &game::njCnkSimpleMultiTextureDiff>("njCnkSimpleMultiTextureDiff"),
    carried<0x8C02F128, &game::njCnkSimpleMultiVertexVN>("njCnkSimpleMultiVertexVN"),
    carried<0x8C02F270, &game::njCnkModelClip>("njCnkModelClip"),
    carried<0x8C02F2E0, &game::njCnkSetMaterial>("njCnkSetMaterial"),
    carried<0x8C02F490, &game::njCnkTransformObject>("njCnkTransformObject"),
};
// Must stay below kRows: objects in one source file are initialized in the order they are defined,
// so the rows are ready when this constructor receives them. Both have static storage and last
// until the program ends. A new row needs no other step to be registered, but a native that gains
// an address should also leave the list of names below, or it would be reported as still waiting.
const bridge::Registrar kRegistrar("ninja chunks", kRows);

// Called directly only: a guessed address would misroute the calls, and calls
// by address still run the machine code.
const char* const kAwaitingAddress[] = {
    "_njGetMotionLinearKeys16",  "_njGetMotionLinearKeys",
    "njMotionIntLinearF3",       "njMotionIntOverhauserF3",
    "njMotionIntLinearSA3",      "_njGetMotionSangle1",
    "njSetCurMotionInfoSlot",    "njStartMotionEx",
    "njSetNextMotionNodeEx",     "njStartMotionObj",
    "njGetMotionNodeData",       "njMotionTransformEx",
    "_njPushPopMotionLink",      "njDrawMotionLink",
    "njCnkEasyDrawMotionLink",   "njCnkEasyMultiDrawMotionLink",
    "njCnkSimpleDrawMotionLink", "njCnkSimpleMultiDrawMotionLink",
};

} // namespace

namespace game::ninja {
// The registrar has internal linkage, so other source files can reach it only through this
// function. Referring to the function also makes a linker bring in this object file when it sits
// in a static library; without such a reference the file could be dropped, and its rows would not
// be registered. The pointer is untyped and serves as an identity, with no access to the rows.
const void* chunk_registry() { return &kRegistrar; }
// Returns a view of the static array, not a copy, so it stays valid for the whole run and the
// caller has nothing to free. The length comes from the array itself, 18 names at present, and
// follows when entries are added or removed. The names are plain strings that the compiler does
// not check against the functions, so renaming a native means changing its entry by hand.
std::span<const char* const> awaiting_address() { return kAwaitingAddress; }
} // namespace game::ninja
