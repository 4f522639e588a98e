/* Lays a freestanding test program out as one flat image starting at blob_base
   (given with --defsym); the image is loaded at that guest address. */
SECTIONS
{
  . = blob_base;
  .text : { KEEP(*(.text.entry)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .bss : { *(.bss .bss.* COMMON) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.ARM.*) }
}
