// The game core's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/core/core.h"

namespace {

using bridge::carried;
// A row joins an address, the function that answers for it, and that function's name as text.
// Address and function are template arguments, so both are fixed at compile time and a misspelt
// function fails to build. A wrong address does not: it must equal the one in the function's own
// CARRIED_ENTRY, as 0x8C06E1A4 does for saveCalcSum here and in save.cpp. The rows stand in rising
// address order, so a new one belongs between its neighbours.
const bridge::DispatchRow kRows[] = {
    carried<0x8C010000, &game::_start>("_start"),
    carried<0x8C010068, &game::startupMain>("startupMain"),
    carried<0x8C01009C, &game::startupSections>("startupSections"),
    carried<0x8C05695C, &game::soundDriverStart>("soundDriverStart"),
    carried<0x8C0569D0, &game::soundSystemFinish>("soundSystemFinish"),
    carried<0x8C056A20, &game::gameMain>("gameMain"),
    carried<0x8C065E54, &game::swap32>("swap32"),
    carried<0x8C065E88, &game::chunkNext>("chunkNext"),
    carried<0x8C066160, &game::gameInit>("gameInit"),
    carried<0x8C066300, &game::gameRelease>("gameRelease"),
    carried<0x8C066390, &game::gameEnterScene>("gameEnterScene"),
    carried<0x8C066544, &game::pauseUpdate>("pauseUpdate"),
    carried<0x8C066644, &game::gameTaskFrame>("gameTaskFrame"),
    carried<0x8C0668FC, &game::gameReadPad>("gameReadPad"),
    carried<0x8C066B84, &game::gameFrame>("gameFrame"),
    carried<0x8C066D44, &game::taskInitLists>("taskInitLists"),
    carried<0x8C066D6C, &game::taskCreate>("taskCreate"),
    carried<0x8C066DDC, &game::taskRunList>("taskRunList"),
    carried<0x8C066E38, &game::taskDrawList>("taskDrawList"),
    carried<0x8C066E6C, &game::taskRemove>("taskRemove"),
    carried<0x8C066ECC, &game::taskEnd>("taskEnd"),
    carried<0x8C066ED4, &game::taskKillLevel>("taskKillLevel"),
    carried<0x8C066F08, &game::taskRemoveLevel>("taskRemoveLevel"),
    carried<0x8C066F4C, &game::taskKillUpdate>("taskKillUpdate"),
    carried<0x8C066F7C, &game::fileReadStart>("fileReadStart"),
    carried<0x8C067014, &game::fileReadPoll>("fileReadPoll"),
    carried<0x8C067078, &game::fileReadEnd>("fileReadEnd"),
    carried<0x8C0670B0, &game::fileReadAbort>("fileReadAbort"),
    carried<0x8C0670F4, &game::fileLoad>("fileLoad"),
    carried<0x8C06718C, &game::fileDirsOpen>("fileDirsOpen"),
    carried<0x8C0671FC, &game::fileSetDir>("fileSetDir"),
    carried<0x8C067214, &game::bankClear>("bankClear"),
    carried<0x8C067274, &game::banksInit>("banksInit"),
    carried<0x8C0672A0, &game::modelFileLoad>("modelFileLoad"),
    carried<0x8C06775C, &game::bankFileLoad>("bankFileLoad"),
    carried<0x8C067868, &game::bankLoadStep>("bankLoadStep"),
    carried<0x8C067B50, &game::bankLoadTask>("bankLoadTask"),
    carried<0x8C067B8C, &game::loadsAbort>("loadsAbort"),
    carried<0x8C067BD0, &game::bankLoadFiles>("bankLoadFiles"),
    carried<0x8C067EE8, &game::bankLoad>("bankLoad"),
    carried<0x8C067F00, &game::bankLoadWith>("bankLoadWith"),
    carried<0x8C067F18, &game::bankLoadAsync>("bankLoadAsync"),
    carried<0x8C067F30, &game::bankLoadMode>("bankLoadMode"),
    carried<0x8C067F50, &game::bankLoadState>("bankLoadState"),
    carried<0x8C067F64, &game::bankFree>("bankFree"),
    carried<0x8C068098, &game::gameDataInit>("gameDataInit"),
    carried<0x8C06E1A4, &game::saveCalcSum>("saveCalcSum"),
    carried<0x8C06E1CC, &game::saveCheck>("saveCheck"),
    carried<0x8C06E204, &game::optionDefaults>("optionDefaults"),
    carried<0x8C06E288, &game::rankingDefaults>("rankingDefaults"),
    carried<0x8C06E558, &game::saveReset>("saveReset"),
    carried<0x8C06E8E4, &game::optionsApply>("optionsApply"),
    carried<0x8C06E9A4, &game::playTimeAdd>("playTimeAdd"),
    carried<0x8C06EAD8, &game::playerJoinedClear>("playerJoinedClear"),
    carried<0x8C06F738, &game::discErrorScreen>("discErrorScreen"),
};
// The object has static storage, so it is constructed without any call from this file, and it
// takes the label and kRows. kRows has to stay declared above it. C++ sets no order between the
// dynamic initialisers of different source files, so another file's static initialiser must not
// count on these rows being in place.
const bridge::Registrar kRegistrar("game/core", kRows);

} // namespace

namespace game::core {
// kRegistrar sits in an unnamed namespace, so other files cannot name it and reach it through this
// function. A reference to the function also makes a linker take this object file out of a static
// library, which brings kRegistrar along. The void pointer keeps its type out of the interface.
const void* registry() { return &kRegistrar; }
} // namespace game::core
