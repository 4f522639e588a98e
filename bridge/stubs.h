// The interpreter stubs built so far: guest functions that exist only as
// machine code, called from native code by name (see bridge/stub.h).
#pragma once

#include "bridge/call.h"
#include "runtime/types.h"

namespace game {

using Word = raw_word<unsigned int, float>;

CallResult njSetYCoefficientEx(float a, float b);
CallResult FUN_8c010812();
CallResult njStopDisplay();
// The matrix at the address, inverted in place.
CallResult njInvertMatrix(gptr<float> matrix);
// The first matrix times the second.
CallResult njMultiMatrix(gptr<float> matrix, gptr<float> other);
CallResult njCnkEasyMultiVertexVNNFDepthQueue(gptr<int> a, unsigned int b, gptr<unsigned long long> c,
                                              unsigned long long d);
CallResult njCnkEasyMultiVertexVNNF(gptr<int> a, unsigned int b, gptr<unsigned long long> c, unsigned long long d);
CallResult njCnkSimplePolygonDb(float a, float b, gptr<short> c, int d, unsigned int e, gptr<unsigned long long> f,
                                float g, float h, unsigned int i, Word j);
CallResult njCnkSimplePolygonEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimplePolygonEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimplePolygon(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                              float g, float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureD8Env(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                                   float g, float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleTextureEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleVertexVNNF(gptr<float> a, unsigned int b, unsigned long long c);
CallResult njCnkSimpleMultiPolygonEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j);
CallResult njCnkSimpleMultiPolygon(float a, float b, float c, float d, float e, float f, gptr<short> g, int h,
                                   unsigned int i, gptr<float> j, float k, float l, unsigned int m, Word n);
CallResult njCnkSimpleMultiTextureEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j);
CallResult njCnkSimpleMultiTexture(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                   gptr<float> h, float i, float j, unsigned int k);
CallResult njCnkSimpleMultiVertexVND8(gptr<int> a, gptr<unsigned long long> b, unsigned long long c);
CallResult njCnkSimpleMultiVertexVNDepthQueue(gptr<int> a, gptr<unsigned long long> b, unsigned long long c);
CallResult njCnkSimpleMultiVertexVNNFDepthQueue(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                                unsigned long long e);
CallResult njCnkSimpleMultiVertexVNNF(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                      unsigned long long e);
CallResult njPolygonClip3DP(gptr<unsigned int> a, int b, gptr<unsigned int> c, gptr<unsigned int> d);
CallResult njCalcPointT3DP(float a, float b, gptr<unsigned long long> c, int d, int e, unsigned long long f);

} // namespace game
