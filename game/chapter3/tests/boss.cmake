# Machine code of a few of the boss half's functions, built from C at their
# guest addresses, for the differential tests.
sorvane_guest_blobs(ch3_boss_waves_sway_sh4 CPU sh4 BASE 0x8C0A6418 SOURCES sh4/boss_waves_sway.c)
sorvane_guest_blobs(ch3_boss_spin_down_sh4 CPU sh4 BASE 0x8C0A9614 SOURCES sh4/boss_spin_down.c)
sorvane_guest_blobs(ch3_boss_pod_place_sh4 CPU sh4 BASE 0x8C0A2B14 SOURCES sh4/boss_pod_place.c)
list(APPEND chapter3_test_libs ch3_boss_waves_sway_sh4 ch3_boss_spin_down_sh4 ch3_boss_pod_place_sh4)
