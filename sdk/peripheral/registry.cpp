// The peripheral library's rows of the dispatch table, one per function (the
// host-only fill of a record from a controller state has none).
#include "bridge/dispatch.h"
#include "runtime/guest.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/peripheral/requests.h"

namespace {

using bridge::carried;
using namespace game::peripheral;

// The debug print is variadic: the format is stack word 0 and the words after
// it follow on the stack, where the print finds them by address.
CallResult debug_print_row(const CallArgs& a) {
  // Sixty-four bytes are the sixteen words copied below: the format and up to fifteen argument
  // words. The two sizes belong together, so raising the loop count means raising the frame by
  // four bytes a word.
  carried::StackFrame frame(64);
  // The count is fixed because the row cannot know how many arguments the format uses; words
  // beyond the real arguments are copied along and do no harm as long as the format does not ask
  // for them. The order is kept, so word 3 goes to sp + 12 and the print can step through the
  // arguments four bytes at a time. A format that takes more than fifteen argument words would
  // read past this copy.
  for (uint32_t i = 0; i < 16; ++i)
    guest::write32(guest::sp + 4 * i, a.stack_words[i]);
  // The format is passed by value as word 0, while the arguments are passed by the guest address
  // of word 1, which is why the second argument is sp + 4 and not sp. The call has to be made
  // while the frame is still in place, since that address points into it.
  game::mpdrv_dpf(a.stack_words[0], guest::sp + 4);
  // The caller gets a fixed zero result, so nothing about the outcome of the print can be learned
  // from this row.
  return {0, 0};
}

// Gives the four rows of one request kind, in the order plain, with callback, locked, unlocked.
// The functions must be named in that same order: for kBlockRead the locked and the unlocked
// builder have identical parameter lists, so their types would not show a swap. Address and name
// are taken from the kind, the same source that ENTRY uses in the function bodies, so the two
// cannot drift apart. The addresses are template arguments and so have to be compile-time
// constants. The expansion ends without a comma, and the table supplies it after each use.
#define KIND_ROWS(kind, plain_fn, ex_fn, locked_fn, ns_fn)                                                             \
  carried<kind.plain.address, &game::plain_fn>(kind.plain.name),                                                       \
      carried<kind.with_callback.address, &game::ex_fn>(kind.with_callback.name),                                      \
      carried<kind.locked.address, &game::locked_fn>(kind.locked.name),                                                \
      carried<kind.unlocked.address, &game::ns_fn>(kind.unlocked.name)
// Gives the setter row and the getter row of one option, where set and get are the two addresses.
// The name is pasted into the function and turned into text: for speed it yields mpdrv_speed with
// "mpdrv_speed" and mpdrv_get_speed with "mpdrv_get_speed". Unlike KIND_ROWS the expansion ends
// with a comma, because MPDRV_OPTIONS applies it to one option after another with nothing in
// between. That is why the use of MPDRV_OPTIONS in the table has no comma behind it.
#define OPTION_ROWS(name, set, get)                                                                                    \
  carried<set, &game::mpdrv_##name>("mpdrv_" #name), carried<get, &game::mpdrv_get_##name>("mpdrv_get_" #name),

// Rows are grouped by purpose and not sorted by address, so no search may count on their order.
// Where an address is written out, it has to equal the one in the function's own entry line:
// kdGetStatus has 0x8C046F10 in both places. The kinds that lack some of the four layers are
// spelled out row by row instead of through KIND_ROWS: kTransmitAgain and kResetPattern have no
// callback form, kEndOfFrame has just the locked and unlocked builders. mpdrv_dpf names its
// handler directly, since debug_print_row must lay out its stack words first.
const bridge::DispatchRow kRows[] = {
    // peripheral server, records, settings, light gun, reset combination
    carried<0x8C041988, &game::pdInitPeripheral>("pdInitPeripheral"),
    carried<0x8C042038, &game::pdExitPeripheral>("pdExitPeripheral"),
    carried<0x8C041EE0, &game::pdExecPeripheralServerUser>("pdExecPeripheralServerUser"),
    carried<0x8C041EC8, &game::pdExecPeripheralServer>("pdExecPeripheralServer"),
    carried<0x8C042016, &game::pdGetPeripheral>("pdGetPeripheral"),
    carried<0x8C0420BC, &game::pdSetOptimize>("pdSetOptimize"),
    carried<0x8C0420D4, &game::pdGetOptimize>("pdGetOptimize"),
    carried<0x8C0420F4, &game::pdSetThreshold>("pdSetThreshold"),
    carried<0x8C042114, &game::pdGunEnter>("pdGunEnter"),
    carried<0x8C042152, &game::pdGunLeave>("pdGunLeave"),
    carried<0x8C042190, &game::pdGunCheck>("pdGunCheck"),
    carried<0x8C0421AC, &game::pdGunGetPosition>("pdGunGetPosition"),
    carried<0x8C0421CC, &game::pdGunSetFlashColor>("pdGunSetFlashColor"),
    carried<0x8C0421E4, &game::pdGunGetFlashColor>("pdGunGetFlashColor"),
    carried<0x8C042204, &game::pdGunGetLatchedPort>("pdGunGetLatchedPort"),
    carried<0x8C042238, &game::pdGunSetTrigger>("pdGunSetTrigger"),
    carried<0x8C042294, &game::pdGunSetCallback>("pdGunSetCallback"),
    carried<0x8C0422B0, &game::pdIsPadReset>("pdIsPadReset"),
    // visual-memory LCD
    carried<0x8C04B070, &game::pdVmsLcdIsReady>("pdVmsLcdIsReady"),
    carried<0x8C04B026, &game::pdVmsLcdWrite1>("pdVmsLcdWrite1"),
    carried<0x8C04AEA4, &game::pdLcdGetDirection>("pdLcdGetDirection"),
    carried<0x8C04AEA0, &game::pdLcdInit>("pdLcdInit"),
    carried<0x8C04AEFE, &game::pdLcdExit>("pdLcdExit"),
    carried<0x8C04AF9A, &game::pdVmsLcdBltAsm>("pdVmsLcdBltAsm"),
    carried<0x8C04AF42, &game::pdVmsLcdBltAsmFlipH>("pdVmsLcdBltAsmFlipH"),
    carried<0x8C04AF10, &game::pdVmsLcdBltAsmFlipV>("pdVmsLcdBltAsmFlipV"),
    carried<0x8C04AF6E, &game::pdVmsLcdBltAsmFlipHV>("pdVmsLcdBltAsmFlipHV"),
    carried<0x8C04B0E4, &game::pdVmsLcdBlt>("pdVmsLcdBlt"),
    carried<0x8C04AFC0, &game::pdVmsLcdWrite>("pdVmsLcdWrite"),
    // vibration
    carried<0x8C04C908, &game::pdVibIsReady>("pdVibIsReady"),
    carried<0x8C04C92E, &game::pdVibSetStopTime>("pdVibSetStopTime"),
    carried<0x8C04C9E2, &game::pdVibStart>("pdVibStart"),
    carried<0x8C04CADE, &game::pdVibGetInfo>("pdVibGetInfo"),
    carried<0x8C04CB2C, &game::pdVibSetUnitInfo>("pdVibSetUnitInfo"),
    carried<0x8C04CC0E, &game::pdVibGetUnitInfoCallback>("pdVibGetUnitInfoCallback"),
    carried<0x8C04CC42, &game::pdVibEnumUnitCallback>("pdVibEnumUnitCallback"),
    carried<0x8C04CCB0, &game::pdVibEnumerateUnit>("pdVibEnumerateUnit"),
    carried<0x8C04CD1C, &game::pdVibGetDirection>("pdVibGetDirection"),
    carried<0x8C04CD84, &game::pdVibMxIsReady>("pdVibMxIsReady"),
    carried<0x8C04CD8A, &game::pdVibMxSetStopTime>("pdVibMxSetStopTime"),
    carried<0x8C04CDEE, &game::pdVibMxStart>("pdVibMxStart"),
    carried<0x8C04CE1C, &game::pdVibMxStop>("pdVibMxStop"),
    // Maple driver front
    carried<0x8C046700, &game::kdInitSystem>("kdInitSystem"),
    carried<0x8C046790, &game::kdInitSystemEx>("kdInitSystemEx"),
    carried<0x8C046DA2, &game::kdExitSystem>("kdExitSystem"),
    carried<0x8C046820, &game::kdSendFrame>("kdSendFrame"),
    carried<0x8C046B78, &game::kdRecvFrame>("kdRecvFrame"),
    carried<0x8C046304, &game::kdVbInHandler>("kdVbInHandler"),
    carried<0x8C046364, &game::kdDmaEndHandler0>("kdDmaEndHandler0"),
    carried<0x8C0464FC, &game::kdVbOverHandler>("kdVbOverHandler"),
    carried<0x8C046436, &game::kdExecGun>("kdExecGun"),
    carried<0x8C046522, &game::FUN_8c046522>("FUN_8c046522"),
    carried<0x8C0465C4, &game::FUN_8c0465c4>("FUN_8c0465c4"),
    carried<0x8C046A98, &game::FUN_8c046a98>("FUN_8c046a98"),
    carried<0x8C04AE7E, &game::FUN_8c04ae7e>("FUN_8c04ae7e"),
    // device information
    carried<0x8C047340, &game::kdDevGetFD>("kdDevGetFD"),
    carried<0x8C0473B8, &game::kdDevGetControllerInfo>("kdDevGetControllerInfo"),
    carried<0x8C047410, &game::kdDevGetStorageInfo>("kdDevGetStorageInfo"),
    carried<0x8C04748C, &game::kdDevGetSIPInfo>("kdDevGetSIPInfo"),
    carried<0x8C0474E4, &game::kdDevGetLCDInfo>("kdDevGetLCDInfo"),
    carried<0x8C047568, &game::kdDevGetTimerInfo>("kdDevGetTimerInfo"),
    carried<0x8C0475BA, &game::kdDevGetGunInfo>("kdDevGetGunInfo"),
    carried<0x8C047612, &game::kdDevGetVibrationInfo>("kdDevGetVibrationInfo"),
    // records on the Maple path
    carried<0x8C041A78, &game::pdInitPeripheralEx>("pdInitPeripheralEx"),
    carried<0x8C042098, &game::pdGetPeripheralInfo>("pdGetPeripheralInfo"),
    carried<0x8C041B6C, &game::FUN_8c041b6c>("FUN_8c041b6c"),
    carried<0x8C041C04, &game::FUN_8c041c04>("FUN_8c041c04"),
    carried<0x8C041DF4, &game::FUN_8c041df4>("FUN_8c041df4"),
    carried<0x8C041E40, &game::FUN_8c041e40>("FUN_8c041e40"),
    // command requests, from the table of kinds
    KIND_ROWS(kDeviceRequest, kdSetDeviceRequest, kdSetDeviceRequestEx, mpdrv_set_dreq, mpdrv_set_dreq_ns),
    KIND_ROWS(kAllStatus, kdSetAllStatusRequest, kdSetAllStatusRequestEx, mpdrv_set_allstatreq,
              mpdrv_set_allstatreq_ns),
    KIND_ROWS(kDeviceReset, kdSetDeviceReset, kdSetDeviceResetEx, mpdrv_set_dreset, mpdrv_set_dreset_ns),
    KIND_ROWS(kDeviceKill, kdSetDeviceKill, kdSetDeviceKillEx, mpdrv_set_dkill, mpdrv_set_dkill_ns),
    KIND_ROWS(kGetCondition, kdSetGetCondition, kdSetGetConditionEx, mpdrv_set_getcond, mpdrv_set_getcond_ns),
    KIND_ROWS(kGetCondition2, kdSetGetCondition2, kdSetGetCondition2Ex, mpdrv_set_getcond2, mpdrv_set_getcond2_ns),
    KIND_ROWS(kGetMediaInfo, kdSetGetMediaInfo, kdSetGetMediaInfoEx, mpdrv_set_getminfo, mpdrv_set_getminfo_ns),
    KIND_ROWS(kBlockRead, kdSetBlockRead, kdSetBlockReadEx, mpdrv_set_bread, mpdrv_set_bread_ns),
    KIND_ROWS(kBlockWrite, kdSetBlockWrite, kdSetBlockWriteEx, mpdrv_set_bwrite, mpdrv_set_bwrite_ns),
    KIND_ROWS(kGetLastError, kdSetGetLastError, kdSetGetLastErrorEx, mpdrv_set_getlerr, mpdrv_set_getlerr_ns),
    KIND_ROWS(kSetCondition, kdSetSetCondition, kdSetSetConditionEx, mpdrv_set_setcond, mpdrv_set_setcond_ns),
    KIND_ROWS(kFt4Control, kdSetFT4Control, kdSetFT4ControlEx, mpdrv_set_ft4ctrl, mpdrv_set_ft4ctrl_ns),
    KIND_ROWS(kArControl, kdSetARControl, kdSetARControlEx, mpdrv_set_arctrl, mpdrv_set_arctrl_ns),
    KIND_ROWS(kCameraCommand, kdSetCameraCommand, kdSetCameraCommandEx, mpdrv_set_cameracommand,
              mpdrv_set_cameracommand_ns),
    KIND_ROWS(kUniCommand, kdSetUniCommand, kdSetUniCommandEx, mpdrv_set_unicommand, mpdrv_set_unicommand_ns),
    KIND_ROWS(kUniCommand2, kdSetUniCommand2, kdSetUniCommand2Ex, mpdrv_set_unicommand2, mpdrv_set_unicommand2_ns),
    carried<kTransmitAgain.plain.address, &game::kdSetTransmitAgain>(kTransmitAgain.plain.name),
    carried<kTransmitAgain.locked.address, &game::mpdrv_set_transagain>(kTransmitAgain.locked.name),
    carried<kTransmitAgain.unlocked.address, &game::mpdrv_set_transagain_ns>(kTransmitAgain.unlocked.name),
    carried<kResetPattern.plain.address, &game::kdSetResetPattern>(kResetPattern.plain.name),
    carried<kResetPattern.locked.address, &game::mpdrv_set_hreset>(kResetPattern.locked.name),
    carried<kResetPattern.unlocked.address, &game::mpdrv_set_hreset_ns>(kResetPattern.unlocked.name),
    carried<kEndOfFrame.locked.address, &game::mpdrv_set_end>(kEndOfFrame.locked.name),
    carried<kEndOfFrame.unlocked.address, &game::mpdrv_set_end_ns>(kEndOfFrame.unlocked.name),
    carried<kSetCallback.address, &game::kdSetCallback>(kSetCallback.name),
    // driver front's queries and settings
    carried<0x8C046F10, &game::kdGetStatus>("kdGetStatus"),
    carried<0x8C046EC4, &game::kdGetDeviceInfo>("kdGetDeviceInfo"),
    carried<0x8C046EA4, &game::kdGetDevice>("kdGetDevice"),
    carried<0x8C046EEC, &game::kdGetPortStatus>("kdGetPortStatus"),
    carried<0x8C0472E4, &game::kdGetVersion>("kdGetVersion"),
    carried<0x8C0472FE, &game::kdIsChanged>("kdIsChanged"),
    carried<0x8C047324, &game::kdRecognizeChanged>("kdRecognizeChanged"),
    carried<0x8C04765A, &game::kdSetDriverMode>("kdSetDriverMode"),
    carried<0x8C04774C, &game::kdGetDriverMode>("kdGetDriverMode"),
    carried<0x8C04782E, &game::kdGetSystemInfo>("kdGetSystemInfo"),
    carried<0x8C047854, &game::kdGetGunPosition>("kdGetGunPosition"),
    carried<0x8C047878, &game::kdGetGunLatchedPort>("kdGetGunLatchedPort"),
    carried<0x8C047884, &game::kdSetGunTrigger>("kdSetGunTrigger"),
    carried<0x8C0478A0, &game::kdSetGunCallback>("kdSetGunCallback"),
    carried<0x8C0478B0, &game::kdSetHandler>("kdSetHandler"),
    // bus driver: start, frames, queue
    carried<0x8C047FC8, &game::mpdrv_init>("mpdrv_init"),
    carried<0x8C048120, &game::mpdrv_init_ex>("mpdrv_init_ex"),
    carried<0x8C049010, &game::mpdrv_init_globals>("mpdrv_init_globals"),
    carried<0x8C048924, &game::mpdrv_exit>("mpdrv_exit"),
    carried<0x8C04854C, &game::mpdrv_frame_send>("mpdrv_frame_send"),
    carried<0x8C0487E0, &game::mpdrv_frame_recv_pre>("mpdrv_frame_recv_pre"),
    carried<0x8C04886C, &game::mpdrv_frame_recv_main>("mpdrv_frame_recv_main"),
    carried<0x8C048850, &game::mpdrv_frame_recv_post>("mpdrv_frame_recv_post"),
    carried<0x8C048400, &game::FUN_8c048400>("FUN_8c048400"),
    {0x8C048A08, "mpdrv_dpf", &debug_print_row},
    carried<0x8C04AE50, &game::mpdrv_v2p>("mpdrv_v2p"),
    carried<0x8C04AE66, &game::mpdrv_p2v>("mpdrv_p2v"),
    carried<0x8C048D64, &game::mpdrv_swaplong>("mpdrv_swaplong"),
    carried<0x8C04AE14, &game::mpdrv_memset_l>("mpdrv_memset_l"),
    carried<0x8C0493C4, &game::mpdrv_setcmd>("mpdrv_setcmd"),
    carried<0x8C049788, &game::mpdrv_setcmd_force>("mpdrv_setcmd_force"),
    carried<0x8C049334, &game::mpdrv_insertnop>("mpdrv_insertnop"),
    carried<0x8C049ABC, &game::mpdrv_hreset>("mpdrv_hreset"),
    carried<0x8C049B20, &game::mpdrv_sdckbenable>("mpdrv_sdckbenable"),
    carried<0x8C049B84, &game::mpdrv_sdckbdisable>("mpdrv_sdckbdisable"),
    // bus driver: records, status and options
    carried<0x8C048A62, &game::mpdrv_get_device>("mpdrv_get_device"),
    carried<0x8C048A94, &game::mpdrv_get_deviceinfo>("mpdrv_get_deviceinfo"),
    carried<0x8C048AB6, &game::mpdrv_get_portstatus>("mpdrv_get_portstatus"),
    carried<0x8C048ADA, &game::mpdrv_stat>("mpdrv_stat"),
    carried<0x8C048B0E, &game::mpdrv_ischanged>("mpdrv_ischanged"),
    carried<0x8C048B30, &game::mpdrv_recognize>("mpdrv_recognize"),
    carried<0x8C048CC8, &game::mpdrv_get_lastsendaddr>("mpdrv_get_lastsendaddr"),
    carried<0x8C048C0C, &game::mpdrv_get_version>("mpdrv_get_version"),
    MPDRV_OPTIONS(OPTION_ROWS)
    // bus driver: port and device recognition
    carried<0x8C049BE8, &game::mpdrv_check_port>("mpdrv_check_port"),
    carried<0x8C049D64, &game::mpdrv_make_devicedata>("mpdrv_make_devicedata"),
    carried<0x8C04A008, &game::FUN_8c04a008>("FUN_8c04a008"),
    carried<0x8C04A0F0, &game::FUN_8c04a0f0>("FUN_8c04a0f0"),
    carried<0x8C049F1E, &game::FUN_8c049f1e>("FUN_8c049f1e"),
    carried<0x8C049EB8, &game::FUN_8c049eb8>("FUN_8c049eb8"),
    carried<0x8C04A2D8, &game::FUN_8c04a2d8>("FUN_8c04a2d8"),
    carried<0x8C04A510, &game::FUN_8c04a510>("FUN_8c04a510"),
};
// Hands the table to the bridge under the group name "peripheral" when this object is constructed.
// It has to stay below kRows: objects at namespace scope in one source file are initialized in the
// order of their definitions, so the rows are ready when the registrar receives them. The object
// has internal linkage, so other sources cannot name it, and registry() gives them its address
// instead. A linker that takes objects from a static library on demand would otherwise have no
// reason to pull this one in, and the rows would never be registered.
const bridge::Registrar kRegistrar("peripheral", kRows);

} // namespace

namespace game::peripheral {
// Referred to by the library's other objects so that the registry is linked
// with them.
const void* registry() { return &kRegistrar; }
} // namespace game::peripheral
