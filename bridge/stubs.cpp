/*
 * Each function here starts the SH-4 interpreter at one fixed guest address and gives back its
 * CallResult unchanged. The parameters go by name to bridge::run_stub, which works out a slot for
 * each from the address and the declared types, fills a zeroed CallArgs and calls sh4::run. The
 * kRows table pairs the same addresses with the same functions, and kRegistrar hands it to the
 * dispatch side during static initialisation, so both ways of calling meet. An address therefore
 * stands twice, in the body and in the row, and the two must stay equal. Nothing is kept here
 * between calls.
 */
#include "bridge/stubs.h"

#include "bridge/stub.h"

namespace game {

// The template argument is the guest entry point, not a host address. For code in main RAM the
// fetch masks it with 0xFFFFFF, so 0x8C01089E starts at byte 0x01089E of guest::ram. The compiler
// can't check that this address belongs to this name; a wrong digit builds and runs other code.
CallResult njSetYCoefficientEx(float a, float b) { return bridge::run_stub<0x8C01089E>(a, b); }
// The name repeats the entry address in lower case, so name, template argument and dispatch row
// change together. The address is even but no multiple of four, which is valid because SH-4
// instructions are two bytes long.
CallResult FUN_8c010812() { return bridge::run_stub<0x8C010812>(); }
// With no parameters the fold in run_stub expands to nothing, so no slot is written and the
// argument slots keep the zeros from the memset.
CallResult njStopDisplay() { return bridge::run_stub<0x8C01124C>(); }
// The argument is a guest address and the machine code works on guest memory itself. Nothing is
// copied in or out around the run, so the caller finds the inverted matrix at the same address
// once this returns.
CallResult njInvertMatrix(gptr<float> matrix) { return bridge::run_stub<0x8C0148B4>(matrix); }
// Both parameters have the same type, so swapping them in the call would still compile but would
// exchange the two factors, and a matrix product depends on their order.
CallResult njMultiMatrix(gptr<float> matrix, gptr<float> other) { return bridge::run_stub<0x8C0150BC>(matrix, other); }
// run_stub deduces its slot table from the types of the names passed on. Casting an argument here,
// or changing a parameter's type, gives a different instantiation and may move the values to other
// slots. Each parameter gets exactly one slot write, the unsigned long long included.
CallResult njCnkEasyMultiVertexVNNFDepthQueue(gptr<int> a, unsigned int b, gptr<unsigned long long> c,
                                              unsigned long long d) {
  return bridge::run_stub<0x8C01BAE4>(a, b, c, d);
}
// The parameter list is the same as that of the DepthQueue function above, so only the address
// tells the two bodies apart.
CallResult njCnkEasyMultiVertexVNNF(gptr<int> a, unsigned int b, gptr<unsigned long long> c, unsigned long long d) {
  return bridge::run_stub<0x8C01BCD4>(a, b, c, d);
}
// Word holds either an unsigned int or a float, as its declaration shows. Before j there are only
// four floats (a, b, g, h), while c, d, e and f are already four integer-class values and i is the
// fifth. The SH-4 C convention passes four integers in r4-r7 and eight floats in fr4-fr11, so i is
// past the integer registers while float registers are still free at j.
CallResult njCnkSimplePolygonDb(float a, float b, gptr<short> c, int d, unsigned int e, gptr<unsigned long long> f,
                                float g, float h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C01F1A0>(a, b, c, d, e, f, g, h, i, j);
}
// The list fills both register classes of the SH-4 C convention: a to d are four integer-class
// values for r4-r7, and e to l are eight floats for fr4-fr11. That leaves m and n for the guest
// stack, and n belongs there whether its Word holds an integer or a float.
CallResult njCnkSimplePolygonEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0203E8>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
// Its signature equals that of njCnkSimplePolygonEnvDb, so the compiler would accept either
// address in either body. Compare with the dispatch row when changing one.
CallResult njCnkSimplePolygonEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C020A30>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
// Here d points to unsigned long long instead of float. The pointee type is part of the deduced
// type, so run_stub is instantiated for this list separately, though what is passed is still one
// guest address.
CallResult njCnkSimplePolygon(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                              float g, float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0212B4>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleTextureD8Env(gptr<short> a, int b, unsigned int c, gptr<unsigned long long> d, float e, float f,
                                   float g, float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C0243FC>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
// This stub and njCnkSimpleTextureEnv below share one signature and differ in the address alone,
// 0x8C027004 against 0x8C027BE0.
CallResult njCnkSimpleTextureEnvDb(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                   float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C027004>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleTextureEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                 float h, float i, float j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C027BE0>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
// Only a is a pointer; c is the 64-bit value itself, whereas several of the multi-vertex stubs
// below take a pointer to such a value before it.
CallResult njCnkSimpleVertexVNNF(gptr<float> a, unsigned int b, unsigned long long c) {
  return bridge::run_stub<0x8C028988>(a, b, c);
}
// Four floats come first and four integer-class values (e to h) follow, so i is the fifth integer
// and finds r4-r7 taken under the SH-4 C convention.
CallResult njCnkSimpleMultiPolygonEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C02A8F8>(a, b, c, d, e, f, g, h, i, j);
}
// Integers and floats are mixed here, but the totals are those of the other fourteen-parameter
// stubs. Floats a to f plus k and l make eight, and g, h, i and j make four integer-class values.
// Under the SH-4 C convention m and n are again the two left over.
CallResult njCnkSimpleMultiPolygon(float a, float b, float c, float d, float e, float f, gptr<short> g, int h,
                                   unsigned int i, gptr<float> j, float k, float l, unsigned int m, Word n) {
  return bridge::run_stub<0x8C02B1FC>(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
CallResult njCnkSimpleMultiTextureEnv(float a, float b, float c, float d, gptr<short> e, int f, unsigned int g,
                                      gptr<float> h, unsigned int i, Word j) {
  return bridge::run_stub<0x8C02DBB0>(a, b, c, d, e, f, g, h, i, j);
}
// There is no Word at the end of this list, unlike the other SimpleMulti stubs with leading floats
// above. The six floats a to d, i and j stay within the eight float registers of the convention,
// and k is the fifth integer-class value after e to h.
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
// The leading float doesn't push the pointers back by a register: the SH-4 C convention counts
// integers and floats separately, so b is still the first integer argument.
CallResult njCnkSimpleMultiVertexVNNFDepthQueue(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                                unsigned long long e) {
  return bridge::run_stub<0x8C02ED40>(a, b, c, d, e);
}
CallResult njCnkSimpleMultiVertexVNNF(float a, gptr<int> b, unsigned int c, gptr<unsigned long long> d,
                                      unsigned long long e) {
  return bridge::run_stub<0x8C02EF4C>(a, b, c, d, e);
}
// Four integer-class arguments take up r4-r7 exactly under the SH-4 C convention. A fifth one
// added here would belong on the guest stack.
CallResult njPolygonClip3DP(gptr<unsigned int> a, int b, gptr<unsigned int> c, gptr<unsigned int> d) {
  return bridge::run_stub<0x8C02FEB4>(a, b, c, d);
}
CallResult njCalcPointT3DP(float a, float b, gptr<unsigned long long> c, int d, int e, unsigned long long f) {
  return bridge::run_stub<0x8C0306F8>(a, b, c, d, e, f);
}

CallResult njSetBorderColor(unsigned int a) { return bridge::run_stub<0x8C0107F8>(a); }
CallResult njPalExtCallbackFunc(int a) { return bridge::run_stub<0x8C010982>(a); }
CallResult FUN_8c0112c8(int a) { return bridge::run_stub<0x8C0112C8>(a); }
CallResult njSetCH0DMAMode(unsigned int a) { return bridge::run_stub<0x8C011602>(a); }
CallResult njStartVertexNonTexTransIntens(gptr<float> a) { return bridge::run_stub<0x8C011B9C>(a); }
CallResult njStartVertexTexOpaqueIntensH(gptr<float> a, gptr<float> b) { return bridge::run_stub<0x8C011C9E>(a, b); }
CallResult njStartVertexNonTexSpriteOpaque(unsigned int a) { return bridge::run_stub<0x8C011D74>(a); }
// The float stands before the pointer in C++, yet the two don't compete for a register, since each
// is the first of its own class. Swapping them in the signature would leave that assignment alone
// but break every native caller.
CallResult njQuaternionEx2(float a, gptr<float> b) { return bridge::run_stub<0x8C0142D4>(a, b); }
CallResult njQuaternionEx(gptr<float> a) { return bridge::run_stub<0x8C014374>(a); }
// The leading underscore is kept from the guest name. C++ reserves such names in the global
// namespace, so this function has to stay inside namespace game.
CallResult _njGetMotionQuaternion(gptr<float> a, float b, float c) { return bridge::run_stub<0x8C01679C>(a, b, c); }
CallResult _njGetMotionEvent(gptr<unsigned short> a, float b, float c) { return bridge::run_stub<0x8C0167EA>(a, b, c); }
// The next entry point, njChangeMotionObject at 0x8C0173E4, lies four bytes further on, which is
// room for just two 16-bit instructions. The one-digit difference between the addresses is easy to
// mistype.
CallResult FUN_8c0173e0() { return bridge::run_stub<0x8C0173E0>(); }
CallResult njChangeMotionObject(gptr<unsigned int> a) { return bridge::run_stub<0x8C0173E4>(a); }
CallResult njCnkEasyTextureBumpClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f) {
  return bridge::run_stub<0x8C018434>(a, b, c, d, e, f);
}
CallResult njCnkEasyTextureBump(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f) {
  return bridge::run_stub<0x8C018C08>(a, b, c, d, e, f);
}
CallResult njCnkEasyVertexV1(gptr<int> a) { return bridge::run_stub<0x8C019814>(a); }
CallResult njCnkEasyVertexVN1(gptr<int> a) { return bridge::run_stub<0x8C01990C>(a); }
CallResult njCnkEasyVertexVNNF(gptr<int> a, unsigned int b) { return bridge::run_stub<0x8C019A50>(a, b); }
CallResult njCnkEasyVertexV(gptr<int> a) { return bridge::run_stub<0x8C019C28>(a); }
// Twelve arguments, four integer-class (a to d) and eight floats (e to l), are the most that the
// SH-4 C convention passes without using the stack.
CallResult njCnkEasyMultiPolygonClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                     float h, float i, float j, float k, float l) {
  return bridge::run_stub<0x8C01A460>(a, b, c, d, e, f, g, h, i, j, k, l);
}
CallResult njCnkEasyMultiVertexVND8DepthQueue(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e,
                                              float f) {
  return bridge::run_stub<0x8C01B680>(a, b, c, d, e, f);
}
CallResult njCnkEasyMultiVertexVND8(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e, float f) {
  return bridge::run_stub<0x8C01B81C>(a, b, c, d, e, f);
}
CallResult njCnkEasyMultiVertexVNDepthQueue(gptr<int> a, gptr<unsigned long long> b, float c) {
  return bridge::run_stub<0x8C01B988>(a, b, c);
}
CallResult njCnkSimpleVertexV1(gptr<int> a) { return bridge::run_stub<0x8C028750>(a); }
CallResult njCnkSimpleVertexVN1(gptr<int> a) { return bridge::run_stub<0x8C028838>(a); }
CallResult njCnkSimpleVertexVND8(gptr<int> a) { return bridge::run_stub<0x8C0288E8>(a); }
CallResult njCnkSimpleVertexV(gptr<int> a) { return bridge::run_stub<0x8C028B78>(a); }
// With seven floats (e to k) one float register of the convention stays free, so this list needs
// no stack argument either.
CallResult njCnkSimpleMultiPolygonClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                       float h, float i, float j, float k) {
  return bridge::run_stub<0x8C0299D0>(a, b, c, d, e, f, g, h, i, j, k);
}
CallResult njCnkSimpleMultiPolygonDiffEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                              float g, float h, float i, float j, float k) {
  return bridge::run_stub<0x8C029D24>(a, b, c, d, e, f, g, h, i, j, k);
}
CallResult njCnkSimpleMultiPolygonEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h) {
  return bridge::run_stub<0x8C02A4F4>(a, b, c, d, e, f, g, h);
}
CallResult njCnkSimpleMultiTextureClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f, float g,
                                       float h, float i) {
  return bridge::run_stub<0x8C02B3D8>(a, b, c, d, e, f, g, h, i);
}
CallResult njCnkSimpleMultiTextureDiffClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                           float g, float h, float i, float j, float k, float l) {
  return bridge::run_stub<0x8C02B804>(a, b, c, d, e, f, g, h, i, j, k, l);
}
CallResult njCnkSimpleMultiTextureDiffEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                              float g, float h, float i, float j, float k) {
  return bridge::run_stub<0x8C02BC7C>(a, b, c, d, e, f, g, h, i, j, k);
}
// The list matches the DiffEnvClip stub above, type by type; the entry address alone selects the
// variant without Clip in its name.
CallResult njCnkSimpleMultiTextureDiffEnv(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h, float i, float j, float k) {
  return bridge::run_stub<0x8C02C660>(a, b, c, d, e, f, g, h, i, j, k);
}
CallResult njCnkSimpleMultiTextureEnvClip(gptr<short> a, int b, unsigned int c, gptr<float> d, float e, float f,
                                          float g, float h) {
  return bridge::run_stub<0x8C02D2A0>(a, b, c, d, e, f, g, h);
}
// Like its Easy counterpart at 0x8C01B680 it takes two pointers and four floats, so a mix-up of
// the two would pass the compiler.
CallResult njCnkSimpleMultiVertexVND8DepthQueue(gptr<int> a, gptr<unsigned long long> b, float c, float d, float e,
                                                float f) {
  return bridge::run_stub<0x8C02E878>(a, b, c, d, e, f);
}
CallResult _njSetRotate(gptr<float> a) { return bridge::run_stub<0x8C02F470>(a); }
CallResult njCalcLine3DClip(gptr<float> a) { return bridge::run_stub<0x8C02FA10>(a); }

