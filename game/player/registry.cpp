// The player code's rows of the dispatch table. The movement's address is the
// front end's hook's (game::playerMove), which runs playerMove_game.
#include "bridge/dispatch.h"
#include "game/player/player.h"

namespace {

using bridge::carried;
const bridge::DispatchRow kRows[] = {
    carried<0x8C075720, &game::shipModelDraw>("shipModelDraw"),
    carried<0x8C075838, &game::playerFieldDraw>("playerFieldDraw"),
    carried<0x8C075900, &game::playerDrawOnPath>("playerDrawOnPath"),
    carried<0x8C0759B8, &game::playerShieldDraw>("playerShieldDraw"),
    carried<0x8C075A90, &game::playerDrawFlat>("playerDrawFlat"),
    carried<0x8C075B24, &game::playerDraw>("playerDraw"),
    carried<0x8C075C20, &game::playerClearInput>("playerClearInput"),
    carried<0x8C075C6C, &game::playerReadInput>("playerReadInput"),
    carried<0x8C075E3C, &game::playerReleaseRing>("playerReleaseRing"),
    carried<0x8C075F1C, &game::playerSetPolarity>("playerSetPolarity"),
    carried<0x8C075F80, &game::playerButtons>("playerButtons"),
    carried<0x8C076574, &game::playerPlaceAtStart>("playerPlaceAtStart"),
    carried<0x8C0765AC, &game::playerUpdate>("playerUpdate"),
    carried<0x8C076AAC, &game::shipsPushApart>("shipsPushApart"),
    carried<0x8C076BB0, &game::shipsPushStart>("shipsPushStart"),
    carried<0x8C076BD8, &game::deathSparkDraw>("deathSparkDraw"),
    carried<0x8C076C6C, &game::deathSparkUpdate>("deathSparkUpdate"),
    carried<0x8C076D24, &game::deathSparkCreate>("deathSparkCreate"),
    carried<0x8C076DD4, &game::playerDeathEffect>("playerDeathEffect"),
    carried<0x8C076E64, &game::playerCreate>("playerCreate"),
    carried<0x8C077070, &game::playerPushSet>("playerPushSet"),
    carried<0x8C077088, &game::shotSparkDraw>("shotSparkDraw"),
    carried<0x8C0770E8, &game::shotSparkUpdate>("shotSparkUpdate"),
    carried<0x8C07712C, &game::shotSparkCreate>("shotSparkCreate"),
    carried<0x8C07722C, &game::playerShotDraw>("playerShotDraw"),
    carried<0x8C077478, &game::playerShotUpdate>("playerShotUpdate"),
    carried<0x8C07760C, &game::playerShotCreate>("playerShotCreate"),
    carried<0x8C077794, &game::playerLaserDraw>("playerLaserDraw"),
    carried<0x8C077990, &game::playerLaserUpdate>("playerLaserUpdate"),
    carried<0x8C078118, &game::playerLaserCreate>("playerLaserCreate"),
    carried<0x8C0782F4, &game::releaseFlareDraw>("releaseFlareDraw"),
    carried<0x8C0783B8, &game::releaseFlareUpdate>("releaseFlareUpdate"),
    carried<0x8C0784AC, &game::releaseFlareCreate>("releaseFlareCreate"),
    carried<0x8C078534, &game::turnEffectDraw>("turnEffectDraw"),
    carried<0x8C078604, &game::turnEffectUpdate>("turnEffectUpdate"),
    carried<0x8C078710, &game::playerTurnEffect>("playerTurnEffect"),
    carried<0x8C078778, &game::absorbGlowDraw>("absorbGlowDraw"),
    carried<0x8C078824, &game::absorbGlowUpdate>("absorbGlowUpdate"),
    carried<0x8C0788C8, &game::absorbGlowCreate>("absorbGlowCreate"),
    carried<0x8C078978, &game::cameraOrbit>("cameraOrbit"),
    carried<0x8C078A68, &game::cameraDraw>("cameraDraw"),
    carried<0x8C078A8C, &game::cameraView>("cameraView"),
    carried<0x8C078B3C, &game::cameraUpdate>("cameraUpdate"),
    carried<0x8C078C30, &game::cameraTargetSet>("cameraTargetSet"),
    carried<0x8C078C4C, &game::cameraTargetRelease>("cameraTargetRelease"),
    carried<0x8C078C6C, &game::cameraFlat>("cameraFlat"),
    carried<0x8C078CC0, &game::cameraEnd>("cameraEnd"),
    carried<0x8C078CCC, &game::cameraCreate>("cameraCreate"),
};
const bridge::Registrar kRegistrar("game/player", kRows);

} // namespace

namespace game::player {
const void* registry() { return &kRegistrar; }
} // namespace game::player
