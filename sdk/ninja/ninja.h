// The 3-D library's native core: start-up and global state, the current
// matrix and its stack, trigonometry and transforms, the camera, frames and
// passes, drawing contexts, polygon headers, primitives, lines, clipping, fog,
// the texture manager, texture surfaces and loads, palettes and the vertex
// buffers. Its state lives in guest memory at the library's addresses
// (globals.h).
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// Start-up and global state.
void njInitDevice();
void njInitGlobal();
// A gptr holds an address in guest memory, read through its addr member, and not a host pointer.
// The self-test adapters in registry.cpp build one straight from a 32-bit number.
void njInitContext(gptr<uint32_t> context);
void njInitGlobal2();
int32_t njInitSystem(uint32_t mode, uint32_t format, uint32_t vsyncs);
void njInit3D(gptr<void> buffer, int32_t count);
void njClipZ(float near_z, float far_z);
void njSetEORCallback(uint32_t function);
void njSetWaitVsyncCount(int32_t count);
void njSetBackColor(uint32_t c0, uint32_t c1, uint32_t c2);
void njExitSystem();
uint32_t njCalcVertexBufferSize(gptr<uint32_t> info);
void njInitVertexBufferEx(gptr<uint32_t> info);

// The current matrix and the matrix stack (a matrix address of 0 is the
// current matrix).
void njInitMatrix(gptr<float> buffer, int32_t depth);
void njUnitMatrix(gptr<float> m);
void njSetMatrix(gptr<float> d, gptr<float> s);
void njGetMatrix(gptr<float> d);
void njRotateX(gptr<float> m, int32_t angle);
void njRotateY(gptr<float> m, int32_t angle);
void njRotateZ(gptr<float> m, int32_t angle);
void njRotateEx(gptr<int32_t> angles, int32_t order);
void njScale(gptr<float> m, float x, float y, float z);
void njScaleEx(gptr<float> p);
void njTranslate(gptr<float> m, float x, float y, float z);
void njTranslateEx(gptr<float> p);
void njUnitRotPortion(gptr<float> m);
void njGetTranslation(gptr<float> m, gptr<float> p);
// This product has its own row in the dispatch table. The njMultiMatrix that the self-test also
// uses is an interpreter stub with the same two-matrix shape, so the two names must not be mixed
// up.
void njPostMultiMatrix(gptr<float> m1, gptr<float> m2);
int32_t njPushMatrixEx();
int32_t njPopMatrixEx();
int32_t njPushMatrix(gptr<float> m);

// Trigonometry and transforms.
float njSin(int32_t angle);
float njCos(int32_t angle);
float njTan(int32_t angle);
float njSqrt(float x);
void njCalcPoint(gptr<float> m, gptr<float> s, gptr<float> d);
void njCalcPointEx(gptr<float> s, gptr<float> d);
void njCalcVector(gptr<float> m, gptr<float> s, gptr<float> d);
void njCalcScreen(gptr<float> p, gptr<float> sx, gptr<float> sy);
int32_t njCollisionCheckSS(gptr<float> a, gptr<float> b);

// Camera and projection.
void njSetCamera(gptr<uint32_t> camera);
void njCameraExLookAt(gptr<float> position, gptr<float> target, gptr<float> up);
void njRotateZCameraEx(int32_t angle);
void njSetPerspective(int32_t angle);
void njSetAspect(float ax, float ay);
void njControl3D(uint32_t flags);

// Frames and passes.
void njStartDraw();
uint32_t njRender();
void njBeginPass();
void njEndPass();
void njSetPunchThroughMode(int32_t mode);
void njEORCallback();
void njEOVCallback();
uint32_t kmWaitVBlank();

// Drawing contexts and render modes.
void njSetCurrentContext(int32_t n);
void njTextureFilterMode(uint32_t bits);
void njTextureClampMode(uint32_t bits);
void njColorBlendingMode(int32_t which, int32_t mode);
void njFogMode(uint32_t bits);
void njFogEnable();
void njFogDisable();
void njFadeEnable();
void njFadeDisable();
void njSetkmCnkBlendMode(uint32_t blend);
int32_t njSetTexture(gptr<uint32_t> texlist);
int32_t njSetTextureNum(uint32_t n);
void njSetConstantAttr(uint32_t and_mask, uint32_t or_mask);
void njSetConstantMaterial(gptr<float> colour);

