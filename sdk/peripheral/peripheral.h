// The peripheral library, the Maple driver front and the Maple bus driver:
// the carried functions and the native replacements, each under the game
// program's own name. Guest words and records are in globals.h.
//
//   server.cpp      records, the native server, settings, light gun, reset
//   lcd.cpp         visual-memory screen
//   vibration.cpp   vibration units
//   front.cpp       driver front: start, exit, frame cycle, light gun
//   queries.cpp     driver front's queries and settings
//   devinfo.cpp     decoders of device information
//   maple_path.cpp  records filled from Maple replies
//   requests.cpp    Maple command requests, three layers per kind
//   mpdrv_*.cpp     the bus driver: start, frames, queue, options, recognition
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace hw {
// A forward declaration is enough because pdFillPeripheralFromPad takes the pad by reference; code
// that reads its fields needs the full type.
struct PadState;
}

namespace game {

// Left incomplete on purpose of use: it serves only as the target type of gptr<code>, marking a
// guest address as that of a function.
struct code;
using MapleWord = raw_word<unsigned int, float>;

// The 52-byte controller record, 24 of them at 0x8C10EE80.
struct PeripheralRecord {
  // The fields lie in guest memory order, so adding, removing or resizing one shifts those after
  // it. Six 32-bit words come first, at +0 to +20.
  uint32_t kind;
  uint32_t capabilities;
  uint32_t held;
  uint32_t complement;
  uint32_t pressed;
  uint32_t released;
  // Six halfwords fill +24 to +35: the triggers are unsigned and the stick axes signed, so
  // widening a stick value has to keep its sign.
  uint16_t r_trigger;
  uint16_t l_trigger;
  int16_t stick_x;
  int16_t stick_y;
  int16_t stick2_x;
  int16_t stick2_y;
  // These last four start at +36 and are plain 32-bit words rather than native pointers, which
  // would be eight bytes wide on a 64-bit host and break the layout.
  uint32_t name;
  uint32_t zero;
  uint32_t previous;
  uint32_t device_info;
};
// Six words, six halfwords and four words make 24 + 12 + 16 = 52 bytes; 24 such records take 1248
// bytes.
static_assert(sizeof(PeripheralRecord) == 52);

// One vibration unit's parameters (bytes 0 to 4 are read).
struct PDS_VIBPARAM {
  // The padding rounds the five parameter bytes up to 8, which is the step from one element to the
  // next when several are passed in an array.
  uint8_t unit, flags;
  // Signed, unlike its neighbours, so a byte of 0xFF here is -1 and not 255.
  int8_t power;
  uint8_t frequency, increment, pad[3];
};
// A device's vibration definition, bytes 0 and 1.
struct PDS_VIBINFO {
  uint8_t units, detail;
};

// --- peripheral server and records ---
void pdInitPeripheral(int logic, gptr<void> a, gptr<void> b);
void pdExitPeripheral();
void pdExecPeripheralServerUser();
// Joins the two sides: record is a guest address passed as a plain number, while pad is a native
// object.
void pdFillPeripheralFromPad(uint32_t record, uint32_t n, const hw::PadState& pad, bool logic);
void pdExecPeripheralServer();
gptr<PeripheralRecord> pdGetPeripheral(unsigned int n);

// --- settings, light gun, reset combination ---
int pdSetOptimize(unsigned int mode);
int pdGetOptimize();
void pdSetThreshold(unsigned char press, unsigned char release);
void pdGunEnter(unsigned int gun);
void pdGunLeave();
int pdGunCheck();
void pdGunGetPosition(gptr<int> x, gptr<int> y);
int pdGunSetFlashColor(unsigned int colour);
int pdGunGetFlashColor();
int pdGunGetLatchedPort();
void pdGunSetTrigger(unsigned int n);
void pdGunSetCallback(gptr<code> callback);
int pdIsPadReset(unsigned int n);

// --- visual-memory LCD ---
int pdVmsLcdIsReady(unsigned int n);
int pdVmsLcdWrite1(unsigned int n, gptr<void> picture);
int pdLcdGetDirection(unsigned int n);
void pdLcdInit();
void pdLcdExit();
void pdVmsLcdBltAsm(gptr<unsigned char> image, gptr<unsigned char> picture);
// The three flipped variants take image as a plain int where pdVmsLcdBltAsm takes a gptr, so the
// four do not share one function type.
void pdVmsLcdBltAsmFlipH(int image, gptr<unsigned char> picture);
void pdVmsLcdBltAsmFlipV(int image, gptr<unsigned char> picture);
void pdVmsLcdBltAsmFlipHV(int image, gptr<unsigned char> picture);
void pdVmsLcdBlt(gptr<unsigned char> image, gptr<unsigned char> picture, int mode);
int pdVmsLcdWrite(unsigned int n, gptr<void> picture, unsigned int mode);

// --- vibration ---
int pdVibIsReady(unsigned int n);
int pdVibSetStopTime(unsigned int n, gptr<unsigned char> units, gptr<unsigned char> times, unsigned int count);
// params is an array of 8-byte PDS_VIBPARAM elements, so a count of 2 spans 16 bytes.
int pdVibStart(unsigned int n, gptr<PDS_VIBPARAM> params, unsigned int count);
int pdVibGetInfo(unsigned int n, gptr<PDS_VIBINFO> info);
int pdVibSetUnitInfo(unsigned int n, unsigned int unused, unsigned int device, unsigned int dinfo,
                     gptr<unsigned char> info, gptr<unsigned int> unit);
int pdVibGetUnitInfoCallback(unsigned int n, unsigned int id, unsigned int device, unsigned int dinfo);
void pdVibEnumUnitCallback(unsigned int n, unsigned int id, unsigned int device, unsigned int dinfo, float f4, float f5,
                           float f6, float f7, unsigned int status);
int pdVibEnumerateUnit(unsigned int n, gptr<code> function, unsigned int value);
unsigned int pdVibGetDirection(unsigned int n);
int pdVibMxIsReady(unsigned int n);
int pdVibMxSetStopTime(unsigned int n, unsigned int time);
int pdVibMxStart(unsigned int n, gptr<PDS_VIBPARAM> params);
int pdVibMxStop(unsigned int n);

// --- Maple driver front ---
int kdInitSystem(unsigned int receive, unsigned int send);
int kdInitSystemEx(int units, unsigned int areas, unsigned int send, int count);
void kdExitSystem();
// The numbers in w4 to w7 and f4 to f7 match the SH-4's integer and floating-point argument
// registers. Since the two kinds are assigned separately there, kdRecvFrame can list its floats
// first and still mean the same registers.
int kdSendFrame(MapleWord w4, MapleWord w5, MapleWord w6, MapleWord w7, float f4, float f5, float f6, float f7);
int kdRecvFrame(float f4, float f5, float f6, float f7, MapleWord w4, MapleWord w5, MapleWord w6, MapleWord w7);
void kdVbInHandler();
void kdDmaEndHandler0();
void kdVbOverHandler();
void kdExecGun();
void FUN_8c046522();
void FUN_8c0465c4();
int FUN_8c046a98();
void FUN_8c04ae7e();

// --- device information ---
gptr<unsigned int> kdDevGetFD(gptr<unsigned int> info, unsigned int function);
int kdDevGetControllerInfo(gptr<unsigned int> out, gptr<unsigned int> info);
int kdDevGetStorageInfo(gptr<short> out, gptr<unsigned int> info);
int kdDevGetSIPInfo(gptr<unsigned int> out, gptr<unsigned int> info);
int kdDevGetLCDInfo(gptr<short> out, gptr<unsigned int> info);
int kdDevGetTimerInfo(gptr<unsigned char> out, gptr<unsigned int> info);
int kdDevGetGunInfo(gptr<unsigned int> out, gptr<unsigned int> info);
int kdDevGetVibrationInfo(gptr<unsigned int> out, gptr<unsigned int> info);

// --- peripheral records on the Maple path ---
void pdInitPeripheralEx(int logic, gptr<int> units, gptr<gptr<void>> areas, gptr<void> send, int count);
unsigned int pdGetPeripheralInfo(unsigned int n);
void FUN_8c041b6c(unsigned int record);
void FUN_8c041c04(unsigned int record, unsigned int source, unsigned int n);
unsigned int FUN_8c041df4(unsigned int capabilities);
void FUN_8c041e40(unsigned int record, unsigned int info);

// --- Maple command requests (front, locked builder, unlocked builder) ---
using MW = MapleWord;
// The unnamed parameters only keep the signature's shape. The front adds four floats to the words
// the builder below takes, so the two cannot be called through one function type.
int kdSetDeviceRequest(int n, float, float, float, float, MW, MW, MW);
// The callback sits directly after n here, while in kinds with more arguments, such as
// kdSetBlockReadEx, it follows all of them.
int kdSetDeviceRequestEx(int n, MW callback, int, MW, float, float, float, float);
// The unnamed words bring the integer arguments up to four: n and three here, n and function and
// two in mpdrv_set_getcond, three named and one in mpdrv_set_getminfo.
int mpdrv_set_dreq(int n, MW, MW, MW);
// The unlocked builder drops the unnamed words and keeps just the arguments that carry a value.
int mpdrv_set_dreq_ns(int n);
int kdSetAllStatusRequest(int n, float, float, float, float, MW, MW, MW);
int kdSetAllStatusRequestEx(int n, MW callback, int, MW, float, float, float, float);
int mpdrv_set_allstatreq(int n, MW, MW, MW);
int mpdrv_set_allstatreq_ns(int n);
int kdSetDeviceReset(int n, float, float, float, float, MW, MW, MW);
int kdSetDeviceResetEx(int n, MW callback, int, MW, float, float, float, float);
int mpdrv_set_dreset(int n, MW, MW, MW);
int mpdrv_set_dreset_ns(int n);
int kdSetDeviceKill(int n, float, float, float, float, MW, MW, MW);
int kdSetDeviceKillEx(int n, MW callback, int, MW, float, float, float, float);
int mpdrv_set_dkill(int n, MW, MW, MW);
int mpdrv_set_dkill_ns(int n);
int kdSetGetCondition(int n, unsigned int function, float, float, float, float, MW, MW);
// The callback's type changes from kind to kind: MapleWord for the device requests, unsigned int
// here, a gptr for kdSetFT4ControlEx and int for kdSetUniCommand2Ex. A cast copied from one call
// may not suit another.
int kdSetGetConditionEx(int n, unsigned int function, unsigned int callback, MW, float, float, float, float);
int mpdrv_set_getcond(int n, unsigned int function, MW, MW);
int mpdrv_set_getcond_ns(int n, unsigned int function);
int kdSetGetCondition2(int n, unsigned int function, gptr<unsigned int> data, int count, float, float, float, float);
int kdSetGetCondition2Ex(int n, unsigned int function, gptr<unsigned int> data, int count, unsigned int callback, float,
                         float, float, float);
int mpdrv_set_getcond2(int n, unsigned int function, gptr<unsigned int> data, int count);
int mpdrv_set_getcond2_ns(int n, unsigned int function, gptr<unsigned int> data, int count);
int kdSetGetMediaInfo(int n, unsigned int function, int partition, float, float, float, float, MW);
int kdSetGetMediaInfoEx(int n, unsigned int function, int partition, unsigned int callback, float, float, float, float);
int mpdrv_set_getminfo(int n, unsigned int function, int partition, MW);
int mpdrv_set_getminfo_ns(int n, unsigned int function, int partition);
int kdSetBlockRead(int n, unsigned int function, int partition, int phase, unsigned int block, float, float, float,
                   float);
int kdSetBlockReadEx(int n, unsigned int function, int partition, int phase, unsigned int block, unsigned int callback,
                     float, float, float, float);
int mpdrv_set_bread(int n, unsigned int function, int partition, int phase, unsigned int block);
int mpdrv_set_bread_ns(int n, unsigned int function, int partition, int phase, unsigned int block);
int kdSetBlockWrite(int n, unsigned int function, int partition, int phase, unsigned int block, gptr<unsigned int> data,
                    int count, float, float, float, float);
int kdSetBlockWriteEx(int n, unsigned int function, int partition, int phase, unsigned int block,
                      gptr<unsigned int> data, int count, unsigned int callback, float, float, float, float);
int mpdrv_set_bwrite(int n, unsigned int function, int partition, int phase, unsigned int block,
                     gptr<unsigned int> data, int count);
int mpdrv_set_bwrite_ns(int n, unsigned int function, int partition, int phase, unsigned int block,
                        gptr<unsigned int> data, int count);
int kdSetGetLastError(int n, unsigned int function, int partition, int phase, unsigned int block, float, float, float,
                      float);
int kdSetGetLastErrorEx(int n, unsigned int function, int partition, int phase, unsigned int block,
                        unsigned int callback, float, float, float, float);
int mpdrv_set_getlerr(int n, unsigned int function, int partition, int phase, unsigned int block);
int mpdrv_set_getlerr_ns(int n, unsigned int function, int partition, int phase, unsigned int block);
int kdSetSetCondition(int n, unsigned int function, gptr<unsigned int> data, int count, float, float, float, float);
int kdSetSetConditionEx(int n, unsigned int function, gptr<unsigned int> data, int count, unsigned int callback, float,
                        float, float, float);
int mpdrv_set_setcond(int n, unsigned int function, gptr<unsigned int> data, int count);
int mpdrv_set_setcond_ns(int n, unsigned int function, gptr<unsigned int> data, int count);
int kdSetFT4Control(int n, gptr<unsigned int> data, float, float, float, float, MW, MW);
// Here the callback is a gptr to unsigned int, although it stands for a function and not for data;
// kdSetARControlEx and kdSetCameraCommandEx do the same.
int kdSetFT4ControlEx(int n, gptr<unsigned int> data, gptr<unsigned int> callback, MW, float, float, float, float);
int mpdrv_set_ft4ctrl(int n, gptr<unsigned int> data, MW, MW);
int mpdrv_set_ft4ctrl_ns(int n, gptr<unsigned int> data);
int kdSetARControl(int n, gptr<unsigned int> data, float, float, float, float, MW, MW);
int kdSetARControlEx(int n, gptr<unsigned int> data, gptr<unsigned int> callback, MW, float, float, float, float);
int mpdrv_set_arctrl(int n, gptr<unsigned int> data, MW, MW);
int mpdrv_set_arctrl_ns(int n, gptr<unsigned int> data);
int kdSetCameraCommand(int n, gptr<unsigned int> data, MW, MW, float, float, float, float);
int kdSetCameraCommandEx(int n, gptr<unsigned int> data, gptr<unsigned int> callback, MW, float, float, float, float);
int mpdrv_set_cameracommand(int n, gptr<unsigned int> data, MW, MW);
int mpdrv_set_cameracommand_ns(int n, gptr<unsigned int> data);
// This kind has no Ex form, so no callback can be passed along with the request.
int kdSetTransmitAgain(int n, float, float, float, float, MW, MW, MW);
int mpdrv_set_transagain(int n, MW, MW, MW);
int mpdrv_set_transagain_ns(int n);
int kdSetUniCommand(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count, float,
                    float, float, float);
int kdSetUniCommandEx(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count,
                      unsigned int callback, float, float, float, float);
int mpdrv_set_unicommand(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count);
int mpdrv_set_unicommand_ns(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count);
// Unlike kdSetUniCommand, this takes no function argument, and it has two data blocks, each with
// its own count, the same pairing mpdrv_setcmd uses for its sources.
int kdSetUniCommand2(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                     int count2, float, float, float, float);
int kdSetUniCommand2Ex(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                       int count2, int callback, float, float, float, float);
int mpdrv_set_unicommand2(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                          int count2);
int mpdrv_set_unicommand2_ns(int n, unsigned char command, gptr<unsigned int> data1, int count1,
                             gptr<unsigned int> data2, int count2);
// Addressed by port and not by unit, like mpdrv_hreset, so a unit number must not be passed here.
int kdSetResetPattern(int port, float, float, float, float, MW, MW, MW);
int mpdrv_set_hreset(int port);
int mpdrv_set_hreset_ns(int port);
int mpdrv_set_end(MW, MW, MW, MW);
int mpdrv_set_end_ns();
int kdSetCallback(int n, MW callback, MW number);

// --- driver front's queries and settings ---
int kdGetStatus(int n, int request);
unsigned int kdGetDeviceInfo(int n);
unsigned int kdGetDevice(int n);
unsigned int kdGetPortStatus(int port);
void kdGetVersion(gptr<MW> first, gptr<MW> second);
int kdIsChanged(int n);
void kdRecognizeChanged(int n);
int kdSetDriverMode(int selector, unsigned int value);
int kdGetDriverMode(int selector);
unsigned int kdGetSystemInfo();
void kdGetGunPosition(gptr<MW> x, gptr<MW> y);
int kdGetGunLatchedPort();
void kdSetGunTrigger(int port);
void kdSetGunCallback(MW callback);
void kdSetHandler(unsigned int slot, MW handler);

// --- bus driver: work area and start ---
int mpdrv_init(unsigned int send, unsigned int size, unsigned int receive);
int mpdrv_init_ex(unsigned int units, unsigned int areas, unsigned int send, int count);
void mpdrv_init_globals();
int mpdrv_exit();

// --- bus driver: frames ---
int mpdrv_frame_send(MW, MW, MW, MW);
int mpdrv_frame_recv_pre(MW, MW, MW, MW);
int mpdrv_frame_recv_main();
int mpdrv_frame_recv_post();
int FUN_8c048400();
// The debug print: the format and the guest address of the words after it.
void mpdrv_dpf(unsigned int format, unsigned int arguments);
// Needed for addresses written into a frame: the queue passes each receive area through this
// before storing it as the frame's second word.
unsigned int mpdrv_v2p(unsigned int address);
unsigned int mpdrv_p2v(unsigned int address);
// count is in 32-bit words, not bytes; recognition passes an answer's length byte plus one for the
// header.
int mpdrv_swaplong(unsigned int address, int count);
int mpdrv_memset_l(unsigned int address, unsigned int value, int count);

// --- bus driver: command queue ---
int mpdrv_setcmd(int unit, unsigned char command, unsigned int source1, int count1, unsigned int source2, int count2);
// Skips the check mpdrv_setcmd makes for a command already placed on the unit, and neither marks
// the unit nor hands out an id, so mpdrv_stat cannot follow it. It returns 0 even when the frame
// was not written because it exceeds 255 words or the send buffer.
int mpdrv_setcmd_force(int unit, unsigned char command, unsigned int source1, int count1, unsigned int source2,
                       int count2);
// Each NOP takes one word of the send buffer. A count of zero or less writes nothing, and neither
// does a run that would not fit; all cases return 0. The queue also calls this itself to space two
// frames for the same port.
int mpdrv_insertnop(int count);
// Appends one word, the port in bits 16 and up over a fixed pattern: port 2 gives 0x00020300. The
// result is 0 even when the buffer had no room.
int mpdrv_hreset(int port);
// Built like mpdrv_hreset with another pattern, so port 1 gives 0x00010200; mpdrv_sdckbdisable
// gives 0x00010400.
int mpdrv_sdckbenable(int port);
int mpdrv_sdckbdisable(int port);

// --- bus driver: records, status and options ---
unsigned int mpdrv_get_device(int unit);
// Answers the guest address of the 120-byte information record. After a removal the record is not
// empty: its text reads "(none)" padded with spaces.
unsigned int mpdrv_get_deviceinfo(int unit);
unsigned int mpdrv_get_portstatus(int port);
// Takes an id returned by mpdrv_setcmd. Ids go up to 0x7FFFFFFF and then start again at 1, so the
// -1 of a refused command matches none of them.
int mpdrv_stat(int unit, int id);
unsigned int mpdrv_ischanged(int unit);
void mpdrv_recognize(int unit);
unsigned int mpdrv_get_lastsendaddr();
void mpdrv_get_version(unsigned int first, unsigned int second);
// One entry per option: its name, then the entry addresses of its setter and getter. Both the
// declarations below and the definitions in mpdrv_options.cpp expand from this list, so the two
// cannot drift apart.
#define MPDRV_OPTIONS(X)                                                                                               \
  X(timeout, 0x8C048B4E, 0x8C048B66)                                                                                   \
  X(swapmode, 0x8C048B84, 0x8C048B9C)                                                                                  \
  X(nopcount, 0x8C048BB4, 0x8C048BC8)                                                                                  \
  X(speed, 0x8C048BE0, 0x8C048BF4)                                                                                     \
  X(debugmode, 0x8C048C3C, 0x8C048C52)                                                                                 \
  X(dreqcount, 0x8C048C68, 0x8C048C7C)                                                                                 \
  X(optimize, 0x8C048C94, 0x8C048CB0)                                                                                  \
  X(rootplay, 0x8C048CE0, 0x8C048CF4)                                                                                  \
  X(gunmode, 0x8C048D0C, 0x8C048D20)                                                                                   \
  X(autoflash, 0x8C048D38, 0x8C048D4C)
// The addresses are unused here; the macro takes them because each list entry passes three
// arguments.
#define MPDRV_DECLARE_OPTION(name, set, get)                                                                           \
  void mpdrv_##name(unsigned int value);                                                                               \
  unsigned int mpdrv_get_##name();
MPDRV_OPTIONS(MPDRV_DECLARE_OPTION)
#undef MPDRV_DECLARE_OPTION

// --- bus driver: port and device recognition ---
int mpdrv_check_port(int port);
// Works on the answer in the bank not being filled, and for a sub-unit on the port bits that
// mpdrv_check_port has just updated, so the port check goes first.
int mpdrv_make_devicedata(int unit, int port);
// Handles the unit on the port itself, whose presence is read from its own response; the port
// number does not affect the result.
int FUN_8c04a008(int port, unsigned int info, unsigned int device, unsigned int answer);
// bit is the sub-unit's mask within the port status bytes, not a bit number, and port_status is
// the guest address of that record.
int FUN_8c04a0f0(unsigned char bit, unsigned int port_status, unsigned int info, unsigned int device,
                 unsigned int answer);
// Has to run before FUN_8c049eb8, which judges the connection from the response byte stored here.
int FUN_8c049f1e(unsigned int device, unsigned int answer);
int FUN_8c049eb8(unsigned int device);
// The caller sets the byte at +16 of info first, 1 for the port's own unit and 0 for a sub-unit,
// because it selects how the direction byte is decoded. Any byte swap of the answer must also be
// done by then.
int FUN_8c04a2d8(unsigned int info, unsigned int device, unsigned int answer);
int FUN_8c04a510(unsigned int info);

namespace peripheral {
const void* registry();
} // namespace peripheral

} // namespace game

// Stands outside the namespaces, which is why the function is named with its full path.
CARRIED_LINK_REGISTRY(game::peripheral::registry);
