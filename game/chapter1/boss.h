// Chapter 1's boss half: the boss fight (the boss with its two parts, its
// helpers, shells and homing shots), the scenery tasks (the backgrounds, the
// opening, the fog and light changes, the lens flares) and the introduction.
// Carried functions over guest memory (boss_globals.h).
#pragma once

#include <cstdint>

#include "game/placeholders.h"
#include "sdk/kit/carried.h"

namespace game {

// The boss: its record, creation, motion and node callbacks (boss_record.cpp).
void ch1BossCreate();
// Objects are passed as 32-bit guest addresses, not host pointers. The compiler therefore accepts
// a shell's address where a boss's is wanted, and the caller must keep them apart.
void ch1BossDestroy(uint32_t boss);
// The machine code expects the boss in r12, not in r4, where the usual SH-4 convention puts a
// first integer argument. A call into it by address has to respect that.
void ch1BossMotion(uint32_t boss);
void ch1BossNodeHit(uint32_t boss);
void ch1BossNodeHideB(uint32_t boss);
void ch1BossNodeB(uint32_t boss);
void ch1BossNodeHideA(uint32_t boss);
void ch1BossNodeA(uint32_t boss);

// Its state machine (boss_update.cpp).
void ch1BossUpdate(uint32_t boss, float f4, float f5, float f6, float f7);

// The closing phase, the fire points, the charges and part A's break
// (boss_closing.cpp).
uint32_t ch1BossStep20(uint32_t boss, float f4, float f5, float f6, float f7);
void ch1BossPointA(uint32_t boss);
void ch1BossPointB(uint32_t boss);
// The polarity is a uint8_t here but a plain char in ch1BossHelpers and the creators. Where char
// is signed, a byte of 0xFF widens to 255 in this function and to -1 in those, so compare such
// values only after bringing them to one type.
void ch1BossChargeA(uint32_t boss, uint8_t polarity);
void ch1BossChargeB(uint32_t boss);
// Takes four floats after the boss, as ch1BossUpdate, ch1BossStep20 and the draws ch1BossDraw and
// ch1BossPartBDraw do. They share one type, so swapping two of them compiles without complaint.
void ch1BossPartABreak(uint32_t boss, float f4, float f5, float f6, float f7);

// The sway and the helpers' launch and orders (boss_sway.cpp).
void ch1BossSway(uint32_t boss);
void ch1BossHelpers(uint32_t boss, char polarity_a, char polarity_b);
// The wait is 16 bits wide: 65535 is the longest, and 65536 would arrive as 0.
void ch1BossHelperFire(uint32_t boss, uint16_t wait);

// Drawing (boss_draw.cpp).
void ch1BossDraw(uint32_t boss, float f4, float f5, float f6, float f7);
void ch1BossPartADraw(uint32_t boss);
void ch1BossPartBDraw(uint32_t boss, float f4, float f5, float f6, float f7);

// The helpers (boss_helpers.cpp).
void ch1BossHelperCreate(uint32_t command, uint32_t start, uint32_t station, char polarity);
// Only two floats here, against the four of ch1BossUpdate, so the two cannot share one function
// pointer type.
void ch1BossHelperUpdate(uint32_t helper, float f4, float f5);
void ch1BossHelperDraw(uint32_t helper);

// The shells (boss_shells.cpp).
void ch1BossShellCreate(uint32_t start, uint32_t end, uint32_t phase_step, char polarity, uint16_t fuse);
void ch1BossShellExplode(uint32_t shell);
void ch1BossShellUpdate(uint32_t shell);
void ch1BossShellDraw(uint32_t shell);

// The homing shots, their trails and bursts (boss_homing.cpp).
void ch1BossHomingCreate(char polarity, uint32_t position, uint32_t heading, float speed);
// Alpha comes before the position, and both are integers. Exchanged arguments would still compile,
// with the address cut to its low byte.
void ch1BossHomingTrailCreate(char polarity, uint8_t alpha, uint32_t position);
void ch1BossHomingBurstCreate(char polarity, uint32_t position);
void ch1BossHomingUpdate(uint32_t shot);
void ch1BossHomingDraw(uint32_t shot);
void ch1BossHomingTrailUpdate(uint32_t trail);
void ch1BossHomingTrailDraw(uint32_t trail);
void ch1BossHomingBurstUpdate(uint32_t burst);
void ch1BossHomingBurstDraw(uint32_t burst);

// The background tasks and the lens flares (scenery_backgrounds.cpp).
void ch1BgStart();
void ch1Bg01CreateJump();
uint32_t ch1Bg02Start();
void ch1BossArea();
void ch1Bg00Flags(uint32_t word);
void ch1Bg00Create();
void ch1Bg00Update(uint32_t data);
void ch1Bg00Draw(uint32_t data);
void ch1Bg01Create();
void ch1Bg01Update(uint32_t data);
void ch1Bg01Draw(uint32_t data);
void ch1Bg01Destroy(uint32_t data);
void ch1Bg02bCreate();
void ch1Bg02bUpdate(uint32_t data);
void ch1Bg02bDraw(uint32_t data);
void ch1Bg02bDestroy(uint32_t data);
// Returns a value, as ch1Bg02Start does, while the creators of the other backgrounds return
// nothing. Keep the return type when changing it, since callers may read the result.
uint32_t ch1Bg02Create();
void ch1Bg02Update(uint32_t data);
void ch1Bg02Draw(uint32_t data);
void ch1Bg03Create();
void ch1Bg03Update(uint32_t data);
void ch1Bg03Draw(uint32_t data);
void ch1Flare2();
void ch1Flare1();
// One update and draw pair serves both ch1Flare1 and ch1Flare2, so a change here reaches both
// flares.
void ch1FlareUpdate(uint32_t flare);
void ch1FlareDraw(uint32_t flare);

// The opening, its fade-in and its colour wipe (scenery_opening.cpp).
void ch1OpeningCreate();
void ch1OpeningDestroy(uint32_t data);
void ch1OpeningDraw(uint32_t data);
void ch1FadeLevelIn();
void ch1FadeLevelInUpdate(uint32_t data);
void ch1ScreenQuads();
void ch1ScreenQuadsDraw(uint32_t data);
void ch1OpeningUpdate(uint32_t data);
void ch1ScreenQuadsUpdate(uint32_t data);

// The far fog and the boss area's light and fog (scenery_fog.cpp).
uint32_t ch1FogFar();
// Takes no record address, and neither do ch1BossLightFade and ch1BossFogFade. Unlike the updates
// that receive one, their signatures cannot tell one running task from another.
void ch1FogFarUpdate();
void ch1BossLightFog();
void ch1BossLightFade();
void ch1BossFogFade();

// The introduction's title sprites (intro_sprites.cpp).
int32_t ch1Bank4Sprites();
void ch1Bank4SpritesUpdate(uint32_t data);
void ch1Bank4SpritesDraw(uint32_t data);

// The introduction: its record and objects (intro_objects.cpp) and its
// timeline (intro_timeline.cpp).
int32_t ch1IntroCreate();
void ch1IntroDestroy(uint32_t data);
// Alpha is a single byte from 0 to 255; a computed 256 would arrive as 0.
void ch1IntroGlow(uint8_t alpha, float start, float spread);
void ch1IntroGlowUpdate(uint32_t glow);
void ch1IntroGlowDraw(uint32_t glow);
int32_t ch1IntroVibrate(uint8_t player);
void ch1IntroEnd();
void ch1IntroDraw(uint32_t data);
void ch1IntroUpdate(uint32_t data);

} // namespace game

