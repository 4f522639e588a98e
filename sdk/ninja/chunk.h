// The 3-D library's chunk models: the model format's walkers, the easy
// family's vertex transforms and strip writers, and the state setters that
// every family's polygon walk shares.
#pragma once

#include <cstdint>
#include <span>

#include "sdk/kit/carried.h"

namespace game {

// Model drawing and the shared setters.
int32_t njCnkEasyDrawModel(uint32_t model, uint32_t r5, float f4, float f5, float f6, float f7, float f8, float f9,
                           float f10, float f11, uint32_t r8, uint32_t r9, uint32_t r11);
int32_t njCnkModelClip(uint32_t model);
uint32_t njCnkEasyVlist(uint32_t list, uint32_t work, uint32_t r8, uint32_t r9, uint32_t fallback);
void njCnkEasyPlist(uint32_t list, uint32_t vtype, int32_t clips, uint32_t work);
void njCnkSetMaterial(uint32_t header, uint32_t words, uint32_t diffuse, uint32_t ambient, uint32_t specular);
uint32_t njSetkmCnkTextureNum(uint32_t header, uint32_t texture);
void njSetkmColorMode(uint32_t mode);

// Easy vertex transforms: the clipped count of the chunk that the light block
// describes.
int32_t njCnkEasyVertexVD8(uint32_t block);
int32_t njCnkEasyVertexVND8(uint32_t block);
int32_t njCnkEasyVertexVN(uint32_t block, uint32_t stack2);

// Easy strip writers: the store-queue address after the last vertex written.
uint32_t njCnkEasyTexture(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, float scale);
uint32_t njCnkEasyTextureClip(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d, float scale);
uint32_t njCnkEasyPolygon(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d);
uint32_t njCnkEasyPolygonClip(uint32_t strips, uint32_t work, uint32_t cw, uint32_t d);
uint32_t njCnkEasyTextureNearClip(uint32_t a, uint32_t b, uint32_t c, uint32_t d, float ua, float va, float ub,
                                  float vb, float uc, float vc);
uint32_t njCnkEasyPolygonNearClip(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

// Lights: the easy and simple directional lights and the multi-light sets
// (lights numbered 1 to 6; colour 0 is a set's ambient colour).
void njCnkSetEasyLight(float x, float y, float z);
void njCnkSetEasyLightIntensity(float intensity, float ambient);
void njCnkSetEasyLightColor(float r, float g, float b);
void njCnkSetSimpleLight(float x, float y, float z);
void njCnkSetSimpleLightIntensity(float intensity, float ambient);
void njCnkSetSimpleLightColor(float r, float g, float b);
void njCnkSetEasyMultiAmbient(float r, float g, float b);
void njCnkSetEasyMultiLightColor(int32_t n, float r, float g, float b);
void njCnkSetEasyMultiLightVectorEx(int32_t n, float x, float y, float z);
void njCnkSetEasyMultiLightPoint(int32_t n, float x, float y, float z);
void njCnkSetEasyMultiLightRange(int32_t n, float near_range, float far_range);
void njCnkSetEasyMultiLightMatrices();
void njCnkSetSimpleMultiAmbient(float r, float g, float b);
void njCnkSetSimpleMultiLightColor(int32_t n, float r, float g, float b);
void njCnkSetSimpleMultiLightVectorEx(int32_t n, float x, float y, float z);
void njCnkSetSimpleMultiLightPoint(int32_t n, float x, float y, float z);
void njCnkSetSimpleMultiLightRange(int32_t n, float near_range, float far_range);
void njCnkSetSimpleMultiLightMatrices();

// Object trees: a depth-first walk that hands each node's model to a drawer
// given by guest address (model in r4, r0 = 0 for drawn).
void njCnkTransformObject(uint32_t node, uint32_t drawer);
void njCnkEasyDrawObject(uint32_t node);
void njCnkSimpleDrawObject(uint32_t node);
void njCnkEasyMultiDrawObject(uint32_t node);
void njCnkSimpleMultiDrawObject(uint32_t node);

// The multi-light family: vertex walks and vertex functions (the near count),
// light configurations and switches, model drawers (0 drawn, -1 clipped),
// polygon walks and strip writers (the destination after the last vertex).
void njCnkEasyMultiVlist(uint32_t list, uint32_t buffer);
void njCnkSimpleMultiVlist(uint32_t list, uint32_t buffer);
int32_t njCnkEasyMultiVertexVN(uint32_t job, uint32_t view_block);
int32_t njCnkSimpleMultiVertexVN(uint32_t job, uint32_t view_block, uint32_t third);
void njCnkSetEasyMultiLight(int32_t k);
void njCnkSetEasyMultiLightSwitch(int32_t n, int32_t on);
void njCnkSetSimpleMultiLight(int32_t k);
void njCnkSetSimpleMultiLightSwitch(int32_t n, int32_t on);
int32_t njCnkEasyMultiDrawModel(uint32_t model);
int32_t njCnkSimpleMultiDrawModel(uint32_t model);
void njCnkEasyMultiPlist(uint32_t list, int32_t near_count, uint32_t buffer);
void njCnkSimpleMultiPlist(uint32_t list, int32_t near_count, uint32_t buffer);
uint32_t njCnkEasyMultiTexture(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float ar, float ag,
                               float ab, float scale);
uint32_t njCnkEasyMultiPolygon(float a, float dr, float dg, float db, float ar, float ag, float ab, uint32_t strips,
                               uint32_t buffer, uint32_t cw, uint32_t d);
uint32_t njCnkSimpleMultiTextureDiff(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float scale, float a,
                                     float dr, float dg, float db, float ar, float ag, float ab);
uint32_t njCnkSimpleMultiPolygonDiffEnv(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float dr,
                                        float dg, float db, float ar, float ag, float ab);
uint32_t njCnkEasyMultiTextureClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float a, float ar,
                                   float ag, float ab, float scale, float unused);
// The ambient terms' green and blue arrive as the first two stack words.
uint32_t njCnkEasyMultiTextureNearClip(uint32_t p, uint32_t q, uint32_t r, uint32_t d, float up, float vp, float uq,
                                       float vq, float ur, float vr, float a, float tr, float tg, float tb);

// The simple family: the model drawer (0 drawn, -1 clipped; r8 and r9 pass
// through to the vertex walk), the vertex walk, the VN and VD8 transforms
// (the near count) and the polygon walk.
int32_t njCnkSimpleDrawModel(uint32_t model, uint32_t r8, uint32_t r9);
void njCnkSimpleVlist(uint32_t list, uint32_t buffer, uint32_t r8, uint32_t r9);
int32_t njCnkSimpleVertexVN(uint32_t block);
int32_t njCnkSimpleVertexVD8(uint32_t block);
void njCnkSimplePlist(uint32_t list, int32_t clips, uint32_t buffer);
// The simple family's native strip writers (the destination after the last
// vertex): S is the ambient term; the three without a clip take the argument
// words their machine code leaves unused. The near clips take one triangle.
uint32_t njCnkSimpleTexture(float s, float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f6,
                            float f7, uint32_t r13, uint32_t r14);
uint32_t njCnkSimpleTextureDb(float s, float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f6,
                              float f7, uint32_t r13, uint32_t r14);
uint32_t njCnkSimpleTextureClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float scale);
uint32_t njCnkSimpleTextureDbClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float scale);
uint32_t njCnkSimplePolygonClip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float s, float unused);
uint32_t njCnkSimpleTextureD8(float scale, uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float f5,
                              float f6, float f7, uint32_t r13, uint32_t r14);
