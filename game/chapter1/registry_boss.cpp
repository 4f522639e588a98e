// Chapter 1's boss half: its rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/chapter1/boss.h"

namespace {

using bridge::carried;
using namespace game::chapter1;
using namespace game::chapter1::boss_entry;

// Ties the chapter 1 boss's entry constants to the C++ functions that carry them, one row for each
// function, and hands the rows to a registrar. A row takes the entry constant and the function's
// address as template arguments, so both are fixed at compile time, and the function's name as
// text. The rows stand above the registrar because objects in one file are initialised from top to
// bottom. The accessor at the end gives other files a name by which to reach the registrar.
const bridge::DispatchRow kRows[] = {
    carried<kCh1BossCreate, &game::ch1BossCreate>("ch1BossCreate"),
    carried<kCh1BossDestroy, &game::ch1BossDestroy>("ch1BossDestroy"),
    carried<kCh1BossNodeHit, &game::ch1BossNodeHit>("ch1BossNodeHit"),
    carried<kCh1BossNodeHideB, &game::ch1BossNodeHideB>("ch1BossNodeHideB"),
    carried<kCh1BossNodeB, &game::ch1BossNodeB>("ch1BossNodeB"),
    carried<kCh1BossNodeHideA, &game::ch1BossNodeHideA>("ch1BossNodeHideA"),
    carried<kCh1BossNodeA, &game::ch1BossNodeA>("ch1BossNodeA"),
    carried<kCh1BossUpdate, &game::ch1BossUpdate>("ch1BossUpdate"),
    carried<kCh1BossStep20, &game::ch1BossStep20>("ch1BossStep20"),
    carried<kCh1BossPointA, &game::ch1BossPointA>("ch1BossPointA"),
    carried<kCh1BossPointB, &game::ch1BossPointB>("ch1BossPointB"),
    carried<kCh1BossChargeA, &game::ch1BossChargeA>("ch1BossChargeA"),
    carried<kCh1BossChargeB, &game::ch1BossChargeB>("ch1BossChargeB"),
    carried<kCh1BossPartABreak, &game::ch1BossPartABreak>("ch1BossPartABreak"),
    carried<kCh1BossSway, &game::ch1BossSway>("ch1BossSway"),
    carried<kCh1BossHelpers, &game::ch1BossHelpers>("ch1BossHelpers"),
    carried<kCh1BossHelperFire, &game::ch1BossHelperFire>("ch1BossHelperFire"),
    carried<kCh1BossDraw, &game::ch1BossDraw>("ch1BossDraw"),
    carried<kCh1BossPartADraw, &game::ch1BossPartADraw>("ch1BossPartADraw"),
    carried<kCh1BossPartBDraw, &game::ch1BossPartBDraw>("ch1BossPartBDraw"),
    carried<kCh1BossHelperCreate, &game::ch1BossHelperCreate>("ch1BossHelperCreate"),
    carried<kCh1BossHelperUpdate, &game::ch1BossHelperUpdate>("ch1BossHelperUpdate"),
    carried<kCh1BossHelperDraw, &game::ch1BossHelperDraw>("ch1BossHelperDraw"),
    carried<kCh1BossShellCreate, &game::ch1BossShellCreate>("ch1BossShellCreate"),
    carried<kCh1BossShellExplode, &game::ch1BossShellExplode>("ch1BossShellExplode"),
    carried<kCh1BossShellUpdate, &game::ch1BossShellUpdate>("ch1BossShellUpdate"),
    carried<kCh1BossShellDraw, &game::ch1BossShellDraw>("ch1BossShellDraw"),
    carried<kCh1BossHomingCreate, &game::ch1BossHomingCreate>("ch1BossHomingCreate"),
    carried<kCh1BossHomingTrailCreate, &game::ch1BossHomingTrailCreate>("ch1BossHomingTrailCreate"),
    carried<kCh1BossHomingBurstCreate, &game::ch1BossHomingBurstCreate>("ch1BossHomingBurstCreate"),
    carried<kCh1BossHomingUpdate, &game::ch1BossHomingUpdate>("ch1BossHomingUpdate"),
    carried<kCh1BossHomingDraw, &game::ch1BossHomingDraw>("ch1BossHomingDraw"),
    carried<kCh1BossHomingTrailUpdate, &game::ch1BossHomingTrailUpdate>("ch1BossHomingTrailUpdate"),
    carried<kCh1BossHomingTrailDraw, &game::ch1BossHomingTrailDraw>("ch1BossHomingTrailDraw"),
    carried<kCh1BossHomingBurstUpdate, &game::ch1BossHomingBurstUpdate>("ch1BossHomingBurstUpdate"),
    carried<kCh1BossHomingBurstDraw, &game::ch1BossHomingBurstDraw>("ch1BossHomingBurstDraw"),
    carried<kCh1BossMotion, &game::ch1BossMotion>("ch1BossMotion"),
};
// The string names this group of rows; the stage half registers under a string of its own. Both
// registrars are called kRegistrar without a clash, because each sits in an unnamed namespace.
const bridge::Registrar kRegistrar("game/chapter1/boss", kRows);

} // namespace

namespace game::chapter1 {
// The registrar has internal linkage, so other files can refer to it only through this function.
// That reference matters when the code is linked from a static library: an object file that
// nothing refers to is left out, and its registrar would then not be constructed.
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter1
