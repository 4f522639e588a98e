// The interpreter stubs built so far: guest functions that exist only as
// machine code, called from native code by name (see bridge/stub.h).
#pragma once

#include "bridge/call.h"
#include "runtime/types.h"

namespace game {

using Word = raw_word<unsigned int, float>;

// Calls are synchronous: the guest function has run to its return by the time the CallResult
// arrives. General registers belong to the single run, but GBR, VBR, SR, MACH, MACL and the second
// float bank are shared, so what one call leaves there is seen by the next.
CallResult njSetYCoefficientEx(float a, float b);
// The digits in the name are the guest entry address, 0x8C010812.
CallResult FUN_8c010812();
CallResult njStopDisplay();
// The matrix at the address, inverted in place.
CallResult njInvertMatrix(gptr<float> matrix);
// The first matrix times the second.
CallResult njMultiMatrix(gptr<float> matrix, gptr<float> other);
// Pointer parameters here and below are gptr, so callers pass guest addresses; data the machine
// code is to read has to lie in guest memory first.
CallResult njCnkEasyMultiVertexVNNFDepthQueue(gptr<int> a, unsigned int b, gptr<unsigned long long> c,
                                              unsigned long long d);
CallResult njCnkEasyMultiVertexVNNF(gptr<int> a, unsigned int b, gptr<unsigned long long> c, unsigned long long d);
// The last argument is a Word, one raw 32-bit value that may come from an unsigned int or a float.
// The kind the caller has in hand decides which bits the guest receives: 1.0f is 0x3F800000, while
// the integer 1 is 0x00000001.
CallResult njCnkSimplePolygonDb(float a, float b, gptr<short> c, int d, unsigned int e, gptr<unsigned long long> f,
                                float g, float h, unsigned int i, Word j);
// Eight floats in a row (e to l) are hard to tell apart at a call site, and the compiler won't
// notice two that are exchanged. Integers convert to float silently as well, so a misplaced m
// could land among them.
CallResult njCnkSimplePolygonEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimplePolygonEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n);
// The fourth argument points to unsigned long long here, but to float in the two Env declarations
// above, so it isn't interchangeable with theirs without a conversion.
CallResult njCnkSimplePolygon(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                              float g, float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureD8Env(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                                   float g, float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n);
// The 64-bit argument c is passed by value, not as a guest address.
CallResult njCnkSimpleVertexVNNF(gptr<float> a, unsigned int b, unsigned long long c);
CallResult njCnkSimpleMultiPolygonEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j);
// The pointers come after six floats here, not first as in njCnkSimplePolygon, so a call can't be
// turned from one to the other by changing the name alone.
CallResult njCnkSimpleMultiPolygon(float a, float b, float c, float d, float e, float f, gptr<short> g, int h,
                                   unsigned int i, gptr<float> j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleMultiTextureEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j);
// The trailing arguments are two floats and an unsigned int, where njCnkSimpleMultiTextureEnv ends
// with an unsigned int and a Word.
CallResult njCnkSimpleMultiTexture(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                   gptr<float> h, float i, float j, unsigned int k);
CallResult njCnkSimpleMultiVertexVND8(gptr<int> a, gptr<unsigned long long> b, unsigned long long c);
CallResult njCnkSimpleMultiVertexVNDepthQueue(gptr<int> a, gptr<unsigned long long> b, unsigned long long c);
CallResult njCnkSimpleMultiVertexVNNFDepthQueue(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                                unsigned long long e);
CallResult njCnkSimpleMultiVertexVNNF(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                      unsigned long long e);
// Three of the four arguments are guest pointers of the same type, so only their position tells a,
// c and d apart.
CallResult njPolygonClip3DP(gptr<unsigned int> a, int b, gptr<unsigned int> c, gptr<unsigned int> d);
CallResult njCalcPointT3DP(float a, float b, gptr<unsigned long long> c, int d, int e, unsigned long long f);

