// The C runtime's rows of the dispatch table, one per function, and its
// natives for the interpreter's self-test.
#include <bit>
#include <cstdint>

#include "bridge/dispatch.h"
#include "bridge/formatted_print.h"
#include "diagnostics/self_test.h"
#include "sdk/clib/clib.h"

namespace {

// A double result goes to fr0 (high word) and fr1 (low word).
CallResult frexp_double(const CallArgs& a) {
  // The argument double arrives as two raw words, high word first, and each travels as a Mantissa
  // so that its bits are not converted as a number. The first integer word is the guest address
  // where the exponent is stored.
  const double d =
      game::FUN_8c062fba(game::Mantissa(a.float_words[0]), game::Mantissa(a.float_words[1]), gptr<int>(a.int_words[0]));
  // The words trade places because the low half of the result is what lands in fr0. For 1.0 the
  // bits 0x3FF0000000000000 become 0x000000003FF00000, so fr0 gets 0x3FF00000 and fr1 gets 0.
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  return {0, (bits >> 32) | (bits << 32)};
}

// Works as frexp_double does, except that the guest address receives a whole double. An argument
// of 2.75 stores 2.0 there and answers 0.75.
CallResult modf_double(const CallArgs& a) {
  const double d = game::FUN_8c063138(game::Mantissa(a.float_words[0]), game::Mantissa(a.float_words[1]),
                                      gptr<double>(a.int_words[0]));
  // Same exchange of words as in frexp_double: 0.75 is 0x3FE8000000000000 and leaves as
  // 0x000000003FE80000.
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  return {0, (bits >> 32) | (bits << 32)};
}

using bridge::carried;
// Rows run in ascending address order. An address given to carried must equal the one in that
// function's CARRIED_ENTRY, as 0x8C061240 does for strcat. Four rows name a hand-written wrapper
// instead: the two formatters, and the two double splitters, whose results need their words
// exchanged.
const bridge::DispatchRow kRows[] = {
    {0x8C061204, "format_words", &dispatch::format_words},
    carried<0x8C061240, &game::strcat>("strcat"),
    carried<0x8C061260, &game::strcpy>("strcpy"),
    carried<0x8C061274, &game::strlen>("strlen"),
    carried<0x8C061284, &game::strncmp>("strncmp"),
    carried<0x8C0612C4, &game::vsprintf>("vsprintf"),
    carried<0x8C0612EC, &game::frexp>("frexp"),
    carried<0x8C061360, &game::log10>("log10"),
    carried<0x8C0613B0, &game::longjmp>("longjmp"),
    carried<0x8C061424, &game::memcmp>("memcmp"),
    carried<0x8C061458, &game::memcpy>("memcpy"),
    carried<0x8C061518, &game::memset>("memset"),
    carried<0x8C061530, &game::__dl__FPv>("__dl__FPv"),
    carried<0x8C061548, &game::setjmp>("setjmp"),
    carried<0x8C0615B0, &game::_divls>("_divls"),
    carried<0x8C061664, &game::_divlu>("_divlu"),
    carried<0x8C06170C, &game::_divws>("_divws"),
    carried<0x8C06175C, &game::_modls>("_modls"),
    carried<0x8C061824, &game::_modlu>("_modlu"),
    carried<0x8C0618DC, &game::_quick_evn_mvn>("_quick_evn_mvn"),
    carried<0x8C0618E8, &game::_quick_odd_mvn>("_quick_odd_mvn"),
    carried<0x8C061980, &game::_quick_mvn>("_quick_mvn"),
    carried<0x8C061A40, &game::_quick_strcpy>("_quick_strcpy"),
    carried<0x8C061A44, &game::quick_strcpy1>("quick_strcpy1"),
    carried<0x8C061AA8, &game::_slow_mvn>("_slow_mvn"),
    carried<0x8C061AE0, &game::_slow_strcpy>("_slow_strcpy"),
    carried<0x8C061B30, &game::_slow_strcmp1>("_slow_strcmp1"),
    carried<0x8C061BD8, &game::_app_atans>("_app_atans"),
    carried<0x8C061BFC, &game::_add>("_add"),
    carried<0x8C061C44, &game::_allzero>("_allzero"),
    carried<0x8C061C64, &game::_calcnpw>("_calcnpw"),
    carried<0x8C061D64, &game::_div64>("_div64"),
    carried<0x8C061EF8, &game::_duchek>("_duchek"),
    carried<0x8C061F3C, &game::_fmtout>("_fmtout"),
    carried<0x8C06267C, &game::FUN_8c06267c>("FUN_8c06267c"),
    carried<0x8C062886, &game::FUN_8c062886>("FUN_8c062886"),
    carried<0x8C0628DE, &game::FUN_8c0628de>("FUN_8c0628de"),
    carried<0x8C0628EE, &game::FUN_8c0628ee>("FUN_8c0628ee"),
    carried<0x8C062908, &game::_in_atans>("_in_atans"),
    carried<0x8C062AEC, &game::_in_atan2s>("_in_atan2s"),
    carried<0x8C062B44, &game::_in_fmods>("_in_fmods"),
    carried<0x8C062C38, &game::_in_ldexps>("_in_ldexps"),
    carried<0x8C062CF8, &game::_in_log10s>("_in_log10s"),
    carried<0x8C062D14, &game::_in_logs>("_in_logs"),
    carried<0x8C062E40, &game::_its>("_its"),
    carried<0x8C062F70, &game::_log10>("_log10"),
    {0x8C062FBA, "FUN_8c062fba", &frexp_double},
    {0x8C063138, "FUN_8c063138", &modf_double},
    carried<0x8C063258, &game::_lsft>("_lsft"),
    carried<0x8C0632A0, &game::_lsfts>("_lsfts"),
    carried<0x8C0632EC, &game::_mult>("_mult"),
    carried<0x8C0633B8, &game::_mult64>("_mult64"),
    carried<0x8C063428, &game::_mvito4b>("_mvito4b"),
    carried<0x8C063444, &game::_mvsto2b>("_mvsto2b"),
    carried<0x8C063464, &game::_pow10>("_pow10"),
    carried<0x8C0634FC, &game::_pow5>("_pow5"),
    carried<0x8C063520, &game::_power>("_power"),
    carried<0x8C063674, &game::_rnd>("_rnd"),
    carried<0x8C063760, &game::_rsft>("_rsft"),
    carried<0x8C0637AC, &game::_rsfts>("_rsfts"),
    carried<0x8C063804, &game::_setsbit>("_setsbit"),
    carried<0x8C063888, &game::_sub>("_sub"),
    carried<0x8C063900, &game::_umemcmp>("_umemcmp"),
    carried<0x8C063934, &game::_unpack>("_unpack"),
    carried<0x8C063A3C, &game::_xti>("_xti"),
    carried<0x8C063D50, &game::_xtostr>("_xtostr"),
    carried<0x8C06444E, &game::fmtRoundDigits>("fmtRoundDigits"),
    carried<0x8C0644B8, &game::mathAtan2>("mathAtan2"),
    carried<0x8C064508, &game::staticDestructorsRun>("staticDestructorsRun"),
    carried<0x8C064538, &game::startupEmpty>("startupEmpty"),
    carried<0x8C06456C, &game::partialArrayDestroy>("partialArrayDestroy"),
    carried<0x8C0645D8, &game::stringCopy>("stringCopy"),
    carried<0x8C0645E8, &game::divs32>("divs32"),
    carried<0x8C064688, &game::divu32>("divu32"),
    carried<0x8C064720, &game::mods32>("mods32"),
    carried<0x8C0647D4, &game::modu32>("modu32"),
    {0x8C06B09C, "textPrintf", &dispatch::textPrintf},
};
// Built during static initialisation. It has to stay below kRows, because objects in one source
// file are initialised in the order of their definitions.
const bridge::Registrar kRegistrar("clib", kRows);

// The self-test calls the division routines with the divisor in r0 and the
// dividend in r1.
const bool kSelfTest = [] {
  // Assigning through the reference changes the shared set of natives, so a copy here would lose
  // the three routines. The lambda runs once, while the program's static objects are being
  // initialised.
  sh4::SelfTestNatives& n = sh4::self_test_natives();
  // Registers are passed on in the order they come, since _divls also takes the divisor first. The
  // casts keep the bit pattern: r0 = 2 and r1 = 0xFFFFFFF8 mean -8 / 2, and the quotient -4 goes
  // back as 0xFFFFFFFC.
  n.divls = [](uint32_t r0, uint32_t r1) {
    return static_cast<uint32_t>(game::_divls(static_cast<int32_t>(r0), static_cast<int32_t>(r1)));
  };
  // The words stay unsigned here: 0xFFFFFFF8 divided by 2 is 0x7FFFFFFC, not the 0xFFFFFFFC of the
  // signed routine.
  n.divlu = [](uint32_t r0, uint32_t r1) { return game::_divlu(r0, r1); };
  // Needs the same signed casts and divisor-first order as divls.
  n.modls = [](uint32_t r0, uint32_t r1) {
    return static_cast<uint32_t>(game::_modls(static_cast<int32_t>(r0), static_cast<int32_t>(r1)));
  };
  // The value carries no information; it gives the initialiser something to store, and registry()
  // uses the address of kSelfTest.
  return true;
}();

} // namespace

namespace game::clib {
// Referred to by the library's other objects so that the registry is linked
// with them; the registry in turn holds the formatters that the bridge's
// wrappers call.
const void* registry() {
  // Just element 0 is read, so the used attribute is what keeps the whole array in the object
  // file. Its initialisers refer to both formatters by address, which obliges the linker to bring
  // them in.
  [[gnu::used]] static const void* const anchors[] = {&kRegistrar, &kSelfTest,
                                                      reinterpret_cast<const void*>(&game::text_printf),
                                                      reinterpret_cast<const void*>(&game::format_words)};
  // A caller needs the reference to this function rather than the pointer. Resolving it links this
  // object, and with it the initialisers of kRegistrar and kSelfTest.
  return anchors[0];
}
} // namespace game::clib
