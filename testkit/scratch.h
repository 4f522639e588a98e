// The guest memory that the fixtures take for their own records, stand-in
// functions and buffers, under names of their own. The program names nothing
// inside a block; the names check (game/tests/names_test.cpp) lets two
// fixtures give one address inside a block two names, and holds every other
// address to one name.
#pragma once

#include "testkit/names_check.h"

namespace testkit {

inline constexpr ScratchBlock kScratchBlocks[] = {
    {0x8C001000, 0x10, "the interpreter's and the bridge's tests' code and data, in the system area"},
    {0x8C0A0000, 4, "a stand-in callback, an address in the image's code that no function of the program starts at"},
    {0x8C0DB000, 0x10, "a hit sphere of radius 1 for chapter 1's boss tests and benchmark, in the image's data"},
    {0x8C0E0000, 0x600, "the lower layers' tests' stand-in functions and data, below chapter 2's tables"},
    {0x8C0E1000, 4, "a task update that does nothing, for the kit's and the task benchmark's runs"},
    {0x8C0E3000, 0x3500, "stand-in behaviours, drawers and scripts, between chapter 3's boss tables"},
    {0x8C0E8000, 4, "the task tests' held word"},
    {0x8C0F0000, 0x12200, "the stage, menus and library tests' programs, tables and buffers, above the image's tables"},
    {0x8C108000, 4, "the disc fuzz target's second table, where the test disc's program data ends"},
    {0x8C110000, 0x380, "the graphics library tests' requests and records"},
    {0x8C110400, 0x204, "the graphics library tests' requests, below the system library's heap words"},
    {0x8C120000, 4, "the graphics library tests' texture source"},
    {0x8C130000, 0x1004, "the graphics library tests' texture tables"},
    {0x8C180000, 4, "the library tests' buffers, where the system library's test image ends"},
    {0x8C200000, 0x8CF00000 - 0x8C200000,
     "main memory above the game's globals, which the game gives out at run time: the fixtures' records and heaps"},
};

} // namespace testkit
