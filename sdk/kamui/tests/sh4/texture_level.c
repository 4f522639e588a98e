/* The texture level of a size by its smaller side, for the differential
   test. */
typedef unsigned int u32;

__attribute__((section(".text.entry"))) u32 texture_level(int w, int h) {
  int s = w < h ? w : h;
  switch (s) {
  case 1: return 0;
  case 2: return 1;
  case 4: return 2;
  case 16: return 4;
  case 32: return 5;
  case 64: return 6;
  case 128: return 7;
  case 256: return 8;
  case 512: return 9;
  case 1024: return 10;
  default: return 3;
  }
}