// Start-up and frame, vertex starts, matrices and motion, chunk-model vertex
// functions and strip writers, as the Ninja natives call them.
CallResult njSetBorderColor(unsigned int a);
CallResult njPalExtCallbackFunc(int a);
CallResult FUN_8c0112c8(int a);
// A declaration has to match its definition in stubs.cpp exactly. If the parameter types differ,
// C++ sees two overloads and the one declared here stays undefined at link time.
CallResult njSetCH0DMAMode(unsigned int a);
CallResult njStartVertexNonTexTransIntens(gptr<float> a);
CallResult njStartVertexTexOpaqueIntensH(gptr<float> a, gptr<float> b);
CallResult njStartVertexNonTexSpriteOpaque(unsigned int a);
// The float goes first here, while njQuaternionEx takes the pointer alone.
CallResult njQuaternionEx2(float a, gptr<float> b);
CallResult njQuaternionEx(gptr<float> a);
CallResult _njGetMotionQuaternion(gptr<float> a, float b, float c);
// The pointer is to unsigned short, where _njGetMotionQuaternion takes one to float; the two
// floats that follow are alike.
CallResult _njGetMotionEvent(gptr<unsigned short> a, float b, float c);
CallResult FUN_8c0173e0();
CallResult njChangeMotionObject(gptr<unsigned int> a);
CallResult njCnkEasyTextureBumpClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f);
CallResult njCnkEasyTextureBump(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f);
CallResult njCnkEasyVertexV1(gptr<int> a);
CallResult njCnkEasyVertexVN1(gptr<int> a);
CallResult njCnkEasyVertexVNNF(gptr<int> a, unsigned int b);
CallResult njCnkEasyVertexV(gptr<int> a);
// This takes one float more than njCnkSimpleMultiPolygonClip below, e to l against e to k.
CallResult njCnkEasyMultiPolygonClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                     float h, float i, float j, float k, float l);
CallResult njCnkEasyMultiVertexVND8DepthQueue(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e,
                                              float f);
CallResult njCnkEasyMultiVertexVND8(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e, float f);
CallResult njCnkEasyMultiVertexVNDepthQueue(gptr<int> a, gptr<unsigned long long> b, float c);
CallResult njCnkSimpleVertexV1(gptr<int> a);
CallResult njCnkSimpleVertexVN1(gptr<int> a);
CallResult njCnkSimpleVertexVND8(gptr<int> a);
CallResult njCnkSimpleVertexV(gptr<int> a);
CallResult njCnkSimpleMultiPolygonClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                       float h, float i, float j, float k);
CallResult njCnkSimpleMultiPolygonDiffEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                              float g, float h, float i, float j, float k);
// Only four floats follow the pointer here, against seven in the DiffEnvClip declaration above.
CallResult njCnkSimpleMultiPolygonEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h);
CallResult njCnkSimpleMultiTextureClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                       float h, float i);
// Of the clip functions for multi textures this has the longest list, with eight floats; the plain
// one above takes five and the EnvClip one below four.
CallResult njCnkSimpleMultiTextureDiffClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                           float g, float h, float i, float j, float k, float l);
CallResult njCnkSimpleMultiTextureDiffEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                              float g, float h, float i, float j, float k);
CallResult njCnkSimpleMultiTextureDiffEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h, float i, float j, float k);
CallResult njCnkSimpleMultiTextureEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h);
// The same parameter types as njCnkEasyMultiVertexVND8DepthQueue, so a call to the wrong one of
// the two compiles.
CallResult njCnkSimpleMultiVertexVND8DepthQueue(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e,
                                                float f);
CallResult _njSetRotate(gptr<float> a);
CallResult njCalcLine3DClip(gptr<float> a);

// The vertex starts of the punch-through and textured sprite lists.
CallResult njStartVertexTexPunch();
CallResult njStartVertexTexPunchIntens(gptr<float> a);
// Two guest pointers are needed here, one more than for the function without the final H.
CallResult njStartVertexTexPunchIntensH(gptr<float> a, gptr<float> b);
// Both sprite starts take a plain unsigned int, unlike the Intens functions above, which take
// guest pointers.
CallResult njStartVertexTexSpriteOpaque(unsigned int a);
CallResult njStartVertexTexSpriteTrans(unsigned int a);

} // namespace game
