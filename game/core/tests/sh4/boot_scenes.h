/* The boot image's two scenes: the game words they touch and where their
   tasks count. Shared by their machine code and the test that reads the run. */
#ifndef SORVANE_BOOT_SCENES_H
#define SORVANE_BOOT_SCENES_H

#define BOOT_TASK_CREATE 0x8C066D6Cu
#define BOOT_GAME_MODE 0x8C15C564u
#define BOOT_AUTOSAVE_PENDING 0x8C1D138Cu
/* The frames of the first scene's task before it asks for the second scene. */
#define BOOT_SCENE_FRAMES 20u
/* Words of the image below its zeroed section. */
#define BOOT_SCENE_ONE_COUNT 0x8C0D11E0u
#define BOOT_SCENE_TWO_COUNT 0x8C0D11E4u

typedef unsigned (*boot_task_create)(unsigned update, unsigned draw, int size, int list);

#endif
