/* A stand-in with a float result in fr0: the low byte of the angle. */
float cos_stand_in(int angle) __attribute__((section(".text.entry")));
float cos_stand_in(int angle) { return (float)(angle & 0xFF); }
