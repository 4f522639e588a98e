/* The boot image's two scenes: where their tasks count. Shared by their
   machine code and the test that reads the run. */
#ifndef SORVANE_BOOT_SCENES_H
#define SORVANE_BOOT_SCENES_H

/* The frames of the first scene's task before it asks for the second scene. */
#define BOOT_SCENE_FRAMES 20u
/* Words of the image below its zeroed section. */
#define BOOT_SCENE_ONE_COUNT 0x8C0D11E0u
#define BOOT_SCENE_TWO_COUNT 0x8C0D11E4u

typedef unsigned (*boot_task_create)(unsigned update, unsigned draw, int size, int list);

#endif
