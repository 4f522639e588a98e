// Chapter 3's boss half: its rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/chapter3/boss.h"

namespace {

// Ties the functions of the chapter's boss half to fixed addresses, so that code holding only an
// address can be led to the matching C++ function. Each row gives the address and the function as
// template arguments and the function's name as text. The table is handed to a registrar built at
// program start, and bossRegistry exposes that registrar to the rest of the program. Rows stand in
// ascending address order, and a new function needs its own row here to be registered with this
// group.
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C0A1BF4, &game::ch3MidBossUpdate>("ch3MidBossUpdate"),
    bridge::carried<0x8C0A2734, &game::ch3MidBossNodeEmpty>("ch3MidBossNodeEmpty"),
    bridge::carried<0x8C0A2738, &game::ch3MidBossNodeTurn>("ch3MidBossNodeTurn"),
    bridge::carried<0x8C0A2758, &game::ch3MidBossDraw>("ch3MidBossDraw"),
    bridge::carried<0x8C0A296C, &game::ch3MidBossDestroy>("ch3MidBossDestroy"),
    bridge::carried<0x8C0A2984, &game::ch3MidBossCreate>("ch3MidBossCreate"),
    bridge::carried<0x8C0A2B14, &game::ch3MidBossPodPlace>("ch3MidBossPodPlace"),
    bridge::carried<0x8C0A2BA4, &game::ch3MidBossPodDraw>("ch3MidBossPodDraw"),
    bridge::carried<0x8C0A2D14, &game::ch3MidBossPodUpdate>("ch3MidBossPodUpdate"),
    bridge::carried<0x8C0A2FB8, &game::ch3MidBossPodCreate>("ch3MidBossPodCreate"),
    bridge::carried<0x8C0A3AC8, &game::ch3GateAt>("ch3GateAt"),
    bridge::carried<0x8C0A3F08, &game::ch3PillarsAt>("ch3PillarsAt"),
    bridge::carried<0x8C0A6418, &game::ch3MidBossWavesSway>("ch3MidBossWavesSway"),
    bridge::carried<0x8C0A64A4, &game::ch3MidBossWavesUpdate>("ch3MidBossWavesUpdate"),
    bridge::carried<0x8C0A70E0, &game::ch3MidBossStart>("ch3MidBossStart"),
    bridge::carried<0x8C0A718C, &game::ch3Crosser>("ch3Crosser"),
    bridge::carried<0x8C0A8F1C, &game::ch3BossSegmentDraw>("ch3BossSegmentDraw"),
    bridge::carried<0x8C0A8FB8, &game::ch3BossSegmentBurst>("ch3BossSegmentBurst"),
    bridge::carried<0x8C0A906C, &game::ch3BossSegmentUpdate>("ch3BossSegmentUpdate"),
    bridge::carried<0x8C0A9444, &game::ch3BossSegmentCreate>("ch3BossSegmentCreate"),
    bridge::carried<0x8C0A94CC, &game::ch3BossDraw>("ch3BossDraw"),
    bridge::carried<0x8C0A9614, &game::ch3BossSpinDown>("ch3BossSpinDown"),
    bridge::carried<0x8C0A9664, &game::ch3BossUpdate>("ch3BossUpdate"),
    bridge::carried<0x8C0AA6C8, &game::ch3BossCreate>("ch3BossCreate"),
    bridge::carried<0x8C0AA6F8, &game::ch3BossArmDraw>("ch3BossArmDraw"),
    bridge::carried<0x8C0AA780, &game::ch3BossArmUpdate>("ch3BossArmUpdate"),
    bridge::carried<0x8C0AA870, &game::ch3BossArmCreate>("ch3BossArmCreate"),
    bridge::carried<0x8C0AA8D0, &game::ch3BossArmBlockDraw>("ch3BossArmBlockDraw"),
    bridge::carried<0x8C0AA92C, &game::ch3BossArmBlockPlace>("ch3BossArmBlockPlace"),
    bridge::carried<0x8C0AA988, &game::ch3BossArmBlockUpdate>("ch3BossArmBlockUpdate"),
    bridge::carried<0x8C0AAB50, &game::ch3BossArmBlock>("ch3BossArmBlock"),
    bridge::carried<0x8C0AABF8, &game::ch3BossWallsUpdate>("ch3BossWallsUpdate"),
    bridge::carried<0x8C0AAC98, &game::ch3BossWalls>("ch3BossWalls"),
    bridge::carried<0x8C0AAE4C, &game::ch3Bg02Draw>("ch3Bg02Draw"),
    bridge::carried<0x8C0AAEDC, &game::ch3Bg02Update>("ch3Bg02Update"),
    bridge::carried<0x8C0AAF04, &game::ch3Bg02bDraw>("ch3Bg02bDraw"),
    bridge::carried<0x8C0AAFA4, &game::ch3Bg02bUpdate>("ch3Bg02bUpdate"),
    bridge::carried<0x8C0AB02C, &game::ch3Bg02Create>("ch3Bg02Create"),
    bridge::carried<0x8C0AB094, &game::ch3BossBulletDraw>("ch3BossBulletDraw"),
    bridge::carried<0x8C0AB168, &game::ch3BossBulletUpdate>("ch3BossBulletUpdate"),
    bridge::carried<0x8C0AB2CC, &game::ch3BossBullet>("ch3BossBullet"),
};

// Must stay below kRows: objects in one source file are initialised in order of definition, and
// the constructor takes the table. Both have static storage, so the rows last as long as the
// registrar does.
const bridge::Registrar kRegistrar("game/chapter3/boss", kRows);

} // namespace

namespace game::chapter3 {
// The registrar has internal linkage, so this function is the way to reach it from outside. A
// reference to it also makes the linker take this object file from a static library; with no such
// reference the file could be left out and its rows never registered. The untyped pointer spares
// callers the bridge types.
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter3
