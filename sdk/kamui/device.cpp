// Bringing the driver up and down: the driver object and its module chain,
// the PowerVR's start-up registers, the callback and interrupt tables with
// their links into the system library's interrupt chain, the DMA records, the
// fog table, and the two waits on the video timing.
#include "runtime/hw.h"
#include "sdk/clib/clib.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace kamui;

namespace {

// Start-up builds a driver object in guest memory and hangs modules on it, such as display,
// callbacks, interrupts and TA. Adding a module links it into the chain and runs its initialiser,
// which in several cases also installs the unload function that the shutdown walk calls later.
// Functions are stored as guest addresses and called through them, so a module's initialiser
// address has to be in place before the module is added. Callbacks and interrupt handlers are
// registered after their tables have been built, because building a table overwrites its entries.
constexpr uint32_t kMaxModules = 64; // a chain longer than this is not the driver's

// Calls whatever address kDriverAddModule holds, so that word must be filled before the first
// module is added.
uint32_t add_module(uint32_t module, uint32_t state) {
  return carried::call(rd(kDriverAddModule), {kDriverObject, module, state});
}

void zero(uint32_t address, uint32_t count) { memset(gptr<unsigned char>(address), 0, count); }

// Timer counts a timing wait lasts at most (TMU0 counts down).
constexpr uint32_t kTimingWaitCounts = 15625;

// Waits until the condition holds or the timer has run the bound down.
template <class F> void timed_wait(const char* what, F&& condition) {
  // The subtraction is unsigned, so it still works when the counter passes zero: a start of 100
  // and a reading of 0xFFFFFFF0 give 116 counts elapsed. A timeout returns just like success, and
  // the caller isn't told which it was.
  const uint32_t start = hw::read(kTmu0Count, 4);
  wait_for(what, [&] { return condition() || start - hw::read(kTmu0Count, 4) >= kTimingWaitCounts; });
}

// Pairs a system event code with a slot in the interrupt record. Slots are 16 bytes from offset
// 48, so number 26 is at 48 + 416 = 464, with its chain handle at 476.
struct ChainedEvent {
  uint32_t code, number;
};
constexpr ChainedEvent kChainedEvents[14] = {{0xC10, 26}, {0xC20, 28}, {0xC30, 27}, {0x950, 20}, {0x960, 19},
                                             {0x970, 25}, {0x980, 24}, {0x990, 23}, {0x9A0, 22}, {0x9B0, 17},
                                             {0x9C0, 18}, {0x9E0, 21}, {0x900, 29}, {0x920, 30}};

} // namespace

uint32_t kmInitDevice(uint32_t type) {
  CARRIED_ENTRY("kmInitDevice", 0x8C0347EE, type);
  // The upper half of the type selects the system, and the display code later compares the stored
  // word with 0 and 0x10000.
  const uint32_t system = type & 0xFFFF0000;
  wr(kImagePointerA, kDriverImageWordA);
  wr(kImagePointerB, kDriverImageWordB);
  wr(kSystemType, system);
  wr(kMachineTexture, system == 0x10000 ? 0x1000000 : 0x800000);
  // The driver object must come first, as the later steps add their modules to its chain. The
  // callback module follows, because its initialiser resets the table and would undo registrations
  // made earlier.
  kmyInitializeDriver();
  kmyInitializeCallback();
  kmyRegisterCallback(8, kCallback8Function, kCallback8Arg);
  kmyRegisterCallback(11, kCallback11Function, kPalExtMode);
  kmyRegisterPALEXTCallback(kPalExtDefaultOfDevice);
  kmyInitializeHardware(type);
  kmyInitializeFog();
  const uint32_t clip[] = {0, 0, 40, 15};
  for (uint32_t i = 0; i < 4; ++i)
    wr(kUserClipTiles + 4 * i, clip[i]);
  // This clears the interrupt record, so the handlers are connected after it. Interrupts are
  // enabled once these connections and the DMA records are in place.
  kmyInitializeInterrupt();
  kmyConnectInterrupt(30, kHsyncEventHandler, 0);
  kmyConnectInterrupt(26, kEvent26Handler, 0);
  kmyInitDMADevice();
  kmyEnableInterrupt();
  kmyInitializeTA(kTaHandle);
  wr(kVblankCount, 0);
  wr(kNoVblankWait, 0);
  return carried::result(testing, 0u);
}

