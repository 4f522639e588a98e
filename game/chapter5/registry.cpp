// Chapter 5's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/chapter5/chapter5.h"

namespace {

using bridge::carried;
// Each row ties a guest address to the native function that stands for it, plus a name. Address
// and function are template arguments, so an unknown function fails to build, while a mistyped
// address builds and leaves the row at the wrong place. The missile, mine and attack phase
// functions give the same address and name again in CARRIED_ENTRY, so a change has to be made in
// both. Rows are grouped by subject, not sorted by address. The screen fades at the end belong to
// the same table although they lack the ch5 prefix.
const bridge::DispatchRow kRows[] = {
    // Scene start and stage commands.
    carried<0x8C0B7A08, &game::sceneChapter5Start>("sceneChapter5Start"),
    carried<0x8C0B7444, &game::ch5BankLoadObj00>("ch5BankLoadObj00"),
    carried<0x8C0B745C, &game::ch5BankLoadObj01>("ch5BankLoadObj01"),
    carried<0x8C0B7474, &game::ch5BankLoadObj02>("ch5BankLoadObj02"),
    carried<0x8C0B748C, &game::ch5BankLoadObj03>("ch5BankLoadObj03"),
    carried<0x8C0B74A4, &game::ch5BankLoadBg00>("ch5BankLoadBg00"),
    carried<0x8C0B74BC, &game::ch5BankLoadBg01>("ch5BankLoadBg01"),
    carried<0x8C0B74D4, &game::ch5BankLoadBg02>("ch5BankLoadBg02"),
    carried<0x8C0B74EC, &game::ch5Banks1>("ch5Banks1"),
    carried<0x8C0B751C, &game::ch5BankFree2And8>("ch5BankFree2And8"),
    carried<0x8C0B7534, &game::ch5Banks2>("ch5Banks2"),
    carried<0x8C0B7564, &game::ch5BankFree3And9>("ch5BankFree3And9"),
    carried<0x8C0B757C, &game::ch5Banks3>("ch5Banks3"),
    carried<0x8C0B7598, &game::ch5LightFog>("ch5LightFog"),
    carried<0x8C0B76CC, &game::ch5LeftBand>("ch5LeftBand"),
    carried<0x8C0B76DC, &game::ch5BossOverlay1>("ch5BossOverlay1"),
    carried<0x8C0B7768, &game::ch5Music>("ch5Music"),
    carried<0x8C0B7790, &game::ch5FogFade1>("ch5FogFade1"),
    carried<0x8C0B77F4, &game::ch5LightFade1>("ch5LightFade1"),
    carried<0x8C0B7894, &game::ch5FogFade2>("ch5FogFade2"),
    carried<0x8C0B78F8, &game::ch5LightFade2>("ch5LightFade2"),
    carried<0x8C0B7998, &game::ch5FogFade3>("ch5FogFade3"),
    carried<0x8C0B79FC, &game::ch5Sound3a>("ch5Sound3a"),
    carried<0x8C0BA4B8, &game::ch5Script1Start>("ch5Script1Start"),
    // Warp flashes and warpers.
    carried<0x8C0B7C8C, &game::ch5WarpFlash>("ch5WarpFlash"),
    carried<0x8C0B7BB8, &game::ch5WarpFlashUpdate>("ch5WarpFlashUpdate"),
    carried<0x8C0B7ACC, &game::ch5WarpFlashDraw>("ch5WarpFlashDraw"),
    carried<0x8C0B7EE4, &game::ch5Warper>("ch5Warper"),
    carried<0x8C0B7E50, &game::ch5WarperInit>("ch5WarperInit"),
    carried<0x8C0B7D24, &game::ch5WarperMove>("ch5WarperMove"),
    carried<0x8C0B80B8, &game::ch5Warpers>("ch5Warpers"),
    carried<0x8C0B7F14, &game::ch5WarpersUpdate>("ch5WarpersUpdate"),
    // Tunnel, boss room and columns.
    carried<0x8C0C52EC, &game::ch5Tunnel>("ch5Tunnel"),
    carried<0x8C0C52C8, &game::ch5TunnelUpdate>("ch5TunnelUpdate"),
    carried<0x8C0C51D4, &game::ch5TunnelDraw>("ch5TunnelDraw"),
    carried<0x8C0C5888, &game::ch5BossRoom>("ch5BossRoom"),
    carried<0x8C0C5494, &game::ch5BossRoomUpdate>("ch5BossRoomUpdate"),
    carried<0x8C0C5304, &game::ch5BossRoomDraw>("ch5BossRoomDraw"),
    carried<0x8C0C5A5C, &game::ch5Column>("ch5Column"),
    carried<0x8C0C59C8, &game::ch5ColumnUpdate>("ch5ColumnUpdate"),
    carried<0x8C0C58D8, &game::ch5ColumnDraw>("ch5ColumnDraw"),
    // Crafts, craft rings and divers.
    carried<0x8C0B81A0, &game::ch5CraftDraw>("ch5CraftDraw"),
    carried<0x8C0B8284, &game::ch5CraftUpdate>("ch5CraftUpdate"),
    carried<0x8C0B8584, &game::ch5CraftCreate>("ch5CraftCreate"),
    carried<0x8C0B8610, &game::ch5RingCraftPlace>("ch5RingCraftPlace"),
    carried<0x8C0B8654, &game::ch5RingCraftMove>("ch5RingCraftMove"),
    carried<0x8C0B8840, &game::ch5RingCraft>("ch5RingCraft"),
    carried<0x8C0B88E0, &game::ch5CraftRingUpdate>("ch5CraftRingUpdate"),
    carried<0x8C0B8938, &game::ch5CraftRing>("ch5CraftRing"),
    carried<0x8C0B89A8, &game::ch5DiverMove>("ch5DiverMove"),
    carried<0x8C0B8B50, &game::ch5Diver>("ch5Diver"),
    // Gunships.
    carried<0x8C0B8BA8, &game::ch5GunshipDraw>("ch5GunshipDraw"),
    carried<0x8C0B8DFC, &game::ch5GunshipUpdate>("ch5GunshipUpdate"),
    carried<0x8C0B93FC, &game::ch5GunshipCreate>("ch5GunshipCreate"),
    carried<0x8C0B94CC, &game::ch5GunshipMove>("ch5GunshipMove"),
    carried<0x8C0B9670, &game::ch5Gunship>("ch5Gunship"),
    // Cruisers and shards.
    carried<0x8C0BA1DC, &game::ch5Cruiser>("ch5Cruiser"),
    carried<0x8C0B99DC, &game::ch5CruiserUpdate>("ch5CruiserUpdate"),
    carried<0x8C0B9734, &game::ch5CruiserDraw>("ch5CruiserDraw"),
    carried<0x8C0BA1C0, &game::ch5CruiserDestroy>("ch5CruiserDestroy"),
    carried<0x8C0B9960, &game::ch5CruiserBurst>("ch5CruiserBurst"),
    carried<0x8C0B98D0, &game::ch5CruiserBreak>("ch5CruiserBreak"),
    carried<0x8C0B9850, &game::ch5CruiserReturn>("ch5CruiserReturn"),
    carried<0x8C0B9804, &game::ch5CruiserReturnUpdate>("ch5CruiserReturnUpdate"),
    carried<0x8C0BA420, &game::ch5Shard>("ch5Shard"),
    carried<0x8C0BA324, &game::ch5ShardPlace>("ch5ShardPlace"),
    carried<0x8C0BA384, &game::ch5ShardMove>("ch5ShardMove"),
    // Boss missiles and mines.
    carried<0x8C0BF194, &game::ch5BossMissileCreate>("ch5BossMissileCreate"),
    carried<0x8C0BEDF0, &game::ch5BossMissileUpdate>("ch5BossMissileUpdate"),
    carried<0x8C0BECAC, &game::ch5BossMissileDraw>("ch5BossMissileDraw"),
    carried<0x8C0BF574, &game::ch5BossMineCreate>("ch5BossMineCreate"),
    carried<0x8C0BF3C4, &game::ch5BossMineUpdate>("ch5BossMineUpdate"),
    carried<0x8C0BF31C, &game::ch5BossMineDraw>("ch5BossMineDraw"),
    // Boss arrival.
    carried<0x8C0BDCD8, &game::ch5BossArrivalCreate>("ch5BossArrivalCreate"),
    carried<0x8C0BD7FC, &game::ch5BossArrivalUpdate>("ch5BossArrivalUpdate"),
    carried<0x8C0BD6E0, &game::ch5BossArrivalDraw>("ch5BossArrivalDraw"),
    carried<0x8C0BDCB0, &game::ch5BossArrivalNode1>("ch5BossArrivalNode1"),
    carried<0x8C0BDCBC, &game::ch5BossArrivalNode20>("ch5BossArrivalNode20"),
    carried<0x8C0BDCC8, &game::ch5BossArrivalDestroy>("ch5BossArrivalDestroy"),
    // Boss record, creation and nodes.
    carried<0x8C0BD324, &game::ch5BossCreate>("ch5BossCreate"),
    carried<0x8C0BD300, &game::ch5BossDestroy>("ch5BossDestroy"),
    carried<0x8C0BA600, &game::ch5BossNodeParts>("ch5BossNodeParts"),
    carried<0x8C0BA5EC, &game::ch5BossMatrixParts>("ch5BossMatrixParts"),
    carried<0x8C0BA6CC, &game::ch5BossNodePart2A>("ch5BossNodePart2A"),
    carried<0x8C0BA6E0, &game::ch5BossNodePart2B>("ch5BossNodePart2B"),
    carried<0x8C0BA6F4, &game::ch5BossNodeCore>("ch5BossNodeCore"),
    carried<0x8C0BA708, &game::ch5BossNodeShape>("ch5BossNodeShape"),
    // Boss state machine.
    carried<0x8C0BC5B8, &game::ch5BossUpdate>("ch5BossUpdate"),
    carried<0x8C0BA4C8, &game::ch5BossShapeStep>("ch5BossShapeStep"),
    carried<0x8C0BA50C, &game::ch5BossOverlay2>("ch5BossOverlay2"),
    carried<0x8C0BA57C, &game::ch5BossOverlay3>("ch5BossOverlay3"),
    // Boss attack phases.
    carried<0x8C0BB29C, &game::ch5BossPhase1>("ch5BossPhase1"),
    carried<0x8C0BBB6C, &game::ch5BossPhase2>("ch5BossPhase2"),
    carried<0x8C0BC01C, &game::ch5BossPhase3>("ch5BossPhase3"),
    carried<0x8C0BAF3C, &game::ch5BossLaserFan>("ch5BossLaserFan"),
    carried<0x8C0BBFB4, &game::ch5BossCoreGlow>("ch5BossCoreGlow"),
    // Boss drones.
    carried<0x8C0BEBA0, &game::ch5BossDroneCreate>("ch5BossDroneCreate"),
    carried<0x8C0BEA5C, &game::ch5BossDroneUpdate>("ch5BossDroneUpdate"),
    carried<0x8C0BE8A8, &game::ch5BossDroneDraw>("ch5BossDroneDraw"),
    carried<0x8C0BEB2C, &game::ch5BossDroneNode>("ch5BossDroneNode"),
    carried<0x8C0BEB70, &game::ch5BossDroneDestroy>("ch5BossDroneDestroy"),
    carried<0x8C0BAFD0, &game::ch5BossDrone1>("ch5BossDrone1"),
    carried<0x8C0BB8F8, &game::ch5BossDrone2>("ch5BossDrone2"),
    carried<0x8C0BBD7C, &game::ch5BossDrone3>("ch5BossDrone3"),
    // Boss drawing and bursts.
    carried<0x8C0BA7AC, &game::ch5BossDraw>("ch5BossDraw"),
    carried<0x8C0BA660, &game::ch5BossLaserPoints>("ch5BossLaserPoints"),
    carried<0x8C0BA71C, &game::ch5BossShapeDraw>("ch5BossShapeDraw"),
    carried<0x8C0BADA0, &game::ch5BossBurst>("ch5BossBurst"),
    // Boss lasers and laser charges.
    carried<0x8C0BE858, &game::ch5BossLaserChargeCreate>("ch5BossLaserChargeCreate"),
    carried<0x8C0BE734, &game::ch5BossLaserChargeUpdate>("ch5BossLaserChargeUpdate"),
    carried<0x8C0BE60C, &game::ch5BossLaserChargeDraw>("ch5BossLaserChargeDraw"),
    carried<0x8C0BE4E4, &game::ch5BossLaserCreate>("ch5BossLaserCreate"),
    carried<0x8C0BDF6C, &game::ch5BossLaserUpdate>("ch5BossLaserUpdate"),
    carried<0x8C0BDD7C, &game::ch5BossLaserDraw>("ch5BossLaserDraw"),
    // Final battle task.
    carried<0x8C0C1508, &game::ch5FinalCreate>("ch5FinalCreate"),
    carried<0x8C0C073C, &game::ch5FinalUpdate>("ch5FinalUpdate"),
    carried<0x8C0C0448, &game::ch5FinalDraw>("ch5FinalDraw"),
    carried<0x8C0C06B4, &game::ch5FinalCharge>("ch5FinalCharge"),
    carried<0x8C0C070C, &game::ch5FinalVibrate>("ch5FinalVibrate"),
    carried<0x8C0BF64C, &game::ch5FinalOverlay1>("ch5FinalOverlay1"),
    carried<0x8C0BF760, &game::ch5FinalOverlay2>("ch5FinalOverlay2"),
    carried<0x8C0BF7B4, &game::ch5FinalChainBullet>("ch5FinalChainBullet"),
    carried<0x8C0BF7D8, &game::ch5FinalFireValue>("ch5FinalFireValue"),
    // Final orbs.
    carried<0x8C0C1CB8, &game::ch5FinalOrb>("ch5FinalOrb"),
    carried<0x8C0C1ADC, &game::ch5FinalOrbUpdate>("ch5FinalOrbUpdate"),
    carried<0x8C0C1998, &game::ch5FinalOrbDraw>("ch5FinalOrbDraw"),
    // Spiral bullets.
    carried<0x8C0BFAE8, &game::ch5FinalSpirals>("ch5FinalSpirals"),
    carried<0x8C0C189C, &game::ch5FinalSpiralBullet>("ch5FinalSpiralBullet"),
    carried<0x8C0C172C, &game::ch5FinalSpiralBulletUpdate>("ch5FinalSpiralBulletUpdate"),
    carried<0x8C0C15D8, &game::ch5FinalSpiralBulletDraw>("ch5FinalSpiralBulletDraw"),
    // Final rings.
    carried<0x8C0BF804, &game::ch5FinalAim>("ch5FinalAim"),
    carried<0x8C0BFA28, &game::ch5FinalRingStart>("ch5FinalRingStart"),
    carried<0x8C0BF964, &game::ch5FinalRingClose>("ch5FinalRingClose"),
    carried<0x8C0BF89C, &game::ch5FinalRingEnd>("ch5FinalRingEnd"),
    carried<0x8C0BFD98, &game::ch5FinalMoveRings>("ch5FinalMoveRings"),
    carried<0x8C0C016C, &game::ch5FinalRingWaves>("ch5FinalRingWaves"),
    // Screen picture fades.
    carried<0x8C0C5150, &game::screenSpriteFade>("screenSpriteFade"),
    carried<0x8C0C50C8, &game::screenSpriteFadeUpdate>("screenSpriteFadeUpdate"),
    carried<0x8C0C503C, &game::screenSpriteFadeDraw>("screenSpriteFadeDraw"),
};
// This object at namespace scope is constructed during static initialisation and receives the
// whole table, so no explicit call is needed to hand it over. It has to stay below kRows, because
// objects in one source file are initialised in the order they are defined. Across source files
// C++ promises no such order, so the constructor of a static object elsewhere cannot count on
// these rows being registered yet. A new row added to kRows is passed on with no change here, as
// the array is handed over by name.
const bridge::Registrar kRegistrar("game/chapter5", kRows);

} // namespace

namespace game::chapter5 {
// Gives outside code something to refer to, since kRegistrar sits in an unnamed namespace and
// cannot be named from another file. A linker takes an object file out of a static library only if
// one of its symbols is needed, and a reference to this function is enough to bring in the
// registrar and its constructor. Calling it registers nothing further: it returns the address of
// the one existing object, which lives as long as the program and is not the caller's to free.
const void* registry() { return &kRegistrar; }
} // namespace game::chapter5
