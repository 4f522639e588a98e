/* The program of the picture disc: brings the graphics driver up as a game
   does, by the driver functions' guest addresses, and draws one frame of two
   quads on a blue background; then idles as a game's main loop never ends. */
#include "picture.h"

typedef unsigned int u32;
#define W(a) (*(volatile u32*)(a))
#define F(a) (*(volatile float*)(a))

typedef u32 (*fn0)(void);
typedef u32 (*fn1)(u32);
typedef u32 (*fn2)(u32, u32);
typedef u32 (*fn4)(u32, u32, u32, u32);
#define CALL0(a) ((fn0)(a))()
#define CALL1(a, x) ((fn1)(a))(x)
#define CALL2(a, x, y) ((fn2)(a))(x, y)
#define CALL4(a, x, y, z, w) ((fn4)(a))(x, y, z, w)

static void words(u32 address, const u32* values, int count) {
  int i = 0;
  do {
    W(address + 4 * i) = values[i];
  } while (++i < count);
}

/* The tables of the program image that the driver reads. */
static void tables(void) {
  static const u32 block_sizes[4] = {0, 8, 16, 32};
  static const u32 bits[6] = {16, 16, 16, 16, 24, 32};
  static const u32 bytes[6] = {2, 2, 2, 2, 3, 4};
  words(0x8C0CA8EC, block_sizes, 4);
  words(0x8C0CA8FC, bits, 6);
  words(0x8C0CA994, bits, 6);
  words(0x8C0CA93C, bytes, 6);
  words(0x8C0CA954, bytes, 6);
  W(0x8C0CF270) = 1;          /* one texture-memory area */
  W(0x8C0CB4A8) = 0x8C035080; /* background routine of vertex type 0 */
  F(0x8C034FF0) = 255.0f;
  F(0x8C036544) = 255.0f;
  F(0x8C033AD0) = 0.5f;
  F(0x8C033F0C) = 1.0f;
}

#define CONFIG 0x8C100000
#define DESC 0x8C100400
#define SURFACES 0x8C100480
#define SURFACE 0x8C100500
#define WORK 0x8C101000
#define CONTEXT 0x8C102000
#define PLANE 0x8C102100

static void configure(void) {
  u32 i = 0;
  W(CONFIG + 4) = 0;
  W(CONFIG + 8) = SURFACES;
  do {
    W(SURFACES + 4 * i) = SURFACE + 32 * i;
  } while (++i < 4);
  W(CONFIG + 12) = 2;        /* frame buffers */
  W(CONFIG + 20) = 0x200000; /* texture memory */
  W(CONFIG + 24) = 64;
  W(CONFIG + 28) = 4;
  W(CONFIG + 32) = WORK;
  W(CONFIG + 36) = DESC;
  W(CONFIG + 40) = 1;
  W(CONFIG + 44) = 0x8C200000;
  W(CONFIG + 48) = 0x40000;
  W(CONFIG + 52) = 1;
  F(CONFIG + 56 + 16) = 0.5f; /* opaque */
  F(CONFIG + 56 + 24) = 0.5f; /* translucent */
}

static void background(void) {
  u32 k = 0;
  W(CONTEXT + 144) = 0;          /* parameter control: flat, no texture */
  W(CONTEXT + 148) = 0x80000000; /* ISP/TSP */
  W(CONTEXT + 152) = 0x20800000; /* TSP */
  W(CONTEXT + 156) = 0;
  CALL1(0x8C034EC0, CONTEXT); /* kmSetBackGroundRenderState */
  do {
    const u32 v = PLANE + 32 + 32 * k;
    F(v + 4) = k == 2 ? 640.0f : 0.0f;
    F(v + 8) = k == 1 ? 0.0f : 480.0f;
    F(v + 12) = 0.00001f;
    W(v + 24) = PICTURE_BACKGROUND;
    W(PLANE + 4 * k) = v;
  } while (++k < 3);
  CALL2(0x8C035000, PLANE, 0); /* kmSetBackGroundPlane */
}

/* One 32-byte block at the list pointer of the opaque list. */
static void block(u32 w0, u32 w1, u32 w2, u32 w3, u32 w6) {
  volatile u32* lists = (volatile u32*)W(DESC);
  const u32 a = lists[0];
  W(a) = w0;
  W(a + 4) = w1;
  W(a + 8) = w2;
  W(a + 12) = w3;
  W(a + 16) = 0;
  W(a + 20) = 0;
  W(a + 24) = w6;
  W(a + 28) = 0;
  __asm__ volatile("pref @%0" : : "r"(a) : "memory");
  lists[0] = a + 32;
}

static u32 bits_of(float f) {
  union {
    float f;
    u32 u;
  } v;
  v.f = f;
  return v.u;
}

static void quad(float x0, float y0, float x1, float y1, u32 colour) {
  const u32 one = bits_of(1.0f);
  block(0x80800000, 0x80000000, 0x20800000, 0, 0);
  block(0xE0000000, bits_of(x0), bits_of(y0), one, colour);
  block(0xE0000000, bits_of(x0), bits_of(y1), one, colour);
  block(0xE0000000, bits_of(x1), bits_of(y0), one, colour);
  block(0xF0000000, bits_of(x1), bits_of(y1), one, colour);
}

__attribute__((section(".text.entry"))) void _start(void) {
  tables();
  CALL1(0x8C0347EE, 0);             /* kmInitDevice */
  CALL4(0x8C0362A0, 0x31, 1, 0, 0); /* kmSetDisplayMode: VGA 640 x 480 */
  configure();
  CALL1(0x8C030F20, CONFIG); /* kmSetSystemConfiguration */
  background();
  CALL1(0x8C031300, CONFIG); /* kmBeginScene */
  CALL1(0x8C0311C0, DESC);   /* kmBeginPass */
  quad(PICTURE_RED_X0, PICTURE_RED_Y0, PICTURE_RED_X1, PICTURE_RED_Y1, PICTURE_RED);
  quad(PICTURE_GREEN_X0, PICTURE_GREEN_Y0, PICTURE_GREEN_X1, PICTURE_GREEN_Y1, PICTURE_GREEN);
  CALL1(0x8C0315E0, DESC);   /* kmEndPass */
  CALL1(0x8C034B60, 1);      /* kmRender: at once */
  CALL1(0x8C0317C0, CONFIG); /* kmEndScene */
  for (;;)
    W(0x8C100FF0) = W(0x8C100FF0) + 1;
}