uint32_t njCnkSimpleTextureD8Clip(uint32_t strips, uint32_t buffer, uint32_t cw, uint32_t d, float scale);
uint32_t njCnkSimpleTextureNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                    float v1, float u2, float v2, float s, float facing);
uint32_t njCnkSimpleTextureDbNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                      float v1, float u2, float v2, float s, float facing);
uint32_t njCnkSimplePolygonNearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float s, float facing);
uint32_t njCnkSimpleTextureD8NearClip(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t d, float u0, float v0, float u1,
                                      float v1, float u2, float v2, float facing);

// Motion data: key searches (the keys around a frame and the rate, written to
// three out-words), interpolators into `out`, and the current slot's element
// getters (1 when the node has keys for the element).
void _njGetMotionLinearKeys16(uint32_t keys, uint32_t stride, uint32_t count, uint32_t out_key0, uint32_t out_key1,
                              uint32_t out_rate, float frame, float f5);
void _njGetMotionLinearKeys(uint32_t keys, uint32_t stride, uint32_t count, uint32_t out_key0, uint32_t out_key1,
                            uint32_t out_rate, float frame, float f5);
void njMotionIntLinearF3(uint32_t keys, uint32_t count, uint32_t out, float frame);
void njMotionIntOverhauserF3(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5);
void njMotionIntLinearSA3(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5);
void njMotionIntLinearSA1(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5);
int32_t _njGetMotionFloat3(uint32_t out, uint32_t r5, uint32_t r6, uint32_t pass, float f4, float f5, float f6,
                           float f7);
