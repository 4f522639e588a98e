# Machine code of a few of the chapter's functions, built from C at their
# guest addresses, for the differential tests.
sorvane_guest_blobs(ch5_shape_step_sh4 CPU sh4 BASE 0x8C0BA4C8 SOURCES sh4/shape_step.c)
sorvane_guest_blobs(ch5_column_update_sh4 CPU sh4 BASE 0x8C0C59C8 SOURCES sh4/column_update.c)
sorvane_guest_blobs(ch5_fade_update_sh4 CPU sh4 BASE 0x8C0C50C8 SOURCES sh4/fade_update.c)
sorvane_guest_blobs(ch5_warper_move_sh4 CPU sh4 BASE 0x8C0B7D24 SOURCES sh4/warper_move.c)
list(APPEND chapter5_test_libs ch5_shape_step_sh4 ch5_column_update_sh4 ch5_fade_update_sh4 ch5_warper_move_sh4)
