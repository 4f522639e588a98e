# The stage half's machine-code fixtures: twins of four functions, built from
# C at their guest addresses, for the differential tests. The gunship's and
# the splitter's movements are too long for the room before their literal
# pools: a stub at the address jumps to the body built in free memory.
sorvane_guest_blobs(ch3_laser_frame_path_sh4 CPU sh4 BASE 0x8C0A484C OPT -O1 SOURCES sh4/ch3_laser_frame_path.c)
sorvane_guest_blobs(ch3_laser_frame_follow_sh4 CPU sh4 BASE 0x8C0A49D4 OPT -O1 SOURCES sh4/ch3_laser_frame_follow.c)
sorvane_guest_blobs(ch3_gunship_move_sh4 CPU sh4 BASE 0x8C0A8264 SOURCES sh4/ch3_gunship_move.s)
sorvane_guest_blobs(ch3_gunship_move_body_sh4 CPU sh4 BASE 0x8C3C0000 OPT -O1 SOURCES sh4/ch3_gunship_move_body.c)
sorvane_guest_blobs(ch3_splitter_move_sh4 CPU sh4 BASE 0x8C0A8A80 SOURCES sh4/ch3_splitter_move.s)
# At -O1 the splitter's body branches on its owner word with no test of it (a
# stale T bit from the caller): built at -O0.
sorvane_guest_blobs(ch3_splitter_move_body_sh4 CPU sh4 BASE 0x8C3C1000 OPT -O0 SOURCES sh4/ch3_splitter_move_body.c)
list(APPEND chapter3_test_libs ch3_laser_frame_path_sh4 ch3_laser_frame_follow_sh4 ch3_gunship_move_sh4
     ch3_gunship_move_body_sh4 ch3_splitter_move_sh4 ch3_splitter_move_body_sh4)
