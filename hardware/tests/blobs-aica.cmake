# ARM7 programs for the sound chip's tests, linked at sound-memory address 0.
sorvane_guest_blobs(hardware_arm_blobs CPU arm BASE 0x0 SOURCES arm/cases.s "arm/workload.c+arm/crt.s" arm/fiq_driver.s)
list(APPEND HARDWARE_TEST_LIBS hardware_arm_blobs)
