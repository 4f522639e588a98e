// The system library's rows of the dispatch table, one per function, in
// address order.
#include "bridge/dispatch.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using bridge::carried;
// Each row ties a guest address to the host function that stands for it, with the function given
// as a template argument. The address and name in a row have to agree with those in the function's
// own CARRIED_ENTRY, and a new row goes in at its place by address. Functions with equal bodies,
// such as syMalloc and malloc, keep separate rows because guest code can reach each by its own
// address. The game:: qualifier matters for malloc, free, realloc and calloc: it picks the guest
// heap's functions and not the C library's.
const bridge::DispatchRow kRows[] = {
    carried<0x8C042C88, &game::syChainInit>("syChainInit"),
    carried<0x8C042CE0, &game::syChainAddHandler>("syChainAddHandler"),
    carried<0x8C042F00, &game::syChainMasterHandler>("syChainMasterHandler"),
    carried<0x8C042F26, &game::syChainClx1Handler>("syChainClx1Handler"),
    carried<0x8C043098, &game::syChainDeleteHandler>("syChainDeleteHandler"),
    carried<0x8C043284, &game::syChainFinish>("syChainFinish"),
    carried<0x8C043344, &game::syIntChkDump>("syIntChkDump"),
    carried<0x8C04357C, &game::syIntAdrChk_dumpline>("syIntAdrChk_dumpline"),
    carried<0x8C043608, &game::syIntBrkRteRte>("syIntBrkRteRte"),
    carried<0x8C043704, &game::syIntAdrChk_init>("syIntAdrChk_init"),
    carried<0x8C0437CC, &game::syIntAdrChk_putchar>("syIntAdrChk_putchar"),
    carried<0x8C04386E, &game::syIntAdrChk_getchar>("syIntAdrChk_getchar"),
    carried<0x8C0438A8, &game::syIntAdrChk_finish>("syIntAdrChk_finish"),
    carried<0x8C0438FE, &game::syIntAdrChk_prints>("syIntAdrChk_prints"),
    carried<0x8C043934, &game::syIntAdrChk_printh>("syIntAdrChk_printh"),
    carried<0x8C043970, &game::syIntEnableInt>("syIntEnableInt"),
    carried<0x8C043990, &game::syIntInit>("syIntInit"),
    carried<0x8C043B72, &game::FUN_8c043b72>("FUN_8c043b72"),
    carried<0x8C043BAC, &game::FUN_8c043bac>("FUN_8c043bac"),
    carried<0x8C043BFC, &game::syIntISRBottom>("syIntISRBottom"),
    carried<0x8C043C00, &game::FUN_8c043c00>("FUN_8c043c00"),
    carried<0x8C043C2C, &game::syIntISRRTE_Bottom>("syIntISRRTE_Bottom"),
    carried<0x8C043D64, &game::syIntMasterISR_2>("syIntMasterISR_2"),
    carried<0x8C043EE4, &game::syMallocInit>("syMallocInit"),
    carried<0x8C043F2A, &game::syMallocChangeIF>("syMallocChangeIF"),
    carried<0x8C043F3E, &game::syMallocFinish>("syMallocFinish"),
    carried<0x8C043F42, &game::syMallocStat>("syMallocStat"),
    carried<0x8C043FB2, &game::syMalloc>("syMalloc"),
    carried<0x8C043FBC, &game::malloc>("malloc"),
    carried<0x8C043FC6, &game::syMalloc_default_malloc>("syMalloc_default_malloc"),
    carried<0x8C044080, &game::syFree>("syFree"),
    carried<0x8C04408A, &game::free>("free"),
    carried<0x8C044094, &game::syMalloc_default_free>("syMalloc_default_free"),
    carried<0x8C04412E, &game::syRealloc>("syRealloc"),
    carried<0x8C044138, &game::realloc>("realloc"),
    carried<0x8C04414C, &game::syMalloc_default_realloc>("syMalloc_default_realloc"),
    carried<0x8C0442D4, &game::syCalloc>("syCalloc"),
    carried<0x8C0442DE, &game::calloc>("calloc"),
    carried<0x8C0442F4, &game::syMalloc_default_calloc>("syMalloc_default_calloc"),
    carried<0x8C04E824, &game::syCallbackInit>("syCallbackInit"),
    carried<0x8C04E84E, &game::syCallbackAddHandler>("syCallbackAddHandler"),
    carried<0x8C04E8A4, &game::syCallbackDeleteHandler>("syCallbackDeleteHandler"),
    carried<0x8C04E8AA, &game::syCallbackFinish>("syCallbackFinish"),
    carried<0x8C04E8EA, &game::syCallbackGetNestCount>("syCallbackGetNestCount"),
    carried<0x8C0687F8, &game::syFree_8c0687f8>("syFree_8c0687f8"),
    carried<0x8C068B5C, &game::syFree_8c068b5c>("syFree_8c068b5c"),
};
// The registrar receives the rows when static objects are constructed. Objects in one source file
// are built in the order of their definition, so the table has to stay above this line.
const bridge::Registrar kRegistrar("shinobi", kRows);

} // namespace

namespace game::shinobi {
// The registrar has internal linkage and cannot be named from another source file, so its address
// is handed out here. A reference to this function also makes a linker take this object out of a
// static library; without one the registrar could be left out, and its rows with it.
const void* registry() { return &kRegistrar; }
} // namespace game::shinobi
