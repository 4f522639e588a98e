// The player ships: the player record and its task, input, movement, polarity,
// death and respawn, shots and sparks, homing lasers, the ships' effects, and
// the game camera with its flat view.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

struct Player;

// The record and its creation.
void playerCreate(int p);
void playerPlaceAtStart(gptr<Player> player);
void playerSetPolarity(gptr<Player> player);
void playerClearInput(unsigned int p);
void playerReadInput(gptr<Player> player);

// Update, movement and death. playerMove_game has no row: its address is the
// front end's movement hook's, game::playerMove, which calls it.
void playerUpdate(gptr<Player> player);
void playerMove_game(gptr<Player> player);
void playerDeathEffect(int player, float f0, float f1, float f2, float f3);
void deathSparkCreate(unsigned int p);
void deathSparkUpdate(gptr<unsigned char> spark);
void deathSparkDraw(gptr<unsigned char> spark);

// Buttons and shots.
void playerButtons(gptr<Player> player);
void playerShotCreate(int p, unsigned char colour, gptr<float> position, gptr<float> velocity, char twin);
void playerShotUpdate(gptr<unsigned char> shot);
void playerShotDraw(gptr<void> shot);
void shotSparkCreate(unsigned int kind, gptr<float> position, char large, char strong);
void shotSparkUpdate(gptr<unsigned char> spark);
void shotSparkDraw(int spark);
uint32_t playerReleaseRing(unsigned int p);

// Drawing.
void playerDraw(gptr<Player> player);
void playerDrawOnPath(gptr<unsigned char> player, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                      raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void playerDrawFlat(gptr<unsigned char> player, raw_word<unsigned int, float> w0, raw_word<unsigned int, float> w1,
                    raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void shipModelDraw(gptr<unsigned char> player, raw_word<unsigned int, float> roll, raw_word<unsigned int, float> w1,
                   raw_word<unsigned int, float> w2, float f0, float f1, float f2, float f3);
void playerFieldDraw(int player);
void playerShieldDraw(int player);

// The ships push apart.
void shipsPushStart();
void shipsPushApart();
void playerPushSet(unsigned char p, float x, float y);

// The homing laser.
void playerLaserCreate(char p, unsigned char polarity, gptr<float> point, int heading, float speed);
void playerLaserUpdate(gptr<unsigned char> laser);
void playerLaserDraw(int laser);

// Effects.
void releaseFlareCreate(unsigned char p, unsigned char side);
void releaseFlareUpdate(gptr<unsigned char> flare);
void releaseFlareDraw(int flare);
void playerTurnEffect(unsigned char p);
void turnEffectUpdate(gptr<unsigned char> effect);
void turnEffectDraw(gptr<unsigned char> effect);
void absorbGlowCreate(unsigned char p);
void absorbGlowUpdate(gptr<unsigned char> glow);
void absorbGlowDraw(int glow);

// The camera.
void cameraCreate(gptr<float> center);
void cameraUpdate(gptr<unsigned char> camera);
void cameraOrbit(gptr<unsigned char> camera);
void cameraView(gptr<unsigned char> camera);
void cameraDraw(gptr<unsigned char> camera);
void cameraTargetSet(gptr<void> pose);
void cameraTargetRelease(int frames);
void cameraFlat();
void cameraEnd();

} // namespace game

namespace game::player {

const void* registry();

// The running camera's data address, 0 when there is none.
uint32_t camera();
// The running camera's plane depth as a float; 0 without a camera.
float planeDepth();
// Player p's record, 0 when it has none.
uint32_t record(uint32_t p);

} // namespace game::player

CARRIED_LINK_REGISTRY(game::player::registry);
