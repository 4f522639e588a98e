// Guest words, records and tables of the peripheral library, the Maple driver
// front and the Maple bus driver, each declared once by its address.
#pragma once

#include <cstdint>

namespace game::peripheral {

// --- peripheral library ---
inline constexpr uint32_t kPdStarted = 0x8C10EE74;      // 1 after either initialisation
inline constexpr uint32_t kPdMapleStarted = 0x8C10EE78; // 1 when the Maple driver front was started
inline constexpr uint32_t kPdGunWord = 0x8C10EE7C;      // argument of the last pdGunEnter
inline constexpr uint32_t kPdRecords = 0x8C10EE80;      // 24 peripheral records of 52 bytes
inline constexpr uint32_t kPdRecordSize = 52;
inline constexpr uint32_t kPdRecordCount = 24;
inline constexpr uint32_t kPdLogic = 0x8C10F360;            // 0 positive logic, else negative
inline constexpr uint32_t kPdPressThreshold = 0x8C10F364;   // u8, 0xC0
inline constexpr uint32_t kPdReleaseThreshold = 0x8C10F365; // u8, 0xA0
inline constexpr uint32_t kPdLatchL = 0x8C10F366;           // 24 bytes: the L trigger's button
inline constexpr uint32_t kPdLatchR = 0x8C10F37E;           // 24 bytes: the R trigger's button
// Data of the image.
inline constexpr uint32_t kPdGunHandlerSlot = 0x8C0CAE6C; // handler slot pdGunLeave clears
inline constexpr uint32_t kPdServerSwitch = 0x8C0CAE70;   // the server runs when not 0
inline constexpr uint32_t kPdEmptyName = 0x8C0CAE74;      // name pointer of an empty record
inline constexpr uint32_t kPdGunPortTable = 0x8C0CAE80;   // words by latched gun port

// Fields of a peripheral record.
namespace rec {
inline constexpr uint32_t kind = 0, capabilities = 4, held = 8, complement = 12, pressed = 16, released = 20;
inline constexpr uint32_t r_trigger = 24, l_trigger = 26, stick_x = 28, stick_y = 30, stick2_x = 32, stick2_y = 34;
inline constexpr uint32_t name = 36, zero = 40, previous = 44, device_info = 48;
} // namespace rec

// The kind and capabilities of a controller the native server fills.
inline constexpr uint32_t kPadKind = 0x000F06FE;

// --- visual-memory LCD ---
inline constexpr uint32_t kLcdBuffers = 0x8C1120D8;   // 192 bytes per slot
inline constexpr uint32_t kLcdSlotTable = 0x8C0CB7C8; // image: slot byte by peripheral

// --- vibration ---
inline constexpr uint32_t kVibEnumeration = 0x8C112754; // 28 bytes per peripheral
inline constexpr uint32_t kVibEnumerationSize = 28;
inline constexpr uint32_t kVibStopParams = 0x8C0CBB7C; // image: the stop parameter record
inline constexpr uint32_t kVibHolderTable = 0x8C0CBB54;
inline constexpr uint32_t kVibDirectionTable = 0x8C0CBB6C; // 4 x 4 bytes
inline constexpr uint32_t kVibEnumUnitCallback = 0x8C04CC42;

// --- Maple driver front ---
inline constexpr uint32_t kKdVbInId = 0x8C1108F4;
inline constexpr uint32_t kKdDmaEndId = 0x8C1108F8;
inline constexpr uint32_t kKdVbOverId = 0x8C110900;
inline constexpr uint32_t kKdHandlers = 0x8C110904;      // 32 handler slots
inline constexpr uint32_t kKdDevices = 0x8C110984;       // 24 device records of 24 bytes
inline constexpr uint32_t kKdSystemInfo = 0x8C110BC4;    // 56 bytes of counters
inline constexpr uint32_t kKdErrorFunction = 0x8C110BFC; // 0 = none
inline constexpr uint32_t kKdGunCallback = 0x8C110C00;   // light-gun function
inline constexpr uint32_t kKdCallbacks = 0x8C110C04;     // 48 request callbacks of 12 bytes
inline constexpr uint32_t kKdStarted = 0x8C110E44;
inline constexpr uint32_t kKdParity = 0x8C110E48;
inline constexpr uint32_t kKdSavedBorder = 0x8C110E4C;
inline constexpr uint32_t kKdFlashOn = 0x8C110E50;
inline constexpr uint32_t kKdGunTrigger = 0x8C110E54; // port + 1, 0 none
inline constexpr uint32_t kKdGunLatchedPort = 0x8C110E58;
inline constexpr uint32_t kKdGunPending = 0x8C110E5C;
inline constexpr uint32_t kKdGunX = 0x8C110E60;
inline constexpr uint32_t kKdGunY = 0x8C110E64;
inline constexpr uint32_t kKdFlashCount = 0x8C110E70;
inline constexpr uint32_t kKdGunInFlight = 0x8C110E74;
inline constexpr uint32_t kKdGunDmaEnds = 0x8C110E78;
inline constexpr uint32_t kKdFailedInARow = 0x8C110E7C;
inline constexpr uint32_t kKdForcedReceives = 0x8C110E80;
inline constexpr uint32_t kKdSendStamp = 0x8C110E84; // timer count of the last send
inline constexpr uint32_t kKdDmaEndStamp = 0x8C110E88;
inline constexpr uint32_t kKdSendToDmaEnd = 0x8C110E8C;
inline constexpr uint32_t kKdGunCommand = 0x8C110EA0;
inline constexpr uint32_t kKdGunPrevious = 0x8C110ED0; // 4 bytes
inline constexpr uint32_t kKdGunNow = 0x8C110ED4;      // 4 bytes
// Counters of the system-information record.
namespace sys {
inline constexpr uint32_t sends = 0, receives = 4, vblanks = 8, dma_ends = 12, failed_sends = 16, vb_overs = 24;
inline constexpr uint32_t errors = 28;                                                // bits 11, 10, 9, 8: four words
inline constexpr uint32_t send_line = 44, receive_timing = 48, overs_since_send = 52; // 2 x u16 each
} // namespace sys
// Data of the image.
inline constexpr uint32_t kKdVbInPriority = 0x8C0CB674;
inline constexpr uint32_t kKdDmaEndPriority = 0x8C0CB678;
inline constexpr uint32_t kKdVbOverPriority = 0x8C0CB680;
inline constexpr uint32_t kKdGunUnits = 0x8C0CB688;   // 4 bytes
inline constexpr uint32_t kKdExitWait = 0x8C046E94;   // float
inline constexpr uint32_t kLockAddress = 0x8C04AE98;  // word: address of the request lock byte
inline constexpr uint32_t kFmtLockedB = 0x8C0CB708;   // second get condition, camera, free commands
inline constexpr uint32_t kFmtLockedA = 0x8C0CB734;   // the other locked builders
inline constexpr uint32_t kFmtCallbackB = 0x8C0CB64C; // the same kinds with callback
inline constexpr uint32_t kFmtCallbackA = 0x8C0CB68C;
// Guest addresses of the front's handlers.
inline constexpr uint32_t kKdVbInHandler = 0x8C046304;
inline constexpr uint32_t kKdDmaEndHandler0 = 0x8C046364;
inline constexpr uint32_t kKdVbOverHandler = 0x8C0464FC;

// Holly registers.
inline constexpr uint32_t kNormalStatus = 0xA05F6900;
inline constexpr uint32_t kErrorStatus = 0xA05F6908;
inline constexpr uint32_t kLevel4NormalMask = 0xA05F6920;
inline constexpr uint32_t kBorderColour = 0xA05F8040;
inline constexpr uint32_t kVideoOutput = 0xA05F80E8;
inline constexpr uint32_t kGunLatch = 0xA05F80C4;
inline constexpr uint32_t kVblankLines = 0xA05F80DC;
inline constexpr uint32_t kScanLine = 0xA05F810C;
inline constexpr uint32_t kHollyRevision = 0xA05F689C;

// --- Maple bus driver ---
inline constexpr uint32_t kWorkArea = 0x8C110FD8;
inline constexpr uint32_t kWorkAreaPointer = 0x8C1120D4; // the word every driver function reads
inline constexpr uint32_t kTextBuffer = 0x8C110ED8;      // 256 bytes of the debug print
// Work-area offsets.
namespace wa {
inline constexpr uint32_t ports = 4, devices = 40, infos = 1100, enable = 3984;
inline constexpr uint32_t gun_requested = 4012, gun_in_force = 4016, auto_flash = 4028, ready = 4032;
inline constexpr uint32_t send_base = 4036, receive_base = 4040, last_descriptor = 4044, last_length = 4056;
inline constexpr uint32_t bytes_used = 4060, next_id = 4064, receive_bank0 = 4072, receive_bank1 = 4168;
inline constexpr uint32_t send_buffer0 = 4264, send_buffer1 = 4268, last_send = 4272, receive_bank = 4276;
inline constexpr uint32_t send_index = 4280, control = 4288, swap_mode = 4292, debug_mode = 4296;
inline constexpr uint32_t nop_count = 4300, speed = 4304, retry_limit = 4312, root_play = 4316;
inline constexpr uint32_t optimize_copy = 4320, optimize = 4324, deferred_receive = 4328, unused = 4332;
inline constexpr uint32_t register_base = 4340, base_pointer = 4348;
} // namespace wa
inline constexpr uint32_t kDeviceSize = 44, kInfoSize = 120, kPortStatusSize = 8;
// Bus-driver device record fields.
namespace dev {
inline constexpr uint32_t connected = 0, was_connected = 1, newly = 2, removed = 3, periodic = 4;
inline constexpr uint32_t was_periodic = 5, placed = 6, in_flight = 7, response = 8, recipient = 9;
inline constexpr uint32_t sender = 10, length = 11, changed = 12, acknowledge = 13, answer = 16;
inline constexpr uint32_t error = 20, id_placed = 24, id_in_flight = 28, id_answered = 32, attempts = 36;
} // namespace dev
// Data of the image.
inline constexpr uint32_t kPortEnableTable = 0x8C0CB730; // 4 bytes
inline constexpr uint32_t kUnitAddresses = 0x8C0CB75C;   // 24 Maple address bytes
inline constexpr uint32_t kMainUnits = 0x8C0CB774;       // 4 words
inline constexpr uint32_t kVersionWords = 0x8C0CB784;    // 2 words
inline constexpr uint32_t kDebugMessage = 0x8C0CB6E0;
inline constexpr uint32_t kGunScanWord = 0x8C0CB684;
inline constexpr uint32_t kDebugHook = 0x8C0CF308;
inline constexpr uint32_t kConnectorTable = 0x8C0CF310; // 16 bytes
// Maple registers (register base + offset).
inline constexpr uint32_t kMapleBase = 0xA05F6C00;
inline constexpr uint32_t kMapleCommandTable = 0xA05F6C04;
inline constexpr uint32_t kMapleTrigger = 0xA05F6C10;
inline constexpr uint32_t kMapleEnable = 0xA05F6C14;
inline constexpr uint32_t kMapleStart = 0xA05F6C18;
inline constexpr uint32_t kMapleControl = 0xA05F6C80;
inline constexpr uint32_t kMapleProtection = 0xA05F6C8C;
inline constexpr uint32_t kDefaultControl = 0xC3500000;

} // namespace game::peripheral
