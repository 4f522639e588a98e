// The hardware glue: the emulated machine, the virtual SH-4 clock, device
// accesses, interrupt and video-event delivery, the PowerVR register file, the
// controller states and the store-queue flush. There is no host main loop: the
// game's own loop runs inside guest calls, and every vertical blank, timer and
// DMA end is an event on the virtual clock. The machine is built on the first
// call that needs it and destroyed at exit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvel {
class System;
namespace mem {
class DcMemory;
}
namespace aica {
class Aica;
}
} // namespace orvel

namespace hw {

class Video;
class Pvr;

// One controller's state, 8 bytes, as the native peripheral functions read it.
struct PadState {
  uint16_t buttons = 0xFFFF; // one bit per button, 0 = pressed
  uint8_t right_trigger = 0;
  uint8_t left_trigger = 0;
  uint8_t stick_x = 0x80;
  uint8_t stick_y = 0x80;
  uint8_t stick2_x = 0x80;
  uint8_t stick2_y = 0x80;
};
static_assert(sizeof(PadState) == 8);

// The run counters of the end-of-run report.
struct Stats {
  uint64_t interrupts = 0;     // interrupts delivered
  uint64_t sq_flushes = 0;     // store-queue flushes written through the memory map
  uint64_t gd_sectors = 0;     // GD-ROM sectors read
  uint64_t scheduler_runs = 0; // clock advances at which an event was due
  uint64_t video_events = 0;   // video events delivered
};

// One store-queue flush: the address given to the prefetch and the queue's words.
struct SqFlush {
  uint32_t address;
  uint32_t words[8];
};

// Fixed costs on the virtual clock, in SH-4 cycles.
inline constexpr uint64_t kDeviceAccessCycles = 100;
inline constexpr uint64_t kClockHz = 200'000'000;

// Device-register access: 100 cycles each, routed to the video timing or the
// memory map. size is 1, 2 or 4.
uint32_t read(uint32_t address, uint32_t size);
void write(uint32_t address, uint32_t value, uint32_t size);

// Advances the virtual clock and runs what falls due: scheduler events, video
// events for the game's master handler, SH-4 interrupts through VBR.
void tick(uint64_t cycles);
uint64_t now();
// The wait for the vertical blank: the clock jumps to the next event.
void sleep();

// Delivers one SH-4 interrupt through the handler table at VBR + 0x200.
void interrupt(uint32_t code, int32_t level);
// Holly interrupt status bits: register 0 normal, 1 external, 2 error.
void raise(uint32_t reg, uint32_t bit);
void clear(uint32_t reg, uint32_t mask);
void trap(uint32_t number);
// Places of the carried code that have no meaning: print and abort.
[[noreturn]] void bad_data(const char* function);
[[noreturn]] void unimplemented(const char* function);
uint32_t vram32_read(uint32_t address, uint32_t size);
void vram32_write(uint32_t address, uint32_t value, uint32_t size);

Stats& stats();
const std::map<uint32_t, uint64_t>& interrupt_counts();
void report_interrupts(std::FILE* out);
void report_unhandled(std::FILE* out, std::size_t count);
// The hardware-users file named by SORVANE_HW_USERS.
void write_users();

// The video frame count and the number of renders.
uint64_t frames();
uint64_t renders();
// Hands one joined display-list stream to the render callbacks.
void render(const std::vector<uint32_t>& words);
void on_vblank(std::function<void()> callback);
void on_render(std::function<void(const std::vector<uint32_t>&)> callback);

// Port 0 or 1; nullptr for any other port.
PadState* pad(int port);
// Whether a second controller is connected.
uint8_t* second_pad();

orvel::System& system();
orvel::mem::DcMemory& memory();
orvel::aica::Aica& aica();
Video& video();
Pvr& pvr();
// The PowerVR core's 2,048 register words, 0x005F8000 first.
uint32_t* pvr_registers();

// The store-queue flush of a PREF: captured into a display list, recorded, or
// written through the memory map.
void prefetch(uint32_t address);
// When set, flushes are recorded here instead of captured or written.
inline std::vector<SqFlush>* g_capture = nullptr;
void capture_flushes(std::vector<SqFlush>* flushes);

// Copies main RAM to the PowerVR in 32-byte bursts (the Kamui DMA path).
void pvr_transfer(uint32_t destination, uint32_t source, uint32_t size);
bool open_disc(const std::string& path, std::string& error);
// Reads up to 2 MB of a boot-ROM image into the boot ROM.
bool load_rom(const char* path);
bool rom_loaded();

} // namespace hw
