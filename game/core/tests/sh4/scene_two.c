/* The boot image's second scene at its start address: a task on list 1 that
   counts its frames. */
#include "game/core/tests/sh4/boot_scenes.h"
#include "game/core/tests/sh4/game_words.h"
#include "testkit/sh4/entry.h"

SH4_ENTRY(scene_two_start);

void scene_two_count(void* work) {
  (void)work;
  volatile unsigned* count = (volatile unsigned*)BOOT_SCENE_TWO_COUNT;
  *count = *count + 1;
}

int scene_two_start(void) {
  ((boot_task_create)kTaskCreate)((unsigned)scene_two_count, 0, 16, 1);
  return 0;
}