// Polygon headers and vertex starts: each returns the store-queue address of
// the first vertex.
uint32_t njStartVertexOpaque();
uint32_t njStartVertexTrans();
uint32_t njStartVertex(uint32_t list);
uint32_t njStartVertexIntensityOpaque(gptr<float> face);
uint32_t njStartVertexIntensityOpaqueSpec(gptr<float> face, gptr<float> offset);
uint32_t njStartVertexIntensityTrans(gptr<float> face);
uint32_t njStartVertexIntensityTransSpec(gptr<float> face, gptr<float> offset);
uint32_t njStartVertexIntensity(uint32_t list, uint32_t first, uint32_t second);
uint32_t njStartVertexNonTexOpaque();
uint32_t njStartVertexNonTexTrans();
uint32_t njStartVertexTexOpaque();
uint32_t njStartVertexTexTrans();
uint32_t njStartVertexNonTexOpaqueIntens(gptr<float> face);
uint32_t njStartVertexTexOpaqueIntens(gptr<float> face);
uint32_t njStartVertexTexTransIntens(gptr<float> face);
uint32_t njStartVertexTexTransIntensH(gptr<float> face, gptr<float> offset);
uint32_t njStartVertexNonTexSpriteTrans(uint32_t colour);
void njEndVertex(uint32_t end);

// 2-D and 3-D primitives.
uint32_t njDrawTexture2DExStart(int32_t translucent);
void njDrawTexture2DExSetData(gptr<float> vertices, int32_t count);
void njDrawTexture2DExEnd();
uint32_t njDrawPolygon2DExStart(int32_t translucent);
void njDrawPolygon2DExSetData(gptr<float> vertices, int32_t count);
void njDrawPolygon2DExEnd();
void njDrawPolygon(gptr<float> vertices, int32_t count, int32_t translucent);
void njDrawTexture3DExStart(int32_t translucent);
void njDrawTexture3DExSetData(gptr<float> vertices, int32_t count);
void njDrawTexture3DExEnd();
void njDrawTexture3DEx(gptr<float> vertices, int32_t count, int32_t translucent);
void njDrawPolygon3DExEnd();

// Lines.
uint32_t njDrawLineExStart(float half_width, uint32_t colour, int32_t translucent);
void njDrawLineExEnd();
// Takes fr7, fr9 and two stack words that it does not use.
void njCalcLine2D(float z, float unused_a, float unused_b, gptr<float> points, int32_t segments, int32_t stride,
                  uint32_t unused_c, uint32_t unused_d);
void njDrawLine2DExSetStrip(gptr<float> points, float z, int32_t count);
void njDrawLine3DExSetStrip(gptr<float> points, int32_t count);

// Near-plane clipping and user clipping.
uint32_t njTextureClip3DP(gptr<uint32_t> records, int32_t count, uint32_t next, uint32_t unused);
uint32_t njTextureNearClip3DP(gptr<uint32_t> r0, gptr<uint32_t> r1, gptr<uint32_t> r2, uint32_t next);
void njUserClipping(int32_t mode, gptr<float> rect);

// Fog and fades.
void njGenerateFogTable3(gptr<float> table, float n, float f);
uint32_t njSetFogTable(gptr<float> table);
void njSetFogColor(uint32_t colour);
uint32_t njExecuteFade(float level);

// The texture manager and texture lists.
void njInitTextureEx(gptr<uint32_t> manage, int32_t manage_count, gptr<uint32_t> system, int32_t system_count);
void njInitTexManage(gptr<uint32_t> table, int32_t count);
void njInitTexSystem(gptr<uint32_t> table, int32_t count);
// njLoadPaletteData calls this before it looks at the chunk's tag, so it runs for a refused chunk
// as well.
void njInitTextureErrStat();
void njExitTexture();
void njReleaseTextureAll();
int32_t njSearchTexManage(int32_t global);
int32_t njSearchTexManageBank(int32_t global, int32_t bank);
int32_t njGetTexManageNum(gptr<uint32_t> manage_out, gptr<uint32_t> system_out);
int32_t njSearchTextureManageNum(int32_t global, int32_t bank, uint32_t attr, gptr<int32_t> out);
int32_t njSetTextureManageNum(int32_t global, int32_t bank, gptr<uint32_t> header);
int32_t njEntryTextureManageNum(gptr<uint32_t> texlist, int32_t n, int32_t global, int32_t bank, gptr<uint32_t> header,
                                gptr<int32_t> out);
void njLinkTexlist(gptr<uint32_t> texlist, int32_t n, int32_t k);
int32_t njCheckAttrGlobalIndex(gptr<uint32_t> texlist, int32_t n, gptr<int32_t> global_out, gptr<int32_t> bank_out);
void njFreeTexManage(gptr<uint32_t> m);
int32_t njReleaseTextureLN(gptr<uint32_t> m);
int32_t njReleaseTexture(gptr<uint32_t> texlist);
void njSetTextureParamEx(gptr<uint32_t> m);
uint32_t ConvertUVnum(uint32_t n);
int32_t njCheckPaletteType(uint32_t attr);
int32_t njSetTextureNumG(int32_t global);
uint32_t njCalcTexture(uint32_t mode);

