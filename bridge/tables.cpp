#include "bridge/tables.h"

namespace bridge {

const uint32_t kInterpreted[] = {
    0x8C010172, // njZBufferMode
    0x8C01019E, // njMipmapAdjust
    0x8C0101C4, // njSuperSampleMode
    0x8C0101FE, // njTextureFlipMode
    0x8C010210, // njPolygonCullingMode
    0x8C0102C8, // njSpecularMode
    0x8C0102EE, // njAlphaMode
    0x8C010316, // njIgnoreTextureAlphaMode
    0x8C01033E, // njTextureShadingMode
    0x8C010350, // njColorClampMode
    0x8C0103B2, // njAccumlationBufferMode
    0x8C0103E2, // njModifierMode
    0x8C0105B6, // FUN_8c0105b6
    0x8C0106D4, // njSetBackTexture
    0x8C0107B4, // njSetColorMode
    0x8C0107F8, // njSetBorderColor
    0x8C010810, // njSetPunchThroughThreshold
    0x8C010812, // FUN_8c010812
    0x8C010870, // njSetColorClamp
    0x8C01089E, // njSetYCoefficientEx
    0x8C01093C, // njHSyncCallback
    0x8C01095C, // FUN_8c01095c
    0x8C010982, // njPalExtCallbackFunc
    0x8C0109C2, // FUN_8c0109c2
    0x8C010E90, // njInitGlobal2 (carried)
    0x8C0111F0, // njSetHSyncLine
    0x8C01124C, // njStopDisplay
    0x8C011278, // njStartCheck
    0x8C0112C8, // FUN_8c0112c8
    0x8C01152A, // njContinue
    0x8C011602, // njSetCH0DMAMode
    0x8C011A3C, // njStartVertexTexPunch
    0x8C011A7E, // njStartVertexTexPunchIntens
    0x8C011AD8, // njStartVertexTexPunchIntensH
    0x8C011B9C, // njStartVertexNonTexTransIntens
    0x8C011C9E, // njStartVertexTexOpaqueIntensH
    0x8C011D74, // njStartVertexNonTexSpriteOpaque
    0x8C011E34, // njStartVertexTexSpriteOpaque
    0x8C011E86, // njStartVertexTexSpriteTrans
    0x8C011F74, // njSetkmTextureNum
    0x8C011FA4, // njSetkmTextureMemList
    0x8C011FD8, // njSetkmTextureNumG
    0x8C0120E0, // njSetCnkBlendMode
    0x8C0120E6, // njSetkmCellBlendMode
    0x8C012614, // njCalcTextureSize
    0x8C0127AC, // njCalcTextureSize2
    0x8C01292C, // njCalcTextureSize32
    0x8C012C9A, // njSetPaletteBankLN
    0x8C012CE2, // njSetPaletteBankNum
    0x8C012D00, // njSetPaletteBankNumG
    0x8C012DBC, // njGetPaletteMode
    0x8C012E22, // njGetPaletteData
    0x8C012FF2, // njReleaseTextureNum
    0x8C013100, // njSetTextureInfo
    0x8C0134DC, // njCalcUseLastTexManage
    0x8C0135EA, // njConvertSmallVQToMemAll
    0x8C0136EA, // njLoadTextureLow
    0x8C013826, // njLoadTexturePartLowEx
    0x8C013850, // njLoadRectangleTexturePartLowEx
    0x8C0138DA, // njLoadVQCodebookLowEx
    0x8C013904, // njReadTexturePartLowEx
    0x8C013934, // njReleaseTextureLowEx
    0x8C013972, // njTexMallocFixedArea
    0x8C01398C, // njTexFreeFixedArea
    0x8C0139A6, // njTexMalloc
    0x8C013A0C, // njTexFree
    0x8C013A26, // njCopyToTexture
    0x8C013A40, // njTexMemCopy
    0x8C013AE4, // njCheckTextureFormatManageNum
    0x8C014050, // njReleaseTextureManageNum
    0x8C014100, // njInitTextureGlobalIndex
    0x8C01413C, // njGetCurrentTexList
    0x8C0141B0, // njGarbageTextureEx
    0x8C014206, // njGetTextureErrStat
    0x8C0142D4, // njQuaternionEx2
    0x8C014374, // njQuaternionEx
    0x8C0145B8, // njDetMatrix
    0x8C0147C8, // njInterpolateQuaternion
    0x8C0148B4, // njInvertMatrix
    0x8C0150BC, // njMultiMatrix
    0x8C01570C, // njUnitVector
    0x8C015764, // njInvertSqrt
    0x8C01585A, // njSetFadeColor
    0x8C015870, // njSetFogDensity
    0x8C015A24, // njRotateXCameraEx
    0x8C015B50, // njRotateYCameraEx
    0x8C015D82, // njTranslateCameraEx
    0x8C015DD6, // njTranslateAbsoluteCameraEx
    0x8C015E10, // njGetCameraExPosition
    0x8C015E58, // njSetCameraExPosition
    0x8C016018, // njRotateCameraEx
    0x8C01606C, // njInitCamera
    0x8C0162DE, // FUN_8c0162de
    0x8C0163B6, // njSetCurMotionInfoPtr
    0x8C0163D2, // _njMotionSearchKey
    0x8C0164E2, // _njMotionSearchKey16
    0x8C0165B8, // njSetMotionCallback
    0x8C016616, // _njGetMotionFloat2
    0x8C016664, // _njGetMotionAngle1
    0x8C016700, // _njGetMotionAngle3
    0x8C01679C, // _njGetMotionQuaternion
    0x8C0167EA, // _njGetMotionEvent
    0x8C01684C, // njMotionIntLinearQ
    0x8C0168FC, // njMotionIntLinearF2
    0x8C01695A, // njMotionIntLinearA1
    0x8C0169A4, // njMotionIntLinearA3
    0x8C016B12, // njMotionIntEvent
    0x8C016D08, // njMotionIntBezierF3
    0x8C0173E0, // FUN_8c0173e0
    0x8C0173E4, // njChangeMotionObject
    0x8C017408, // njGetMotionEventFlag
    0x8C017542, // njSetCurShapeInfoPtr
    0x8C017AAC, // njCnkEasyBumpLight
    0x8C018434, // njCnkEasyTextureBumpClip
    0x8C0188D0, // njCnkEasyTextureBumpNearClip
    0x8C018C08, // njCnkEasyTextureBump
    0x8C019814, // njCnkEasyVertexV1
    0x8C01990C, // njCnkEasyVertexVN1
    0x8C019A50, // njCnkEasyVertexVNNF
    0x8C019C28, // njCnkEasyVertexV
    0x8C01A460, // njCnkEasyMultiPolygonClip
    0x8C01A65C, // njCnkEasyMultiPolygonNearClip
    0x8C01B680, // njCnkEasyMultiVertexVND8DepthQueue
    0x8C01B81C, // njCnkEasyMultiVertexVND8
    0x8C01B988, // njCnkEasyMultiVertexVNDepthQueue
    0x8C01BAE4, // njCnkEasyMultiVertexVNNFDepthQueue
    0x8C01BCD4, // njCnkEasyMultiVertexVNNF
    0x8C01CFD0, // njCnkSimpleBumpLight
    0x8C01D360, // njCnkSimplePolygonD8Clip
    0x8C01D58C, // njCnkSimplePolygonD8DbClip
    0x8C01D75C, // njCnkSimplePolygonD8DbNearClip
    0x8C01DB60, // njCnkSimplePolygonD8Db
    0x8C01DC5C, // njCnkSimplePolygonD8EnvClip
    0x8C01DF18, // njCnkSimplePolygonD8EnvDbClip
    0x8C01E17C, // njCnkSimplePolygonD8EnvDb
    0x8C01E2EC, // njCnkSimplePolygonD8Env
    0x8C01E50C, // njCnkSimplePolygonD8NearClip
    0x8C01E960, // njCnkSimplePolygonD8
    0x8C01EAF0, // njCnkSimplePolygonDbClip
    0x8C01EE44, // njCnkSimplePolygonDbNearClip
    0x8C01F1A0, // njCnkSimplePolygonDb
    0x8C01F42C, // njCnkSimplePolygonEnvClip
    0x8C01F9A4, // njCnkSimplePolygonEnvDbClip
    0x8C0203E8, // njCnkSimplePolygonEnvDb
    0x8C020A30, // njCnkSimplePolygonEnv
    0x8C0212B4, // njCnkSimplePolygon
    0x8C021464, // njCnkSimpleTextureBumpClip
    0x8C02194C, // njCnkSimpleTextureBumpNearClip
    0x8C021CD4, // njCnkSimpleTextureBump
    0x8C022608, // njCnkSimpleTextureD8DbClip
    0x8C02288C, // njCnkSimpleTextureD8DbNearClip
    0x8C022EBC, // njCnkSimpleTextureD8Db
    0x8C023008, // njCnkSimpleTextureD8EnvClip
    0x8C0232D4, // njCnkSimpleTextureD8EnvDbClip
    0x8C023548, // njCnkSimpleTextureD8EnvDbNearClip
    0x8C023BC0, // njCnkSimpleTextureD8EnvDb
    0x8C023D34, // njCnkSimpleTextureD8EnvNearClip
    0x8C0243FC, // njCnkSimpleTextureD8Env
    0x8C025B58, // njCnkSimpleTextureEnvClip
    0x8C0260E4, // njCnkSimpleTextureEnvDbClip
    0x8C026B40, // njCnkSimpleTextureEnvDbNearClip
    0x8C027004, // njCnkSimpleTextureEnvDb
    0x8C027664, // njCnkSimpleTextureEnvNearClip
    0x8C027BE0, // njCnkSimpleTextureEnv
    0x8C028750, // njCnkSimpleVertexV1
    0x8C028838, // njCnkSimpleVertexVN1
    0x8C0288E8, // njCnkSimpleVertexVND8
    0x8C028988, // njCnkSimpleVertexVNNF
    0x8C028B78, // njCnkSimpleVertexV
    0x8C0299D0, // njCnkSimpleMultiPolygonClip
    0x8C029D24, // njCnkSimpleMultiPolygonDiffEnvClip
    0x8C02A4F4, // njCnkSimpleMultiPolygonEnvClip
    0x8C02A8F8, // njCnkSimpleMultiPolygonEnv
    0x8C02AE58, // njCnkSimpleMultiPolygonNearClip
    0x8C02B1FC, // njCnkSimpleMultiPolygon
    0x8C02B3D8, // njCnkSimpleMultiTextureClip
    0x8C02B804, // njCnkSimpleMultiTextureDiffClip
    0x8C02BC7C, // njCnkSimpleMultiTextureDiffEnvClip
    0x8C02C0DC, // njCnkSimpleMultiTextureDiffEnvNearClip
    0x8C02C660, // njCnkSimpleMultiTextureDiffEnv
    0x8C02C9E0, // njCnkSimpleMultiTextureDiffNearClip
    0x8C02D2A0, // njCnkSimpleMultiTextureEnvClip
    0x8C02D6B4, // njCnkSimpleMultiTextureEnvNearClip
    0x8C02DBB0, // njCnkSimpleMultiTextureEnv
    0x8C02E11C, // njCnkSimpleMultiTextureNearClip
    0x8C02E614, // njCnkSimpleMultiTexture
    0x8C02E878, // njCnkSimpleMultiVertexVND8DepthQueue
    0x8C02EA38, // njCnkSimpleMultiVertexVND8
    0x8C02EBC4, // njCnkSimpleMultiVertexVNDepthQueue
    0x8C02ED40, // njCnkSimpleMultiVertexVNNFDepthQueue
    0x8C02EF4C, // njCnkSimpleMultiVertexVNNF
    0x8C02F470, // _njSetRotate
    0x8C02F60A, // njSetDepthQueue
    0x8C02F626, // njSetEnvelopeWeightValue
    0x8C02F860, // njDrawLine2DExSetList
    0x8C02F864, // FUN_8c02f864
    0x8C02F8DC, // njCalcPoint3DLine
    0x8C02FA10, // njCalcLine3DClip
    0x8C02FAE0, // njCalcLine3DNearClip
    0x8C02FC5A, // njDrawLine3DExSetList
    0x8C02FD70, // njDrawPolygon3DEx
    0x8C02FE5C, // njCalcPoint3DP
    0x8C02FEB4, // njPolygonClip3DP
    0x8C030020, // njPolygonNearClip3DP
    0x8C030460, // njDrawPolygon3DExStart
    0x8C0304A8, // njDrawPolygon3DExSetData
    0x8C0306F8, // njCalcPointT3DP
    // Carried functions whose machine code runs when they are called by
    // address: the division and block-copy routines of the C runtime.
    0x8C0615B0, // _divls
    0x8C061664, // _divlu
    0x8C06170C, // _divws
    0x8C06175C, // _modls
    0x8C061824, // _modlu
    0x8C0618DC, // _quick_evn_mvn
    0x8C0618E8, // _quick_odd_mvn
    0x8C061980, // _quick_mvn
    0x8C061A40, // _quick_strcpy
    0x8C061A44, // quick_strcpy1
    0x8C061AA8, // _slow_mvn
    0x8C061AE0, // _slow_strcpy
};
const std::size_t kInterpretedCount = sizeof kInterpreted / sizeof kInterpreted[0];

// The carried functions among them take their words in r4 up: the divisions
// two, the block moves three (length, destination, source), the string copies
// two, njInitGlobal2 none.
const CarriedInterpretedArgs kCarriedInterpretedArgs[] = {
    {0x8C010E90, {0, 0, 0}}, // njInitGlobal2
    {0x8C0615B0, {2, 0, 0}}, // _divls
    {0x8C061664, {2, 0, 0}}, // _divlu
    {0x8C06170C, {2, 0, 0}}, // _divws
    {0x8C06175C, {2, 0, 0}}, // _modls
    {0x8C061824, {2, 0, 0}}, // _modlu
    {0x8C0618DC, {3, 0, 0}}, // _quick_evn_mvn
    {0x8C0618E8, {3, 0, 0}}, // _quick_odd_mvn
    {0x8C061980, {3, 0, 0}}, // _quick_mvn
    {0x8C061A40, {2, 0, 0}}, // _quick_strcpy
    {0x8C061A44, {2, 0, 0}}, // quick_strcpy1
    {0x8C061AA8, {3, 0, 0}}, // _slow_mvn
    {0x8C061AE0, {2, 0, 0}}, // _slow_strcpy
};
const std::size_t kCarriedInterpretedArgsCount = sizeof kCarriedInterpretedArgs / sizeof kCarriedInterpretedArgs[0];

const uint32_t kNativeOnly[] = {
    0x8C019B60, // njCnkEasyVertexVN
    0x8C01A0E4, // njCnkEasyVlist
    0x8C01A23A, // njCnkEasyDrawModel
    0x8C01CE1A, // njCnkSimpleVlist
    0x8C01CF3E, // njCnkSimpleDrawModel
    0x8C024E7C, // njCnkSimpleTextureD8
    0x8C025888, // njCnkSimpleTextureDb
    0x8C028558, // njCnkSimpleTexture
    0x8C02F128, // njCnkSimpleMultiVertexVN
    0x8C02F79C, // njCalcLine2D
    0x8C030764, // njTextureClip3DP
    0x8C036240, // kmSetCullingRegister
    0x8C0375C0, // kmyAllocateSmallVQArea
    0x8C037624, // FUN_8c037624
    0x8C037F20, // kmyCopyToTexture
    0x8C0387C0, // FUN_8c0387c0
    0x8C039B00, // kmyFreeSmallVQArea
    0x8C039B3A, // FUN_8c039b3a
    0x8C04C280, // syBtExit
    0x8C06B09C, // textPrintf
    0x8C0C6BBC, // tutBg
};
const std::size_t kNativeOnlyCount = sizeof kNativeOnly / sizeof kNativeOnly[0];

bool contains(const uint32_t* table, std::size_t count, uint32_t key) {
  const uint32_t* row = lower_bound(table, count, key, [](uint32_t a) { return a; });
  return row != table + count && *row == key;
}

} // namespace bridge
