// The file systems' rows of the dispatch table: the native GD-ROM file
// system, the game's carried GD-ROM library and the CRI layer over it.
#include "bridge/dispatch.h"
#include "services/gdfs.h"

namespace {

using bridge::carried;
const bridge::DispatchRow kRows[] = {
    carried<0x8C03FB5A, &game::gdFsInit2>("gdFsInit2"),
    carried<0x8C040ECC, &game::gdFsCreateDirhn>("gdFsCreateDirhn"),
    carried<0x8C040EF0, &game::gdFsClose>("gdFsClose"),
    carried<0x8C040F28, &game::gdFsGetFileSize>("gdFsGetFileSize"),
    carried<0x8C040F42, &game::gdFsGetFileSctSize>("gdFsGetFileSctSize"),
    carried<0x8C04101A, &game::gdFsRead>("gdFsRead"),
    carried<0x8C041180, &game::gdFsReqRd32>("gdFsReqRd32"),
    carried<0x8C0414A0, &game::gdFsGetStat>("gdFsGetStat"),
    carried<0x8C0414CE, &game::gdFsStopRd>("gdFsStopRd"),
    carried<0x8C0415FC, &game::gdFsGetErrStat>("gdFsGetErrStat"),
    carried<0x8C041730, &game::gdFsMount>("gdFsMount"),
    carried<0x8C041746, &game::gdFsReMount>("gdFsReMount"),
    carried<0x8C04175C, &game::gdFsFinish>("gdFsFinish"),
    carried<0x8C041790, &game::gdFsLoadDir>("gdFsLoadDir"),
    carried<0x8C0417BC, &game::gdFsSetDir>("gdFsSetDir"),
    carried<0x8C0417E8, &game::gdFsOpen>("gdFsOpen"),
    carried<0x8C04196A, &game::gdFsIsTrayOpen>("gdFsIsTrayOpen"),
};
const bridge::Registrar kRegistrar("file systems", kRows);

} // namespace

namespace game::gdfs {
const void* registry() { return &kRegistrar; }
} // namespace game::gdfs