namespace game::chapter1 {

// The result is an untyped pointer, so the compiler cannot check what a user of the registry casts
// it to.
const void* bossRegistry();

// The two functions of the half whose machine-code addresses are known.
inline constexpr uint32_t kCh1BossMotion = 0x8C091180; // boss in r12
// A fixed address that takes no placeholder number, so ch1FogFar is missing from the table below,
// as ch1BossMotion is.
inline constexpr uint32_t kCh1FogFar = 0x8C093004;

// The others, at their placeholders, in a fixed order.
namespace boss_entry {
// Being constexpr, it turns a position within the chapter's boss group into an address at compile
// time, so the constants below can be used wherever a constant expression is needed.
constexpr uint32_t at(unsigned n) { return placeholders::address(placeholders::kChapter1Boss, n); }
// The numbers follow the order of the declarations above, apart from the two flare callbacks at
// the end. A number is part of the address, so inserting an entry in the middle would move each
// one after it.
inline constexpr uint32_t kCh1BossCreate = at(0);
inline constexpr uint32_t kCh1BossDestroy = at(1);
// ch1BossMotion is declared between this function and ch1BossDestroy but has its own address, so
// the count goes straight from 1 to 2.
inline constexpr uint32_t kCh1BossNodeHit = at(2);
inline constexpr uint32_t kCh1BossNodeHideB = at(3);
inline constexpr uint32_t kCh1BossNodeB = at(4);
inline constexpr uint32_t kCh1BossNodeHideA = at(5);
inline constexpr uint32_t kCh1BossNodeA = at(6);
inline constexpr uint32_t kCh1BossUpdate = at(7);
inline constexpr uint32_t kCh1BossStep20 = at(8);
inline constexpr uint32_t kCh1BossPointA = at(9);
inline constexpr uint32_t kCh1BossPointB = at(10);
inline constexpr uint32_t kCh1BossChargeA = at(11);
inline constexpr uint32_t kCh1BossChargeB = at(12);
inline constexpr uint32_t kCh1BossPartABreak = at(13);
inline constexpr uint32_t kCh1BossSway = at(14);
inline constexpr uint32_t kCh1BossHelpers = at(15);
inline constexpr uint32_t kCh1BossHelperFire = at(16);
inline constexpr uint32_t kCh1BossDraw = at(17);
inline constexpr uint32_t kCh1BossPartADraw = at(18);
inline constexpr uint32_t kCh1BossPartBDraw = at(19);
inline constexpr uint32_t kCh1BossHelperCreate = at(20);
inline constexpr uint32_t kCh1BossHelperUpdate = at(21);
inline constexpr uint32_t kCh1BossHelperDraw = at(22);
inline constexpr uint32_t kCh1BossShellCreate = at(23);
inline constexpr uint32_t kCh1BossShellExplode = at(24);
inline constexpr uint32_t kCh1BossShellUpdate = at(25);
inline constexpr uint32_t kCh1BossShellDraw = at(26);
inline constexpr uint32_t kCh1BossHomingCreate = at(27);
inline constexpr uint32_t kCh1BossHomingTrailCreate = at(28);
inline constexpr uint32_t kCh1BossHomingBurstCreate = at(29);
inline constexpr uint32_t kCh1BossHomingUpdate = at(30);
inline constexpr uint32_t kCh1BossHomingDraw = at(31);
inline constexpr uint32_t kCh1BossHomingTrailUpdate = at(32);
inline constexpr uint32_t kCh1BossHomingTrailDraw = at(33);
inline constexpr uint32_t kCh1BossHomingBurstUpdate = at(34);
inline constexpr uint32_t kCh1BossHomingBurstDraw = at(35);
inline constexpr uint32_t kCh1BgStart = at(36);
inline constexpr uint32_t kCh1Bg01CreateJump = at(37);
inline constexpr uint32_t kCh1Bg02Start = at(38);
inline constexpr uint32_t kCh1BossArea = at(39);
inline constexpr uint32_t kCh1Bg00Flags = at(40);
inline constexpr uint32_t kCh1Bg00Create = at(41);
inline constexpr uint32_t kCh1Bg00Update = at(42);
inline constexpr uint32_t kCh1Bg00Draw = at(43);
inline constexpr uint32_t kCh1Bg01Create = at(44);
inline constexpr uint32_t kCh1Bg01Update = at(45);
inline constexpr uint32_t kCh1Bg01Draw = at(46);
inline constexpr uint32_t kCh1Bg01Destroy = at(47);
inline constexpr uint32_t kCh1Bg02bCreate = at(48);
inline constexpr uint32_t kCh1Bg02bUpdate = at(49);
inline constexpr uint32_t kCh1Bg02bDraw = at(50);
inline constexpr uint32_t kCh1Bg02bDestroy = at(51);
inline constexpr uint32_t kCh1Bg02Create = at(52);
inline constexpr uint32_t kCh1Bg02Update = at(53);
inline constexpr uint32_t kCh1Bg02Draw = at(54);
inline constexpr uint32_t kCh1Bg03Create = at(55);
inline constexpr uint32_t kCh1Bg03Update = at(56);
inline constexpr uint32_t kCh1Bg03Draw = at(57);
inline constexpr uint32_t kCh1Flare2 = at(58);
inline constexpr uint32_t kCh1Flare1 = at(59);
// ch1FlareUpdate and ch1FlareDraw are declared before the opening but do not appear here: number
// 60 follows the flare creators directly.
inline constexpr uint32_t kCh1OpeningCreate = at(60);
inline constexpr uint32_t kCh1OpeningDestroy = at(61);
inline constexpr uint32_t kCh1OpeningDraw = at(62);
inline constexpr uint32_t kCh1FadeLevelIn = at(63);
inline constexpr uint32_t kCh1FadeLevelInUpdate = at(64);
inline constexpr uint32_t kCh1ScreenQuads = at(65);
inline constexpr uint32_t kCh1ScreenQuadsDraw = at(66);
inline constexpr uint32_t kCh1OpeningUpdate = at(67);
inline constexpr uint32_t kCh1ScreenQuadsUpdate = at(68);
// The fog entries start with the update, because ch1FogFar itself has a known address.
inline constexpr uint32_t kCh1FogFarUpdate = at(69);
inline constexpr uint32_t kCh1BossLightFog = at(70);
inline constexpr uint32_t kCh1BossLightFade = at(71);
inline constexpr uint32_t kCh1BossFogFade = at(72);
inline constexpr uint32_t kCh1Bank4Sprites = at(73);
inline constexpr uint32_t kCh1Bank4SpritesUpdate = at(74);
inline constexpr uint32_t kCh1Bank4SpritesDraw = at(75);
inline constexpr uint32_t kCh1IntroCreate = at(76);
inline constexpr uint32_t kCh1IntroDestroy = at(77);
inline constexpr uint32_t kCh1IntroGlow = at(78);
inline constexpr uint32_t kCh1IntroGlowUpdate = at(79);
inline constexpr uint32_t kCh1IntroGlowDraw = at(80);
inline constexpr uint32_t kCh1IntroVibrate = at(81);
inline constexpr uint32_t kCh1IntroEnd = at(82);
inline constexpr uint32_t kCh1IntroDraw = at(83);
inline constexpr uint32_t kCh1IntroUpdate = at(84);
// The lens-flare task of the two flares.
inline constexpr uint32_t kCh1FlareUpdate = at(85);
// The highest number in use. A new entry would take 87, leaving the existing addresses alone.
inline constexpr uint32_t kCh1FlareDraw = at(86);
// One more than the last number: 0 to 86 makes 87. It is written by hand, so it has to be raised
// with each entry added. With the two functions at known addresses it accounts for the 89 declared
// above.
inline constexpr unsigned kCount = 87;
} // namespace boss_entry

} // namespace game::chapter1
// Stands at global scope, after the namespaces have closed, hence the full name. Being in a
// header, it is expanded in each source file that includes this one.
CARRIED_LINK_REGISTRY(game::chapter1::bossRegistry);
