/* The game's words and entries that the boot image's scenes use, under their
   owners' names (game/core/globals.h, game/draw/common.h): C cannot include
   those headers, and the names check holds these to the owners' addresses. */
#ifndef SORVANE_BOOT_GAME_WORDS_H
#define SORVANE_BOOT_GAME_WORDS_H

#define kTaskCreate 0x8C066D6Cu
#define kGameMode 0x8C15C564u
#define kAutosavePending 0x8C1D138Cu

#endif
