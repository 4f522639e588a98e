// The graphics driver's native half: scenes, passes and the capture of their
// display lists, registers, callbacks and interrupt events, DMA, native and
// frame buffers, display modes and timing, fog, the background plane and the
// texture-memory allocator. Every function takes the place of the driver's
// function at its guest address and keeps the driver's state in guest memory
// at the driver's addresses (globals.h); the carried half of the driver calls
// these directly.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "runtime/frame.h"
#include "sdk/kit/carried.h"

namespace game {

// --- scene, pass and render ---
void kmiFLWCTRLInitFLWControl();
// A different function from kmyResetRenderer further down, which returns nothing; one letter of
// the prefix separates the two, so check it when adding a call.
uint32_t kmResetRenderer();
uint32_t kmiQueryFinishAllPacket();
// Scene, pass and render calls nest in the order declared: begin the scene, begin and end a pass,
// render, end the scene. kmEndScene takes a config as this call does, and kmEndPass takes a pass
// description as kmBeginPass does.
uint32_t kmBeginScene(uint32_t config);
uint32_t kmBeginPass(uint32_t desc);
// Takes one packed word apart into five results, the reverse of kmyGeneratePassInfo, which packs
// five list values. The outputs are guest addresses in plain words, so a host variable's address
// will not do. By the guest's calling convention info and out0 to out2 sit in r4 to r7, and out3
// and out4 are stack words.
uint32_t kmySeparatePassInfo(uint32_t info, uint32_t out0, uint32_t out1, uint32_t out2, uint32_t out3, uint32_t out4);
uint32_t kmEndPass(uint32_t desc);
uint32_t kmRender(uint32_t mode);
uint32_t kmEndScene(uint32_t config);
uint32_t kmiFLWCTRLVsyncCallBackFunc();
// The suffix keeps this wait apart from kmyWaitVBlank, which is declared with the initialisation
// routines.
uint32_t kmWaitVBlank_8c037080();

// --- registers, copies, callbacks, interrupt events ---
uint32_t kmiWriteRegister(uint32_t offset, uint32_t value);
// Takes an offset as kmiWriteRegister does, not a full guest address of the kind rd and wr expect.
uint32_t kmiReadRegister(uint32_t offset);
// Destination comes first, as in memcpy. The other copies in this header keep that order, and
// swapped words would still compile because both are uint32_t.
void kmyMemCopy(uint32_t dst, uint32_t src, uint32_t count);
void kmyZeroMemory(uint32_t address, uint32_t count);
// n is the same kind of number that kmyRegisterCallback and kmyUnregisterCallback take, so the
// three must agree on it.
uint32_t kmyRequestCallback(uint32_t n);
void kmyiDefaultCallback();
uint32_t kmyGetInterruptLevel();
uint32_t FUN_8c03b3e0(uint32_t event);
// handler is the guest address of a routine, not a host function pointer, and argument is one
// plain word that goes with it.
uint32_t kmyConnectInterrupt(uint32_t event, uint32_t handler, uint32_t argument);
uint32_t kmyReleaseFrameBufferHandle(uint32_t handle);

// --- DMA ---
uint32_t kmyGetDMAHANDLE(uint32_t ring);
// The request word ties the DMA calls together: this call, kmySetDMAValue, kmySetDMACallback and
// kmyRequestDMA all take it first, so a transfer is described through the same request that is
// later submitted.
void kmySetTextureDMA(uint32_t request, uint32_t offset, uint32_t source, uint32_t length);
uint32_t kmyRequestDMA(uint32_t request);
uint32_t kmiStartupDMA();
uint32_t kmiLaunchQ(uint32_t request);
// The r5 to r7 and f4 to f7 parameters are named after the guest's argument registers. event_word
// is the r4 word, and integer and float arguments are numbered separately, so all eight values
// arrive in registers.
uint32_t kmiCallbackEndOf(uint32_t event_word, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                          float f7);
// The id is signed here while kmyGetLastTextureDMAID returns an unsigned word. Handing one to the
// other converts it: 5 stays 5, but 0xFFFFFFFF arrives as -1.
uint32_t kmyQueryFinishDMA(int32_t id);
uint32_t kmyGetLastTextureDMAID();
uint32_t kmQueryFinishLastTextureDMA();
uint32_t kmyEnableASyncCopy(uint32_t on);
uint32_t kmyIsEnabledASyncCopy();
void kmySetDMAValue(uint32_t request, uint32_t value);
uint32_t kmyGetDMAValue(uint32_t request);
void kmySetDMACallback(uint32_t request, uint32_t callback);
// Keyed by channel, unlike kmySetDMACallback above, which is keyed by request; both are plain
// words, so the compiler will not notice a mix-up.
uint32_t kmySetDMAErrorCallback(uint32_t channel, uint32_t callback);

// --- user clipping and native-buffer pass set-up ---
uint32_t kmSetUserClipping(uint32_t desc, uint32_t mode, uint32_t list, uint32_t rect);
uint32_t kmyiCheckNativeHandle(uint32_t handle);
uint32_t kmyGetPassInfo(uint32_t handle, uint32_t pass, uint32_t out);
uint32_t kmyGetDisplayRegionSize(uint32_t bits, uint32_t width_out, uint32_t height_out, uint32_t filter);
uint32_t kmySetPassDepth(uint32_t handle, uint32_t width, uint32_t height, uint32_t passes);
// Float arguments do not use up integer registers: handle is the guest's r4 and f0 is its fr4, so
// f0 to f3 map to fr4 to fr7 despite their names.
uint32_t kmyCreateRegionArray(uint32_t handle, float f0, float f1, float f2, float f3);
uint32_t kmySetBGPlane(uint32_t handle);
uint32_t kmyEnableHolizontalScaler(uint32_t handle, uint32_t on);
uint32_t kmySetVirticalFilterMode(uint32_t handle, uint32_t mode);

// --- pass information and region arrays ---
uint32_t kmyGeneratePassInfo(uint32_t dst, uint32_t opaque, uint32_t opaque_mod, uint32_t trans, uint32_t trans_mod,
                             uint32_t punch);
uint32_t kmySetPassInfo(uint32_t handle, uint32_t pass, uint32_t info);
// The opposite call, kmyDisablePassInfoZClear, belongs to the carried routines declared further
// down, so the pair is split between the two halves and must keep agreeing on the word at address.
void kmyEnablePassInfoZClear(uint32_t address);
// Split the other way round from the Z-clear pair's names: here the disabling call is native and
// kmyEnablePassInfoPreSort is carried.
void kmyDisablePassInfoPreSort(uint32_t address);
uint32_t kmySetRegionArrayCallback(uint32_t handle, uint32_t function);
void kmiVRightArray(uint32_t tile);
uint32_t FUN_8c0380c0(uint32_t address);
void kmyGenerateRegionArray(uint32_t handle);
uint32_t kmyGetRenderPacket(uint32_t ta, uint32_t out);
uint32_t FUN_8c03e180(uint32_t handle);
// Video memory has a 64-bit and a 32-bit path. The 64-bit path interleaves two banks word by word,
// so the same offset names different bytes on each path, and an offset must be converted before it
// is used on the other one.
uint32_t kmyConvertAddress64to32(uint32_t offset);

// --- display and render registers ---
uint32_t kmySetDisplayFrameBuffer(uint32_t s1, uint32_t s2);
uint32_t kmyBlankScreen(uint32_t blank);
uint32_t kmiSetupRender(uint32_t slot, uint32_t handle);
// value is a real float. Passing the bit pattern 0x3F800000 as an integer would convert it to
// 1065353216.0 instead of reading it as 1.0, so a raw guest word has to be reinterpreted first.
uint32_t kmySetCullingValue(float value);
uint32_t kmySetDitherMode(uint32_t handle, uint32_t on);
// The lower bound comes before the upper one, here and in kmySetPixelClippingY.
uint32_t kmySetPixelClippingX(uint32_t handle, uint32_t minimum, uint32_t maximum);
uint32_t kmySetPixelClippingY(uint32_t handle, uint32_t minimum, uint32_t maximum);
uint32_t kmyUpdatePalette();
uint32_t kmySetPaletteMode(uint32_t mode);
uint32_t kmySetBorderColor(uint32_t colour);
// The packed colour is a structure passed by value: the first stack word.
uint32_t kmSetBorderColor(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t colour);
void kmyResetRenderer();
uint32_t kmySetStripBuffer(uint32_t enable, int32_t size);
uint32_t kmSetCullingRegister(float value);

// --- fog ---
uint32_t kmSetFogTable(uint32_t table);
// The density is an integer word, not a float: a float argument would be truncated on the way in,
// 0.5 becoming 0.
uint32_t kmSetFogDensity(uint32_t density);
// Same shape as kmSetBorderColor: the colour structure goes on the stack, so r4 to r7 stand in
// front of it only to keep it the fifth integer word.
uint32_t kmSetFogTableColor(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t colour);
void kmyUpdateFogParameter();
uint32_t kmyWriteFogTable();

// --- background plane ---
uint32_t kmSetBackGroundRenderState(uint32_t context);
uint32_t kmSetBackGroundPlane(uint32_t vertices, uint32_t type);
uint32_t FUN_8c035080(uint32_t state, uint32_t v0, uint32_t v1, uint32_t v2);
uint32_t kmyRegisterBGPlane(uint32_t desc);
void kmyInitializeBGPlane(uint32_t handle);
// depth is the first float argument and so the guest's fr4, although it is the second parameter
// here; handle is r4.
uint32_t kmySetBackGroundDepth(uint32_t handle, float depth);
uint32_t kmySetSkipCount(uint32_t handle, uint32_t isp_tsp);
uint32_t kmyGetBGPlaneBase(uint32_t handle, uint32_t out);

// --- display modes ---
uint32_t kmSetDisplayMode(uint32_t mode, uint32_t format, uint32_t word, uint32_t filter);
void kmyiSetScreenSize(uint32_t mode);
uint32_t kmyInitializeVGA(uint32_t mode);
uint32_t kmyGetDefaultFilterMode(uint32_t mode, uint32_t filter, uint32_t on_out, uint32_t mode_out);
uint32_t kmSetHSyncLine(int32_t line);

// --- display geometry and timing ---
uint32_t kmySetDisplayBpp(uint32_t format);
uint32_t FUN_8c038960(uint32_t format, uint32_t doubled);
// Twenty-eight integers in a row, 32 bits wide except for the last, which is a byte. Two swapped
// values compile silently, so a caller has to be checked position by position, and a value above
// 255 loses its upper bits in s19.
void FUN_8c0387c0(uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6, uint32_t a7,
                  uint32_t a8, uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3, uint32_t s4, uint32_t s5,
                  uint32_t s6, uint32_t s7, uint32_t s8, uint32_t s9, uint32_t s10, uint32_t s11, uint32_t s12,
                  uint32_t s13, uint32_t s14, uint32_t s15, uint32_t s16, uint32_t s17, uint32_t s18, uint8_t s19);
void FUN_8c03871c();
void FUN_8c038f80(uint32_t record);

// --- system configuration ---
uint32_t kmSetSystemConfiguration(uint32_t config);
uint32_t kmiCheckSysConfigSetting(uint32_t config);
uint32_t kmiCalculateWorkSize(uint32_t config);
uint32_t kmSetWaitVsyncCount(int32_t count);

// --- frame buffers and display parameters ---
uint32_t kmyGetDisplayParametersInfo(uint32_t index, uint32_t handle, uint32_t out);
uint32_t kmyGetFrameBufferSize(uint32_t format);
uint32_t kmiSetDisplayClipSize();
uint32_t kmiAllocateFB(uint32_t config);
uint32_t kmiSetFBSurfaceDesc(uint32_t config);
uint32_t kmyAllocateFrameBuffer(uint32_t size, uint32_t first, uint32_t second);
// Goes from an address to a handle, and the handle is what kmyReleaseFrameBufferHandle takes;
// kmyGetFrameBufferAddress goes the other way, from a record to an address.
uint32_t kmyGetFrameBufferHandle(uint32_t address);
// kind is 16 bits wide, so a wider word is cut at the call: 0x10001 arrives as 1.
uint32_t kmyAllocateAreaWithAddress(uint16_t kind, uint32_t size, uint32_t where);
// Two results, because free memory may lie in pieces. With two separate free blocks of 64 KB the
// total is 128 KB and the largest 64 KB, so a request for 100 KB cannot be met although the total
// would cover it.
uint32_t kmGetFreeTextureMem(uint32_t free_out, uint32_t largest_out);

// --- native buffers and the vertex-buffer layout ---
uint32_t kmiSetNativeBufferInfo(uint32_t config, float p1, float p2, float p3, float p4);
uint32_t kmyAllocateNativeCommandBuffer(uint32_t size, uint32_t first, uint32_t second);
uint32_t kmyRegisterNativeBuffer(uint32_t ta, uint32_t out, uint32_t command, uint32_t size, uint32_t filter);
uint32_t kmyiInitializeNativeBuffer(uint32_t buffer, uint32_t command, uint32_t size, uint32_t filter);
uint32_t kmiSetVertexBufferBase(uint32_t config);
uint32_t kmiInitVertexBufferDesc(uint32_t config);

// --- texture-memory allocator ---
uint32_t kmyInitAllocator(uint32_t size, uint32_t count, uint32_t table, uint32_t vq_count, uint32_t vq_table);
uint32_t FUN_8c03b0d2();
uint32_t kmytex_FBAllocEntry();
// Gives back an entry obtained from kmytex_FBAllocEntry. An entry still linked into a list has to
// be taken out first, or the list would lead into a free entry.
void kmytex_FBFreeEntry(uint32_t entry);
// Needs both ends of the list: putting an entry in front of an empty list makes it the tail as
// well as the top.
void kmytex_FBEnQueueTop(uint32_t top, uint32_t tail, uint32_t entry);
// Takes no top, because placing an entry behind an existing one can change the tail but not the
// head of the list.
void kmytex_FBEnQueueEntry(uint32_t tail, uint32_t entry, uint32_t after);
// Takes both ends again, since the entry removed may be the first, the last or the only one.
void kmytex_FBDeQueueEntry(uint32_t top, uint32_t tail, uint32_t entry);
// The third word is where the result goes; in kmytex_ABSalloc the same position holds the place
// the caller wants. area is signed and 16 bits wide, so 0xFFFF arrives as -1.
uint32_t kmytex_TXalloc(uint16_t type, uint32_t size, uint32_t out, int16_t area);
uint32_t kmytex_ABSalloc(uint16_t type, uint32_t size, uint32_t at, int16_t area);
uint32_t kmyAllocateArea(uint32_t flags, uint32_t size, uint32_t out);
uint32_t FUN_8c039944(uint32_t offset, uint32_t area_out);
uint32_t FUN_8c03997c(int16_t area, uint32_t entry);
// Takes the offset of the area in texture memory, while kmFreeTexture takes a surface; passing one
// for the other compiles.
uint32_t kmyFreeArea(uint32_t offset);
uint32_t kmyGetFreeSize(uint32_t total_out, uint32_t largest_out);
uint32_t kmuCalculateKamuiWorkareaSize(uint32_t request);
uint32_t kmFreeTexture(uint32_t surface);

// --- small-VQ texture areas ---
uint32_t kmytex_GetSmallVQprofile(uint32_t record, uint32_t number);
uint32_t kmtex_ConfirmSmallVQ(uint32_t surface);
uint32_t FUN_8c0377ca();
void kmytex_VQFreeEntry(uint32_t record);
void FUN_8c03780c(uint32_t head, uint32_t record);
void FUN_8c039c10(uint32_t head, uint32_t record);
// By the guest's convention the first four words are in r4 to r7, and block_bytes, slots and
// unused are stack words. The last one stays in the list so that the parameters match the guest's
// argument words.
uint32_t FUN_8c037624(uint32_t alternative, uint32_t out, uint32_t id, uint32_t stride, uint32_t block_bytes,
                      uint32_t slots, uint32_t unused);
uint32_t kmyAllocateSmallVQArea(uint32_t flags, uint32_t profile, uint32_t out, uint32_t extra);
uint32_t FUN_8c039b3a(uint32_t offset, uint32_t id, uint32_t stride, uint32_t slots, uint32_t unused);
// Takes the profile and the extra word that kmyAllocateSmallVQArea also takes, so a caller must
// keep them along with the offset until the area is released.
uint32_t kmyFreeSmallVQArea(uint32_t profile, uint32_t offset, uint32_t extra);

// --- copies into video memory ---
uint32_t kmyCopyToFrameBuffer(uint32_t offset, uint32_t source, uint32_t count);
// id_word is written after the floats but is the fifth integer argument, so for the guest it is
// the first stack word: offset, source, count and callback fill r4 to r7, and the floats go to fr4
// to fr7.
uint32_t kmyCopyToTexture(uint32_t offset, uint32_t source, uint32_t count, uint32_t callback, float f4, float f5,
                          float f6, float f7, uint32_t id_word);

// --- driver initialisation and unload ---
uint32_t kmInitDevice(uint32_t type);
uint32_t kmUnloadDevice();
// Differs from kmUnloadDevice by one letter, with identical parameters and result, so the compiler
// cannot tell a wrong choice.
uint32_t kmyUnloadDevice();
uint32_t kmyiInitializeDriverObject(uint32_t object, uint32_t desc);
uint32_t FUN_8c03c3b8(uint32_t object, uint32_t module, uint32_t state);
// Has the three words of FUN_8c03c3b8 and adds r7 and the four float registers, so a caller must
// supply the register values as well as the object, module and state.
uint32_t FUN_8c03c3dc(uint32_t object, uint32_t module, uint32_t state, uint32_t r7, float f4, float f5, float f6,
                      float f7);
uint32_t FUN_8c03c394(uint32_t object);
uint32_t kmyInitializeDriver();
uint32_t kmyiInitializePVR2Hardware(uint32_t module);
void kmiInitializeDisplayModule(uint32_t module);
void kmiInitFBControl();
uint32_t kmyInitializeHardware(uint32_t type);
uint32_t kmyInitDMADevice();
uint32_t kmyInitializeCallback();
void kmyiInitializeCallback(uint32_t module);
void kmyiUnloadCallback(uint32_t module);
// function is a guest address and argument one plain word that belongs to it.
// kmyUnregisterCallback needs only n, so n alone identifies a registration.
uint32_t kmyRegisterCallback(uint32_t n, uint32_t function, uint32_t argument);
uint32_t kmyUnregisterCallback(uint32_t n);
// Has no argument word, unlike kmSetPALEXTCallback, which takes a function and an argument.
uint32_t kmyRegisterPALEXTCallback(uint32_t function);
uint32_t kmSetEORCallback(uint32_t function, uint32_t argument);
uint32_t kmSetHSyncCallback(uint32_t function, uint32_t argument);
uint32_t kmSetEndOfVertexCallback(uint32_t function, uint32_t argument);
uint32_t kmyInitializeInterrupt();
// The form for one module; kmyInitializeInterrupt takes no parameters, so the object it works on
// has to come from the driver's state.
uint32_t kmyiInitializeInterrupt(uint32_t module);
uint32_t kmyiUnloadInterrupt(uint32_t module);
uint32_t FUN_8c03b454();
uint32_t kmyEnableInterrupt();
uint32_t kmyInitializeTA(uint32_t handle_word);
uint32_t FUN_8c03e220(uint32_t module);
void FUN_8c03e1be(uint32_t module);
uint32_t kmyInitializeFog();
uint32_t kmyInitializeFogTable();
void kmyResetTA();
uint32_t kmyWaitVBlank();
uint32_t FUN_8c03abe0();
uint32_t sbGetVersionString();

// --- carried driver routines the natives call (their guest addresses are
// not known; the carried half of the driver owns them) ---
uint32_t kmySetCheapShadowMode(uint32_t mode, uint32_t intensity);
uint32_t kmySetStrideWidth(uint32_t width);
// The upper and lower clamp colours are set by separate calls here, while kmSetColorClampValue
// receives both at once.
uint32_t kmySetColorClampMAX(uint32_t colour);
uint32_t kmySetColorClampMIN(uint32_t colour);
uint32_t kmySetPunchThroughThreshold(uint32_t threshold);
uint32_t kmySetYCoefficient(uint32_t buffer, uint32_t a, uint32_t b);
void kmyDisablePassInfoZClear(uint32_t address);
void kmyEnablePassInfoPreSort(uint32_t address);
uint32_t kmyUseAnotherList(uint32_t address, uint32_t choice);

// --- render queue and buffer locks ---
uint32_t kmiFLWCTRLFindVacantQueue();
uint32_t kmiFLWCTRLFindTopQueue();
uint32_t kmiFLWCTRLFindTailQueue();
// The status and lock calls take a signed n and the unlock calls an unsigned one. A negative
// number therefore changes meaning between them: -1 becomes 4294967295 in kmiFLWCTRLUnLockVBuf.
uint32_t kmiFLWCTRLGetVBufLockStatus(int32_t n);
uint32_t kmiFLWCTRLGetNBufLockStatus(int32_t n);
uint32_t kmiFLWCTRLGetFBLockStatus(int32_t n);
void kmiFLWCTRLLockVBuf(int32_t n);
void kmiFLWCTRLLockNBuf(int32_t n);
void kmiFLWCTRLLockFB(int32_t n);
void kmiFLWCTRLUnLockVBuf(uint32_t n);
void kmiFLWCTRLUnLockNBuf(uint32_t n);
void kmiFLWCTRLUnLockFB(uint32_t n);
// Returns a signed number where its neighbours return unsigned words; keep the result signed, or a
// test for a negative value can never succeed.
int32_t kmiFLWCTRLFindFreeNBuf();
uint32_t kmiFLWCTRLCheckFreeNBuf();
uint32_t kmiFLWCTRLGetRenderPacket(uint32_t descriptor, uint32_t immediate);
uint32_t kmiFLWCTRLCheckFinishPacket(uint32_t entry);
uint32_t kmyInitializeAllRenderPackets();
uint32_t kmyInitializeRenderPacket();
uint32_t kmyConnectRenderPacket();
uint32_t kmyDisnnectRenderPacket();
uint32_t FUN_8c03cc20(uint32_t address);
uint32_t kmyReleaseRenderPacket(uint32_t packet);
uint32_t kmyDeleteNativeBuffer(uint32_t ta, uint32_t buffer);

// --- flow-control callbacks and queue rotation ---
uint32_t kmiFLWCTRLEORCallBackFunc(float f4, float f5, float f6, float f7);
// The three completion callbacks differ in shape: this one gets a request and the float registers,
// the end-of-render one only the floats, and the end-of-DMA one only the request.
uint32_t kmiFLWCTRLEOVCallBackFunc(uint32_t request, float f4, float f5, float f6, float f7);
uint32_t kmiFLWCTRLEoDMACallBackFunc(uint32_t request);
uint32_t kmiFLWCTRLCheckTimeOut(float f4, float f5, float f6, float f7);
uint32_t kmiFLWCTRLOBJOverflowCallback();
uint32_t kmiFLWCTRLITPOverflowCallback();
uint32_t kmiCallbackError(uint32_t event_word);
uint32_t kmiFLWCTRLRotateReadyQueue(uint32_t mode, float f4, float f5, float f6, float f7);
uint32_t kmiGuaranteeFFModeProcessOver(uint32_t mode, uint32_t started, float f4, float f5, float f6, float f7);
uint32_t FUN_8c0347c0();
uint32_t FUN_8c0347ce();
void FUN_8c0347dc(uint32_t argument);
void FUN_8c0347e0(uint32_t record);
void FUN_8c0347e6(uint32_t record);

// --- passes, tile-accelerator set-up and list DMA ---
uint32_t kmContinuePass(uint32_t descriptor);
uint32_t kmiFLWCTRLStartPass(uint32_t descriptor);
uint32_t kmiFLWCTRLFinalizePass(uint32_t descriptor);
uint32_t kmiFLWCTRLCheckVBufOverflow(uint32_t descriptor, uint32_t entry, uint32_t pass, uint32_t list);
// Eight arguments that all fit in registers: kind, show, dither and texture in r4 to r7, and the
// floats in fr4 to fr7.
uint32_t kmiFLWCTRLLaunchPacket(uint32_t kind, uint32_t show, uint32_t dither, uint32_t texture, float f4, float f5,
                                float f6, float f7);
uint32_t kmiFLWCTRLStartDMAEntry(uint32_t entry);
uint32_t kmySetupTA(uint32_t buffer);
uint32_t kmyContinueTA(uint32_t buffer);
uint32_t kmyMoveParameterBoundary(uint32_t buffer, uint32_t which, uint32_t size);
uint32_t kmySetRenderBpp(uint32_t buffer, uint32_t bpp);
uint32_t kmyGetNativeBufferStatus(uint32_t buffer, uint32_t out);
uint32_t kmiGetITPCurrent(uint32_t buffer);
// kind and list_bit are the fifth and sixth integer words and so come from the guest's stack,
// behind request, buffer, source and length in registers.
void kmySetTADMA(uint32_t request, uint32_t buffer, uint32_t source, uint32_t length, uint32_t kind,
                 uint32_t list_bit);
void kmySetLocal32DMA(uint32_t request, uint32_t a, uint32_t b, uint32_t length, uint32_t direction);
uint32_t kmyGetDMATime(uint32_t request);
uint32_t kmiSetDMAControl(uint32_t n, uint32_t value);

// --- render start, display start and region-array tiles ---
uint32_t kmiFLWCTRLStartRenderEntry(uint32_t entry, float f4, float f5, float f6, float f7);
uint32_t kmyStartRender(uint32_t buffer, uint32_t record);
// Takes a texture and a stride where kmyStartRender takes a record, so the two second arguments
// are not interchangeable.
uint32_t kmyStartRenderTexture(uint32_t buffer, uint32_t texture, uint32_t stride);
uint32_t kmiFLWCTRLStartDisplayEntry(uint32_t entry);
uint32_t kmyIsDisplayOddField();
uint32_t kmySetFlickerFilterMode(uint32_t buffer, uint32_t mode);
void kmiHolizontalStripBufferArray(uint32_t tile);
void FUN_8c032f40(uint32_t tile);
void FUN_8c03e18a(uint32_t record);
void FUN_8c03e1a4(uint32_t record);
uint32_t kmyGetFrameBufferAddress(uint32_t record, uint32_t out);

// --- display-mode set-up and display adjustments ---
uint32_t kmyInitializeNTSC(uint32_t flags);
uint32_t kmyInitializePAL(uint32_t flags);
uint32_t kmyInitializeJAMMA15KHz(uint32_t flags);
uint32_t kmyInitializeJAMMA31KHz(uint32_t flags);
uint32_t kmyiGetPALExtRatio(uint32_t flags);
void _kmyiDefaultPALEXTCallbackFunc(uint32_t record);
uint32_t kmSetPALEXTCallback(uint32_t function, uint32_t argument);
// Both offsets are signed, so a shift can go either way; as an unsigned word -8 would read as
// 4294967288.
uint32_t kmAdjustDisplayCenter(int32_t x, int32_t y);
uint32_t kmyAdjustDisplayCenter(int32_t x, int32_t y);
uint32_t kmBlankScreen(uint32_t flag);
uint32_t kmChangeDisplayDitherMode(uint32_t mode);
uint32_t kmSetVirticalFilterMode(uint32_t mode);
uint32_t kmySetHSyncInterruptLine(int32_t line);
uint32_t kmGetCurrentScanline(uint32_t out);
uint32_t kmyGetDeviceType();
uint32_t kmyGetPVRCoreType();
uint32_t kmyGetPVRCoreRevision();
uint32_t kmyResetFatalError();
uint32_t kmyiUnloadPVR2Hardware(uint32_t driver);

// --- background plane as the game sets it, and its routines by vertex type ---
uint32_t kmSetBackGround(uint32_t head, uint32_t type, uint32_t va, uint32_t vb, uint32_t vc);
// This and the thirteen declarations after it share one shape: the words of kmSetBackGround
// without its type. Since the type is not passed on, a routine cannot check that it was chosen for
// the right vertex layout.
uint32_t FUN_8c035120(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035240(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c0352fe(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035398(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035440(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c0355f8(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035790(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c0358cc(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035a20(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035a8e(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035b4c(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035be6(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035ca0(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
uint32_t FUN_8c035ddc(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc);
// The two sprite forms take a single address in place of three vertices, so they cannot be called
// through the same function pointer type as the fourteen above.
uint32_t FUN_8c035f40(uint32_t head, uint32_t sprite);
uint32_t FUN_8c035fe8(uint32_t head, uint32_t sprite);
uint32_t FUN_8c0360a6();

// --- the carried half: render settings, fog and palette transfers ---
uint32_t kmSetCheapShadowMode(uint32_t mode);
// Both clamps are stack words, clamp_max first and clamp_min right behind it; r4 to r7 are there
// to keep them in the fifth and sixth place.
uint32_t kmSetColorClampValue(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, uint32_t clamp_max,
                              uint32_t clamp_min);
uint32_t kmSetPunchThroughThreshold(uint32_t threshold);
uint32_t kmSetYCoefficient(uint32_t first, uint32_t second);
uint32_t kmiSetFogDMA(uint32_t request, uint32_t index, uint32_t source, uint32_t length);
uint32_t kmyWriteFogDMA(uint32_t request);
uint32_t FUN_8c039582(uint32_t request);
uint32_t kmyCopyPaletteData(uint32_t first, uint32_t source, uint32_t count);
uint32_t kmyWritePaletteDMA();

// --- render status and system metrics ---
uint32_t kmGetRenderStatus(uint32_t sequence);
uint32_t kmGetSystemMetrics(uint32_t record);
void kmyPurgeCache(uint32_t address);
uint32_t FUN_8c03c380(uint32_t object);

// --- texture memory: 2 KB-aware allocation, fixed area, garbage collection ---
uint32_t kmytex_TXalloc2(uint16_t type, uint32_t size, uint32_t out, int16_t set);
uint32_t kmytex_GetfreememEx(uint32_t largest0, uint32_t largest1);
uint32_t kmyAllocateFixedArea(uint32_t size, uint32_t out);
// Takes no offset, so which area is released depends on the driver's own state and not on the
// caller.
uint32_t kmyFreeFixedArea();
void FUN_8c039e00(uint32_t head, uint32_t tail);
uint32_t FUN_8c039eb4(uint32_t block);
uint32_t FUN_8c039cfa(uint32_t dst, uint32_t src, uint32_t count, float f4, float f5, float f6, float f7);
// Works on lists given by their ends: the free list by head and tail, the used list by its head
// only.
uint32_t FUN_8c039ed4(uint32_t free_head, uint32_t free_tail, uint32_t used_head, float f4, float f5, float f6,
                      float f7);
uint32_t kmyGarbageCollection(float f4, float f5, float f6, float f7);
uint32_t kmGarbageCollectTexture(float f4, float f5, float f6, float f7);

// --- texture format checks, sizes and transfers ---
uint32_t kmtex_CheckTextureFormat(uint32_t surface, uint32_t width, uint32_t height, uint32_t attribute);
void FUN_8c036d70(uint32_t surface);
uint32_t FUN_8c036de0(uint32_t surface);
uint32_t FUN_8c036eb6(uint32_t surface);
uint32_t FUN_8c036e32(uint32_t surface);
uint32_t FUN_8c036f5c(uint32_t surface);
// Width and height are signed here, whereas kmtex_CheckTextureFormat takes them as unsigned words.
uint32_t kmtex_GetTextureLevel(int32_t width, int32_t height);
uint32_t kmLoadVQCodebook(uint32_t surface, uint32_t source, float f4, float f5, float f6, float f7);
// Nine integer words: surface, source, width and lines in r4 to r7, then dx to stride as five
// stack words. The floats come last here but still map to fr4 to fr7.
uint32_t kmLoadRectangleTexturePart(uint32_t surface, uint32_t source, uint32_t width, uint32_t lines, uint32_t dx,
                                    uint32_t dy, uint32_t sx, uint32_t sy, uint32_t stride, float f4, float f5,
                                    float f6, float f7);
uint32_t kmyCopyFromTexture(uint32_t dst, uint32_t texture, uint32_t count);

} // namespace game

namespace bridge {
// A forward declaration is enough to name the type in the span below; code that walks the rows
// needs the full definition. It stands outside namespace game because declaring it inside would
// create a different type.
struct DispatchRow;
}
namespace game::kamui {
// Returns an untyped pointer, so users of this header need not know the registry's layout. It must
// be declared before the macro below, which names it.
const void* registry();
// The carried routines' rows (none of them native-only), and the carried
// routines whose guest address is not known, which have no row.
std::span<const bridge::DispatchRow> carried_rows();
// Plain strings, since without an address there is nothing to place in a row. A span owns nothing,
// so the array behind it has to outlive its users.
std::span<const char* const> awaiting_address();
} // namespace game::kamui
// Stands outside any namespace, hence the full name, and expands in each source file that includes
// this header.
CARRIED_LINK_REGISTRY(game::kamui::registry);

namespace game::kamui {

// One render taken from the capture, waiting for a vertical blank.
struct QueuedFrame {
  // Held by value, so the lists live and die with the queue entry; render_lists takes the frame by
  // reference, and the entry must not be popped before it returns.
  frame::Lists lists;
  uint32_t slot = 0;   // guest address of its render-queue entry
  // A copy, so a later change to the guest's dither word does not alter a frame already queued.
  uint32_t dither = 0; // the dither word at render time
};

// The host side of the driver: renders waiting for the V-sync, and the frame
// buffer of the last render until it is shown.
std::deque<QueuedFrame>& frame_queue();
// Returns a reference, so assigning through it changes the one shared value; storing the result in
// a plain uint32_t takes a copy that goes stale.
uint32_t& pending_display_buffer();
// Empties both (a new run, a test).
void reset_host_state();

// Writes a frame's render registers and hands its lists to the renderer.
void render_lists(QueuedFrame& frame);
// Writes a block run through the store queues at a list pointer.
void user_clip_write(uint32_t list_pointer, uint32_t source, uint32_t count);
// One pair of frame buffers of a configuration; k is its first surface.
void allocate_frame_buffers(uint32_t config, uint32_t k, uint32_t size, uint32_t top);

} // namespace game::kamui