int32_t _njGetMotionSangle3(uint32_t out, uint32_t r5, uint32_t r6, uint32_t pass, float f4, float f5, float f6,
                            float f7);
int32_t _njGetMotionSangle1(uint32_t out, float f4, float f5);
int32_t FUN_8c0173dc();

// Motion playback: starting a motion into the current slot, posing nodes from
// it (njGetMotionNodeData: 0 or 1 angles with that rotation order, 2 a
// quaternion), and the tree walks that pose and draw.
void njSetCurMotionInfoSlot(int32_t n);
void njStartMotionEx(uint32_t motion, float frame);
void njSetNextMotionNodeEx();
void njStartMotionObj(uint32_t motion, float frame);
uint32_t njGetMotionNodeData(uint32_t obj, uint32_t pos, uint32_t ang, uint32_t scl, uint32_t quat);
void njMotionTransformEx(uint32_t obj);
void _njPushPopMotionLink(uint32_t obj);
void njDrawMotionLink(uint32_t obj, uint32_t link, float rate, uint32_t draw);
void njCnkEasyDrawMotionLink(uint32_t obj, uint32_t link, float rate);
void njCnkEasyMultiDrawMotionLink(uint32_t obj, uint32_t link, float rate);
void njCnkSimpleDrawMotionLink(uint32_t obj, uint32_t link, float rate);
void njCnkSimpleMultiDrawMotionLink(uint32_t obj, uint32_t link, float rate);
// Camera motion: the motion's camera at a frame into four destinations (the
// table's position, vector, roll, view angle), falling back to `camera`; and
// the same into a copy that becomes the current camera.
void njGetCameraMotion(uint32_t camera, uint32_t motion, uint32_t dests, float frame);
void njCameraMotion(uint32_t camera, uint32_t motion, float frame);

// Shape motion: the work buffer and shape list, the current shape slot and its
// start, the group's cached key search, the blend into a vertex chunk's data,
// and the tree walk that blends and draws.
void njInitShape(uint32_t buffer, uint32_t size);
void njSetShapeList(uint32_t list);
void njSetCurShapeInfoSlot(int32_t n);
void njStartShapeEx(uint32_t motion, float frame);
void njSetNextShapeNodeEx();
void njGetShapeGroupID();
void njSetShapeVlist(uint32_t data, uint32_t type);
void njCalcShapeVlist(uint32_t model);
void _njCnkPushPopShape(uint32_t obj);
void njCnkDrawShapeMotion(uint32_t obj, uint32_t motion, uint32_t shape, float frame, float shape_frame, uint32_t draw);
void njCnkEasyMultiDrawShapeMotion(uint32_t obj, uint32_t motion, uint32_t shape, float frame);

} // namespace game

namespace game::ninja {
// The 32-bit key search of the motion keys: the keys around a frame and the rate.
struct MotionKeys {
  uint32_t key0, key1;
  float rate;
};
MotionKeys motion_keys32(uint32_t keys, uint32_t stride, uint32_t count, float frame);
// The natives that have no guest address yet, by name.
std::span<const char* const> awaiting_address();
const void* chunk_registry();
} // namespace game::ninja
CARRIED_LINK_REGISTRY(game::ninja::chunk_registry);
