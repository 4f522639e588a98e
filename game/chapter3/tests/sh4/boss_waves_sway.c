/* The waves' centre steps one sway step and turns past a limit to the stored
   turning value. Waves: swayX +4, swayDir +20, stepsSinceTurn +22. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_waves_sway);

__attribute__((optimize("O1"))) void c_waves_sway(unsigned char* w) {
  volatile float* x = (volatile float*)(w + 4);
  volatile unsigned char* dir = w + 20;
  volatile unsigned char* steps = w + 22;
  const float s = *(const volatile float*)0x8C0A6490;
  if (*dir != 0) {
    *x = *x + s;
    if (*(const volatile float*)0x8C0A6494 < *x) {
      *(volatile unsigned*)(w + 4) = *(const volatile unsigned*)0x8C0A6498;
      *steps = 0;
      *dir = (unsigned char)(*dir ^ 1);
    }
  } else {
    *x = *x - s;
    if (*x < *(const volatile float*)0x8C0A649C) {
      *(volatile unsigned*)(w + 4) = *(const volatile unsigned*)0x8C0A64A0;
      *steps = 0;
      *dir = (unsigned char)(*dir ^ 1);
    }
  }
}