// The spacing of these entries matters only to the guest: each stub starts its own run, which ends
// when pc reaches the return sentinel, not at the address of the next function.
CallResult njStartVertexTexPunch() { return bridge::run_stub<0x8C011A3C>(); }
CallResult njStartVertexTexPunchIntens(gptr<float> a) { return bridge::run_stub<0x8C011A7E>(a); }
CallResult njStartVertexTexPunchIntensH(gptr<float> a, gptr<float> b) { return bridge::run_stub<0x8C011AD8>(a, b); }
CallResult njStartVertexTexSpriteOpaque(unsigned int a) { return bridge::run_stub<0x8C011E34>(a); }
CallResult njStartVertexTexSpriteTrans(unsigned int a) { return bridge::run_stub<0x8C011E86>(a); }

} // namespace game

namespace {

// One row for each function defined above, in ascending address order, not in the order of the
// definitions. A stub without a row can still be called by name, but this table then offers
// nothing for its address. The template argument must repeat the address in the function's body,
// otherwise the two routes start different machine code. The array length comes from the
// initialisers, so a new row needs no count changed.
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C0107F8, &game::njSetBorderColor>("njSetBorderColor"),
    bridge::carried<0x8C010812, &game::FUN_8c010812>("FUN_8c010812"),
    bridge::carried<0x8C01089E, &game::njSetYCoefficientEx>("njSetYCoefficientEx"),
    bridge::carried<0x8C010982, &game::njPalExtCallbackFunc>("njPalExtCallbackFunc"),
    bridge::carried<0x8C01124C, &game::njStopDisplay>("njStopDisplay"),
    bridge::carried<0x8C0112C8, &game::FUN_8c0112c8>("FUN_8c0112c8"),
    bridge::carried<0x8C011602, &game::njSetCH0DMAMode>("njSetCH0DMAMode"),
    bridge::carried<0x8C011A3C, &game::njStartVertexTexPunch>("njStartVertexTexPunch"),
    bridge::carried<0x8C011A7E, &game::njStartVertexTexPunchIntens>("njStartVertexTexPunchIntens"),
    bridge::carried<0x8C011AD8, &game::njStartVertexTexPunchIntensH>("njStartVertexTexPunchIntensH"),
    bridge::carried<0x8C011B9C, &game::njStartVertexNonTexTransIntens>("njStartVertexNonTexTransIntens"),
    bridge::carried<0x8C011C9E, &game::njStartVertexTexOpaqueIntensH>("njStartVertexTexOpaqueIntensH"),
    bridge::carried<0x8C011D74, &game::njStartVertexNonTexSpriteOpaque>("njStartVertexNonTexSpriteOpaque"),
    bridge::carried<0x8C011E34, &game::njStartVertexTexSpriteOpaque>("njStartVertexTexSpriteOpaque"),
    bridge::carried<0x8C011E86, &game::njStartVertexTexSpriteTrans>("njStartVertexTexSpriteTrans"),
    bridge::carried<0x8C0142D4, &game::njQuaternionEx2>("njQuaternionEx2"),
    bridge::carried<0x8C014374, &game::njQuaternionEx>("njQuaternionEx"),
    bridge::carried<0x8C0148B4, &game::njInvertMatrix>("njInvertMatrix"),
    bridge::carried<0x8C0150BC, &game::njMultiMatrix>("njMultiMatrix"),
    bridge::carried<0x8C01679C, &game::_njGetMotionQuaternion>("_njGetMotionQuaternion"),
    bridge::carried<0x8C0167EA, &game::_njGetMotionEvent>("_njGetMotionEvent"),
    bridge::carried<0x8C0173E0, &game::FUN_8c0173e0>("FUN_8c0173e0"),
    bridge::carried<0x8C0173E4, &game::njChangeMotionObject>("njChangeMotionObject"),
    bridge::carried<0x8C018434, &game::njCnkEasyTextureBumpClip>("njCnkEasyTextureBumpClip"),
    bridge::carried<0x8C018C08, &game::njCnkEasyTextureBump>("njCnkEasyTextureBump"),
    bridge::carried<0x8C019814, &game::njCnkEasyVertexV1>("njCnkEasyVertexV1"),
    bridge::carried<0x8C01990C, &game::njCnkEasyVertexVN1>("njCnkEasyVertexVN1"),
    bridge::carried<0x8C019A50, &game::njCnkEasyVertexVNNF>("njCnkEasyVertexVNNF"),
    bridge::carried<0x8C019C28, &game::njCnkEasyVertexV>("njCnkEasyVertexV"),
    bridge::carried<0x8C01A460, &game::njCnkEasyMultiPolygonClip>("njCnkEasyMultiPolygonClip"),
    bridge::carried<0x8C01B680, &game::njCnkEasyMultiVertexVND8DepthQueue>("njCnkEasyMultiVertexVND8DepthQueue"),
    bridge::carried<0x8C01B81C, &game::njCnkEasyMultiVertexVND8>("njCnkEasyMultiVertexVND8"),
    bridge::carried<0x8C01B988, &game::njCnkEasyMultiVertexVNDepthQueue>("njCnkEasyMultiVertexVNDepthQueue"),
    bridge::carried<0x8C01BAE4, &game::njCnkEasyMultiVertexVNNFDepthQueue>("njCnkEasyMultiVertexVNNFDepthQueue"),
    bridge::carried<0x8C01BCD4, &game::njCnkEasyMultiVertexVNNF>("njCnkEasyMultiVertexVNNF"),
    bridge::carried<0x8C01F1A0, &game::njCnkSimplePolygonDb>("njCnkSimplePolygonDb"),
    bridge::carried<0x8C0203E8, &game::njCnkSimplePolygonEnvDb>("njCnkSimplePolygonEnvDb"),
    bridge::carried<0x8C020A30, &game::njCnkSimplePolygonEnv>("njCnkSimplePolygonEnv"),
    bridge::carried<0x8C0212B4, &game::njCnkSimplePolygon>("njCnkSimplePolygon"),
    bridge::carried<0x8C0243FC, &game::njCnkSimpleTextureD8Env>("njCnkSimpleTextureD8Env"),
    bridge::carried<0x8C027004, &game::njCnkSimpleTextureEnvDb>("njCnkSimpleTextureEnvDb"),
    bridge::carried<0x8C027BE0, &game::njCnkSimpleTextureEnv>("njCnkSimpleTextureEnv"),
    bridge::carried<0x8C028750, &game::njCnkSimpleVertexV1>("njCnkSimpleVertexV1"),
    bridge::carried<0x8C028838, &game::njCnkSimpleVertexVN1>("njCnkSimpleVertexVN1"),
    bridge::carried<0x8C0288E8, &game::njCnkSimpleVertexVND8>("njCnkSimpleVertexVND8"),
    bridge::carried<0x8C028988, &game::njCnkSimpleVertexVNNF>("njCnkSimpleVertexVNNF"),
    bridge::carried<0x8C028B78, &game::njCnkSimpleVertexV>("njCnkSimpleVertexV"),
    bridge::carried<0x8C0299D0, &game::njCnkSimpleMultiPolygonClip>("njCnkSimpleMultiPolygonClip"),
    bridge::carried<0x8C029D24, &game::njCnkSimpleMultiPolygonDiffEnvClip>("njCnkSimpleMultiPolygonDiffEnvClip"),
    bridge::carried<0x8C02A4F4, &game::njCnkSimpleMultiPolygonEnvClip>("njCnkSimpleMultiPolygonEnvClip"),
    bridge::carried<0x8C02A8F8, &game::njCnkSimpleMultiPolygonEnv>("njCnkSimpleMultiPolygonEnv"),
    bridge::carried<0x8C02B1FC, &game::njCnkSimpleMultiPolygon>("njCnkSimpleMultiPolygon"),
    bridge::carried<0x8C02B3D8, &game::njCnkSimpleMultiTextureClip>("njCnkSimpleMultiTextureClip"),
    bridge::carried<0x8C02B804, &game::njCnkSimpleMultiTextureDiffClip>("njCnkSimpleMultiTextureDiffClip"),
    bridge::carried<0x8C02BC7C, &game::njCnkSimpleMultiTextureDiffEnvClip>("njCnkSimpleMultiTextureDiffEnvClip"),
    bridge::carried<0x8C02C660, &game::njCnkSimpleMultiTextureDiffEnv>("njCnkSimpleMultiTextureDiffEnv"),
    bridge::carried<0x8C02D2A0, &game::njCnkSimpleMultiTextureEnvClip>("njCnkSimpleMultiTextureEnvClip"),
    bridge::carried<0x8C02DBB0, &game::njCnkSimpleMultiTextureEnv>("njCnkSimpleMultiTextureEnv"),
    bridge::carried<0x8C02E614, &game::njCnkSimpleMultiTexture>("njCnkSimpleMultiTexture"),
    bridge::carried<0x8C02E878, &game::njCnkSimpleMultiVertexVND8DepthQueue>("njCnkSimpleMultiVertexVND8DepthQueue"),
    bridge::carried<0x8C02EA38, &game::njCnkSimpleMultiVertexVND8>("njCnkSimpleMultiVertexVND8"),
    bridge::carried<0x8C02EBC4, &game::njCnkSimpleMultiVertexVNDepthQueue>("njCnkSimpleMultiVertexVNDepthQueue"),
    bridge::carried<0x8C02ED40, &game::njCnkSimpleMultiVertexVNNFDepthQueue>("njCnkSimpleMultiVertexVNNFDepthQueue"),
    bridge::carried<0x8C02EF4C, &game::njCnkSimpleMultiVertexVNNF>("njCnkSimpleMultiVertexVNNF"),
    bridge::carried<0x8C02F470, &game::_njSetRotate>("_njSetRotate"),
    bridge::carried<0x8C02FA10, &game::njCalcLine3DClip>("njCalcLine3DClip"),
    bridge::carried<0x8C02FEB4, &game::njPolygonClip3DP>("njPolygonClip3DP"),
    bridge::carried<0x8C0306F8, &game::njCalcPointT3DP>("njCalcPointT3DP"),
};
// This has to stand after kRows, because objects of one file are initialised in the order of their
// definitions. No code refers to it by name; its construction is what passes the rows on. The
// order against static objects in other files isn't fixed, so their initialisers can't count on
// these rows being present.
const bridge::Registrar kRegistrar("interpreter stubs", kRows);

} // namespace
namespace bridge::detail {
// Referenced by the dispatch table so that these rows are linked wherever the
// table is.
void link_interpreter_stubs() {}
} // namespace bridge::detail
