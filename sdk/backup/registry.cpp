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
  carried::StackFrame frame(4 * 15);
  for (uint32_t i = 1; i < 16; ++i)
    guest::write32(guest::sp + 4 * (i - 1), a.stack_words[i]);
  game::vmsfs_dpf(a.stack_words[0], guest::sp);
  return {0, 0};
}

using bridge::carried;
const bridge::DispatchRow kRows[] = {
    // fibers
    carried<0x8C056F9A, &game::FUN_8c056f9a>("FUN_8c056f9a"),
    carried<0x8C05707C, &game::buFbrEndFiber>("buFbrEndFiber"),
    // the programming interface
    carried<0x8C057BDA, &game::FUN_8c057bda>("FUN_8c057bda"),
    carried<0x8C057C42, &game::buMount>("buMount"),
    carried<0x8C057C9C, &game::buConnect>("buConnect"),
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
};
const bridge::Registrar kRegistrar("backup", kRows);

} // namespace

namespace game::backup {
const void* registry() { return &kRegistrar; }
} // namespace game::backup
