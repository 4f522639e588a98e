/* The program of the controller disc: starts the peripheral library and then
   serves it in its loop, as the game's main loop does once a frame. */
typedef void (*init_fn)(int, void*, void*);
typedef void (*server_fn)(void);

__attribute__((section(".text.entry"))) void _start(void) {
  *(volatile unsigned int*)0x8C0CAE70 = 1; /* the image's server switch */
  ((init_fn)0x8C041988)(0, 0, 0);          /* pdInitPeripheral */
  for (;;)
    ((server_fn)0x8C041EC8)(); /* pdExecPeripheralServer */
}