uint32_t kmUnloadDevice() {
  CARRIED_ENTRY("kmUnloadDevice", 0x8C037020);
  // Unloading is refused while either of the two low bits of the scene state is set.
  if ((rd(kSceneState) & 3) != 0)
    return carried::result(testing, kRefused);
  kmResetRenderer();
  return carried::result(testing, kmyUnloadDevice());
}

uint32_t kmyUnloadDevice() {
  CARRIED_ENTRY("kmyUnloadDevice", 0x8C03AB5E);
  // The word at offset 16 is the chain's unload walk, FUN_8c03c394, stored by
  // kmyiInitializeDriverObject. Clearing the object afterwards makes a second unload find 0 here
  // and call nothing.
  if (const uint32_t unload = rd(kDriverObject + 16))
    carried::call(unload, {kDriverObject});
  zero(kDriverObject, 24);
  return carried::result(testing, 0u);
}

// Lays out the 24-byte object: description at 0, head of the module chain at 4, unload walk at 16
// and the function that adds a module at 20. The head starts at 0, an empty chain.
uint32_t kmyiInitializeDriverObject(uint32_t object, uint32_t desc) {
  CARRIED_ENTRY("kmyiInitializeDriverObject", 0x8C03C41E, object, desc);
  wr(object, desc);
  wr(object + 8, kChainWalk);
  wr(object + 16, 0x8C03C394);
  wr(object + 4, 0);
  wr(object + 20, 0x8C03C3DC);
  wr(desc + 4, kDriverDescWordA);
  wr(desc + 8, kDriverDescWordB);
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03c3b8(uint32_t object, uint32_t module, uint32_t state) {
  CARRIED_ENTRY("FUN_8c03c3b8", 0x8C03C3B8, object, module, state);
  uint32_t found = 0;
  uint32_t m = rd(object + 4);
  // A match needs both the module and its state, so the same module with another state counts as
  // absent. The bound ends the walk even if the links form a loop.
  for (uint32_t n = 0; m != 0 && n < kMaxModules; m = rd(m + 4), ++n)
    if (m == module && rd(m + 8) == state)
      found = 1;
  return carried::result(testing, found);
}

uint32_t FUN_8c03c3dc(uint32_t object, uint32_t module, uint32_t state, uint32_t r7, float f4, float f5, float f6,
                      float f7) {
  CARRIED_ENTRY("FUN_8c03c3dc", 0x8C03C3DC, object, module, state, r7, f4, f5, f6, f7);
  if (FUN_8c03c3b8(object, module, state) != 0)
    return carried::result(testing, kRefused);
  // The module goes in at the head of the chain, so later walks meet the newest first. Its link
  // and state are written before the initialiser runs, because initialisers read their state from
  // module + 8. The initialiser's result is ignored.
  wr(module, object);
  wr(module + 4, rd(object + 4));
  wr(object + 4, module);
  wr(module + 8, state);
  if (const uint32_t init = rd(module + 12))
    call_mixed(init, {module, module, state, r7}, {f4, f5, f6, f7});
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03c394(uint32_t object) {
  CARRIED_ENTRY("FUN_8c03c394", 0x8C03C394, object);
  uint32_t m = rd(object + 4);
  // Modules are unloaded newest first, and those with no function at offset 20 are skipped. The
  // next link is read after the call, so an unload function must leave module + 4 intact.
  for (uint32_t n = 0; m != 0 && n < kMaxModules; m = rd(m + 4), ++n)
    if (const uint32_t unload = rd(m + 20))
      carried::call(unload, {m});
  return carried::result(testing, 0u);
}

uint32_t kmyInitializeDriver() {
  CARRIED_ENTRY("kmyInitializeDriver", 0x8C03AB24);
  kmyiInitializeDriverObject(kDriverObject, kDriverDesc);
  // Stored before add_module, which runs it at once: this is the address of
  // kmiInitializeDisplayModule, and the one below is kmyiInitializePVR2Hardware.
  wr(kDisplayModule + 12, 0x8C038706);
  add_module(kDisplayModule, kModeFlags);
  wr(kPvr2Module + 12, 0x8C03AB12);
  add_module(kPvr2Module, kPvr2State);
  return carried::result(testing, 0u);
}

uint32_t kmyiInitializePVR2Hardware(uint32_t module) {
  CARRIED_ENTRY("kmyiInitializePVR2Hardware", 0x8C03AB12, module);
  // A module added with state 0 has nothing to clear and still succeeds.
  if (const uint32_t state = rd(module + 8)) {
    wr(state + 24, 0);
    wr(state + 20, 0);
  }
  return carried::result(testing, 0u);
}

void kmiInitializeDisplayModule(uint32_t module) {
  CARRIED_ENTRY("kmiInitializeDisplayModule", 0x8C038706, module);
  const uint32_t state = rd(module + 8);
  // The address of FUN_8c038f80, which turns a timing record into display registers.
  wr(state + 8, 0x8C038F80);
  wr(state + 184, 0);
  wr(state + 196, kPalExtDefault);
  kmiInitFBControl();
}

void kmiInitFBControl() {
  CARRIED_ENTRY("kmiInitFBControl", 0x8C039620);
  for (uint32_t i = 0; i < 4; ++i)
    wr(kFrameHandleRecords + kFrameHandleBytes * i + 40, 0);
}

uint32_t kmyInitializeHardware(uint32_t type) {
  CARRIED_ENTRY("kmyInitializeHardware", 0x8C03AC80, type);
  wr(kPvr2SystemType, type & 0xFFFF0000);
  const uint32_t id = kmiReadRegister(0x00), revision = kmiReadRegister(0x04);
  // The supported chip; on any other the same values are used and its
  // version word says so.
  wr(kPvr2State, id == 0x17FD11DB && revision >= 0x11 ? 6 : 5);
  // The two values differ in bit 2 alone, set for types from 0x10000 up.
  const uint32_t a = type < 0x10000 ? 0x15D1C951 : 0x15D1C955, b = 0x00800408;
  const uint32_t bus = guest::read32(kSystemBusRevision);
  wr(kBusRevision, bus);
  static constexpr uint32_t kBusValues[10] = {0, 1, 3, 239, 127, 127, 127, 239, 127, 111};
  static constexpr uint32_t kRegister30[10] = {0, 0, 0x101, 0x101, 0x10101, 0x10101, 0x10101, 0x101, 0x101, 0x101};
  // Both tables have ten entries, so a bus revision above 9 takes fixed values instead of reading
  // past the end: revision 2 gives 3 and 0x101, revision 12 gives 239 and 0x101.
  const uint32_t v = bus <= 9 ? kBusValues[bus] : 239, r30 = bus <= 9 ? kRegister30[bus] : 0x101;
  wr(kBusValue, v);
  kmiWriteRegister(0xA8, a);
  kmiWriteRegister(0xA0, 0x20);
  kmiWriteRegister(0x08, 0);
  kmiWriteRegister(0xE4, 3);
  kmiWriteRegister(0x48, 9);
  FUN_8c03abe0();
  kmiWriteRegister(0x44, kmiReadRegister(0x44) & 0x800000);
  // Written in list order, which matters for register 0x74: it gets 0 early on and 1 near the end.
  const struct {
    uint32_t offset, value;
  } writes[] = {{0x5C, 0},          {0x68, 0x2800000}, {0x6C, 0x1E00000},  {0x110, 0x93F39},   {0x98, b},
                {0x4C, 0xA0},       {0x74, 0},         {0x78, 0x3F800000}, {0x84, 0},          {0x30, r30},
                {0xB0, 0x7F7F7F},   {0xB4, 0x7F7F7F},  {0xC0, 0},          {0xBC, 0xFFFFFFFF}, {0x80, 7},
                {0x88, 0x3727C5A0}, {0x8C, 0x1203000}, {0x74, 1},          {0x7C, 0x27DF77}};
  for (const auto& w : writes)
    kmiWriteRegister(w.offset, w.value);
  return carried::result(testing, 0u);
}

uint32_t kmyInitDMADevice() {
  CARRIED_ENTRY("kmyInitDMADevice", 0x8C03B160);
  // Interrupts stay masked until the function returns, so no handler runs while the records and
  // connections are half built.
  MaskInterrupts masked;
  wr(kDmaRecordPointer, kDmaArea);
  kmyZeroMemory(kDmaArea, 6208);
  // The first word holds the area's own size, 0x1840 = 6208 bytes, so it has to be written after
  // the clear.
  wr(kDmaArea, 0x1840);
  wr(kDmaNextId, 1);
  for (uint32_t n : {17u, 18u, 19u, 25u, 24u, 23u, 22u, 21u})
    kmyConnectInterrupt(n, 0x8C0378C0, 0);
  for (uint32_t n : {28u, 27u})
    kmyConnectInterrupt(n, kDmaDoneHandler, 0);
  // Channel 2 is disabled before its mode is set.
  guest::write32(kCh2Enable, 0);
  guest::write32(kCh2Mode, 1);
  return carried::result(testing, 0u);
}

uint32_t kmyInitializeCallback() {
  CARRIED_ENTRY("kmyInitializeCallback", 0x8C03B378);
  wr(kCallbackModule + 12, 0x8C03B348);
  return carried::result(testing, add_module(kCallbackModule, kCallbackTable));
}

namespace {
// Every callback of the table back to its default, with argument 0.
void reset_callbacks(uint32_t table) {
  // Entry n is a function at table + 8 + 8n and its argument in the next word. The default comes
  // from table + 4, so that word must be set before this runs.
  for (uint32_t n = 0; n < 16; ++n) {
    wr(table + 8 + 8 * n, rd(table + 4));
    wr(table + 12 + 8 * n, 0);
  }
}
} // namespace

void kmyiInitializeCallback(uint32_t module) {
  CARRIED_ENTRY("kmyiInitializeCallback", 0x8C03B348, module);
  // Installs kmyiUnloadCallback, so unloading the driver puts the defaults back.
  wr(module + 20, 0x8C03B324);
  const uint32_t table = rd(module + 8);
  wr(table, 16);
  wr(table + 4, 0x8C03B320);
  reset_callbacks(table);
}

void kmyiUnloadCallback(uint32_t module) {
  CARRIED_ENTRY("kmyiUnloadCallback", 0x8C03B324, module);
  reset_callbacks(rd(module + 8));
}

uint32_t kmyRegisterCallback(uint32_t n, uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("kmyRegisterCallback", 0x8C03CA80, n, function, argument);
  if (n > 15)
    return carried::result(testing, kRefused); // no such callback
  // A null function means unregister, so the entry goes back to the default and never holds 0
  // through this path.
  if (function == 0)
    return carried::result(testing, kmyUnregisterCallback(n));
  wr(kCallbacks + 8 * n, function);
  wr(kCallbacks + 8 * n + 4, argument);
  return carried::result(testing, 0u);
}

uint32_t kmyUnregisterCallback(uint32_t n) {
  CARRIED_ENTRY("kmyUnregisterCallback", 0x8C03E440, n);
  if (n > 15)
    return carried::result(testing, kRefused);
  wr(kCallbacks + 8 * n, rd(kDefaultCallbackWord));
  wr(kCallbacks + 8 * n + 4, 0);
  return carried::result(testing, 0u);
}

uint32_t kmyRegisterPALEXTCallback(uint32_t function) {
  CARRIED_ENTRY("kmyRegisterPALEXTCallback", 0x8C03C098, function);
  // A null function still changes something: the default is installed, although the call reports a
  // refusal.
  if (function == 0) {
    wr(kPalExtCallback, kPalExtDefault);
    return carried::result(testing, kRefused);
  }
  wr(kPalExtCallback, function);
  return carried::result(testing, 0u);
}

// This and the two setters below are fixed slots, 0, 2 and 5, of the common table, so passing a
// null function restores the slot's default.
uint32_t kmSetEORCallback(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("kmSetEORCallback", 0x8C036460, function, argument);
  return carried::result(testing, kmyRegisterCallback(0, function, argument));
}

uint32_t kmSetHSyncCallback(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("kmSetHSyncCallback", 0x8C0365A0, function, argument);
  return carried::result(testing, kmyRegisterCallback(2, function, argument));
}

uint32_t kmSetEndOfVertexCallback(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("kmSetEndOfVertexCallback", 0x8C036420, function, argument);
  return carried::result(testing, kmyRegisterCallback(5, function, argument));
}

uint32_t kmyInitializeInterrupt() {
  CARRIED_ENTRY("kmyInitializeInterrupt", 0x8C03B6E8);
  wr(kInterruptModule + 12, 0x8C03B4E0);
  return carried::result(testing, add_module(kInterruptModule, kInterruptRecord));
}

uint32_t kmyiInitializeInterrupt(uint32_t module) {
  CARRIED_ENTRY("kmyiInitializeInterrupt", 0x8C03B4E0, module);
  wr(module + 20, 0x8C03B458);
  const uint32_t rec = rd(module + 8);
  // 568 bytes are a 48-byte header, 32 slots of 16 bytes, and two words at 560 and 564.
  zero(rec, 568);
  wr(rec, 32);
  // Each slot starts with FUN_8c03b454, which just returns 1, so an event nobody has connected
  // still has a function to call.
  for (uint32_t n = 0; n < 32; ++n)
    wr(rec + 48 + 16 * n, 0x8C03B454);
  // The current mask level is saved in the record, then raised to 15 so that no event arrives
  // while handlers are being chained. The saved level is put back at the end.
  wr(rec + 8, (cpu::sr >> 4) & 15);
  cpu::set_sr(cpu::sr | 0xF0);
  // The 14 events share one handler address and are told apart by the slot number passed as its
  // argument. The returned handle is kept so kmyiUnloadInterrupt can remove the handler.
  for (const ChainedEvent& e : kChainedEvents)
    wr(rec + 48 + 16 * e.number + 12, syChainAddHandler(static_cast<short>(e.code), 0x8C03B3E0, 16, e.number));
  wr(rec + 560, 14);
  wr(rec + 564, 0);
  // Writing ones to these status registers acknowledges the pending events. It is done while still
  // masked, so old events don't fire when the level is restored.
  guest::write32(kHollyNormalStatus, 0x280FEC);
  guest::write32(kHollyErrorStatus, 0xE);
  MaskInterrupts::restore_mask(rd(rec + 8));
  return carried::result(testing, 0u);
}

uint32_t kmyiUnloadInterrupt(uint32_t module) {
  CARRIED_ENTRY("kmyiUnloadInterrupt", 0x8C03B458, module);
  const uint32_t rec = rd(module + 8);
  // Bounded by the stored count and by the 32 slots. Slots that were never chained hold a zero
  // handle and are passed over.
  for (uint32_t n = 0; n < rd(rec) && n < 32; ++n)
    if (const uint32_t handle = rd(rec + 48 + 16 * n + 12))
      syChainDeleteHandler(handle);
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03b454() {
  CARRIED_ENTRY("FUN_8c03b454", 0x8C03B454);
  return carried::result(testing, 1u);
}

uint32_t kmyEnableInterrupt() {
  CARRIED_ENTRY("kmyEnableInterrupt", 0x8C039380);
  // Refused unless the interrupt level is 0. Otherwise the mask goes back to the saved level,
  // which need not be 0.
  if (rd(kInterruptLevel) != 0)
    return carried::result(testing, kRefused);
  MaskInterrupts::restore_mask(rd(kSavedLevel));
  return carried::result(testing, 0u);
}

uint32_t kmyInitializeTA(uint32_t handle_word) {
  CARRIED_ENTRY("kmyInitializeTA", 0x8C03E25E, handle_word);
  // The argument is the address of a word that receives the TA object, not the object itself.
  wr(handle_word, kTaObject);
  wr(kTaModule + 12, 0x8C03E220);
  return carried::result(testing, add_module(kTaModule, kTaObject));
}

uint32_t FUN_8c03e220(uint32_t module) {
  CARRIED_ENTRY("FUN_8c03e220", 0x8C03E220, module);
  // The same function serves as set-up and unload, so unloading returns the TA object to its
  // starting state.
  wr(module + 20, 0x8C03E1BE);
  FUN_8c03e1be(module);
  return carried::result(testing, 0u);
}

void FUN_8c03e1be(uint32_t module) {
  CARRIED_ENTRY("FUN_8c03e1be", 0x8C03E1BE, module);
  const uint32_t o = rd(module + 8);
  wr(o, 952);
  wr(o + 4, 0);
  wr(o + 8, 0);
  wr(o + 16, 0x8C03E18A);
  wr(o + 20, 0x8C03E1A4);
  wr(o + 12, 4);
  // Each of the four buffers stores its own index in its first word.
  for (uint32_t i = 0; i < 4; ++i)
    wr(o + 24 + kNativeBufferBytes * i, i);
}

uint32_t kmyInitializeFog() {
  CARRIED_ENTRY("kmyInitializeFog", 0x8C039498);
  zero(kFogTable, 528);
  kmyInitializeFogTable();
  // Returns 120 on success, where its neighbours return 0.
  return carried::result(testing, 120u);
}

uint32_t kmyInitializeFogTable() {
  CARRIED_ENTRY("kmyInitializeFogTable", 0x8C039460);
  // Clears 128 entries from register 0x3FC down to 0x200, together with the copy in memory:
  // register 0x3FC matches table offset 0x1FC.
  for (uint32_t n = 0x3FC; n >= 0x200; n -= 4) {
    wr(kFogTable + n - 0x200, 0);
    kmiWriteRegister(n, 0);
  }
  return carried::result(testing, 0u);
}

void kmyResetTA() {
  CARRIED_ENTRY("kmyResetTA", 0x8C03D200);
  // The reset bit is set and then released; leaving it set would hold the TA in reset.
  kmiWriteRegister(0x08, 1);
  kmiWriteRegister(0x08, 0);
}

uint32_t kmyWaitVBlank() {
  CARRIED_ENTRY("kmyWaitVBlank", 0x8C03E560);
  auto in_vblank = [] { return (guest::read32(kPvrRegisters + 0x10C) & 0x2000) != 0; };
  // A blank already under way is allowed to end first, so the caller gets the start of a new one
  // and not the tail of the current one. Each wait has its own timeout.
  if (in_vblank())
    timed_wait("the vertical blank to end", [&] { return !in_vblank(); });
  timed_wait("the vertical blank", in_vblank);
  return carried::result(testing, 0u);
}

uint32_t FUN_8c03abe0() {
  CARRIED_ENTRY("FUN_8c03abe0", 0x8C03ABE0);
  auto line = [] { return guest::read32(kPvrRegisters + 0x10C) & 0x3FF; };
  if (line() == 0)
    timed_wait("the video line to move", [&] { return line() != 0; });
  timed_wait("the first video line", [&] { return line() == 0; });
  return carried::result(testing, 0u);
}

uint32_t sbGetVersionString() {
  CARRIED_ENTRY("sbGetVersionString", 0x8C03EFA0);
  return carried::result(testing, rd(kVersionString));
}

} // namespace game
