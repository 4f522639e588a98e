/* The boot image's first scene at its start address: a task on list 1 that
   counts its frames and, on the last, asks for the autosave and the second
   scene. */
#include "game/core/tests/sh4/boot_scenes.h"
#include "game/core/tests/sh4/game_words.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(scene_one_start);

__attribute__((optimize("O0"))) void scene_one_count(void* work) {
  (void)work;
  volatile unsigned* count = (volatile unsigned*)BOOT_SCENE_ONE_COUNT;
  *count = *count + 1;
  if (*count == BOOT_SCENE_FRAMES) {
    *(volatile unsigned char*)kAutosavePending = 1;
    *(volatile unsigned char*)kGameMode = 2;
  }
}

int scene_one_start(void) {
  ((boot_task_create)kTaskCreate)((unsigned)scene_one_count, 0, 16, 1);
  return 0;
}
