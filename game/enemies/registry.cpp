// The enemy framework's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/enemies/enemies.h"

namespace {

using bridge::carried;
// Each row ties a guest address to the C++ function that answers for it, with a name. The address
// must agree with the one in that function's CARRIED_ENTRY: hitPass has 0x8C079780 in both places.
// Addresses are also used as plain numbers, as when scriptStart hands 0x8C07C300 to taskCreate, so
// changing a row alone would part the two. The rows are not in address order, as animStart at
// 0x8C0801C4 stands before enemyInitCommon at 0x8C07F624, so no code may count on sorted rows. The
// array takes its length from the list.
const bridge::DispatchRow kRows[] = {
    carried<0x8C078E98, &game::hitShapeInit>("hitShapeInit"),
    carried<0x8C078FF8, &game::hitInit>("hitInit"),
    carried<0x8C07904C, &game::hitInitRegistered>("hitInitRegistered"),
    carried<0x8C079088, &game::hitShapeTransform>("hitShapeTransform"),
    carried<0x8C079114, &game::sphereInView>("sphereInView"),
    carried<0x8C07918C, &game::hitShapePlace>("hitShapePlace"),
    carried<0x8C079248, &game::hitFile>("hitFile"),
    carried<0x8C079350, &game::hitListsResetHits>("hitListsResetHits"),
    carried<0x8C079384, &game::hitApply>("hitApply"),
    carried<0x8C0794B4, &game::hitSoundRequest>("hitSoundRequest"),
    carried<0x8C079518, &game::hitBoundsTest>("hitBoundsTest"),
    carried<0x8C079554, &game::hitTestLists>("hitTestLists"),
    carried<0x8C079744, &game::hitListsClear>("hitListsClear"),
    carried<0x8C079780, &game::hitPass>("hitPass"),
    carried<0x8C079824, &game::hitStart>("hitStart"),
    carried<0x8C0798AC, &game::laserTarget>("laserTarget"),
    carried<0x8C079A18, &game::hitSlotAim>("hitSlotAim"),
    carried<0x8C079A58, &game::hitSlotUnaim>("hitSlotUnaim"),
    carried<0x8C079A98, &game::hitSlotPosition>("hitSlotPosition"),
    carried<0x8C079AAC, &game::hitSlotsUpdate>("hitSlotsUpdate"),
    carried<0x8C079B20, &game::hitRegister>("hitRegister"),
    carried<0x8C079B78, &game::hitSlotsInit>("hitSlotsInit"),
    carried<0x8C079BCC, &game::hitSlotTargetable>("hitSlotTargetable"),
    carried<0x8C079C10, &game::hitSlotUsed>("hitSlotUsed"),
    carried<0x8C0801C4, &game::animStart>("animStart"),
    carried<0x8C0801D4, &game::animStep>("animStep"),
    carried<0x8C07F624, &game::enemyInitCommon>("enemyInitCommon"),
    carried<0x8C07F6AC, &game::enemyInit>("enemyInit"),
    carried<0x8C07F6CC, &game::enemyInitUnaimed>("enemyInitUnaimed"),
    carried<0x8C07F6EC, &game::enemyMove>("enemyMove"),
    carried<0x8C07BAB0, &game::enemyModelFlags>("enemyModelFlags"),
    carried<0x8C07BB64, &game::enemyModelDraw>("enemyModelDraw"),
    carried<0x8C07BB88, &game::enemyModelDrawMotion>("enemyModelDrawMotion"),
    carried<0x8C07BBBC, &game::enemyModelDrawTree>("enemyModelDrawTree"),
    carried<0x8C07BBE8, &game::enemyModelDrawEach>("enemyModelDrawEach"),
    carried<0x8C07FF08, &game::enemiesClear>("enemiesClear"),
    carried<0x8C07BE04, &game::enemyExplosion>("enemyExplosion"),
    carried<0x8C07B5C8, &game::hpGaugeBarPlace>("hpGaugeBarPlace"),
    carried<0x8C07B6AC, &game::hpGaugeBarsUpdate>("hpGaugeBarsUpdate"),
    carried<0x8C07B850, &game::hpGaugeDraw>("hpGaugeDraw"),
    carried<0x8C07B934, &game::hpGaugeCreate>("hpGaugeCreate"),
    carried<0x8C07BA08, &game::hpGaugeSet>("hpGaugeSet"),
    carried<0x8C07BF40, &game::enemyDestroyed>("enemyDestroyed"),
    carried<0x8C07BFD8, &game::enemyKill>("enemyKill"),
    carried<0x8C079C28, &game::polygonBounds>("polygonBounds"),
    carried<0x8C079C8C, &game::polygonInit>("polygonInit"),
    carried<0x8C079CA0, &game::polygonRotate>("polygonRotate"),
    carried<0x8C079D24, &game::sceneryAdd>("sceneryAdd"),
    carried<0x8C079D5C, &game::polygonContains>("polygonContains"),
    carried<0x8C079E64, &game::sceneryHit>("sceneryHit"),
    carried<0x8C079EBC, &game::sceneryClear>("sceneryClear"),
    carried<0x8C07C054, &game::scriptGroupAdd>("scriptGroupAdd"),
    carried<0x8C07C088, &game::scriptGroupRemove>("scriptGroupRemove"),
    carried<0x8C07C138, &game::scriptGroupsUpdate>("scriptGroupsUpdate"),
    carried<0x8C07C1B0, &game::scriptGroupsInit>("scriptGroupsInit"),
    carried<0x8C07C1EC, &game::scriptStep>("scriptStep"),
    carried<0x8C07C300, &game::scriptRun>("scriptRun"),
    carried<0x8C07C36C, &game::scriptStart>("scriptStart"),
    carried<0x8C07C39C, &game::scriptGroupCount>("scriptGroupCount"),
    carried<0x8C07774C, &game::angleDiff>("angleDiff"),
    carried<0x8C07FF38, &game::nearestPlayerIndex>("nearestPlayerIndex"),
    carried<0x8C07FF74, &game::nearestPlayer>("nearestPlayer"),
    carried<0x8C07FF94, &game::targetPlayerIndex>("targetPlayerIndex"),
    carried<0x8C07FFC0, &game::aimAtPlayer>("aimAtPlayer"),
    carried<0x8C0800A0, &game::angleTurnToward>("angleTurnToward"),
    carried<0x8C0800E4, &game::angleTurnTowardPlayer>("angleTurnTowardPlayer"),
    carried<0x8C080118, &game::pointBlendCos>("pointBlendCos"),
    carried<0x8C080180, &game::targetFartherThan>("targetFartherThan"),
};
// The constructor receives the table while static objects are being set up, so no call is needed
// to start it. It has to stay below kRows: objects with dynamic initialisation in one source file
// are built in the order of their definitions, and the table must be ready first. Being in an
// unnamed namespace, neither object can be named from another source file.
const bridge::Registrar kRegistrar("game/enemies", kRows);

} // namespace

namespace game::enemies {
// This is the one name here that other source files can link against. A linker takes an object out
// of a static library only when something refers to a symbol in it, so a reference to this
// function is what brings the table in from such a library. The call itself registers nothing; it
// returns an address. If it runs during another file's static setup, that address can be handed
// out before the constructor has run, so it should not be read through then.
const void* registry() { return &kRegistrar; }
} // namespace game::enemies
