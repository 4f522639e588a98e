// The kinds of Maple command request: per kind its command code, the debug
// texts of the busy case and the four layers' names and guest addresses (0 and
// null where a kind has no such layer). The functions and the dispatch rows are
// written from this one table.
#pragma once

#include <cstdint>

#include "sdk/peripheral/globals.h"

namespace game::peripheral {

// Ties each Maple command code to two debug texts and up to four entry points, in the order plain,
// with callback, locked, unlocked. The rows are positional aggregates, so two swapped layers or
// two swapped texts still compile and silently give a name the wrong role. A null name and a zero
// address occur together and mark an entry point the kind lacks; check for that before using the
// name as a C string. The rows are constants, and inline constexpr gives every including file the
// same objects.
struct Layer {
  const char* name;
  uint32_t address;
};

// The code does not identify a row: 9 stands in two rows and 0 in four. Tell rows apart by the
// object itself or by a layer's address.
struct RequestKind {
  // Unsigned, so the 252 of kTransmitAgain stays 252; in a signed byte it would read back as -4
  // and fail a comparison with 252.
  uint8_t code;
  // Zero in kResetPattern only, whose builder never finds a lock held.
  uint32_t locked_text;   // debug text of a locked builder that finds the lock held
  uint32_t callback_text; // and of a request with callback
  // Test the layer's address, not its text, to learn whether a callback form exists:
  // kTransmitAgain has a callback text but an empty with_callback layer.
  Layer plain, with_callback, locked, unlocked;
};

// The cycle test shows where this code is used: a unit that has not answered keeps 1 as its
// periodic command, and a connected controller moves on to 9.
inline constexpr RequestKind kDeviceRequest{1,
                                            kFmtLockedA,
                                            kFmtCallbackA,
                                            {"kdSetDeviceRequest", 0x8C046F38},
                                            {"kdSetDeviceRequestEx", 0x8C04792A},
                                            {"mpdrv_set_dreq", 0x8C04A620},
                                            {"mpdrv_set_dreq_ns", 0x8C04A674}};
// The two A texts are shared with most other rows, so a change to either constant reaches all of
// those kinds at once.
inline constexpr RequestKind kAllStatus{2,
                                        kFmtLockedA,
                                        kFmtCallbackA,
                                        {"kdSetAllStatusRequest", 0x8C046F74},
                                        {"kdSetAllStatusRequestEx", 0x8C0479AC},
                                        {"mpdrv_set_allstatreq", 0x8C04A7AC},
                                        {"mpdrv_set_allstatreq_ns", 0x8C04A802}};
// Rows follow the command code, not the guest address: this locked builder at 0x8C04A72C lies
// behind the one of kDeviceKill at 0x8C04A6A0. A search that expects ascending addresses would
// miss entries.
inline constexpr RequestKind kDeviceReset{3,
                                          kFmtLockedA,
                                          kFmtCallbackA,
                                          {"kdSetDeviceReset", 0x8C046FB0},
                                          {"kdSetDeviceResetEx", 0x8C047A2C},
                                          {"mpdrv_set_dreset", 0x8C04A72C},
                                          {"mpdrv_set_dreset_ns", 0x8C04A780}};
// The codes jump from 4 to 9 after this row. In the cycle test 5 and 8 appear in the same low byte
// as answers, for a device status and for condition data, so they are not free for new requests.
inline constexpr RequestKind kDeviceKill{4,
                                         kFmtLockedA,
                                         kFmtCallbackA,
                                         {"kdSetDeviceKill", 0x8C046FEC},
                                         {"kdSetDeviceKillEx", 0x8C047AB0},
                                         {"mpdrv_set_dkill", 0x8C04A6A0},
                                         {"mpdrv_set_dkill_ns", 0x8C04A6F6}};
// In the cycle test the request word carries this 9 in its low byte, and the word 0x01000000
// follows it.
inline constexpr RequestKind kGetCondition{9,
                                           kFmtLockedA,
                                           kFmtCallbackA,
                                           {"kdSetGetCondition", 0x8C047028},
                                           {"kdSetGetConditionEx", 0x8C047B30},
                                           {"mpdrv_set_getcond", 0x8C04A590},
                                           {"mpdrv_set_getcond_ns", 0x8C04A5E8}};
// Same code as kGetCondition but the B texts and four entry points of its own. A lookup by code 9
// alone cannot choose between the two rows.
inline constexpr RequestKind kGetCondition2{9,
                                            kFmtLockedB,
                                            kFmtCallbackB,
                                            {"kdSetGetCondition2", 0x8C045F38},
                                            {"kdSetGetCondition2Ex", 0x8C045F88},
                                            {"mpdrv_set_getcond2", 0x8C048D78},
                                            {"mpdrv_set_getcond2_ns", 0x8C048DD8}};
// Codes are written in decimal here; in a hexadecimal dump of a send list this one is 0x0A.
inline constexpr RequestKind kGetMediaInfo{10,
                                           kFmtLockedA,
                                           kFmtCallbackA,
                                           {"kdSetGetMediaInfo", 0x8C047068},
                                           {"kdSetGetMediaInfoEx", 0x8C047BBC},
                                           {"mpdrv_set_getminfo", 0x8C04A838},
                                           {"mpdrv_set_getminfo_ns", 0x8C04A894}};
// Read is 11 (0x0B) and write is 12 (0x0C), so an error of one in this code would turn a read into
// a write.
inline constexpr RequestKind kBlockRead{11,
                                        kFmtLockedA,
                                        kFmtCallbackA,
                                        {"kdSetBlockRead", 0x8C0470AC},
                                        {"kdSetBlockReadEx", 0x8C047C48},
                                        {"mpdrv_set_bread", 0x8C04A8D8},
                                        {"mpdrv_set_bread_ns", 0x8C04A93C}};
inline constexpr RequestKind kBlockWrite{12,
                                         kFmtLockedA,
                                         kFmtCallbackA,
                                         {"kdSetBlockWrite", 0x8C0470FC},
                                         {"kdSetBlockWriteEx", 0x8C047CE4},
                                         {"mpdrv_set_bwrite", 0x8C04A98C},
                                         {"mpdrv_set_bwrite_ns", 0x8C04AA00}};
inline constexpr RequestKind kGetLastError{13,
                                           kFmtLockedA,
                                           kFmtCallbackA,
                                           {"kdSetGetLastError", 0x8C047154},
                                           {"kdSetGetLastErrorEx", 0x8C047D88},
                                           {"mpdrv_set_getlerr", 0x8C04AA50},
                                           {"mpdrv_set_getlerr_ns", 0x8C04AAB4}};
// Code 14 occurs once, unlike the 9 of the get side, so here the code is enough to find the row.
inline constexpr RequestKind kSetCondition{14,
                                           kFmtLockedA,
                                           kFmtCallbackA,
                                           {"kdSetSetCondition", 0x8C047224},
                                           {"kdSetSetConditionEx", 0x8C047F38},
                                           {"mpdrv_set_setcond", 0x8C04ACB4},
                                           {"mpdrv_set_setcond_ns", 0x8C04AD14}};
// All four addresses lie above those of kArControl although the code is one lower, 15 against 16;
// keep the two address sets with their own codes.
inline constexpr RequestKind kFt4Control{15,
                                         kFmtLockedA,
                                         kFmtCallbackA,
                                         {"kdSetFT4Control", 0x8C0471E4},
                                         {"kdSetFT4ControlEx", 0x8C047EAC},
                                         {"mpdrv_set_ft4ctrl", 0x8C04AC20},
                                         {"mpdrv_set_ft4ctrl_ns", 0x8C04AC78}};
inline constexpr RequestKind kArControl{16,
                                        kFmtLockedA,
                                        kFmtCallbackA,
                                        {"kdSetARControl", 0x8C0471A4},
                                        {"kdSetARControlEx", 0x8C047E24},
                                        {"mpdrv_set_arctrl", 0x8C04AB84},
                                        {"mpdrv_set_arctrl_ns", 0x8C04ABE0}};
// The rows with B texts lie together in guest memory: front functions from 0x8C045F38 to
// 0x8C046258, builders from 0x8C048D78 to 0x8C048FD0. The A rows lie above each of these ranges,
// so the choice of text goes with the address group.
inline constexpr RequestKind kCameraCommand{17,
                                            kFmtLockedB,
                                            kFmtCallbackB,
                                            {"kdSetCameraCommand", 0x8C04601C},
                                            {"kdSetCameraCommandEx", 0x8C046064},
                                            {"mpdrv_set_cameracommand", 0x8C048E18},
                                            {"mpdrv_set_cameracommand_ns", 0x8C048E70}};
// The highest code in the table, 0xFC. There is no callback form, so code that walks the layers
// has to skip the empty second one.
inline constexpr RequestKind kTransmitAgain{252,
                                            kFmtLockedA,
                                            kFmtCallbackA,
                                            {"kdSetTransmitAgain", 0x8C04726C},
                                            {nullptr, 0},
                                            {"mpdrv_set_transagain", 0x8C04AB04},
                                            {"mpdrv_set_transagain_ns", 0x8C04AB58}};
// The free commands carry the caller's code.
inline constexpr RequestKind kUniCommand{0,
                                         kFmtLockedB,
                                         kFmtCallbackB,
                                         {"kdSetUniCommand", 0x8C0460F4},
                                         {"kdSetUniCommandEx", 0x8C046150},
                                         {"mpdrv_set_unicommand", 0x8C048EAC},
                                         {"mpdrv_set_unicommand_ns", 0x8C048F18}};
// Equal to kUniCommand in code and texts; only the four layers differ, so merging the rows would
// lose one set of entry points.
inline constexpr RequestKind kUniCommand2{0,
                                          kFmtLockedB,
                                          kFmtCallbackB,
                                          {"kdSetUniCommand2", 0x8C0461F8},
                                          {"kdSetUniCommand2Ex", 0x8C046258},
                                          {"mpdrv_set_unicommand2", 0x8C048F5C},
                                          {"mpdrv_set_unicommand2_ns", 0x8C048FD0}};
// The port reset pattern's "locked" builder takes no lock.
inline constexpr RequestKind kResetPattern{0,
                                           0,
                                           0,
                                           {"kdSetResetPattern", 0x8C0472A8},
                                           {nullptr, 0},
                                           {"mpdrv_set_hreset", 0x8C04AD54},
                                           {"mpdrv_set_hreset_ns", 0x8C04AD70}};
// Has builders but no front function, so both upper layers are empty and the callback text is 0.
// The locked text stays, since unlike kResetPattern this row still needs one for a held lock.
inline constexpr RequestKind kEndOfFrame{
    0, kFmtLockedA, 0, {nullptr, 0}, {nullptr, 0}, {"mpdrv_set_end", 0x8C04AD94}, {"mpdrv_set_end_ns", 0x8C04ADE4}};
// A bare layer, because this function has no command code, texts or sibling layers; anything that
// goes through the RequestKind rows must add it separately.
inline constexpr Layer kSetCallback{"kdSetCallback", 0x8C0478D8};

} // namespace game::peripheral