// Texture formats, sizes and surfaces.
int32_t njGetTextureLevel(uint32_t w, uint32_t h);
// The size functions take all they need from the descriptor, so its width, height, flags and pixel
// format must be filled in first, as njCheckTextureFormatLow does. This one ignores the pixel
// format: without mipmaps a texel counts as 2 bytes.
uint32_t njTextureSize_Normal(gptr<uint32_t> d);
uint32_t njTextureSize_VQ(gptr<uint32_t> d);
// The pixel format decides between half a byte and a whole byte per texel. Any value other than
// the 4-bit palette format is counted as 8-bit.
uint32_t njTextureSize_Palettized(gptr<uint32_t> d);
// Both parts of the sum come from tables indexed by the texture's level, and the area of the
// texture is not used.
uint32_t njTextureSize_SVQ(gptr<uint32_t> d);
uint32_t njTextureSize_VQPalette(gptr<uint32_t> d);
// Picks one of the five size functions by the descriptor's type and flags and returns its answer
// unchanged. njCheckTextureFormatLow stores that answer in the same descriptor.
uint32_t njTextureSizeAddDummy(gptr<uint32_t> d);
// Answers 0 for an accepted texture and 4 for a refused one. The descriptor's fields are written
// even on refusal, so a caller has to go by the result and not by what the descriptor holds.
uint32_t njCheckTextureFormatLow(gptr<uint32_t> d, uint32_t w, uint32_t h, uint32_t attr);
// Answers 4 when the format check refuses the texture, in which case no memory is asked for.
// Otherwise the allocator's own code comes back, and njGetTexSurfaceEx takes 0 as success.
uint32_t njCreateTextureSurface(gptr<uint32_t> d, uint32_t w, uint32_t h, uint32_t attr);
// Answers 1 or -1. The entry m must already point to its system entry, because the surface
// descriptor lies inside that one; header supplies the attributes in its first word and the width
// and height in the halfwords at 4 and 6.
int32_t njGetTexSurfaceEx(gptr<uint32_t> m, gptr<uint32_t> header);

// Texture loading.
uint32_t njLoadPvrHeader(gptr<uint32_t> header, gptr<int32_t> global_out, gptr<uint32_t> data);
uint32_t njLoadTexturePart(gptr<uint32_t> d, uint32_t src, uint32_t offset, uint32_t count);
uint32_t njConvertSmallVQToMem(gptr<uint32_t> d, uint32_t src, uint32_t offset, uint32_t count);
int32_t njLoadTextureManageNum(int32_t k, uint32_t src);
int32_t njLoadTexturePartManageNum(int32_t k, uint32_t src, uint32_t offset, uint32_t count);
int32_t njLoadTextureFinishDMA();
uint32_t FUN_8c01327c(gptr<char> s);
void njCheckFileName(gptr<char> dst, gptr<char> name, gptr<char> ext);
void njSetTextureName(gptr<uint32_t> texname, uint32_t name, uint32_t texaddr, uint32_t attr);

// Palettes.
void njSetPaletteMode(uint32_t mode);
// Keeps the low 6 bits of bank and puts them in bits 21 to 26 of the current context's texture
// word, leaving its other bits alone. Bank 5 becomes 0x00A00000, and bank 64 wraps to 0. The
// context has to be chosen before the call.
void njSetPaletteBank(uint32_t bank);
// Both first and count are in entries, and each entry takes a 4-byte slot: first 16 with count 16
// fills byte offsets 64 to 127. The source has 4 bytes an entry in mode 6 and 2 in the others, so
// njSetPaletteMode has to come before this.
void njSetPaletteData(int32_t first, int32_t count, gptr<void> src);
// Answers -1 for a chunk with the wrong tag, before the bank or the palette is touched, and 1
// otherwise. The first word of palette must already hold the address of a buffer for the entries.
// The length word counts 8 bytes ahead of the entries, so a length of 520 copies 512 bytes. The
// bank of the current context changes too, but palette RAM does not: njSetPaletteData is a
// separate step.
int32_t njLoadPaletteData(gptr<uint32_t> chunk, gptr<uint32_t> palette);

} // namespace game

namespace game::ninja {
// Gives the address of the registrar object in registry.cpp. What matters is the reference to this
// function, which ties that object file to its users.
const void* registry();
} // namespace game::ninja
CARRIED_LINK_REGISTRY(game::ninja::registry);
