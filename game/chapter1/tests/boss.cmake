# The boss half's machine-code fixture: the boss's motion step, built from C at
# its guest address behind an entry that hands r12 on in r4.
sorvane_guest_blobs(chapter1_boss_motion_sh4 CPU sh4 BASE 0x8C091180 SOURCES sh4/boss_motion.c)
list(APPEND chapter1_test_libs chapter1_boss_motion_sh4)
