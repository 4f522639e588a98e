# Twins of three of the boss's functions, built from C at their guest
# addresses, for the differential tests.
sorvane_guest_blobs(chapter2_boss_fire_points_sh4 CPU sh4 BASE 0x8C09C9B0 SOURCES sh4/boss_fire_points.c)
sorvane_guest_blobs(chapter2_boss_enter_sh4 CPU sh4 BASE 0x8C09D434 SOURCES sh4/boss_enter.c)
sorvane_guest_blobs(chapter2_boss_cover_update_sh4 CPU sh4 BASE 0x8C09F5FC SOURCES sh4/boss_cover_update.c)
list(APPEND chapter2_test_libs chapter2_boss_fire_points_sh4 chapter2_boss_enter_sh4 chapter2_boss_cover_update_sh4)
