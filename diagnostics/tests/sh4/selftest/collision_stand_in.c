/* A stand-in with an integer result in r0, read from both records. */
int collision_stand_in(const int* a, const int* b) __attribute__((section(".text.entry")));
int collision_stand_in(const int* a, const int* b) { return a[0] ^ b[1]; }
