// The card library's rows of the dispatch table, one per function with a
// guest address of its own.
#include "bridge/dispatch.h"
#include "runtime/guest.h"
#include "sdk/backup/library.h"
#include "sdk/kit/carried.h"

namespace {

// The debug print takes its format and arguments on the stack: they are
// laid out again as the argument list the formatter reads.
CallResult dpf_row(const CallArgs& a) {
  // Fifteen words of four bytes, 60 bytes in all, are set aside on the guest stack. The argument
  // list is written at guest::sp, so the frame has to be made before the loop and live until
  // vmsfs_dpf has returned. It is a named object for that reason: an unnamed temporary would be
  // gone at the end of its own statement, before the first word was written.
  carried::StackFrame frame(4 * 15);
  // Word 0 of the incoming stack holds the format, so word i lands one place lower, in slot i - 1.
  // Word 1 goes to guest::sp, word 2 to guest::sp + 4 and word 15 to guest::sp + 56, the last of
  // the 60 bytes. The bound here and the frame size belong together: one more argument would need
  // a larger frame as well. The format is not parsed to learn how many arguments it uses, so
  // fifteen words are copied whatever it asks for.
  for (uint32_t i = 1; i < 16; ++i)
    guest::write32(guest::sp + 4 * (i - 1), a.stack_words[i]);
  // The format goes in as an argument of its own, and guest::sp, read after the frame was made, is
  // the address of the list. The first word there is the first value to print, not the format.
  game::vmsfs_dpf(a.stack_words[0], guest::sp);
  // Both result words are zero whatever was printed; nothing from the formatter goes back to the
  // guest.
  return {0, 0};
}

using bridge::carried;
// A row joins a guest address, a name and a native function. In the carried form the address and
// the function are template arguments, so only the name is run-time text. The row of vmsfs_dpf is
// written out by hand because dpf_row has to lay its arguments out first. An address also stands
// in the function's CARRIED_ENTRY, for example 0x8C05E35A in FUN_8c05e35a, and the two must be
// changed together. Rows are grouped by subject, not by address: 0x8C04B120 follows 0x8C058B60, so
// this array cannot be searched as a sorted one.
const bridge::DispatchRow kRows[] = {
    // fibers
    carried<0x8C056F9A, &game::FUN_8c056f9a>("FUN_8c056f9a"),
    carried<0x8C05707C, &game::buFbrEndFiber>("buFbrEndFiber"),
    // the programming interface
    carried<0x8C057BDA, &game::FUN_8c057bda>("FUN_8c057bda"),
    carried<0x8C057C42, &game::buMount>("buMount"),
    carried<0x8C057C9C, &game::buConnect>("buConnect"),
    carried<0x8C057E00, &game::FUN_8c057e00>("FUN_8c057e00"),
    carried<0x8C057E80, &game::FUN_8c057e80>("FUN_8c057e80"),
    carried<0x8C057EC0, &game::FUN_8c057ec0>("FUN_8c057ec0"),
    carried<0x8C057F00, &game::FUN_8c057f00>("FUN_8c057f00"),
    carried<0x8C057F44, &game::FUN_8c057f44>("FUN_8c057f44"),
    carried<0x8C057F88, &game::FUN_8c057f88>("FUN_8c057f88"),
    carried<0x8C057FC8, &game::FUN_8c057fc8>("FUN_8c057fc8"),
    carried<0x8C05800C, &game::FUN_8c05800c>("FUN_8c05800c"),
    carried<0x8C058054, &game::FUN_8c058054>("FUN_8c058054"),
    carried<0x8C0583BC, &game::FUN_8c0583bc>("FUN_8c0583bc"),
    carried<0x8C058940, &game::FUN_8c058940>("FUN_8c058940"),
    carried<0x8C0589B0, &game::FUN_8c0589b0>("FUN_8c0589b0"),
    carried<0x8C058A08, &game::FUN_8c058a08>("FUN_8c058a08"),
    carried<0x8C058A68, &game::FUN_8c058a68>("FUN_8c058a68"),
    carried<0x8C058AD0, &game::FUN_8c058ad0>("FUN_8c058ad0"),
    carried<0x8C058B34, &game::FUN_8c058b34>("FUN_8c058b34"),
    carried<0x8C058B60, &game::FUN_8c058b60>("FUN_8c058b60"),
    // card I/O
    carried<0x8C04B120, &game::vmsfs_memcpyl>("vmsfs_memcpyl"),
    carried<0x8C04B130, &game::vmsfs_getword_big>("vmsfs_getword_big"),
    carried<0x8C04B13A, &game::vmsfs_getword_little>("vmsfs_getword_little"),
    carried<0x8C04B142, &game::vmsfs_setword_big>("vmsfs_setword_big"),
    carried<0x8C04B14A, &game::vmsfs_setword_little>("vmsfs_setword_little"),
    carried<0x8C0572F8, &game::vmsfs_setretry>("vmsfs_setretry"),
    carried<0x8C057314, &game::vmsfs_mediainfo_retry>("vmsfs_mediainfo_retry"),
    carried<0x8C057410, &game::vmsfs_read_retry>("vmsfs_read_retry"),
    carried<0x8C057510, &game::vmsfs_write_retry>("vmsfs_write_retry"),
    carried<0x8C057620, &game::vmsfs_bank_change_retry>("vmsfs_bank_change_retry"),
    carried<0x8C0576D4, &game::vmsfs_bank_lock_retry>("vmsfs_bank_lock_retry"),
    carried<0x8C05776A, &game::vmsfs_bank_info_retry>("vmsfs_bank_info_retry"),
    carried<0x8C059678, &game::vmsio_init>("vmsio_init"),
    carried<0x8C059682, &game::vmsio_exit>("vmsio_exit"),
    carried<0x8C05968C, &game::vmsio_get_media_info>("vmsio_get_media_info"),
    carried<0x8C05995A, &game::vmsio_block_read>("vmsio_block_read"),
    carried<0x8C059AFC, &game::vmsio_block_write>("vmsio_block_write"),
    carried<0x8C059D9C, &game::vmsfs_memcmp>("vmsfs_memcmp"),
    carried<0x8C059DE8, &game::vmsio_isready>("vmsio_isready"),
    carried<0x8C059E50, &game::vmsio_ismount>("vmsio_ismount"),
    carried<0x8C059ED0, &game::vmsio_kd_bank_command>("vmsio_kd_bank_command"),
    carried<0x8C059F64, &game::vmsio_bank_change>("vmsio_bank_change"),
    carried<0x8C05A104, &game::vmsio_bank_lock>("vmsio_bank_lock"),
    carried<0x8C05A2C4, &game::vmsio_bank_info>("vmsio_bank_info"),
    {0x8C05A4B8, "vmsfs_dpf", &dpf_row},
    // volume
    carried<0x8C05A50C, &game::vmsfs_setdevicetype>("vmsfs_setdevicetype"),
    carried<0x8C05A55C, &game::vmsfs_init>("vmsfs_init"),
    carried<0x8C05A690, &game::vmsfs_init_work_new>("vmsfs_init_work_new"),
    carried<0x8C05A6FA, &game::vmsfs_init_work_normal>("vmsfs_init_work_normal"),
    carried<0x8C05A900, &game::vmsfs_resetwork>("vmsfs_resetwork"),
    carried<0x8C05A950, &game::vmsfs_setwork>("vmsfs_setwork"),
    carried<0x8C05AB42, &game::vmsfs_exit>("vmsfs_exit"),
    carried<0x8C05AB72, &game::vmsfs_isready>("vmsfs_isready"),
    carried<0x8C05ABC4, &game::vmsfs_ismount>("vmsfs_ismount"),
    carried<0x8C05AC14, &game::vmsfs_mount>("vmsfs_mount"),
    carried<0x8C05AD78, &game::vmsfs_connect>("vmsfs_connect"),
    carried<0x8C05AEFA, &game::vmsfs_mount2>("vmsfs_mount2"),
    carried<0x8C05AFC0, &game::vmsfs_unmount>("vmsfs_unmount"),
    carried<0x8C05B164, &game::vmsfs_format>("vmsfs_format"),
    carried<0x8C05BB9C, &game::FUN_8c05bb9c>("FUN_8c05bb9c"),
    carried<0x8C05E048, &game::vmsfs_isformat>("vmsfs_isformat"),
    carried<0x8C05E144, &game::vmsfs_getvolume>("vmsfs_getvolume"),
    carried<0x8C05E238, &game::FUN_8c05e238>("FUN_8c05e238"),
    carried<0x8C05E7C8, &game::FUN_8c05e7c8>("FUN_8c05e7c8"),
    carried<0x8C05E86C, &game::FUN_8c05e86c>("FUN_8c05e86c"),
    carried<0x8C05EEAA, &game::FUN_8c05eeaa>("FUN_8c05eeaa"),
    carried<0x8C05EF28, &game::FUN_8c05ef28>("FUN_8c05ef28"),
    carried<0x8C05F3F0, &game::FUN_8c05f3f0>("FUN_8c05f3f0"),
    carried<0x8C05F948, &game::FUN_8c05f948>("FUN_8c05f948"),
    carried<0x8C06097C, &game::vmsfs_getbankinfo>("vmsfs_getbankinfo"),
    carried<0x8C060A0E, &game::vmsfs_changebank>("vmsfs_changebank"),
    carried<0x8C060AB4, &game::vmsfs_lockbank>("vmsfs_lockbank"),
    // FAT and system blocks
    carried<0x8C05B714, &game::FUN_8c05b714>("FUN_8c05b714"),
    carried<0x8C05B7C6, &game::FUN_8c05b7c6>("FUN_8c05b7c6"),
    carried<0x8C05EA10, &game::FUN_8c05ea10>("FUN_8c05ea10"),
    carried<0x8C05EEE8, &game::FUN_8c05eee8>("FUN_8c05eee8"),
    carried<0x8C05EFA0, &game::FUN_8c05efa0>("FUN_8c05efa0"),
    carried<0x8C05F048, &game::FUN_8c05f048>("FUN_8c05f048"),
    carried<0x8C05F108, &game::FUN_8c05f108>("FUN_8c05f108"),
    carried<0x8C05F354, &game::FUN_8c05f354>("FUN_8c05f354"),
    carried<0x8C05F3AC, &game::FUN_8c05f3ac>("FUN_8c05f3ac"),
    // directory entries
    carried<0x8C05EBAE, &game::FUN_8c05ebae>("FUN_8c05ebae"),
    carried<0x8C05EBF6, &game::FUN_8c05ebf6>("FUN_8c05ebf6"),
    carried<0x8C05EC64, &game::FUN_8c05ec64>("FUN_8c05ec64"),
    carried<0x8C05ED34, &game::FUN_8c05ed34>("FUN_8c05ed34"),
    carried<0x8C05EDD2, &game::FUN_8c05edd2>("FUN_8c05edd2"),
    carried<0x8C05EE4A, &game::FUN_8c05ee4a>("FUN_8c05ee4a"),
    carried<0x8C05F4F4, &game::FUN_8c05f4f4>("FUN_8c05f4f4"),
    carried<0x8C05F526, &game::FUN_8c05f526>("FUN_8c05f526"),
    carried<0x8C05F730, &game::FUN_8c05f730>("FUN_8c05f730"),
    carried<0x8C05F770, &game::FUN_8c05f770>("FUN_8c05f770"),
    carried<0x8C05F79C, &game::FUN_8c05f79c>("FUN_8c05f79c"),
    carried<0x8C05F890, &game::FUN_8c05f890>("FUN_8c05f890"),
    // file handles
    carried<0x8C05BCAC, &game::vmsfs_fopen>("vmsfs_fopen"),
    carried<0x8C05BE2C, &game::vmsfs_xcreate>("vmsfs_xcreate"),
    carried<0x8C05C094, &game::vmsfs_fcreate>("vmsfs_fcreate"),
    carried<0x8C05C2A0, &game::vmsfs_fsetparam>("vmsfs_fsetparam"),
    carried<0x8C05C394, &game::vmsfs_fclose>("vmsfs_fclose"),
    carried<0x8C05F554, &game::FUN_8c05f554>("FUN_8c05f554"),
    carried<0x8C05F5BA, &game::FUN_8c05f5ba>("FUN_8c05f5ba"),
    carried<0x8C05F5D8, &game::FUN_8c05f5d8>("FUN_8c05f5d8"),
    carried<0x8C05F5EC, &game::FUN_8c05f5ec>("FUN_8c05f5ec"),
    // operations on directory entries
    carried<0x8C05B024, &game::vmsfs_fgetinfo>("vmsfs_fgetinfo"),
    carried<0x8C05CBD4, &game::vmsfs_fisexist>("vmsfs_fisexist"),
    carried<0x8C05CCAC, &game::vmsfs_findfirst>("vmsfs_findfirst"),
    carried<0x8C05CE20, &game::vmsfs_findnext>("vmsfs_findnext"),
    carried<0x8C05CF8A, &game::vmsfs_findfirst_ex>("vmsfs_findfirst_ex"),
    carried<0x8C05D1A2, &game::vmsfs_findnext_ex>("vmsfs_findnext_ex"),
    carried<0x8C05D3AE, &game::FUN_8c05d3ae>("FUN_8c05d3ae"),
    carried<0x8C05D494, &game::vmsfs_fdelete>("vmsfs_fdelete"),
    carried<0x8C05D600, &game::vmsfs_fdelete_ex>("vmsfs_fdelete_ex"),
    carried<0x8C05D7C0, &game::vmsfs_frename>("vmsfs_frename"),
    carried<0x8C05D984, &game::FUN_8c05d984>("FUN_8c05d984"),
    carried<0x8C05DB48, &game::vmsfs_fgettime>("vmsfs_fgettime"),
    carried<0x8C05DCB0, &game::vmsfs_fsetattr>("vmsfs_fsetattr"),
    carried<0x8C05DE5C, &game::vmsfs_fgetsize>("vmsfs_fgetsize"),
    carried<0x8C05DF4C, &game::vmsfs_xfind>("vmsfs_xfind"),
    carried<0x8C060430, &game::FUN_8c060430>("FUN_8c060430"),
    // file data
    carried<0x8C05C688, &game::vmsfs_fwrite1>("vmsfs_fwrite1"),
    carried<0x8C05C828, &game::vmsfs_xwrite1>("vmsfs_xwrite1"),
    carried<0x8C05F1E4, &game::FUN_8c05f1e4>("FUN_8c05f1e4"),
    carried<0x8C05F25E, &game::FUN_8c05f25e>("FUN_8c05f25e"),
    carried<0x8C05F2B8, &game::FUN_8c05f2b8>("FUN_8c05f2b8"),
    // defragmenting
    carried<0x8C05E35A, &game::FUN_8c05e35a>("FUN_8c05e35a"),
    carried<0x8C05E3E0, &game::FUN_8c05e3e0>("FUN_8c05e3e0"),
    carried<0x8C05E454, &game::FUN_8c05e454>("FUN_8c05e454"),
    carried<0x8C05E4D6, &game::FUN_8c05e4d6>("FUN_8c05e4d6"),
    // the command fibers
    carried<0x8C058DCE, &game::vmsfs_c_fiber0>("vmsfs_c_fiber0"),
    carried<0x8C058DE0, &game::vmsfs_c_fiber1>("vmsfs_c_fiber1"),
    carried<0x8C058DEE, &game::vmsfs_c_fiber2>("vmsfs_c_fiber2"),
    carried<0x8C058DFC, &game::vmsfs_c_fiber3>("vmsfs_c_fiber3"),
    carried<0x8C058E0A, &game::vmsfs_c_fiber4>("vmsfs_c_fiber4"),
    carried<0x8C058E18, &game::vmsfs_c_fiber5>("vmsfs_c_fiber5"),
    carried<0x8C058E26, &game::vmsfs_c_fiber6>("vmsfs_c_fiber6"),
    carried<0x8C058E34, &game::vmsfs_c_fiber7>("vmsfs_c_fiber7"),
};
// Objects at namespace scope in one file are initialised in the order they are written, so the
// registrar has to stay below kRows. The array is handed over whole and no count is written down,
// so a new row needs no second change here. A function without a row, such as vmsfs_diskfree,
// which opens with a trace scope and not with CARRIED_ENTRY, is not registered by this object.
const bridge::Registrar kRegistrar("backup", kRows);

} // namespace

namespace game::backup {
// kRegistrar has internal linkage, so other files cannot name it; this function lets them refer to
// it. When linking from a static library, an object file that nothing refers to is left out, and
// its registrar would not be constructed; a call to registry() brings the file in. The pointer is
// untyped, so a caller can hold or compare it without knowing the registrar's type, and it stays
// valid until static objects are destroyed.
const void* registry() { return &kRegistrar; }
} // namespace game::backup
