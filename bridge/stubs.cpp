#include "bridge/stubs.h"

#include "bridge/stub.h"

namespace game {

CallResult njSetYCoefficientEx(float a, float b) { return bridge::run_stub<0x8C01089E>(a, b); }
CallResult FUN_8c010812() { return bridge::run_stub<0x8C010812>(); }
CallResult njStopDisplay() { return bridge::run_stub<0x8C01124C>(); }
CallResult njInvertMatrix(gptr<float> matrix) { return bridge::run_stub<0x8C0148B4>(matrix); }
CallResult njMultiMatrix(gptr<float> matrix, gptr<float> other) { return bridge::run_stub<0x8C0150BC>(matrix, other); }
CallResult njCnkEasyMultiVertexVNNFDepthQueue(gptr<int> a, unsigned int b, gptr<unsigned long long> c,
                                              unsigned long long d) {
  return bridge::run_stub<0x8C01BAE4>(a, b, c, d);
}
CallResult njCnkEasyMultiVertexVNNF(gptr<int> a, unsigned int b, gptr<unsigned long long> c, unsigned long long d) {
  return bridge::run_stub<0x8C01BCD4>(a, b, c, d);
}
CallResult njCnkSimplePolygonDb(float a, float b, gptr<short> c, int d, unsigned int e, gptr<unsigned long long> f,
                                float g, float h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C01F1A0>(a, b, c, d, e, f, g, h, i, j);
}
CallResult njCnkSimplePolygonEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0203E8>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimplePolygonEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C020A30>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimplePolygon(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                              float g, float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0212B4>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleTextureD8Env(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                                   float g, float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0243FC>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleTextureEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C027004>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleTextureEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C027BE0>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleVertexVNNF(gptr<float> a, unsigned int b, unsigned long long c) {
  return bridge::run_stub<0x8C028988>(a, b, c);
}
CallResult njCnkSimpleMultiPolygonEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C02A8F8>(a, b, c, d, e, f, g, h, i, j);
}
CallResult njCnkSimpleMultiPolygon(float a, float b, float c, float d, float e, float f, gptr<short> g, int h,
                                   unsigned int i, gptr<float> j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C02B1FC>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleMultiTextureEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C02DBB0>(a, b, c, d, e, f, g, h, i, j);
}
CallResult njCnkSimpleMultiTexture(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                   gptr<float> h, float i, float j, unsigned int k) {
  return bridge::run_stub<0x8C02E614>(a, b, c, d, e, f, g, h, i, j, k);
}
CallResult njCnkSimpleMultiVertexVND8(gptr<int> a, gptr<unsigned long long> b, unsigned long long c) {
  return bridge::run_stub<0x8C02EA38>(a, b, c);
}
CallResult njCnkSimpleMultiVertexVNDepthQueue(gptr<int> a, gptr<unsigned long long> b, unsigned long long c) {
  return bridge::run_stub<0x8C02EBC4>(a, b, c);
}
CallResult njCnkSimpleMultiVertexVNNFDepthQueue(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                                unsigned long long e) {
  return bridge::run_stub<0x8C02ED40>(a, b, c, d, e);
}
CallResult njCnkSimpleMultiVertexVNNF(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                      unsigned long long e) {
  return bridge::run_stub<0x8C02EF4C>(a, b, c, d, e);
}
CallResult njPolygonClip3DP(gptr<unsigned int> a, int b, gptr<unsigned int> c, gptr<unsigned int> d) {
  return bridge::run_stub<0x8C02FEB4>(a, b, c, d);
}
CallResult njCalcPointT3DP(float a, float b, gptr<unsigned long long> c, int d, int e, unsigned long long f) {
  return bridge::run_stub<0x8C0306F8>(a, b, c, d, e, f);
}

} // namespace game

namespace {

const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C010812, &game::FUN_8c010812>("FUN_8c010812"),
    bridge::carried<0x8C01089E, &game::njSetYCoefficientEx>("njSetYCoefficientEx"),
    bridge::carried<0x8C01124C, &game::njStopDisplay>("njStopDisplay"),
    bridge::carried<0x8C0148B4, &game::njInvertMatrix>("njInvertMatrix"),
    bridge::carried<0x8C0150BC, &game::njMultiMatrix>("njMultiMatrix"),
    bridge::carried<0x8C01BAE4, &game::njCnkEasyMultiVertexVNNFDepthQueue>("njCnkEasyMultiVertexVNNFDepthQueue"),
    bridge::carried<0x8C01BCD4, &game::njCnkEasyMultiVertexVNNF>("njCnkEasyMultiVertexVNNF"),
    bridge::carried<0x8C01F1A0, &game::njCnkSimplePolygonDb>("njCnkSimplePolygonDb"),
    bridge::carried<0x8C0203E8, &game::njCnkSimplePolygonEnvDb>("njCnkSimplePolygonEnvDb"),
    bridge::carried<0x8C020A30, &game::njCnkSimplePolygonEnv>("njCnkSimplePolygonEnv"),
    bridge::carried<0x8C0212B4, &game::njCnkSimplePolygon>("njCnkSimplePolygon"),
    bridge::carried<0x8C0243FC, &game::njCnkSimpleTextureD8Env>("njCnkSimpleTextureD8Env"),
    bridge::carried<0x8C027004, &game::njCnkSimpleTextureEnvDb>("njCnkSimpleTextureEnvDb"),
    bridge::carried<0x8C027BE0, &game::njCnkSimpleTextureEnv>("njCnkSimpleTextureEnv"),
    bridge::carried<0x8C028988, &game::njCnkSimpleVertexVNNF>("njCnkSimpleVertexVNNF"),
    bridge::carried<0x8C02A8F8, &game::njCnkSimpleMultiPolygonEnv>("njCnkSimpleMultiPolygonEnv"),
    bridge::carried<0x8C02B1FC, &game::njCnkSimpleMultiPolygon>("njCnkSimpleMultiPolygon"),
    bridge::carried<0x8C02DBB0, &game::njCnkSimpleMultiTextureEnv>("njCnkSimpleMultiTextureEnv"),
    bridge::carried<0x8C02E614, &game::njCnkSimpleMultiTexture>("njCnkSimpleMultiTexture"),
    bridge::carried<0x8C02EA38, &game::njCnkSimpleMultiVertexVND8>("njCnkSimpleMultiVertexVND8"),
    bridge::carried<0x8C02EBC4, &game::njCnkSimpleMultiVertexVNDepthQueue>("njCnkSimpleMultiVertexVNDepthQueue"),
    bridge::carried<0x8C02ED40, &game::njCnkSimpleMultiVertexVNNFDepthQueue>("njCnkSimpleMultiVertexVNNFDepthQueue"),
    bridge::carried<0x8C02EF4C, &game::njCnkSimpleMultiVertexVNNF>("njCnkSimpleMultiVertexVNNF"),
    bridge::carried<0x8C02FEB4, &game::njPolygonClip3DP>("njPolygonClip3DP"),
    bridge::carried<0x8C0306F8, &game::njCalcPointT3DP>("njCalcPointT3DP"),
};
const bridge::Registrar kRegistrar("interpreter stubs", kRows);

} // namespace
namespace bridge::detail {
// Referenced by the dispatch table so that these rows are linked wherever the
// table is.
void link_interpreter_stubs() {}
} // namespace bridge::detail
