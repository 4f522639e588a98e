// Guest words and records of the 3-D library, each declared once by its
// address; other names for the same word are in its comment. The records'
// layouts are given as field offsets.
#pragma once

#include "sdk/clib/globals.h"
#include <cstdint>

namespace game::ninja {

// The entry of njDrawTexture2DExSetData, which the self test runs as machine
// code and the player's tests double.
inline constexpr uint32_t kDrawTexture2DExSetData = 0x8C0305AC;

// --- the view block (0x8C10AF34-0x8C10AF63) ---
inline constexpr uint32_t kScaleX = 0x8C10AF34;    // horizontal projection factor (distance x aspect x)
inline constexpr uint32_t kScaleY = 0x8C10AF38;    // vertical projection factor, negative
inline constexpr uint32_t kCentreX = 0x8C10AF3C;   // screen centre x
inline constexpr uint32_t kCentreY = 0x8C10AF40;   // screen centre y
inline constexpr uint32_t kInvScaleX = 0x8C10AF44; // 1 / horizontal factor
inline constexpr uint32_t kInvScaleY = 0x8C10AF48; // 1 / vertical factor
inline constexpr uint32_t kDistance = 0x8C10AF4C;  // screen distance
inline constexpr uint32_t kAspectX = 0x8C10AF50;
inline constexpr uint32_t kAspectY = 0x8C10AF54;
inline constexpr uint32_t kAspectRatio = 0x8C10AF58; // aspect y / aspect x
inline constexpr uint32_t kWidthF = 0x8C10AF5C;      // screen width, float
inline constexpr uint32_t kHeightF = 0x8C10AF60;     // screen height, float

// --- the clip block (0x8C10AF64-0x8C10AF8B) ---
inline constexpr uint32_t kFar = 0x8C10AF64;           // far clip distance, positive
inline constexpr uint32_t kNear = 0x8C10AF68;          // near clip distance, positive
inline constexpr uint32_t kClipRightRel = 0x8C10AF6C;  // clip x maximum - centre x
inline constexpr uint32_t kClipLeftRel = 0x8C10AF70;   // clip x minimum - centre x
inline constexpr uint32_t kClipBottomRel = 0x8C10AF74; // clip y maximum - centre y
inline constexpr uint32_t kClipTopRel = 0x8C10AF78;    // clip y minimum - centre y
inline constexpr uint32_t kClipLeft = 0x8C10AF7C;
inline constexpr uint32_t kClipTop = 0x8C10AF80;
inline constexpr uint32_t kClipRight = 0x8C10AF84;
inline constexpr uint32_t kClipBottom = 0x8C10AF88;

// --- the rest of the global block ---
inline constexpr uint32_t kModeWord = 0x8C10AF8C; // display-mode word as accepted
inline constexpr uint32_t kPixelFormat = 0x8C10AF90;
inline constexpr uint32_t kVsyncs = 0x8C10AF94;        // V-syncs per frame
inline constexpr uint32_t kControl3D = 0x8C10AF98;     // 3-D control flags
inline constexpr uint32_t kWidth = 0x8C10AF9C;         // screen width in pixels
inline constexpr uint32_t kLines = 0x8C10AFA0;         // screen height in lines
inline constexpr uint32_t kWorkBuffer = 0x8C10AFA4;    // the vertex work buffer (NJS_VERTEX_BUF array)
inline constexpr uint32_t kFrameCounters = 0x8C10AFA8; // three per-frame counters (the first: vertices read)
inline constexpr uint32_t kConstAttrAnd = 0x8C10AFB4;
inline constexpr uint32_t kConstAttrOr = 0x8C10AFB8;
inline constexpr uint32_t kConstMaterial = 0x8C10AFBC; // four floats: alpha, red, green, blue
inline constexpr uint32_t kCnkBlendWord = 0x8C10AFCC;  // fixed chunk blend word
inline constexpr uint32_t kPalLine = 0x8C10AFD0;       // PAL line index
inline constexpr uint32_t kContexts = 0x8C10AFD4;      // six drawing contexts of 48 bytes
inline constexpr uint32_t kContextSize = 48;
inline constexpr uint32_t kCurrentContext = 0x8C10B0F4;
inline constexpr uint32_t kVertexBufferDesc = 0x8C10B0F8; // _tagKMVERTEXBUFFDESC; word 0: the pass's list pointers
inline constexpr uint32_t kSystemConfig = 0x8C10B118;     // _tagKMSYSTEMCONFIGSTRUCT, 504 bytes
inline constexpr uint32_t kConfigFlags = 0x8C10B11C;      // its flags word
inline constexpr uint32_t kSurfacePointers = 0x8C10B310;  // two frame-buffer surface addresses
inline constexpr uint32_t kSurface0 = 0x8C10B318;
inline constexpr uint32_t kSurface1 = 0x8C10B338;
inline constexpr uint32_t kRenderTime = 0x8C10B358;      // timer count when njRender begins
inline constexpr uint32_t kFrameTime = 0x8C10B35C;       // timer count when a frame opens
inline constexpr uint32_t kBatchNext = 0x8C10B360;       // batch state: the next vertex's store-queue address
inline constexpr uint32_t kOpenSlot = 0x8C10B364;        // the list-pointer slot of the open batch
inline constexpr uint32_t kPunchThrough = 0x8C10B368;    // punch-through mode, signed
inline constexpr uint32_t kLoadRequestId = 0x8C10B36C;   // id of the frame-start load request
inline constexpr uint32_t kReciprocal65535 = 0x8C10B370; // the constant 1/65535
inline constexpr uint32_t kManageTable = 0x8C10B374;
inline constexpr uint32_t kManageCount = 0x8C10B378;
inline constexpr uint32_t kSystemTable = 0x8C10B37C;
inline constexpr uint32_t kSystemCount = 0x8C10B380;
inline constexpr uint32_t kSystemsInUse = 0x8C10B384;
inline constexpr uint32_t kReleaseFailed = 0x8C10B38C; // first texture-list entry whose release failed
inline constexpr uint32_t kErrStat1 = 0x8C10B390;
inline constexpr uint32_t kTextureError = 0x8C10B394;
inline constexpr uint32_t kErrStat3 = 0x8C10B398;
inline constexpr uint32_t kErrStat4 = 0x8C10B39C;
inline constexpr uint32_t kTextureMemory = 0x8C10B3AC; // texture memory available
inline constexpr uint32_t kPaletteMode = 0x8C10B3B0;
inline constexpr uint32_t kPaletteBits = 0x8C10B3B4;
inline constexpr uint32_t kLoadDmaMode = 0x8C10B3BC; // DMA channel-0 mode of the frame-start load
inline constexpr uint32_t kLoadOffset = 0x8C10B3C0;
inline constexpr uint32_t kLoadSize = 0x8C10B3C4;
inline constexpr uint32_t kLoadSource = 0x8C10B3C8; // 0 = no frame-start load, no frame-end copy
inline constexpr uint32_t kCopyTarget = 0x8C10B3CC;
inline constexpr uint32_t kBitsPerPixel = 0x8C10B3D0;
inline constexpr uint32_t kLineHalfWidth = 0x8C10B3E4;

// --- callback and flag words ---
inline constexpr uint32_t kUserClipMode = 0x8C0CCD80;
inline constexpr uint32_t kEorFunction = 0x8C0CCD8C; // user end-of-render callback
inline constexpr uint32_t kEovFunction = 0x8C0CCD90; // user end-of-vertex callback
inline constexpr uint32_t kFrameOpenFunction = 0x8C0CCD94;
inline constexpr uint32_t kRenderedFunction = 0x8C0CCD98;
inline constexpr uint32_t kFifthFunction = 0x8C0CCD9C;
inline constexpr uint32_t kStartupRoutine = 0x8C0CCDC4; // called by njInitDevice on an old bus revision
inline constexpr uint32_t kStarted = 0x8C0CCDC8;        // system-started flag
inline constexpr uint32_t kFrameOpen = 0x8C0CCDCC;
inline constexpr uint32_t kCopyRequestId = 0x8C0CCDD0; // id of the last frame-end texture copy
inline constexpr uint32_t kListTable = 0x8C0CCDD8;     // per-list rows {control bits, header writer}
inline constexpr uint32_t kMotionState = 0x8C0CD078;   // the motion callback, called with each posed node, or 0

// --- pass words ---
inline constexpr uint32_t kPassCount = 0x8C122B40;
inline constexpr uint32_t kPassIndex = 0x8C122B44;
inline constexpr uint32_t kPassSizeRow = 0x8C122B48; // the current pass's five list sizes
inline constexpr uint32_t kPassSizes = 0x8C122B4C;   // + 20 x pass: five byte sizes

// --- light sets (their layout belongs to the chunk models) ---
inline constexpr uint32_t kEasyMultiLights = 0x8C1226C0;
inline constexpr uint32_t kSimpleMultiLights = 0x8C1227E0;

// --- data of the program image ---
inline constexpr uint32_t kLightDefaultsEasy = 0x8C0CA480;   // 192 bytes
inline constexpr uint32_t kLightDefaultsSimple = 0x8C0CA540; // 192 bytes
inline constexpr uint32_t kBlendTable = 0x8C0CA450;          // alpha instruction per blending mode
inline constexpr uint32_t kCameraUp = 0x8C0CA660;            // up vector of njSetCamera
inline constexpr uint32_t kUnitMatrix = 0x8C0CF560;
inline constexpr uint32_t kViewBlockWord = 0x8C010FE8;  // holds the view block's address
inline constexpr uint32_t kClipBlockWord = 0x8C010FEC;  // holds the clip block's address
inline constexpr uint32_t kClipZMinimum = 0x8C02F6E8;   // lower bound of njClipZ
inline constexpr uint32_t kTex2DInner = 0x8C030604;     // control word of an inner 2-D textured vertex
inline constexpr uint32_t kTex2DLast = 0x8C030608;      // ... of the last one
inline constexpr uint32_t kTex2DBatchWord = 0x8C03060C; // address of the batch-state word
inline constexpr uint32_t kLine2DControl = 0x8C02F84C;
inline constexpr uint32_t kLine3DControl = 0x8C02FA08;
inline constexpr uint32_t kMipmapSizes = 0x8C0CD048; // eleven words, by level
inline constexpr uint32_t kSvqCodebook = 0x8C0CCFD8; // seven words each
inline constexpr uint32_t kSvqCodebookMip = 0x8C0CCFF4;
inline constexpr uint32_t kSvqIndex = 0x8C0CD010;
inline constexpr uint32_t kSvqIndexMip = 0x8C0CD02C;
inline constexpr uint32_t kCharClasses = clib::kCharClasses; // bit 0x02: lower-case letter

// --- hardware ---
inline constexpr uint32_t kBusRevision = 0xA05F689C;
inline constexpr uint32_t kPaletteRam = 0xA05F9000;

// --- records ---
// NjContext, 48 bytes.
namespace ctx {
inline constexpr uint32_t kControl = 0; // parameter control word
inline constexpr uint32_t kIspTsp = 4;
inline constexpr uint32_t kTsp = 8;
inline constexpr uint32_t kTexture = 12; // texture control word
inline constexpr uint32_t kTsp2 = 16;
inline constexpr uint32_t kTexture2 = 20;
inline constexpr uint32_t kColourMode = 24;
inline constexpr uint32_t kCurrentTexture = 28;
inline constexpr uint32_t kTexList = 40;
} // namespace ctx

// NJS_CAMERA.
namespace camera {
inline constexpr uint32_t kPosition = 0;
inline constexpr uint32_t kVector = 12;
inline constexpr uint32_t kRoll = 24; // s16
inline constexpr uint32_t kFov = 26;  // s16
inline constexpr uint32_t kMode = 28;
} // namespace camera

// NJS_TEXLIST (8 bytes), NJS_TEXNAME (12 bytes).
namespace texname {
inline constexpr uint32_t kSize = 12;
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kAttr = 4;
inline constexpr uint32_t kTexAddr = 8;
inline constexpr uint32_t kLinked = 0x00200000;
inline constexpr uint32_t kGlobalOnly = 0x00800000;
inline constexpr uint32_t kBankAndGlobal = 0x01000000;
inline constexpr uint32_t kPaletteVariant = 0x00010000;
} // namespace texname

// NJS_TEXMANAGE, 24 bytes.
namespace manage {
inline constexpr uint32_t kSize = 24;
inline constexpr uint32_t kTspSize = 0;
inline constexpr uint32_t kControl = 4;
inline constexpr uint32_t kBank = 8;
inline constexpr uint32_t kSystem = 12;
inline constexpr uint32_t kCount = 16;
inline constexpr uint32_t kCopied = 20;
} // namespace manage

// NJS_TEXSYSTEM, 40 bytes.
namespace texsys {
inline constexpr uint32_t kSize = 40;
inline constexpr uint32_t kGlobalIndex = 0;
inline constexpr uint32_t kSurface = 4;
inline constexpr uint32_t kCount = 36;
} // namespace texsys

// tagKMSURFACEDESC, eight words.
namespace surface {
inline constexpr uint32_t kType = 0;
inline constexpr uint32_t kDepth = 4;
inline constexpr uint32_t kPixelFormat = 8;
inline constexpr uint32_t kWidth = 12;
inline constexpr uint32_t kHeight = 16;
inline constexpr uint32_t kBytes = 20;
inline constexpr uint32_t kFlags = 24;
inline constexpr uint32_t kAddress = 28;
} // namespace surface

// The vertex work record of the 3-D textured primitives, 24 bytes.
namespace work {
inline constexpr uint32_t kSize = 24;
inline constexpr uint32_t kColour = 0;
inline constexpr uint32_t kV = 4;
inline constexpr uint32_t kU = 8;
inline constexpr uint32_t kInvW = 12;
inline constexpr uint32_t kScreenY = 16;
inline constexpr uint32_t kScreenX = 20;
} // namespace work

// Parameter control words of vertices.
inline constexpr uint32_t kVertex = 0xE0000000;
inline constexpr uint32_t kVertexEnd = 0xF0000000;

// The list-pointer slots of the current pass.
inline constexpr uint32_t kOpaqueSlot = 0;
inline constexpr uint32_t kTranslucentSlot = 8;
inline constexpr uint32_t kPunchSlot = 16;

// Guest functions of the library's own code that run as machine code.
inline constexpr uint32_t kEorCallbackAddress = 0x8C010910;    // njEORCallback
inline constexpr uint32_t kEovCallbackAddress = 0x8C010926;    // njEOVCallback
inline constexpr uint32_t kHSyncCallbackAddress = 0x8C01093C;  // njHSyncCallback
inline constexpr uint32_t kPalExtCallbackAddress = 0x8C010982; // njPalExtCallbackFunc
inline constexpr uint32_t kLoadDoneAddress = 0x8C0112C8;       // FUN_8c0112c8

// --- chunk models ---
inline constexpr uint32_t kStripVerticesIn = 0x8C10AFAC;  // per-frame strip vertices taken in (second frame counter)
inline constexpr uint32_t kStripVerticesOut = 0x8C10AFB0; // per-frame strip vertices written out (third frame counter)
inline constexpr uint32_t kEasyLight = 0x8C10B3E8;        // the easy light block (CnkLightBlock, 36 bytes)
inline constexpr uint32_t kChunkCount = 0x8C10B3FC;       // vertex chunk: number of vertices (easy light block + 20)
inline constexpr uint32_t kChunkSource = 0x8C10B400;      // vertex chunk: first source vertex (+ 24)
inline constexpr uint32_t kChunkEntry = 0x8C10B404;       // vertex chunk: first work-buffer entry (+ 28)
inline constexpr uint32_t kChunkQueue = 0x8C10B408;       // vertex chunk: that entry in the store-queue window (+ 32)
inline constexpr uint32_t kVertexType = 0x8C10B430;       // vertex type reported by the vertex walk
inline constexpr uint32_t kBumpParams = 0x8C10B434;       // six floats of bump-map parameters
inline constexpr uint32_t kBumpValid = 0x8C10B558;        // bump-map parameters valid
inline constexpr uint32_t kModelClips = 0x8C122900;       // clip count of the current model
inline constexpr uint32_t kModelVertices = 0x8C122904;    // vertex count of the current model
inline constexpr uint32_t kCacheOutstanding = 0x8C122908; // cached polygon lists outstanding
inline constexpr uint32_t kCacheSlots = 0x8C12290C;       // 256 addresses of cached polygon-list tails
inline constexpr uint32_t kFlatShading = 0x8C0CCD88;      // flat shading of the current strip chunk
inline constexpr uint32_t kMaterialDiffuse = 0x8C0CD0B0;  // four floats A, R, G, B
inline constexpr uint32_t kMaterialSpecular = 0x8C0CD0C0; // four floats A, R, G, B
inline constexpr uint32_t kEasyLightColour = 0x8C0CF520;  // the easy CnkLightColor A, R, G, B
inline constexpr uint32_t kMaterialScale = 0x8C02F460;    // the library's colour scale constant (program image)

inline constexpr uint32_t kSimpleLight = 0x8C10B40C;       // the simple light block (CnkLightBlock, 36 bytes)
inline constexpr uint32_t kSimpleLightColour = 0x8C0CF540; // the simple CnkLightColor A, R, G, B

inline constexpr uint32_t kDepthQueue = 0x8C10B3E0;          // the multi model's depth-queue flag
inline constexpr uint32_t kDepthQueueThreshold = 0x8C10B3D4; // a view-space z (float)
inline constexpr uint32_t kEasyMultiDiffuse = 0x8C10B55C;    // easy-multi material diffuse A, R, G, B
inline constexpr uint32_t kEasyMultiAmbientMaterial = 0x8C10B56C;
inline constexpr uint32_t kSimpleMultiDiffuse = 0x8C10B58C;
inline constexpr uint32_t kSimpleMultiAmbientMaterial = 0x8C10B59C;
inline constexpr uint32_t kEnvOffsetU = 0x8C0CCDA8; // environment-map offsets u, v (floats)
inline constexpr uint32_t kEnvOffsetV = 0x8C0CCDAC;
inline constexpr uint32_t kEasyMultiConfigs = 0x8C0CA6A0;  // light flags words by configuration (program image)
inline constexpr uint32_t kEasyMultiSwitches = 0x8C0CA6BC; // light-flag masks by light number (program image)
inline constexpr uint32_t kSimpleMultiConfigs = 0x8C0CA6F8;
inline constexpr uint32_t kSimpleMultiSwitches = 0x8C0CA714;
inline constexpr uint32_t kSimpleBumpParams = 0x8C10B44C;      // six floats of the simple family
inline constexpr uint32_t kSimpleLit = 0x8C10B57C;             // the last vertex chunk's type has normals
inline constexpr uint32_t kSimpleBumpValid = 0x8C10B580;       // simple bump-map parameters valid
inline constexpr uint32_t kSimpleVertexFunctions = 0x8C0CD000; // rows {function, lit} by vertex type (program image)
inline constexpr uint32_t kSimpleMaterialDiffuse = 0x8C0CD0D0; // four floats A, R, G, B
inline constexpr uint32_t kSimpleMaterialSpecular = 0x8C0CD0F0;
inline constexpr uint32_t kSimpleStrips = 0x8C0CD198;      // 32-byte rows by strip flags (program image)
inline constexpr uint32_t kSimpleNearStrips = 0x8C0CE198;  // the same for models with near vertices
inline constexpr uint32_t kSimpleBumpWriters = 0x8C0CF198; // bump strip writers: clip count 0, otherwise
inline constexpr uint32_t kMotionSlots = 0x8C10B464;       // two MotionInfo slots of 72 bytes
inline constexpr uint32_t kCurrentMotion = 0x8C10B4F4;     // the current MotionInfo slot's address
inline constexpr uint32_t kOverhauserSpan = 0x8C0CA678;    // the spline's span when keys share a frame (program image)
inline constexpr uint32_t kDrawerRecord = 0x8C0CD0A0;      // a record whose word 12 is the current model drawer
inline constexpr uint32_t kMotionEvents = 0x8C0CD0A4;      // bit 15 of the started motion's type
inline constexpr uint32_t kMotionEvent = 0x8C0CD0A8;       // u16: the current node's event word
inline constexpr uint32_t kDefaultMotion = 0x8C0CA66C;     // NJS_MOTION of the program image
inline constexpr uint32_t kMotionInterpolators = 0x8C0CD080; // tables: +0, +8, +16 (one word), +24
inline constexpr uint32_t kShapeSlots = 0x8C10B508;          // two ShapeInfo slots of 28 bytes
inline constexpr uint32_t kCurrentShape = 0x8C10B540;        // the current ShapeInfo slot's address
inline constexpr uint32_t kShapeWork = 0x8C10B544;           // the shape work buffer (16 bytes a group)
inline constexpr uint32_t kShapeList = 0x8C10B548;           // NJS_CSHAPELIST
inline constexpr uint32_t kShapeMotion = 0x8C10B54C;         // the motion of the shape draw, 0 for none
inline constexpr uint32_t kSavedMatrix = 0x8C10B5AC;         // the object walk's saved matrix (16 floats)

// NJS_CNK_MODEL, 24 bytes.
namespace cnkmodel {
inline constexpr uint32_t kVlist = 0;
inline constexpr uint32_t kPlist = 4;
inline constexpr uint32_t kCentre = 8;
inline constexpr uint32_t kRadius = 20;
} // namespace cnkmodel

// The easy CnkLightBlock: the light, then the vertex-chunk words.
namespace cnklight {
inline constexpr uint32_t kVector = 0;     // three floats
inline constexpr uint32_t kIntensity = 12; // the negated intensity
inline constexpr uint32_t kAmbient = 16;
inline constexpr uint32_t kCount = 20;
inline constexpr uint32_t kSource = 24;
inline constexpr uint32_t kEntry = 28;
inline constexpr uint32_t kQueue = 32;
} // namespace cnklight

// cnkobj, the chunk object node (56 bytes).
namespace cnkobj {
inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kModel = 4;
inline constexpr uint32_t kPosition = 8;
inline constexpr uint32_t kAngles = 20; // s32 x3, or a quaternion's vector part as floats
inline constexpr uint32_t kScale = 32;
inline constexpr uint32_t kChild = 44;
inline constexpr uint32_t kSibling = 48;
inline constexpr uint32_t kQuaternionReal = 52;
// Evaluation flags.
inline constexpr uint32_t kNoTranslate = 0x1;
inline constexpr uint32_t kNoRotate = 0x2;
inline constexpr uint32_t kNoScale = 0x4;
inline constexpr uint32_t kHide = 0x8;
inline constexpr uint32_t kBreak = 0x10;
inline constexpr uint32_t kZxyAngles = 0x20;
inline constexpr uint32_t kClip = 0x100;
inline constexpr uint32_t kQuaternion = 0x400;
inline constexpr uint32_t kSaveMatrix = 0x800;
inline constexpr uint32_t kSavedRotation = 0x1000;
} // namespace cnkobj

// MotionInfo, 72 bytes: the current node's key lists and counts, the frame,
// the next element's index, the motion's type, interpolators and getters.
namespace motion {
inline constexpr uint32_t kNode = 0;
inline constexpr uint32_t kCountsOffset = 4;
inline constexpr uint32_t kNodeSize = 8;
inline constexpr uint32_t kLists = 12;
inline constexpr uint32_t kCounts = 16;
inline constexpr uint32_t kFrame = 20;
inline constexpr uint32_t kFrameCount = 24;
inline constexpr uint32_t kElement = 28;
inline constexpr uint32_t kType = 32;
inline constexpr uint32_t kFloat3 = 36;  // interpolator for three floats
inline constexpr uint32_t kSangle3 = 48; // interpolator for three 16-bit angles
} // namespace motion

// CnkMultiLightBlock (288 bytes): six stored vectors, the light flags word
// (three bits a light: on, point, last), the ambient colour where light 0's
// colour would be, then six CnkMultiLight records of 32 bytes.
namespace cnkmulti {
inline constexpr uint32_t kVectors = 0; // 12 bytes a light
inline constexpr uint32_t kFlags = 80;
inline constexpr uint32_t kAmbient = 84; // red, green, blue
inline constexpr uint32_t kLights = 96;
inline constexpr uint32_t kLightSize = 32;
inline constexpr int kCount = 6;
// CnkMultiLight.
inline constexpr uint32_t kVector = 0; // carried by the current matrix
inline constexpr uint32_t kFar = 12;   // squared
inline constexpr uint32_t kNear = 16;  // squared
inline constexpr uint32_t kColour = 20;
} // namespace cnkmulti

} // namespace game::ninja
