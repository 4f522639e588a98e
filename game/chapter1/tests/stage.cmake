# Machine code of three of the stage half's placement functions, built from C
# at their guest addresses, for the differential tests.
sorvane_guest_blobs(ch1_stage_orbit_place_sh4 CPU sh4 BASE 0x8C08C8CC SOURCES sh4/orbit_place.c)
sorvane_guest_blobs(ch1_stage_ring_enemy_place_sh4 CPU sh4 BASE 0x8C08C03C SOURCES sh4/ring_enemy_place.c)
sorvane_guest_blobs(ch1_stage_route_place_sh4 CPU sh4 BASE 0x8C08D490 SOURCES sh4/route_place.c)
list(APPEND chapter1_test_libs ch1_stage_orbit_place_sh4 ch1_stage_ring_enemy_place_sh4 ch1_stage_route_place_sh4)
