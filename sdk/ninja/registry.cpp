// The 3-D library's rows of the dispatch table, one per native, and its
// natives for the interpreter's self-test.
#include "bridge/dispatch.h"
#include "bridge/stubs.h"
#include "diagnostics/self_test.h"
#include "sdk/ninja/ninja.h"

namespace {

using bridge::carried;
// Each row binds a guest address to the native that answers for it, with the name as text. Address
// and function are template arguments, so a native whose signature changes in ninja.h reaches its
// row at the next build without an edit here. The bodies in palette.cpp and surface.cpp repeat the
// same name and address in NINJA_ENTRY, as njSetPaletteBank does with 0x8C012C80, so the two
// places must be changed together. The rows stand in rising address order, which makes a duplicate
// or a misplaced row easy to spot.
const bridge::DispatchRow kRows[] = {
    carried<0x8C010138, &game::njSetCurrentContext>("njSetCurrentContext"),
    carried<0x8C01014C, &game::njInitContext>("njInitContext"),
    carried<0x8C0101B2, &game::njTextureFilterMode>("njTextureFilterMode"),
    carried<0x8C0101EC, &game::njTextureClampMode>("njTextureClampMode"),
    carried<0x8C010222, &game::njColorBlendingMode>("njColorBlendingMode"),
    carried<0x8C0103A0, &game::njFogMode>("njFogMode"),
    carried<0x8C0103F4, &game::njUserClipping>("njUserClipping"),
    carried<0x8C010614, &game::njSetBackColor>("njSetBackColor"),
    carried<0x8C0108F8, &game::njSetEORCallback>("njSetEORCallback"),
    carried<0x8C010910, &game::njEORCallback>("njEORCallback"),
    carried<0x8C010926, &game::njEOVCallback>("njEOVCallback"),
    carried<0x8C01098A, &game::njInitDevice>("njInitDevice"),
    carried<0x8C0109DE, &game::njInitSystem>("njInitSystem"),
    carried<0x8C010D60, &game::njInitGlobal>("njInitGlobal"),
    carried<0x8C010E90, &game::njInitGlobal2>("njInitGlobal2"),
    carried<0x8C010F28, &game::njInitVertexBufferEx>("njInitVertexBufferEx"),
    carried<0x8C011132, &game::njCalcVertexBufferSize>("njCalcVertexBufferSize"),
    carried<0x8C011216, &game::njExitSystem>("njExitSystem"),
    carried<0x8C01126A, &game::njSetWaitVsyncCount>("njSetWaitVsyncCount"),
    carried<0x8C011272, &game::kmWaitVBlank>("kmWaitVBlank"),
    carried<0x8C011344, &game::njStartDraw>("njStartDraw"),
    carried<0x8C011484, &game::njRender>("njRender"),
    carried<0x8C011566, &game::njBeginPass>("njBeginPass"),
    carried<0x8C0115D0, &game::njEndPass>("njEndPass"),
    carried<0x8C01163A, &game::njSetPunchThroughMode>("njSetPunchThroughMode"),
    carried<0x8C01167C, &game::njStartVertexOpaque>("njStartVertexOpaque"),
    carried<0x8C0116C4, &game::njStartVertexTrans>("njStartVertexTrans"),
    carried<0x8C01170A, &game::njStartVertex>("njStartVertex"),
    carried<0x8C011734, &game::njStartVertexIntensityOpaque>("njStartVertexIntensityOpaque"),
    carried<0x8C0117BC, &game::njStartVertexIntensityOpaqueSpec>("njStartVertexIntensityOpaqueSpec"),
    carried<0x8C01183C, &game::njStartVertexIntensityTrans>("njStartVertexIntensityTrans"),
    carried<0x8C01189A, &game::njStartVertexIntensityTransSpec>("njStartVertexIntensityTransSpec"),
    carried<0x8C011938, &game::njStartVertexIntensity>("njStartVertexIntensity"),
    carried<0x8C011974, &game::njStartVertexNonTexOpaque>("njStartVertexNonTexOpaque"),
    carried<0x8C0119A6, &game::njStartVertexNonTexTrans>("njStartVertexNonTexTrans"),
    carried<0x8C0119D2, &game::njStartVertexTexOpaque>("njStartVertexTexOpaque"),
    carried<0x8C011A0A, &game::njStartVertexTexTrans>("njStartVertexTexTrans"),
    carried<0x8C011B50, &game::njStartVertexNonTexOpaqueIntens>("njStartVertexNonTexOpaqueIntens"),
    carried<0x8C011BE2, &game::njStartVertexTexOpaqueIntens>("njStartVertexTexOpaqueIntens"),
    carried<0x8C011C54, &game::njStartVertexTexTransIntens>("njStartVertexTexTransIntens"),
    carried<0x8C011D0C, &game::njStartVertexTexTransIntensH>("njStartVertexTexTransIntensH"),
    carried<0x8C011DE4, &game::njStartVertexNonTexSpriteTrans>("njStartVertexNonTexSpriteTrans"),
    carried<0x8C011EDA, &game::njEndVertex>("njEndVertex"),
    carried<0x8C0120AC, &game::njSetkmCnkBlendMode>("njSetkmCnkBlendMode"),
    carried<0x8C012134, &game::njCheckAttrGlobalIndex>("njCheckAttrGlobalIndex"),
    carried<0x8C012264, &game::njCheckTextureFormatLow>("njCheckTextureFormatLow"),
    carried<0x8C012532, &game::njGetTextureLevel>("njGetTextureLevel"),
    carried<0x8C0125C0, &game::njTextureSizeAddDummy>("njTextureSizeAddDummy"),
    carried<0x8C012A10, &game::njTextureSize_Normal>("njTextureSize_Normal"),
    carried<0x8C012A42, &game::njTextureSize_VQ>("njTextureSize_VQ"),
    carried<0x8C012A90, &game::njTextureSize_Palettized>("njTextureSize_Palettized"),
    carried<0x8C012ADA, &game::njTextureSize_SVQ>("njTextureSize_SVQ"),
    carried<0x8C012B38, &game::njTextureSize_VQPalette>("njTextureSize_VQPalette"),
    carried<0x8C012BD4, &game::njCreateTextureSurface>("njCreateTextureSurface"),
    carried<0x8C012C80, &game::njSetPaletteBank>("njSetPaletteBank"),
    carried<0x8C012D50, &game::njSetPaletteMode>("njSetPaletteMode"),
    carried<0x8C012DC2, &game::njSetPaletteData>("njSetPaletteData"),
    carried<0x8C012E82, &game::njLoadPaletteData>("njLoadPaletteData"),
    carried<0x8C012F00, &game::njReleaseTextureAll>("njReleaseTextureAll"),
    carried<0x8C012F9C, &game::njReleaseTextureLN>("njReleaseTextureLN"),
    carried<0x8C013074, &game::njReleaseTexture>("njReleaseTexture"),
    carried<0x8C01310C, &game::njSetTextureName>("njSetTextureName"),
    carried<0x8C013114, &game::njSetTextureNumG>("njSetTextureNumG"),
    carried<0x8C013168, &game::ConvertUVnum>("ConvertUVnum"),
    carried<0x8C0131BE, &game::njSetTextureParamEx>("njSetTextureParamEx"),
    carried<0x8C01327C, &game::FUN_8c01327c>("FUN_8c01327c"),
    carried<0x8C0132A4, &game::njCheckFileName>("njCheckFileName"),
    carried<0x8C01330A, &game::njCheckPaletteType>("njCheckPaletteType"),
    carried<0x8C013374, &game::njInitTexManage>("njInitTexManage"),
    carried<0x8C01339E, &game::njInitTexSystem>("njInitTexSystem"),
    carried<0x8C0133D0, &game::njSearchTexManage>("njSearchTexManage"),
    carried<0x8C013408, &game::njGetTexManageNum>("njGetTexManageNum"),
    carried<0x8C013470, &game::njSearchTexManageBank>("njSearchTexManageBank"),
    carried<0x8C0134A2, &game::njFreeTexManage>("njFreeTexManage"),
    carried<0x8C013530, &game::njConvertSmallVQToMem>("njConvertSmallVQToMem"),
    carried<0x8C013676, &game::njLoadTexturePart>("njLoadTexturePart"),
    carried<0x8C01376C, &game::njLoadPvrHeader>("njLoadPvrHeader"),
    carried<0x8C0137E8, &game::njGetTexSurfaceEx>("njGetTexSurfaceEx"),
    carried<0x8C013958, &game::njLoadTextureFinishDMA>("njLoadTextureFinishDMA"),
    carried<0x8C013DDA, &game::njSearchTextureManageNum>("njSearchTextureManageNum"),
    carried<0x8C013EF8, &game::njSetTextureManageNum>("njSetTextureManageNum"),
    carried<0x8C013F86, &game::njLinkTexlist>("njLinkTexlist"),
    carried<0x8C013FB4, &game::njLoadTexturePartManageNum>("njLoadTexturePartManageNum"),
    carried<0x8C013FFA, &game::njLoadTextureManageNum>("njLoadTextureManageNum"),
    carried<0x8C01406A, &game::njEntryTextureManageNum>("njEntryTextureManageNum"),
    carried<0x8C014114, &game::njInitTextureEx>("njInitTextureEx"),
    carried<0x8C01412C, &game::njExitTexture>("njExitTexture"),
    carried<0x8C014132, &game::njSetTexture>("njSetTexture"),
    carried<0x8C014144, &game::njSetTextureNum>("njSetTextureNum"),
    carried<0x8C014174, &game::njCalcTexture>("njCalcTexture"),
    carried<0x8C01420C, &game::njInitTextureErrStat>("njInitTextureErrStat"),
    carried<0x8C014250, &game::njCalcPointEx>("njCalcPointEx"),
    carried<0x8C01426C, &game::njPopMatrixEx>("njPopMatrixEx"),
    carried<0x8C01429C, &game::njPushMatrixEx>("njPushMatrixEx"),
    carried<0x8C014418, &game::njRotateEx>("njRotateEx"),
    carried<0x8C0144B0, &game::njScaleEx>("njScaleEx"),
    carried<0x8C0144F0, &game::njTranslateEx>("njTranslateEx"),
    carried<0x8C014508, &game::njCalcPoint>("njCalcPoint"),
    carried<0x8C014564, &game::njCalcVector>("njCalcVector"),
    carried<0x8C014714, &game::njGetMatrix>("njGetMatrix"),
    carried<0x8C014740, &game::njGetTranslation>("njGetTranslation"),
    carried<0x8C014764, &game::njInitMatrix>("njInitMatrix"),
    carried<0x8C0151BC, &game::njPostMultiMatrix>("njPostMultiMatrix"),
    carried<0x8C0152AC, &game::njPushMatrix>("njPushMatrix"),
    carried<0x8C015310, &game::njRotateX>("njRotateX"),
    carried<0x8C0153A4, &game::njRotateY>("njRotateY"),
    carried<0x8C015440, &game::njRotateZ>("njRotateZ"),
    carried<0x8C0154DC, &game::njScale>("njScale"),
    carried<0x8C01557C, &game::njSetMatrix>("njSetMatrix"),
    carried<0x8C0155F0, &game::njTranslate>("njTranslate"),
    carried<0x8C015658, &game::njUnitMatrix>("njUnitMatrix"),
    carried<0x8C0156C4, &game::njUnitRotPortion>("njUnitRotPortion"),
    carried<0x8C015730, &game::njCos>("njCos"),
    carried<0x8C015740, &game::njSin>("njSin"),
    carried<0x8C01574C, &game::njSqrt>("njSqrt"),
    carried<0x8C01577C, &game::njTan>("njTan"),
    carried<0x8C01578C, &game::njDrawPolygon>("njDrawPolygon"),
    carried<0x8C015828, &game::njFogEnable>("njFogEnable"),
    carried<0x8C01582E, &game::njFogDisable>("njFogDisable"),
    carried<0x8C015836, &game::njFadeEnable>("njFadeEnable"),
    carried<0x8C01583C, &game::njFadeDisable>("njFadeDisable"),
    carried<0x8C015844, &game::njSetFogColor>("njSetFogColor"),
    carried<0x8C015876, &game::njExecuteFade>("njExecuteFade"),
    carried<0x8C01589E, &game::njSetFogTable>("njSetFogTable"),
    carried<0x8C0158BC, &game::njGenerateFogTable3>("njGenerateFogTable3"),
    carried<0x8C0159E8, &game::njCollisionCheckSS>("njCollisionCheckSS"),
    carried<0x8C015C74, &game::njRotateZCameraEx>("njRotateZCameraEx"),
    carried<0x8C015EE2, &game::njCameraExLookAt>("njCameraExLookAt"),
    carried<0x8C016096, &game::njSetCamera>("njSetCamera"),
    carried<0x8C02F5B4, &game::njInit3D>("njInit3D"),
    carried<0x8C02F5E0, &game::njControl3D>("njControl3D"),
    carried<0x8C02F5E6, &game::njSetConstantAttr>("njSetConstantAttr"),
    carried<0x8C02F5F0, &game::njSetConstantMaterial>("njSetConstantMaterial"),
    carried<0x8C02F654, &game::njCalcScreen>("njCalcScreen"),
    carried<0x8C02F6B8, &game::njClipZ>("njClipZ"),
    carried<0x8C02F6F0, &game::njSetAspect>("njSetAspect"),
    carried<0x8C02F738, &game::njSetPerspective>("njSetPerspective"),
    carried<0x8C02F79C, &game::njCalcLine2D>("njCalcLine2D"),
    carried<0x8C02F854, &game::njDrawLine2DExSetStrip>("njDrawLine2DExSetStrip"),
    carried<0x8C02F870, &game::njDrawLineExStart>("njDrawLineExStart"),
    carried<0x8C02F8B2, &game::njDrawLineExEnd>("njDrawLineExEnd"),
    carried<0x8C02FC14, &game::njDrawLine3DExSetStrip>("njDrawLine3DExSetStrip"),
    carried<0x8C02FCC0, &game::njDrawPolygon2DExStart>("njDrawPolygon2DExStart"),
    carried<0x8C02FCEE, &game::njDrawPolygon2DExEnd>("njDrawPolygon2DExEnd"),
    carried<0x8C02FD14, &game::njDrawPolygon2DExSetData>("njDrawPolygon2DExSetData"),
    carried<0x8C030548, &game::njDrawPolygon3DExEnd>("njDrawPolygon3DExEnd"),
    carried<0x8C030558, &game::njDrawTexture2DExStart>("njDrawTexture2DExStart"),
    carried<0x8C030586, &game::njDrawTexture2DExEnd>("njDrawTexture2DExEnd"),
    carried<0x8C0305AC, &game::njDrawTexture2DExSetData>("njDrawTexture2DExSetData"),
    carried<0x8C030614, &game::njDrawTexture3DEx>("njDrawTexture3DEx"),
    carried<0x8C030764, &game::njTextureClip3DP>("njTextureClip3DP"),
    carried<0x8C030904, &game::njTextureNearClip3DP>("njTextureNearClip3DP"),
    carried<0x8C030DDC, &game::njDrawTexture3DExStart>("njDrawTexture3DExStart"),
    carried<0x8C030E24, &game::njDrawTexture3DExSetData>("njDrawTexture3DExSetData"),
    carried<0x8C030EC0, &game::njDrawTexture3DExEnd>("njDrawTexture3DExEnd"),
};
// Constructing this object during static initialisation hands the rows over under the library's
// name; no function has to be called for it. It must stay below kRows, since objects of one source
// file are initialised in the order of their definitions.
const bridge::Registrar kRegistrar("ninja", kRows);

// The self-test's plain forms; the matrix product and inverse are the
// interpreter stubs, as no native replaces them.
const bool kSelfTest = [] {
  // The lambda around these lines runs once, during static initialisation, and its true is there
  // just to give kSelfTest a value. The real effect is the filling of this shared table through
  // the reference; a copy taken here would leave the self-test's own table unfilled.
  sh4::SelfTestNatives& n = sh4::self_test_natives();
  // The self-test passes guest addresses as plain 32-bit numbers, while the natives want typed
  // gptr values. The adapters only change the type: the address stays the same, and operands and
  // results stay in guest memory.
  n.njCalcPoint = [](uint32_t m, uint32_t p, uint32_t out) {
    game::njCalcPoint(gptr<float>(m), gptr<float>(p), gptr<float>(out));
  };
  // The signature is the same as that of njCalcPoint, so a mix-up of the two would still compile.
  // The field and the native it calls have to be matched by name.
  n.njCalcVector = [](uint32_t m, uint32_t v, uint32_t out) {
    game::njCalcVector(gptr<float>(m), gptr<float>(v), gptr<float>(out));
  };
  // An address of 0 passes through unchanged, so the self-test can also reach the current matrix
  // this way.
  n.njUnitMatrix = [](uint32_t m) { game::njUnitMatrix(gptr<float>(m)); };
  // This name has no row in kRows, unlike njPostMultiMatrix, which takes the same arguments.
  // Calling that one here would compile and put a different function under test.
  n.njMultiMatrix = [](uint32_t m, uint32_t other) { game::njMultiMatrix(gptr<float>(m), gptr<float>(other)); };
  // The three offsets travel as float values, whereas njTranslateEx below takes the address of a
  // vector in guest memory. The self-test can thus reach both ways of passing the same kind of
  // operand.
  n.njTranslate = [](uint32_t m, float x, float y, float z) { game::njTranslate(gptr<float>(m), x, y, z); };
  // The angle goes on as the library's own integer, with no conversion to radians or degrees. The
  // same holds for the Y and Z rotations, whose adapters differ from this one in nothing but the
  // native called.
  n.njRotateX = [](uint32_t m, int32_t a) { game::njRotateX(gptr<float>(m), a); };
  n.njRotateY = [](uint32_t m, int32_t a) { game::njRotateY(gptr<float>(m), a); };
  n.njRotateZ = [](uint32_t m, int32_t a) { game::njRotateZ(gptr<float>(m), a); };
  // Same parameter list as njTranslate, so here too the compiler would not notice if the wrong one
  // were called.
  n.njScale = [](uint32_t m, float x, float y, float z) { game::njScale(gptr<float>(m), x, y, z); };
  // Works in place on the one matrix it is given. Like the product above, it has no row in the
  // table.
  n.njInvertMatrix = [](uint32_t m) { game::njInvertMatrix(gptr<float>(m)); };
  // The destination comes first and the source second, the order of ninja.h. Both are float
  // matrices, so swapped arguments would compile and copy the wrong way.
  n.njSetMatrix = [](uint32_t m, uint32_t s) { game::njSetMatrix(gptr<float>(m), gptr<float>(s)); };
  // Takes one address, the destination; there is no argument by which a test could choose the
  // source matrix.
  n.njGetMatrix = [](uint32_t m) { game::njGetMatrix(gptr<float>(m)); };
  // These three need no adapter: their parameters and results are plain numbers on both sides, so
  // the function's own address fits the field. A change of signature in ninja.h would stop the
  // build here.
  n.njSin = &game::njSin;
  n.njCos = &game::njCos;
  n.njSqrt = &game::njSqrt;
  // The Ex forms have no matrix parameter, and their operands are read through an address. A test
  // therefore has to write the vector to guest memory before the call.
  n.njTranslateEx = [](uint32_t v) { game::njTranslateEx(gptr<float>(v)); };
  // The angles are wrapped as integers, the one operand in this table that is not a float array.
  // Wrapping them as float would not match the native's parameter. The order argument is passed by
  // value.
  n.njRotateEx = [](uint32_t angles, int32_t order) { game::njRotateEx(gptr<int32_t>(angles), order); };
  n.njScaleEx = [](uint32_t v) { game::njScaleEx(gptr<float>(v)); };
  // The source comes before the destination, as in njCalcPoint, but the leading matrix argument is
  // absent.
  n.njCalcPointEx = [](uint32_t v, uint32_t out) { game::njCalcPointEx(gptr<float>(v), gptr<float>(out)); };
  n.njUnitRotPortion = [](uint32_t m) { game::njUnitRotPortion(gptr<float>(m)); };
  // Here the matrix is the input and the second address receives the result, the reverse of
  // njSetMatrix, where the first address is written.
  n.njGetTranslation = [](uint32_t m, uint32_t out) { game::njGetTranslation(gptr<float>(m), gptr<float>(out)); };
  // No result of its own: the adapter answers 0.
  n.njCalcScreen = [](uint32_t p, uint32_t sx, uint32_t sy) {
    // The two screen coordinates go to two separate addresses, so a test has to supply room for a
    // float at each.
    game::njCalcScreen(gptr<float>(p), gptr<float>(sx), gptr<float>(sy));
    // The braced type makes the lambda's deduced return type int32_t, which spares it a written
    // one.
    return int32_t{0};
  };
  // Unlike njCalcScreen, this native has a result of its own, and the adapter has to return it for
  // the test to see it.
  n.njCollisionCheckSS = [](uint32_t a, uint32_t b) {
    return game::njCollisionCheckSS(gptr<float>(a), gptr<float>(b));
  };
  // Push and pop take no arguments and return int32_t, so they too are stored directly. They act
  // on the shared matrix stack, so a test that pushes has to pop as well if it wants to leave the
  // stack as it was.
  n.njPushMatrixEx = &game::njPushMatrixEx;
  n.njPopMatrixEx = &game::njPopMatrixEx;
  // Of the Start, SetData and End calls for 2-D textures, only this middle one is in the table.
  // The count is passed by value and the vertices by address.
  n.njDrawTexture2DExSetData = [](uint32_t v, int32_t count) { game::njDrawTexture2DExSetData(gptr<float>(v), count); };
  return true;
}();

} // namespace

namespace game::ninja {
// Referred to by the library's other objects so that the registry is linked
// with them.
const void* registry() {
  // A linker may leave out an object file of a static library when nothing refers to it, and then
  // neither initialiser above would run: no rows would be registered and the self-test table would
  // stay unfilled. A call to this function from another object prevents that. The array names both
  // objects, so each is referred to from here; their types differ, hence the void pointers.
  static const void* const anchors[] = {&kRegistrar, &kSelfTest};
  // One address is enough for the caller, as the array already refers to both objects. It is never
  // null, being the address of a static object.
  return anchors[0];
}
} // namespace game::ninja
