// Chapter 1 on the test disc: its stage commands, the ships, the attract
// demo's recording, its first banks, spawn script 1 and its stage program.
#include <cmath>

#include "game/chapter1/boss.h"
#include "game/bullets/effects_common.h"
#include "game/chapter1/stage_globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/common.h"
#include "game/stage/globals.h"
#include "testkit/road/builders.h"
#include "testkit/script_records.h"
#include "testkit/stage_program.h"
#include "testkit/callees.h"

namespace testkit {

namespace {

// The ships' body list and the player code's literals: places, speed, the
// play area and the field.
void road_players(ImageData& image) {
  // The ship's body: one sphere of radius 8 about its centre.
  using game::player::kShipShapes;
  constexpr uint32_t kShipSphere = kNamesArea + 0x800;
  image.u8(kShipShapes, 0x81, "ship body list: one sphere, the last");
  image.pointer(kShipShapes + 4, kShipSphere, "ship body sphere");
  const float sphere[4] = {0.0f, 0.0f, 0.0f, 8.0f};
  for (uint32_t i = 0; i < 4; ++i)
    image.f32(kShipSphere + 4 * i, sphere[i], "ship body sphere");
  const Literal table[] = {
      {0x8C077058, 4.0f, "ship speed"},
      {0x8C0765A4, -40.0f, "ship 1 start x"},
      {0x8C0765A0, 40.0f, "ship 2 start x"},
      {0x8C0765A8, -80.0f, "ships' start y"},
      {0x8C0767AC, -40.0f, "ship 1 entry x"},
      {0x8C076768, 40.0f, "ship 2 entry x"},
      {0x8C0767B0, -200.0f, "entry start y"},
      {0x8C0767B4, -80.0f, "entry end y"},
      {0x8C0768BC, -40.0f, "ship 1 place after its entry"},
      {0x8C0767B8, 40.0f, "ship 2 place after its entry"},
      {0x8C0768C0, -80.0f, "ships' y after their entry"},
      {0x8C0768C8, 4.0f, "scenery probe height"},
      {0x8C076AA8, 6.0f, "muzzle half width"},
      {0x8C076538, 60.0f, "field charge at most"},
      {0x8C07653C, 1.0f, "field charge step"},
      {0x8C076540, 24.0f, "field radius at full charge"},
      {0x8C076550, -150.0f, "play area left"},
      {0x8C076554, 150.0f, "play area right"},
      {0x8C076558, -110.0f, "play area bottom"},
      {0x8C07655C, 110.0f, "play area top"},
      {0x8C0758D8, 0.0078125f, "absorb field size: random part"},
      {0x8C0758DC, 0.046875f, "absorb field size: fixed part"},
      {0x8C0758E8, 2.0f, "absorb field height over the ship"},
      {0x8C0758F0, 1.5f, "absorb field depth while the ship blinks"},
      {0x8C0758F4, 1.0f, "absorb field depth"},
      {0x8C075A70, 2.0f, "shield rise a frame"},
      {0x8C075A74, 30.0f, "shield start below the ship"},
      {0x8C075A78, 0.0f, "shield height at most"},
      {0x8C075A84, 1.25f, "shield depth"},
      {0x8C075810, 0.5f, "ship's blinking alpha"},
      {0x8C07870C, 8.0f, "polarity turn effect below the ship"},
      {0x8C0785E8, 0.25f, "polarity turn effect swell"},
      {0x8C0785F4, 1.0f, "polarity turn effect depth"},
  };
  literals(image, table);
  // The buttons a player may choose for each action: A, B, X, Y, the two
  // triggers and C.
  const uint32_t masks[7] = {0x0004, 0x0002, 0x0400, 0x0200, 0x20000, 0x10000, 0x0001};
  for (uint32_t i = 0; i < 7; ++i)
    image.u32(game::player::kButtonMasks + 4 * i, masks[i], "button mask");
  // The shots: where they leave the ship, their speed, the field they live
  // in, their bodies and the sizes they draw at.
  const Literal shots[] = {
      {0x8C0761C0, 12.0f, "single shot's start above the ship"},
      {0x8C0761C4, 8.0f, "single shot's speed"},
      {0x8C07627C, 6.0f, "twin shots' half spacing"},
      {0x8C076280, 10.0f, "twin shots' start above the ship"},
      {0x8C076284, 8.0f, "twin shots' speed"},
      {0x8C0775E4, -170.0f, "shots' field left"},
      {0x8C0775E8, 170.0f, "shots' field right"},
      {0x8C0775EC, -130.0f, "shots' field bottom"},
      {0x8C0775F0, 140.0f, "shots' field top"},
      {0x8C0775FC, 0.5f, "shot burst speed factor"},
      {0x8C077604, 1.0f, "shot burst size"},
      {0x8C077474, 4.0f, "shot afterglow offset"},
      {0x8C077224, 1.0f, "shot spark scale"},
      {0x8C077228, 1.0f, "shot spark rise"},
      {0x8C0D1268, 1.0f, "muzzle flash width"},
      {0x8C0D126C, 1.0f, "muzzle flash height"},
      {0x8C0D1384, 1.0f, "single shot sprite width"},
      {0x8C0D1388, 2.0f, "single shot sprite height"},
      {0x8C0D138C, 0.75f, "twin shot sprite width"},
      {0x8C0D1390, 1.5f, "twin shot sprite height"},
      {0x8C079184, 160.0f, "hit tests' view half width"},
      {0x8C079188, 120.0f, "hit tests' view half height"},
  };
  literals(image, shots);
  constexpr uint32_t kSpheres = kNamesArea + 0x840;
  hit_spheres(image, 0x8C0D12F4, kSpheres, {{0.0f, 0.0f, 0.0f, 3.0f}});
  hit_spheres(image, 0x8C0D1354, kSpheres + 0x10, {{0.0f, 0.0f, 0.0f, 4.0f}});
  hit_spheres(image, 0x8C0D137C, kSpheres + 0x20, {{0.0f, 0.0f, 0.0f, 6.0f}});
  // The bodies of the framework's generic enemy kinds (tree, model 3,
  // model 4): a sphere of 10 each.
  uint32_t at = kSpheres + 0x30;
  for (const uint32_t list : {0x8C0D14D0u, 0x8C0D14D8u, 0x8C0D14E0u, 0x8C0D14E8u, 0x8C0D1500u, 0x8C0D1518u}) {
    hit_spheres(image, list, at, {{0.0f, 0.0f, 0.0f, 10.0f}});
    at += 0x10;
  }
  // The model colour the drawing starts from: opaque white.
  for (uint32_t c = 0; c < 4; ++c)
    image.f32(game::draw::kModelColour + 4 * c, 1.0f, "model colour: opaque white");
}

// The stage's shared constants that chapter 1 reaches first: the HUD's
// gauge cells, outlines and chain marks, the hit shapes' radius units, the
// hit-point gauge's depth, the bullets' play areas and depths, and the
// muzzle flashes.
void road_stage_constants(ImageData& image) {
  const Literal table[] = {
      {0x8C074BC8, 1.25f, "HUD gauge cell depth"},
      {0x8C074BD0, 10.0f, "HUD gauge cell step"},
      {0x8C0745EC, 2.0f, "HUD gauge outline width"},
      {0x8C0745F4, 1.25f, "HUD gauge outline depth"},
      {0x8C0748BC, 1.25f, "HUD chain mark depth"},
      {0x8C0748C4, 24.0f, "HUD first chain mark x from the chain label"},
      {0x8C0748C8, 4.0f, "HUD first chain mark y from the chain label"},
      {0x8C074A0C, 12.0f, "HUD chain mark step"},
      {0x8C074994, -4.0f, "HUD chain highlight offset"},
      {0x8C074998, 1.375f, "HUD chain highlight depth"},
      {0x8C0749A0, 0.25f, "HUD chain highlight growth a frame"},
      {0x8C0749A4, 1.0f, "HUD chain highlight first scale"},
      // A gauge cell's outline: corners along the gauge (first) and across
      // it (second).
      {0x8C0D0F90, 0.0f, "HUD cell corner 0 along"},
      {0x8C0D0F94, 0.0f, "HUD cell corner 0 across"},
      {0x8C0D0F98, 8.0f, "HUD cell corner 1 along"},
      {0x8C0D0F9C, 0.0f, "HUD cell corner 1 across"},
      {0x8C0D0FA0, 8.0f, "HUD cell corner 2 along"},
      {0x8C0D0FA4, 12.0f, "HUD cell corner 2 across"},
      {0x8C0D0FA8, 0.0f, "HUD cell corner 3 along"},
      {0x8C0D0FAC, 12.0f, "HUD cell corner 3 across"},
      // The chain label's place by screen (turned, upright) and player.
      {0x8C0D1028, 40.0f, "HUD chain x, turned screen, player 1"},
      {0x8C0D102C, 100.0f, "HUD chain y, turned screen, player 1"},
      {0x8C0D1030, 40.0f, "HUD chain x, turned screen, player 2"},
      {0x8C0D1034, 380.0f, "HUD chain y, turned screen, player 2"},
      {0x8C0D1038, 40.0f, "HUD chain x, player 1"},
      {0x8C0D103C, 100.0f, "HUD chain y, player 1"},
      {0x8C0D1040, 500.0f, "HUD chain x, player 2"},
      {0x8C0D1044, 100.0f, "HUD chain y, player 2"},
      {0x8C07F864, 4.0f, "node-tree enemy glow: in front of its centre"},
      {0x8C07F86C, 0.25f, "node-tree enemy glow: random part of its scale"},
      {0x8C07F870, 1.0f, "node-tree enemy glow: fixed part of its scale"},
      {0x8C07F91C, 1.5f, "node-tree enemy death explosion size"},
      {0x8C07FB20, 3.0f, "third-kind enemy glow: above its centre"},
      {0x8C07FB28, 0.25f, "third-kind enemy glow: random part of its scale"},
      {0x8C07FB2C, 1.0f, "third-kind enemy glow: fixed part of its scale"},
      {0x8C07FBF8, 1.75f, "third-kind enemy death explosion size"},
      {0x8C07FDB8, 3.0f, "fourth-kind enemy glow: above its centre"},
      {0x8C07FDB4, 5.0f, "fourth-kind enemy glow: in front of its centre"},
      {0x8C07FDC0, 0.25f, "fourth-kind enemy glow: random part of its scale"},
      {0x8C07FDC4, 1.0f, "fourth-kind enemy glow: fixed part of its scale"},
      {0x8C07FE70, 2.0f, "fourth-kind enemy death explosion size"},
      {0x8C078FF0, 1.0f, "hit shape kind-0 radius unit, bound"},
      {0x8C07910C, 1.0f, "hit shape kind-0 radius unit, placed"},
      {0x8C07B9FC, 1.25f, "hit-point gauge depth"},
      {0x8C07CD84, 1.0f, "sprite bullet default depth"},
      {0x8C07D148, 1.0f, "bullet default depth"},
      {0x8C07CA30, 1.0f, "spinning bullet default depth"},
      {0x8C07CB58, 1.0f, "sprite bullet depth, own polarity"},
      {0x8C07CB5C, 1.125f, "sprite bullet depth, other polarity"},
      {0x8C07CF68, 1.0f, "bullet depth, own polarity"},
      {0x8C07CF6C, 1.125f, "bullet depth, other polarity"},
      {0x8C07C860, 1.0f, "spinning bullet depth, own polarity"},
      {0x8C07C864, 1.125f, "spinning bullet depth, other polarity"},
      {0x8C08009C, 10430.378f, "aim: angle units a radian"},
      {0x8C08290C, 2.0f, "charge particle: spread"},
      {0x8C082914, 0.25f, "charge particle: share of its size that varies"},
      {0x8C0DA728, 2.0f, "chapter 1 introduction glow scale x"},
      {0x8C0DA72C, 2.0f, "chapter 1 introduction glow scale y"},
      {0x8C08368C, 0.875f, "muzzle flash width factor"},
      {0x8C0837B4, 1.5f, "muzzle flash depth, in front"},
      {0x8C0837B8, 1.0f, "muzzle flash depth"},
  };
  literals(image, table);
  // The bullets' hit shapes: one sphere each, about the bullet's centre.
  constexpr uint32_t kBulletSpheres = kNamesArea + 0x1680;
  const uint32_t lists[2] = {0x8C0D1448, 0x8C0D1450};
  const float radii[2] = {3.0f, 4.0f};
  for (uint32_t k = 0; k < 2; ++k) {
    image.u8(lists[k], 0x81, "bullet hit shape list: one sphere, the last");
    image.pointer(lists[k] + 4, kBulletSpheres + 16 * k, "bullet hit sphere");
    for (uint32_t i = 0; i < 4; ++i)
      image.f32(kBulletSpheres + 16 * k + 4 * i, i == 3 ? radii[k] : 0.0f, "bullet hit sphere");
  }
  // The muzzle flashes' animations by flash kind: three frames of two
  // updates each, the last ending the flash.
  using game::effects::kFlashTables;
  for (uint32_t kind = 0; kind < 4; ++kind)
    for (uint32_t frame = 0; frame < 4; ++frame) {
      const uint32_t entry = kFlashTables + 32 * kind + 8 * frame;
      image.u32(entry, 0x00010A00 + 4 * kind + (frame < 3 ? frame : 2), "muzzle flash animation: its sprite");
      image.u32(entry + 4, frame < 2 ? 2 : 0x80000002, "muzzle flash animation: updates, the last ends it");
    }
  // The bullets' play areas (x least, x most, y least, y most), a little
  // beyond the ships' play area, for the three kinds of bullet.
  for (uint32_t b : {0x8C07CC58u, 0x8C07D068u, 0x8C07C940u}) {
    image.f32(b, -180.0f, "bullet play area left");
    image.f32(b + 4, 180.0f, "bullet play area right");
    image.f32(b + 8, -140.0f, "bullet play area bottom");
    image.f32(b + 12, 140.0f, "bullet play area top");
  }
}

// The shared effects' constants that chapter 1 reaches first: explosions,
// bursts and rings, particles, the shock ring, the death and absorb sparks,
// vanishing and death bullets, the enemy laser's draw, the chain label, the
// HUD's energy gauge and chain slide, the hit light and sounds, the boss
// death effect, the ship side effects, the absorb glow and the results
// panel.
void sphere_list(ImageData& image, uint32_t list, uint32_t sphere, float r, const std::string& note);

void road_effect_constants(ImageData& image) {
  const Literal table[] = {
      // Explosions: the smoke behind the flash, the growth a frame, the
      // follower's scale, the flash's scale by frames left.
      {0x8C0803AC, 1.5f, "explosion smoke scale"},
      {0x8C0803B8, 0.25f, "explosion smoke depth behind the flash"},
      {0x8C080574, 1.0625f, "explosion growth a frame"},
      {0x8C0806E8, 0.5f, "explosion follower scale"},
      {0x8C0D17E4, 1.25f, "explosion flash scale, 1 frame left"},
      {0x8C0D17E8, 1.5f, "explosion flash scale, 2 frames left"},
      {0x8C0D17EC, 1.75f, "explosion flash scale, 3 frames left"},
      {0x8C0D17F0, 2.0f, "explosion flash scale, 4 frames left"},
      // Particles and the shock ring.
      {0x8C081034, 0.9375f, "particle velocity decay a frame"},
      {0x8C0810DC, 0.03125f, "particle shrink, random part"},
      {0x8C0810E0, 0.03125f, "particle shrink, fixed part"},
      {0x8C0818C0, 1.0f, "shock ring texture u range"},
      {0x8C081CD0, 0.5f, "shock ring outer speed factor"},
      {0x8C081CD4, 0.25f, "shock ring inner speed factor"},
      {0x8C081CDC, 0.0f, "shock ring texture v start"},
      {0x8C081CE0, 0.0625f, "shock ring texture v speed"},
      // Rings of explosions and the standard bursts.
      {0x8C080C20, 0.5f, "explosion ring jitter"},
      {0x8C080C3C, 0.875f, "kind 2 explosion ring drag"},
      {0x8C080C5C, 0.9375f, "kind 0x82 explosion ring drag"},
      {0x8C080D7C, 1.0f, "fixed burst explosion scale"},
      {0x8C080D80, 0.875f, "fixed burst drag"},
      {0x8C080D88, 4.0f, "fixed burst ring radius"},
      {0x8C080D90, 1.0f, "fixed burst speed and spray range"},
      {0x8C080D94, 2.0f, "fixed burst ring speed"},
      {0x8C080DA0, 1.0f, "fixed burst spray speed"},
      {0x8C080DA4, 0.5f, "fixed burst spray added speed"},
      {0x8C080DA8, 0.5f, "fixed burst size range"},
      {0x8C080DB0, 1.0f, "fixed burst size"},
      {0x8C080F00, 1.0f, "burst explosion scale factor"},
      {0x8C080F04, 0.875f, "burst drag"},
      {0x8C080F0C, 4.0f, "burst ring radius"},
      {0x8C080F14, 0.5f, "burst ring speed, and the small burst's pull toward 1"},
      {0x8C080F18, 1.0f, "burst ring speed range"},
      {0x8C080F24, 1.0f, "burst spray speed"},
      {0x8C080F28, 0.5f, "burst spray added speed"},
      {0x8C080F2C, 0.5f, "burst size range"},
      {0x8C080F34, 1.0f, "burst size"},
      {0x8C080F38, 2.0f, "burst spray range"},
      // A player's death: its ring and burst, its spark.
      {0x8C076E48, 1.0f, "player death ring speed range and burst scale"},
      {0x8C076E50, 2.0f, "player death ring speed"},
      {0x8C076E54, 1.5f, "player death burst size"},
      {0x8C0D1270, 0.0f, "player death burst drift x: it bursts where the ship was"},
      {0x8C0D1274, 0.0f, "player death burst drift y"},
      {0x8C0D1278, 0.0f, "player death burst drift z"},
      {0x8C076DC4, 3.0f, "player death spark first scale"},
      {0x8C076DC8, 0.5f, "player death spark particles' size range"},
      {0x8C076DCC, 1.0f, "player death spark particles' size"},
      {0x8C076CF8, 2.0f, "player death spark: scale above which it sheds particles"},
      {0x8C076D10, 1.0f, "player death spark: scale at which it fades"},
      {0x8C076D14, 0.0625f, "player death spark shrink a frame"},
      {0x8C076CFC, 0.25f, "player death spark shed particles' size range"},
      {0x8C076D00, 0.5f, "player death spark shed particles' size"},
      {0x8C076D08, 0.5f, "player death spark shed particles' speed range"},
      {0x8C076D0C, 1.0f, "player death spark shed particles' speed"},
      // Bullets that vanish or are absorbed, and the bursts they leave.
      {0x8C07C40C, 0.25f, "vanishing bullet: share of its speed the burst keeps"},
      {0x8C07C414, 0.5f, "vanishing bullet burst size range"},
      {0x8C07C418, 1.0f, "vanishing bullet burst size"},
      {0x8C081548, 0.9375f, "burst sprite shrink a frame"},
      {0x8C07C62C, 0.125f, "absorb spark shrink a frame"},
      {0x8C07C634, 0.5f, "absorb flash fade a frame"},
      {0x8C07C638, 0.25f, "absorb flash growth a frame"},
      {0x8C07C63C, 0.5f, "absorb spark pull at which it is taken in"},
      {0x8C07C640, 0.0625f, "absorb spark pull step a frame"},
      {0x8C07C78C, -0.00390625f, "absorb spark size a unit absorbed"},
      {0x8C07C790, 1.0f, "absorb spark first size"},
      {0x8C07C798, 0.125f, "absorb flash size a unit absorbed"},
      {0x8C07C79C, 1.0f, "absorb flash first alpha"},
      // Enemies destroyed: their explosion, particles and death bullets.
      {0x8C07BF1C, 0.5f, "enemy explosion size, random part"},
      {0x8C07BF20, 0.9375f, "enemy explosion drag"},
      {0x8C07BF28, 0.5f, "enemy explosion particles' size range"},
      {0x8C07BF30, 1.0f, "enemy explosion particles' size"},
      {0x8C07BF34, 2.0f, "enemy explosion particles' spread speed range"},
      {0x8C07BF38, 1.0f, "enemy explosion particles' speed"},
      {0x8C07BF3C, 1.5f, "enemy explosion particles' round speed range"},
      {0x8C07BFCC, 0.25f, "destroyed enemy death bullets' scatter"},
      {0x8C07BFD0, 2.5f, "destroyed enemy death bullets' speed"},
      {0x8C07C040, 0.25f, "killed enemy death bullets' scatter"},
      {0x8C07C044, 2.5f, "killed enemy death bullets' speed"},
      {0x8C07C048, 0.5f, "killed enemy death bullets' spread by size"},
      {0x8C07BDD8, 10430.378f, "death bullets: angle units a radian"},
      {0x8C07BDF0, 150.0f, "death bullets' source x, most"},
      {0x8C07BDF4, -150.0f, "death bullets' source x, least"},
      {0x8C07BDF8, 110.0f, "death bullets' source y, most"},
      {0x8C07BDFC, -110.0f, "death bullets' source y, least"},
      {0x8C08137C, 1.0f, "follower sprite scale"},
      {0x8C07BDCC, 0.5f, "death bullets: share of the speed on the easy difficulty"},
      {0x8C080904, 1.03125f, "drift effect growth a frame"},
      {0x8C076B94, 256.0f, "ships pushed apart within this distance, squared"},
      {0x8C076B9C, 0.125f, "ships' push by their overlap"},
      {0x8C076BA4, 10430.378f, "ships' push: angle units a radian"},
      // The hit light that a struck enemy sets.
      {0x8C07BB50, 0.5f, "hit light shift by the shape's radius"},
      {0x8C07BB54, 4.0f, "hit light reach by the shape's radius"},
      {0x8C07BB60, 2.0f, "hit light full-strength distance by the shape's radius"},
      {0x8C0D143C, 1.0f, "hit light red"},
      {0x8C0D1440, 0.75f, "hit light green"},
      {0x8C0D1444, 0.5f, "hit light blue"},
      // The enemy laser's draw: its charge glow, flares and spark.
      {0x8C07E978, 0.5f, "enemy laser charge glow scale by width"},
      {0x8C07EB44, 1.0f, "enemy laser charge glow depth"},
      {0x8C07EDD0, 0.5f, "enemy laser beam layer offset"},
      {0x8C07EDD8, 0.5f, "enemy laser beam core width"},
      {0x8C07EDEC, 0.25f, "enemy laser beam scale from which its flare shows"},
      {0x8C07EDF0, 1.5f, "enemy laser flare size by width"},
      {0x8C07EEF4, 1.25f, "enemy laser flare depth"},
      {0x8C07EF00, 0.25f, "enemy laser emitter glow flicker"},
      {0x8C07EF04, 1.0f, "enemy laser emitter glow size by width"},
      {0x8C07EFB0, 0.5f, "enemy laser end spark offset y by width"},
      {0x8C07EFB4, 0.5f, "enemy laser end spark offset x by width"},
      {0x8C07EFC0, 0.75f, "enemy laser end spark height share"},
      {0x8C07EFC4, 0.5f, "enemy laser end spark width share"},
      {0x8C07EF10, 0.25f, "enemy laser end glow growth by hit frame"},
      {0x8C07EF14, 1.0f, "enemy laser end glow size"},
      {0x8C07F154, 1.5f, "enemy laser end flash width"},
      {0x8C07F158, 1.5f, "enemy laser end flash height"},
      {0x8C07F1D4, 0.25f, "enemy laser end particles' size range"},
      {0x8C07F1DC, 0.5f, "enemy laser end particles' size"},
      {0x8C07F1E0, 1.0f, "enemy laser end particles' speed range"},
      {0x8C07F1E4, 1.5f, "enemy laser end particles' speed"},
      {0x8C07E8B8, 64.0f, "enemy laser: a ship's absorbing reach, squared"},
      {0x8C07E8BC, 0.5f, "enemy laser: the length search's step factor"},
      {0x8C07E8C0, 0.125f, "enemy laser: the length search's least step"},
      // Homing bullets: their play area, scale and speeds.
      {0x8C07D634, -180.0f, "homing bullet play area left"},
      {0x8C07D638, 180.0f, "homing bullet play area right"},
      {0x8C07D63C, -140.0f, "homing bullet play area bottom"},
      {0x8C07D640, 140.0f, "homing bullet play area top"},
      {0x8C07DB54, 1.0f, "homing bullet scale"},
      {0x8C07D7A8, 0.875f, "homing bullet: share of its chase point it keeps a frame"},
      {0x8C07D7B0, 0.125f, "homing bullet: share of the ship's place it pulls in a frame"},
      {0x8C07D490, 0.75f, "homing bullet trail scale"},
      {0x8C07D5D8, 1.0f, "homing bullet depth"},
      {0x8C07D5DC, 1.125f, "homing bullet depth, other polarity"},
      {0x8C07D5E4, 0.5f, "homing bullet glow scale by its size"},
      {0x8C07D858, 10430.378f, "homing bullet: angle units a radian"},
      {0x8C07D8C0, 0.25f, "homing bullet: speed lost a frame off its heading"},
      {0x8C07D8D8, 0.125f, "homing bullet: speed gained a frame on its heading"},
      {0x8C07D8FC, 1.0f, "homing bullet: size below which it fades"},
      {0x8C07DA04, 0.25f, "homing bullet: shrink a frame while dying"},
      {0x8C07DA18, 0.5f, "homing bullet: size, random part"},
      {0x8C07DA1C, 2.0f, "homing bullet: size, fixed part"},
      {0x8C07DA20, 0.25f, "homing bullet glow: random part of its scale"},
      {0x8C07DA24, 1.0f, "homing bullet glow: fixed part of its scale"},
      {0x8C07D6FC, 2.0f, "homing bullet: push on the ship a unit of speed"},
      {0x8C07D7D0, 0.25f, "homing bullet: slowing a frame at its launch"},
      {0x8C07D350, 1.0f, "homing bullet burst scale"},
      {0x8C07D2C4, 0.5f, "homing bullet burst growth a frame"},
      {0x8C07DB78, 1.5f, "homing bullet aimed speed"},
      {0x8C07DB80, 1.0f, "homing bullet cruising speed"},
      {0x8C070008, 1.0f, "chain label: the nine-chain's least scale"},
      {0x8C07000C, 0.0625f, "chain label: the nine-chain's shrink a frame"},
      {0x8C070010, 0.5f, "chain label: the nine-chain's figures' slide a frame"},
      // The beam's end in the view (its translation, not projected): the
      // spark shows within the bullets' play area.
      {0x8C07F03C, -180.0f, "enemy laser end spark: least view x"},
      {0x8C07F040, 180.0f, "enemy laser end spark: most view x"},
      {0x8C07F044, -140.0f, "enemy laser end spark: least view y"},
      {0x8C07F048, 140.0f, "enemy laser end spark: most view y"},
      // The chain label: its box, figures and word, and its rise.
      {0x8C06FBD4, 24.0f, "chain label margin y, turned screen"},
      {0x8C06FBD8, 48.0f, "chain label margin x, nine-chain, turned screen"},
      {0x8C06FBE4, 40.0f, "chain label margin x, turned screen"},
      {0x8C06FC04, 24.0f, "chain label margin y"},
      {0x8C06FC08, 48.0f, "chain label margin x, nine-chain"},
      {0x8C06FC1C, 40.0f, "chain label margin x"},
      {0x8C06FC3C, 640.0f, "chain label: screen width"},
      {0x8C06FC68, 480.0f, "chain label: screen height"},
      {0x8C06FCB0, 240.0f, "chain label: turned screen's half height"},
      {0x8C06FCB4, 320.0f, "chain label: turned screen's half width"},
      {0x8C06FE90, 240.0f, "chain label text: turned screen's half height"},
      {0x8C06FE94, 320.0f, "chain label text: turned screen's half width"},
      {0x8C06FF2C, 10.0f, "chain label text: a letter's step"},
      {0x8C06FC6C, 1.5f, "chain label depth"},
      {0x8C06FD98, 4.0f, "chain label text drop"},
      {0x8C06FD9C, 1.625f, "chain label text depth"},
      {0x8C06FE84, 1.75f, "chain label flash depth"},
      {0x8C06FEDC, 12.0f, "chain label bonus line below"},
      {0x8C070004, 0.5f, "chain label rise a frame"},
      {0x8C070188, 1.0f, "chain label scale"},
      {0x8C070190, 12.0f, "chain label figures x, nine-chain"},
      {0x8C070194, 36.0f, "chain label word x, nine-chain"},
      {0x8C070198, 0.0f, "chain label figures x"},
      {0x8C07019C, 24.0f, "chain label word x"},
      {0x8C0701B0, 0.5f, "chain label text offset a letter"},
      // The HUD: the energy gauge's cells on the vertical screen and the
      // chain display's slide.
      {0x8C074DD0, 2.0f, "energy gauge cell top, vertical screen"},
      {0x8C074DD4, 10.0f, "energy gauge cell bottom, vertical screen"},
      {0x8C074DD8, 10.0f, "energy gauge cell step, vertical screen"},
      {0x8C0751B4, 8.0f, "HUD chain slide top speed"},
      {0x8C0751B8, 0.5f, "HUD chain slide acceleration"},
      {0x8C0751BC, 200.0f, "HUD chain slide end"},
      // The absorb glow about a ship.
      {0x8C078814, 12.0f, "absorb glow full size"},
      {0x8C0788C0, 2.0f, "absorb glow below the ship"},
      {0x8C0788C4, 1.0f, "absorb glow in front of the ship"},
      {0x8C078970, 2.0f, "absorb glow below the ship, at its start"},
      {0x8C078974, 1.0f, "absorb glow in front of the ship, at its start"},
      // The sound level by distance.
      {0x8C06C6F0, 0.5f, "sound level factor"},
      // A boss's death: its charge, glows, rings, flash and bursts.
      {0x8C07A408, 10.0f, "boss death charge radius start"},
      {0x8C07A40C, 1.0f, "boss death charge radius step"},
      {0x8C07A414, 0.25f, "boss death glow B step, particle size"},
      {0x8C07A418, 2.0f, "boss death particle step"},
      {0x8C07A420, 3.0f, "boss death glow A scale limit"},
      {0x8C07A424, 0.5f, "boss death glow A scale step"},
      {0x8C07A428, 2.0f, "boss death glow B scale limit"},
      {0x8C07A43C, 4.0f, "boss death ring in radius"},
      {0x8C07A590, 4.0f, "boss death flash scale start"},
      {0x8C07A598, 8.0f, "boss death ring out radius"},
      {0x8C07A5A4, 0.0625f, "boss death flash scale step"},
      {0x8C07A5A8, 1.0f, "boss death burst particles' size range"},
      {0x8C07A5AC, 1.5f, "boss death burst particles' size"},
      {0x8C07A5B4, 1.0f, "boss death burst particles' speed range and ring speed"},
      {0x8C07A5B8, 2.0f, "boss death burst particles' speed"},
      {0x8C07A5F8, 1.5f, "boss death kind 2 ring speed"},
      {0x8C07A618, 2.0f, "boss death ring scale top"},
      {0x8C07A61C, 0.5f, "boss death ring scale growth"},
      {0x8C07A664, 0.25f, "boss death ring scale shrink"},
      {0x8C079F78, 0.5f, "boss death ring in texture pair"},
      {0x8C079F7C, 4.0f, "boss death ring in speed divisor"},
      {0x8C07A038, 3.0f, "boss death ring out speed factor"},
      {0x8C07A03C, 2.0f, "boss death ring out speed divisor"},
      {0x8C07A188, 1.25f, "boss death glow depth A"},
      {0x8C07A190, 1.5f, "boss death glow depth B"},
      {0x8C07A194, 1.5f, "boss death flash ring scale"},
      // The ships' side effects (the charge and exhaust about a ship in
      // the sequences and the results).
      {0x8C083578, 5.0f, "ship side effect x, side 1"},
      {0x8C08357C, 6.0f, "ship side effect y, either side"},
      {0x8C083580, 7.0f, "ship side effect z, side 1, and side 0 outside chapter 5"},
      {0x8C083584, -8.0f, "ship side effect x, side 0 in chapter 5"},
      {0x8C083588, 9.0f, "ship side effect z, side 0 in chapter 5"},
      {0x8C08358C, -5.0f, "ship side effect x, side 0 outside chapter 5"},
      {0x8C083590, 3.0f, "ship side effect quad and second scale"},
      {0x8C083594, 0.5f, "ship side effect quad depth scale"},
      {0x8C083598, 0.125f, "ship side effect first steps"},
      {0x8C082FD8, 1.0f, "ship side effect size 1 top"},
      {0x8C082FDC, 0.25f, "ship side effect size 1 growth"},
      {0x8C082FE0, 8.0f, "ship side effect distance 1 top"},
      {0x8C082FE4, 2.0f, "ship side effect distance 1 growth"},
      {0x8C082FE8, 1.0f, "ship side effect second growth top"},
      {0x8C082FEC, 0.5f, "ship side effect second growth step"},
      {0x8C082FF0, 0.0625f, "ship side effect step 1 a frame"},
      {0x8C0831D0, 2.0f, "ship side effect distance jitter, distance 2 top"},
      {0x8C0831D8, 1.0f, "ship side effect size 2 top"},
      {0x8C0831DC, 0.5f, "ship side effect size 2 growth"},
      {0x8C0831E0, 1.0f, "ship side effect step 2 top"},
      {0x8C0831E4, 0.25f, "ship side effect step 2 growth"},
      {0x8C0831E8, 1.0f, "ship side effect distance 2 growth"},
      {0x8C0831EC, 0.25f, "ship side effect third size growth"},
      {0x8C0832D8, 1.0f, "ship side effect quad closing step"},
      {0x8C0832DC, 1.0f, "ship side effect quad least scale"},
      {0x8C0832E0, 4.0f, "ship side effect quad top scale"},
      {0x8C0832E4, 0.5f, "ship side effect third size share"},
      {0x8C08336C, 0.5f, "ship side effect closing: third size's factor a frame"},
      {0x8C083370, 0.25f, "ship side effect closing: third size kept down to it, quads' x scale step"},
      {0x8C083374, 0.5f, "ship side effect closing: quads' y scale step"},
      {0x8C083378, 0.5f, "ship side effect closing: quads' x scale under which they fade"},
      {0x8C082A48, 2.0f, "ship side effect first sprite offset"},
      {0x8C082A5C, 0.5f, "ship side effect first sprite flicker"},
      {0x8C082A64, 0.75f, "ship side effect first sprite depth"},
      {0x8C082B08, 1.5f, "ship side effect first sprite's depth past its z, outside chapters 1, 3, 5"},
      {0x8C082B18, 320.0f, "ship side effect: screen centre x"},
      {0x8C082B20, 240.0f, "ship side effect: screen centre y"},
      {0x8C082B64, 2.0f, "ship side effect: ending's stretch, vertical screen"},
      {0x8C082B28, 4.0f, "ship side effect: ending's stretch"},
      {0x8C082B70, 10430.378f, "ship side effect: angle units a radian, vertical screen"},
      {0x8C082BA8, 10430.378f, "ship side effect: angle units a radian"},
      {0x8C082BF8, 0.5f, "ship side effect turn a sprite"},
      {0x8C082BF4, 0.25f, "ship side effect turn jitter"},
      {0x8C082C8C, 0.5f, "ship side effect second sprite flicker"},
      {0x8C082C90, 1.0f, "ship side effect second sprite scale"},
      {0x8C082CA0, 0.875f, "ship side effect second sprite depth"},
      {0x8C082D3C, 2.5f, "ship side effect second sprite's depth past its z, outside chapters 1, 3, 5"},
      {0x8C082D50, 3.0f, "ship side effect third sprite's scale by its size, chapters 1, 3, 5"},
      {0x8C082D54, 4.0f, "ship side effect third sprite's move along z, chapters 1, 3, 5"},
      {0x8C082D5C, 0.625f, "ship side effect third sprite's depth, chapters 1, 3, 5"},
      {0x8C082E38, 5.0f, "ship side effect third sprite's scale by its size, other chapters"},
      {0x8C082E3C, 6.0f, "ship side effect third sprite's move along z, other chapters"},
      {0x8C082E4C, 0.5f, "ship side effect quad offset by scale"},
      {0x8C082E50, 1.0f, "ship side effect quad offset"},
      {0x8C0D18AC, 0.0f, "ship side effect turn point x"},
      {0x8C0D18B0, 40.0f, "ship side effect turn point y"},
      {0x8C0D18B4, 0.0f, "ship side effect turn point z"},
      // The results panel and its lines.
      {0x8C07AFE0, 320.0f, "results panel x"},
      {0x8C07AFE4, 240.0f, "results panel y"},
      {0x8C07AFE8, 0.75f, "results panel depth"},
      {0x8C07A810, 0.625f, "results line depth"},
      {0x8C07AA6C, 120.0f, "results line y: the boss bonus"},
      {0x8C07AAE4, 150.0f, "results line y: the bonus"},
      {0x8C07AC48, 200.0f, "results line y: the stage score"},
      {0x8C07AC94, 230.0f, "results line y: the score"},
      {0x8C07AC9C, 260.0f, "results line y: the chain"},
      {0x8C07ACD4, 310.0f, "results line y: the rank"},
      {0x8C07AD14, 340.0f, "results line y: the rank's text"},
      {0x8C07B180, 200.0f, "results line y: the closing's first"},
      {0x8C07B18C, 240.0f, "results line y: the closing's second"},
  };
  literals(image, table);
  // The results' texts and number formats.
  image.u8(0x8C0D1558, 0, "the text before the results' texts: its end");
  image.u8(0x8C0D1559, 0, "the text before the results' texts: its end");
  image.u8(0x8C0D155A, 0, "the text before the results' texts: its end");
  image.text(0x8C0D155B, "BOSS TIME BONUS", "results text: the boss bonus");
  for (uint32_t a = 0x8C0D156B; a < game::stage::kResultsNumberFormat; ++a)
    image.u8(a, 0, "results text padding");
  image.text(game::stage::kResultsNumberFormat, "%d", "results number format");
  image.text(game::stage::kResultsChainsFormat, "%d CHAIN %d CHAIN", "results chains format, two players");
  image.text(game::stage::kResultsChainFormat, "MAX CHAIN %d", "results chain format");
  for (uint32_t a = 0x8C0D1590; a < 0x8C0D1592; ++a)
    image.u8(a, 0, "results text padding");
  image.text(0x8C0D1592, "STAGE SCORE", "results text: the stage score");
  for (uint32_t a = 0x8C0D159E; a < 0x8C0D15AB; ++a)
    image.u8(a, 0, "results text padding");
  image.text(0x8C0D15AB, "RANK", "results text: the rank");
  for (uint32_t a = 0x8C0D15B0; a < 0x8C0D15BA; ++a)
    image.u8(a, 0, "results text padding");
  // The fourteen rank texts, best first.
  constexpr uint32_t kRankNames = kNamesArea + 0x17C0;
  const char* const ranks[game::stage::kRankTextCount] = {"SS", "S", "A+", "A", "A-", "B+", "B",
                                                         "B-", "C+", "C", "C-", "D+", "D", "E"};
  for (uint32_t r = 0; r < game::stage::kRankTextCount; ++r) {
    image.text(kRankNames + 4 * r, ranks[r], "rank text");
    image.pointer(game::stage::kRankTexts + 4 * r, kRankNames + 4 * r, "rank text");
  }
  image.text(0x8C0D1048, "%d", "chain bonus label format");
  // The explosions' three animations (flags & 3 from 0 to 2; the flash
  // scales follow them), each six frames of two updates on the common
  // bank's group 8, the last ending it.
  constexpr uint32_t kExplosionFrames = kNamesArea + 0xC00;
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t table_at = kExplosionFrames + 48 * k;
    image.pointer(game::effects::kExplosionFrameTables + 4 * k, table_at, "explosion animation");
    for (uint32_t f = 0; f < 6; ++f) {
      image.u32(table_at + 8 * f, 0x00010800 + 2 * k + (f & 1), "explosion animation: its sprite");
      image.u32(table_at + 8 * f + 4, f < 5 ? 2 : 0x80000002, "explosion animation: updates, the last ends it");
    }
  }
  // A homing bullet's hit shape: one sphere of 3 about its centre.
  sphere_list(image, 0x8C0D1458, kNamesArea + 0xD00, 3.0f, "homing bullet hit shape list");
  // The words an entry of each kind takes in the placed-sphere pool, which
  // the collision pass steps by from a list's sphere to the next: kinds 0
  // and 1 are placed as one sphere of 16 bytes (x, y, z, radius); kind 2
  // places none.
  for (uint32_t k = 0; k < 3; ++k)
    image.u32(game::enemies::kHitEntryWords + 4 * k, k < 2 ? 4 : 0, "placed-sphere words by hit entry kind");
  // The sounds of hits by kind and of node-tree enemies' deaths.
  for (uint32_t k = 0; k < 4; ++k)
    image.u16(game::enemies::kHitSoundNumbers + 2 * k, static_cast<uint16_t>(4 + k), "hit sound by kind");
  for (uint32_t k = 0; k < 8; ++k)
    image.u16(game::enemies::kTreeDeathSounds + 2 * k, static_cast<uint16_t>(11 + (k & 3)), "tree enemy death sound");
}

// A script record's 64 parameter bytes: the position, the angles, the
// floats from byte 24 on, and the bytes from 56 on.
struct Params {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int32_t angles[3] = {0, 0, 0};
  float words[8] = {};   // bytes 24 to 55
  uint8_t bytes[8] = {}; // bytes 56 to 63
};

std::vector<uint8_t> param_bytes(const Params& p) {
  std::vector<uint8_t> out;
  for (const float f : {p.x, p.y, p.z})
    put32(out, bits(f));
  for (const int32_t a : p.angles)
    put32(out, static_cast<uint32_t>(a));
  for (const float f : p.words)
    put32(out, bits(f));
  out.insert(out.end(), std::begin(p.bytes), std::end(p.bytes));
  return out;
}

// One record of a spawn script: the scroll position it waits for, the
// function it calls and that function's parameters.
struct Spawn {
  int32_t scroll;
  uint32_t function;
  Params params;
  const char* note;
};

void script(ImageData& image, uint32_t list, uint32_t first, std::initializer_list<Spawn> rows) {
  uint32_t i = first;
  for (const Spawn& row : rows) {
    const std::vector<uint8_t> bytes = param_bytes(row.params);
    write_script_record(list, i++, {.flags = 0x0001, .value = row.scroll, .function = row.function, .params = bytes},
                        &image);
  }
  write_script_record(list, i, {.flags = 0x8000}, &image);
}

// A hit-shape list of one sphere of radius r about the origin: its tag
// (a sphere, the last), its pointer and the sphere.
void sphere_list(ImageData& image, uint32_t list, uint32_t sphere, float r, const std::string& note) {
  image.u8(list, 0x81, note + ": one sphere, the last");
  image.pointer(list + 4, sphere, note + " sphere");
  const float xyzr[4] = {0.0f, 0.0f, 0.0f, r};
  for (uint32_t i = 0; i < 4; ++i)
    image.f32(sphere + 4 * i, xyzr[i], note + " sphere");
}

// Chapter 1's own data past the left band's and the ships': the path, the
// spheres of the hit-shape lists, a word the program eases to wait, the new
// banks' file names.
constexpr uint32_t kCh1Path = kNamesArea + 0x1000, kCh1WaitWord = kNamesArea + 0x10F0,
                   kCh1RankTable = kNamesArea + 0x10A0, kCh1Spheres = kNamesArea + 0x1100,
                   kCh1FileNames = kNamesArea + 0x1300;
// Background 01's bank: its name and its models' file names, then its file
// list.
constexpr uint32_t kCh1Bg09Name = kNamesArea + 0x1480, kCh1Bg09Files = kNamesArea + 0x14E0;

// The functions that spawn records and the program call.
constexpr uint32_t kEnemy02Spawn = 0x8C08B0F8, kModelPass = 0x8C08A748, kModelRise = 0x8C08A9A8,
                   kTreeModel = 0x8C08B3EC, kSway2 = 0x8C08E654, kCircler = 0x8C08CE40, kEnemy03Pair = 0x8C08B4C4,
                   kEnemy04Pair = 0x8C08E100, kEnemy01Wave = testkit::callee::kEnemy01Wave;

// The waves of scripts 1 to 5 and the tables and literals their enemies
// read: enemy 02's other two movements, the passing and rising models, the
// tree, the second sway enemies and the circlers, enemy 03's pair with both
// attacks, enemy 04's pair with its turrets.
void road_ch1_waves(ImageData& image) {
  using namespace game::chapter1::stage;
  // Enemy 02: its muzzle, flash and hit shapes; movement 1 (turns to the
  // player, fires a stream, leaves) and movement 2 (swings about x 0).
  const Literal enemy02[] = {{kCh1Enemy02Muzzle, 0.0f, "enemy 02 muzzle x"},
                             {kCh1Enemy02Muzzle + 4, -6.0f, "enemy 02 muzzle y"},
                             {kCh1Enemy02Muzzle + 8, 0.0f, "enemy 02 muzzle z"},
                             {kCh1Enemy02Flash, 1.0f, "enemy 02 flash scale x"},
                             {kCh1Enemy02Flash + 4, 1.0f, "enemy 02 flash scale y"},
                             {0x8C08A520, 0.5f, "enemy 02 fall on death"},
                             {0x8C08A528, 3.0f, "enemy 02 first explosion shift"},
                             {0x8C08A530, 1.0f, "enemy 02 explosions' x spread"},
                             {0x8C08A534, 1.0f, "enemy 02 explosions' y and scale spread"},
                             {0x8C08A53C, 1.0f, "enemy 02 explosions' scale"},
                             {0x8C08A544, 0.95f, "enemy 02 explosions' drag"},
                             {0x8C08A548, 6.0f, "enemy 02 second explosion shift"},
                             {0x8C08ADE0, 0.96f, "enemy 02 movement 1 damping"},
                             {0x8C08ADEC, 0.5f, "enemy 02 movement 1 shot speed spread"},
                             {0x8C08ADF0, 2.5f, "enemy 02 movement 1 shot speed"},
                             {0x8C08ADF8, 0.125f, "enemy 02 movement 1 leaving acceleration"},
                             {0x8C08ADFC, 512.0f, "enemy 02 movement 1 bank factor"},
                             {0x8C08B04C, 3.0f, "enemy 02 movement 2 fall speed limit"},
                             {0x8C08B050, 0.0625f, "enemy 02 movement 2 fall acceleration"},
                             {0x8C08B05C, 2048.0f, "enemy 02 movement 2 bank factor"},
                             {0x8C08B064, 0.5f, "enemy 02 movement 2 shot speed spread"},
                             {0x8C08B068, -2.0f, "enemy 02 movement 2 shot y speed"},
                             {0x8C08B074, 1.0f, "enemy 02 movement 2 depth factor"}};
  literals(image, enemy02);
  sphere_list(image, kCh1Enemy02Shapes, kCh1Spheres, 10.0f, "enemy 02 hit shapes A");
  sphere_list(image, kCh1Enemy02Shapes + 8, kCh1Spheres + 16, 10.0f, "enemy 02 hit shapes B");
  // Script 1 goes on after its ring and first enemy 02 with enemy 02's
  // other movements.
  script(image, kCh1Script1, 6,
         {{450,
           kEnemy02Spawn,
           {.x = 60.0f, .y = 120.0f, .words = {0.0f, -2.0f}, .bytes = {1, 1, 4}},
           "enemy 02, movement 1: a stream of four"},
          {520,
           kEnemy02Spawn,
           {.x = 0.0f, .y = 130.0f, .words = {0.0f, -1.0f, 0.0f, 40.0f, 0.0f}, .bytes = {0, 2, 0, 4}},
           "enemy 02, movement 2: swings 40 about x 0"}});

  // The passing and rising models, the tree with its glows.
  const Literal models[] = {{0x8C08A740, 256.0f, "passing model bank factor"},
                            {0x8C08AA50, 10.0f, "rising model depth"},
                            {0x8C08AA54, 0.25f, "rising model depth speed"},
                            {0x8C08A98C, 0.0f, "rising model weave centre"},
                            {0x8C08A990, 200.0f, "rising model end height"},
                            {0x8C08A998, 1.5f, "rising model climb"},
                            {0x8C08A99C, 0.05f, "rising model acceleration"},
                            {0x8C08A9A0, 512.0f, "rising model bank factor"},
                            {0x8C08B3D8, -1.0f, "tree model drift"},
                            {kCh1GlowPoints, 10.0f, "glow point 1 x"},
                            {kCh1GlowPoints + 4, 20.0f, "glow point 1 y"},
                            {kCh1GlowPoints + 8, 0.0f, "glow point 1 z"},
                            {kCh1GlowPoints + 12, -10.0f, "glow point 2 x"},
                            {kCh1GlowPoints + 16, 20.0f, "glow point 2 y"},
                            {kCh1GlowPoints + 20, 0.0f, "glow point 2 z"},
                            {0x8C08B2A0, 0.5f, "glow scale k1"},
                            {0x8C08B2A4, 1.0f, "glow scale k2"},
                            {0x8C08B2C0, 2.0f, "glow outer sprite y"},
                            {0x8C08B2BC, 1.0f, "glow outer sprite z"},
                            // The circlers.
                            {0x8C08CF08, 2.0f, "circler literal"},
                            {0x8C08CF0C, 30.0f, "circler radius"},
                            {0x8C08CF14, 0.0f, "circler literal"},
                            {0x8C08CF1C, 6.0f, "circler literal"},
                            {0x8C08CE20, 0.5f, "circler literal"},
                            {0x8C08CE28, 3.0f, "circler literal"},
                            {0x8C08CE30, 2.0f, "circler literal"},
                            {0x8C08CE34, 0.25f, "circler literal"},
                            {0x8C08CE38, 1.0f, "circler literal"}};
  literals(image, models);
  // Script 2: passing and rising models, the tree, two second sway enemies
  // and two circlers.
  script(image, kCh1Script2, 0,
         {{620, kModelPass, {.x = -60.0f, .y = -100.0f, .words = {0.5f, 1.5f}}, "a passing model"},
          {640, kModelRise, {.x = 40.0f, .y = -60.0f, .bytes = {1, 1, 0}}, "a rising model"},
          {660, kModelRise, {.x = -40.0f, .y = -60.0f, .bytes = {0, 0, 1}}, "a rising model"},
          {680, kTreeModel, {.x = 700.0f, .y = 40.0f, .z = 100.0f}, "the tree, ahead of the view"},
          {700, kSway2, {.x = 0.0f, .y = 130.0f, .words = {-30.0f, 40.0f, -1.5f}, .bytes = {0, 0, 2}}, "sway 2"},
          {710, kSway2, {.x = 0.0f, .y = 130.0f, .words = {30.0f, 40.0f, -1.5f}, .bytes = {1, 0x80, 2}}, "sway 2"},
          {760, kCircler, {.words = {-20.0f, 40.0f}, .bytes = {0, 0x40}}, "a circler"},
          {780, kCircler, {.words = {20.0f, 40.0f}, .bytes = {1, 0xC0}}, "a circler"}});

  // Enemy 03's pair: attack kind 0 from the right with its orbiters, kind 1
  // from the left with its ring; its set-ups, emitters and hit shapes.
  image.code_table(kCh1Enemy03Inits, {0x8C08BC38, 0x8C08C45C}, "enemy 03 set-ups");
  const Params pair[2] = {
      {.x = 50.0f, .y = 150.0f, .words = {50.0f, 60.0f, 0.0f}, .bytes = {0, 30, 0, 0, 0, 0, 0, 0}},
      {.x = -50.0f, .y = 150.0f, .words = {-50.0f, 70.0f, 0.0f}, .bytes = {1, 0, 0, 0, 0, 0, 0, 1}}};
  for (uint32_t i = 0; i < 2; ++i) {
    const std::vector<uint8_t> bytes = param_bytes(pair[i]);
    for (uint32_t b = 0; b < 64; ++b)
      image.u8(kCh1Enemy03Pairs + 64 * i + b, bytes[b], "enemy 03 pair parameters");
  }
  for (uint32_t e = 0; e < 19; ++e) {
    const float angle = static_cast<float>(e) * 0.33f;
    image.f32(kCh1Enemy03Emitters + 16 * e, 12.0f * std::cos(angle), "enemy 03 emitter x");
    image.f32(kCh1Enemy03Emitters + 16 * e + 4, -12.0f * std::sin(angle), "enemy 03 emitter y");
    image.f32(kCh1Enemy03Emitters + 16 * e + 8, 0.0f, "enemy 03 emitter z");
    image.u32(kCh1Enemy03Emitters + 16 * e + 12, static_cast<uint32_t>(static_cast<int32_t>(e) * 0x400 - 0x2400),
              "enemy 03 emitter bullet angle");
  }
  const Literal enemy03[] = {{kCh1Enemy03Emitter1, 0.0f, "enemy 03 laser emitter x"},
                             {kCh1Enemy03Emitter1 + 4, -14.0f, "enemy 03 laser emitter y"},
                             {kCh1Enemy03Emitter1 + 8, 0.0f, "enemy 03 laser emitter z"},
                             {0x8C08C6F8, 1400.0f, "enemy 03 comeback scroll mark"},
                             {0x8C08B4B8, 1500.0f, "enemy 03 watch scroll mark"},
                             {0x8C08B744, 0.0f, "enemy 03 glows depth"},
                             {0x8C08B854, 0.5f, "enemy 03 approach easing, kind 0"},
                             {0x8C08BA64, 2.0f, "enemy 03 volley speed"},
                             {0x8C08BA6C, 1.0f, "enemy 03 volley effects scale"},
                             {0x8C08BB40, 0.25f, "enemy 03 burst speed step"},
                             {0x8C08BB44, 1.5f, "enemy 03 burst speed"},
                             {0x8C08B9B8, 1.0f, "enemy 03 cycle effects scale"},
                             {0x8C08B9B0, 0.0f, "enemy 03 cycle effects depth"},
                             {0x8C08B9C0, 1200.0f, "enemy 03 last cycle scroll mark"},
                             {0x8C08BC10, 3.0f, "enemy 03 kind 0 leaving speed"},
                             {0x8C08BC14, 0.05f, "enemy 03 kind 0 leaving acceleration"},
                             {0x8C08BC18, 1000.0f, "enemy 03 kind 0 leaving roll"},
                             {0x8C08C438, 0.5f, "enemy 03 approach easing, kind 1"},
                             {0x8C08C450, 3.0f, "enemy 03 kind 1 leaving speed"},
                             {0x8C08C454, 0.05f, "enemy 03 kind 1 leaving acceleration"},
                             {0x8C08C4BC, 60.0f, "enemy 03 ring start x"},
                             {0x8C08C4C0, 0.0f, "enemy 03 ring start z"},
                             {0x8C08CBB4, 16.0f, "orbit radius"},
                             {0x8C08CAE8, 3.0f, "orbiter literal"},
                             {0x8C08CAF0, 2.0f, "orbiter literal"},
                             {0x8C08CAF4, 0.5f, "orbiter drift"},
                             {0x8C08CAF8, 1.0f, "orbiter literal"}};
  literals(image, enemy03);
  sphere_list(image, kCh1Enemy03Shapes, kCh1Spheres + 32, 20.0f, "enemy 03 hit shapes A");
  sphere_list(image, kCh1Enemy03Shapes + 8, kCh1Spheres + 48, 20.0f, "enemy 03 hit shapes B");
  script(image, kCh1Script3, 0, {{900, kEnemy03Pair, {}, "enemy 03's pair"}});

  // Enemy 04's pair on its loop of 400 (legs of 100 along x between x 50
  // and -50, y 60 and -40), its turrets and their rows.
  const Literal enemy04[] = {{0x8C08D508, 1.0f, "enemy 04 route factor"},
                             {0x8C08D50C, 100.0f, "enemy 04 route leg along x"},
                             {0x8C08D510, 50.0f, "enemy 04 route x 0"},
                             {0x8C08D514, 60.0f, "enemy 04 route y 0"},
                             {0x8C08D518, 200.0f, "enemy 04 route end of leg 2"},
                             {0x8C08D51C, -50.0f, "enemy 04 route x 1"},
                             {0x8C08D520, -40.0f, "enemy 04 route y 1"},
                             {0x8C08D524, 0.0f, "enemy 04 route z"},
                             {0x8C08E168, 200.0f, "enemy 04 second route position"},
                             // Long enough for a late enemy (one of the pair shot down
                             // early) to fly in, hold and leave: one left behind
                             // when its pair ends stays, and is drawn from bank 2
                             // after the boss area frees it.
                             {0x8C08E0F0, 3300.0f, "enemy 04 pair scroll limit"},
                             {0x8C08E0F8, 2.0f, "enemy 04 pair speed cap"},
                             {0x8C08E0FC, 0.125f, "enemy 04 pair acceleration"},
                             {0x8C08DFF8, 1.5f, "enemy 04 second start x factor"},
                             {0x8C08DFFC, 200.0f, "enemy 04 start y"},
                             {0x8C08E000, 210.0f, "enemy 04 late start y"},
                             {0x8C08E004, 0.0f, "enemy 04 late start z"},
                             {0x8C08DAE8, 80.0f, "enemy 04 fly-in end y"},
                             {0x8C08DB94, 0.5f, "enemy 04 fly-in weight"},
                             {0x8C08DC8C, 0.5f, "enemy 04 settling weight"},
                             {0x8C08DDA0, 300.0f, "enemy 04 travel before leaving"},
                             {0x8C08DDA8, 0.9f, "enemy 04 keep factor"},
                             {0x8C08DDAC, 0.1f, "enemy 04 velocity factor"},
                             {0x8C08DDB0, 100.0f, "enemy 04 angle scale"},
                             {0x8C08D994, 5.0f, "enemy 04 first explosion y"},
                             {0x8C08D9A0, 10.0f, "enemy 04 explosions' x spread"},
                             {0x8C08D9AC, 1.0f, "enemy 04 explosions' x speed spread"},
                             {0x8C08D9B0, 1.0f, "enemy 04 explosions' y speed spread"},
                             {0x8C08D9B4, 0.5f, "enemy 04 explosions' fall"},
                             {0x8C08D9BC, 1.5f, "enemy 04 explosions' scale"},
                             {0x8C08D9C0, 0.95f, "enemy 04 explosions' drag"},
                             {0x8C08D9C8, 5.0f, "enemy 04 explosions' y step"},
                             {0x8C08D9CC, 1000.0f, "enemy 04 replaced below this distance"},
                             {0x8C08D9D0, 20.0f, "enemy 04 replacement distance"},
                             {0x8C08D788, 0.0f, "enemy 04 height term"},
                             {0x8C08D78C, 0.0f, "enemy 04 height term"},
                             {0x8C08D730, 0.0f, "enemy 04 matrix depth"},
                             {0x8C08D5F4, 0.1f, "enemy 04 node 0 ease"},
                             {0x8C08D5F8, 20.0f, "enemy 04 node 0 z distance"},
                             {0x8C08D5FC, 10.0f, "enemy 04 node 0 y distance"},
                             {0x8C08D604, 100.0f, "enemy 04 node 0 angle scale"},
                             {0x8C08D568, 0.1f, "enemy 04 node 1 ease"},
                             {0x8C08D56C, 100.0f, "enemy 04 node 1 angle scale"},
                             {0x8C08D26C, 2.0f, "turret death literal"},
                             {kCh1TurretMuzzle, 0.0f, "turret muzzle x"},
                             {kCh1TurretMuzzle + 4, -4.0f, "turret muzzle y"},
                             {kCh1TurretMuzzle + 8, 0.0f, "turret muzzle z"},
                             {0x8C08D3C4, 2.0f, "turret fire 0 speed"},
                             {0x8C08D47C, 2.5f, "turret fire 1 speed"},
                             {0x8C08D3D0, 1.0f, "turret fire 0 flash scale"},
                             {0x8C08D488, 1.0f, "turret fire 1 flash scale"},
                             {0x8C08D3CC, 0.0f, "turret fire 0 flash depth"},
                             {0x8C08D484, 0.0f, "turret fire 1 flash depth"}};
  literals(image, enemy04);
  image.code_table(kCh1TurretHitInit, {0x8C07904C}, "the turrets' hit-record initialiser");
  sphere_list(image, kCh1Enemy04ShapeA, kCh1Spheres + 64, 24.0f, "enemy 04 hit shapes A");
  sphere_list(image, kCh1Enemy04ShapeB, kCh1Spheres + 80, 24.0f, "enemy 04 hit shapes B");
  sphere_list(image, kCh1Spheres + 0xC0, kCh1Spheres + 96, 5.0f, "turret hit shapes A");
  sphere_list(image, kCh1Spheres + 0xC8, kCh1Spheres + 112, 5.0f, "turret hit shapes B");
  image.pointer(0x8C08D31C, kCh1Spheres + 0xC0, "turret hit shapes A");
  image.pointer(0x8C08D318, kCh1Spheres + 0xC8, "turret hit shapes B");
  for (uint32_t i = 0; i < 12; ++i) {
    const float x = -22.0f + 4.0f * static_cast<float>(i);
    const uint32_t row = kCh1TurretRowsLate + 16 * i;
    image.f32(row, x, "late turret x");
    image.f32(row + 4, i % 2 == 0 ? 6.0f : -6.0f, "late turret y");
    image.f32(row + 8, 0.0f, "late turret z");
    image.u32(row + 12, i < 6 ? 0x4000u : 0xFFFFC000u, "late turret angle");
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const float x = -14.0f + 4.0f * static_cast<float>(i);
    const uint32_t row = kCh1TurretRowsPair + 16 * i;
    image.f32(row, x, "turret x");
    image.f32(row + 4, i % 2 == 0 ? 6.0f : -6.0f, "turret y");
    image.f32(row + 8, 0.0f, "turret z");
    image.u32(row + 12, i < 4 ? 0x4000u : 0xFFFFC000u, "turret angle");
  }
  script(image, kCh1Script4, 0, {{1550, kEnemy04Pair, {}, "enemy 04's pair"}});
  // Script 5: a last enemy 01 wave before the boss area, and one enemy 01 of
  // the model kind (byte 58 set) that falls past the view's right edge, out
  // of the players' reach, and leaves when it turns.
  Params model_kind{.x = 600.0f, .y = 100.0f, .words = {0.0f, -2.0f}};
  model_kind.bytes[2] = 1;
  script(image, kCh1Script5, 0,
         {{2250, kEnemy01Wave, {}, "a last enemy 01 wave"},
          {2260, testkit::callee::kEnemy01Spawn, model_kind, "an enemy 01 of the model kind"}});
}

// The banks of the later sets: OBJ00 (enemy 04 and its turret), BG02, BG02B
// and BG03, each a few models in directory 3.
void road_ch1_banks(ImageData& image, DiscBuilder& disc) {
  using game::chapter1::stage::kCh1BankNames;
  // Enemy 04 and its turrets on orange and white, the scenery on greys,
  // greens and violet, the boss on magenta and blue; the boss's body plays
  // its motions 0 to 16.
  const ModelLook large{.page = "S1OBJ0T", .size = 8.0f, .last = Skin::coloured};
  const ModelLook bg02{.page = "S1BG02T", .size = 30.0f, .last = Skin::user};
  const ModelLook bg2b{.page = "S1BG2BT", .size = 30.0f, .last = Skin::user};
  const ModelLook bg03{.page = "S1BG03T", .size = 30.0f, .last = Skin::user};
  const ModelLook boss{.page = "S1BOSST", .size = 6.0f, .last = Skin::coloured};
  bank(image, disc,
       {.name_at = kCh1BankNames + 0x12,
        .name = "STG1OBJ0",
        .list_at = 0x8C0DA7C4,
        .directory = 3,
        .models = {{"S1OBJ0A.NJ", model_file(7, 30, 12.0f, large)},
                   {"S1OBJ0B.NJ", model_file(2, 20, 8.0f, large)},
                   {"S1OBJ0C.NJ", model_file(2, 20, 8.0f, large)},
                   {"S1OBJ0D.NJ", model_file(2, 20, 4.0f, large)}},
        .names_at = kCh1FileNames,
        .pages = {{"S1OBJ0T", pvr_file(0x550, 0xFC00, 0xFFFF, 4)}}});
  bank(image, disc,
       {.name_at = kCh1BankNames + 0x26,
        .name = "STG1BG02",
        .list_at = 0x8C0DAAD4,
        .directory = 3,
        .models = {{"S1BG02A.NJ", model_file(2, 20, 60.0f, bg02)},
                   {"S1BG02B.NJ", model_file(2, 20, 60.0f, bg02)},
                   {"S1BG02C.NJ", model_file(2, 20, 60.0f, bg02)}},
        .names_at = kCh1FileNames + 0x40,
        .pages = {{"S1BG02T", pvr_file(0x551, 0x8410, 0x4208, 8)}}});
  bank(image, disc,
       {.name_at = kCh1BankNames + 0x2F,
        .name = "STG1BG2B",
        .list_at = 0x8C0DAB44,
        .directory = 3,
        .models = {{"S1BG2BA.NJ", model_file(2, 20, 60.0f, bg2b)}},
        .names_at = kCh1FileNames + 0x70,
        .pages = {{"S1BG2BT", pvr_file(0x552, 0x04A0, 0x8410, 8)}}});
  bank(image, disc,
       {.name_at = kCh1BankNames + 0x39,
        .name = "STG1BG03",
        .list_at = 0x8C0DAB7C,
        .directory = 3,
        .models = {{"S1BG03A.NJ", model_file(2, 20, 60.0f, bg03)}},
        .names_at = kCh1FileNames + 0x80,
        .pages = {{"S1BG03T", pvr_file(0x553, 0x780F, 0x0000, 8)}}});
  // The boss bank in slot 3 after OBJ01: the body of 12 nodes (node n is
  // record n) with its 17 motions, the shell, the helper, part B's model
  // with its motion, the part A model.
  bank(
      image, disc,
      {.name_at = kCh1BankNames + 0x42,
       .name = "STG1BOSS",
       .list_at = 0x8C0DABB8,
       .directory = 3,
       .models = {{"S1BOSSA.NJ", model_file(12, 40, 10.0f,
                                            {.page = "S1BOSST", .size = 10.0f, .last = Skin::coloured, .motions = 17})},
                  {"S1BOSSB.NJ", model_file(2, 20, 4.0f, boss)},
                  {"S1BOSSC.NJ", model_file(2, 20, 6.0f, boss)},
                  {"S1BOSSD.NJ", model_file(2, 30, 8.0f, boss)},
                  {"S1BOSSE.NJ", model_file(2, 20, 8.0f, boss)}},
       .names_at = kCh1FileNames + 0x90,
       .pages = {{"S1BOSST", pvr_file(0x554, 0xF81F, 0x001F, 4)}}});
  // Background 01's bank in slot 9, which the stage program loads by itself:
  // four models of three nodes (the third, 0x90002, is the one whose strips
  // scroll), on a page of cyan and dark teal.
  const ModelLook bg09{.page = "S1BG09T", .size = 30.0f, .last = Skin::user};
  bank(image, disc,
       {.name_at = kCh1Bg09Name,
        .name = "STG1BG09",
        .list_at = kCh1Bg09Files,
        .directory = 3,
        .models = model_files("S1BG09", {3, 3, 3, 3}, 60.0f, bg09),
        .names_at = kCh1Bg09Name + 16,
        .pages = {{"S1BG09T", pvr_file(0x555, 0x07FF, 0x0208, 8)}}});
}

// The boss: its place and node scales, its attacks, closing phase, helpers,
// shells and homing shots; its hit shapes. Then the ship sequence's poses
// and the results' rank table.
void road_ch1_boss(ImageData& image) {
  image.f32(0x8C06D3C8, 1.0f / 32768.0f, "random float scale");
  constexpr uint32_t kBossSphere = kCh1Spheres + 0x100;
  const float sphere[4] = {0.0f, 0.0f, 0.0f, 24.0f};
  for (uint32_t i = 0; i < 4; ++i)
    image.f32(kBossSphere + 4 * i, sphere[i], "boss hit sphere");
  for (const uint32_t list : {0x8C0DA32Cu, 0x8C0DA394u, 0x8C0DA40Cu, 0x8C0DA484u, 0x8C0DA4ACu, 0x8C0DA4B4u, 0x8C0DA4C8u,
                              0x8C0DA4D0u, 0x8C0DA4E4u, 0x8C0DA4ECu, 0x8C0DA4F4u}) {
    image.u32(list, 0x81, "boss hit shape list: one sphere, the last");
    image.pointer(list + 4, kBossSphere, "boss hit shape list's sphere");
  }
  const Literal boss[] = {{0x8C0914BC, 60.0f, "boss start y"},
                          {0x8C0914C0, 3.0f, "boss glow base"},
                          {0x8C091240, 0.5f, "boss part B drift y"},
                          {0x8C09123C, 0.25f, "boss part B drift z"},
                          {0x8C08EB14, 1.0f, "boss part B scale"},
                          {0x8C08EB1C, 2.0f, "boss part B offset"},
                          {0x8C08EA9C, 1.0f, "boss part A scale"},
                          {0x8C08EAA4, 3.0f, "boss part A offset"},
                          {0x8C0900FC, 1.0f, "boss opening motion step"},
                          {0x8C09019C, 5.0f, "boss opening sound frame"},
                          {0x8C0901A8, 1.0f, "boss part A motion step"},
                          {0x8C09033C, 0.0f, "boss part A fan depth"},
                          {0x8C090340, 2.0f, "boss fan speed"},
                          {0x8C0903B8, 2.5f, "boss fan speed"},
                          {0x8C090414, 3.0f, "boss fan speed"},
                          {0x8C0904B8, 3.5f, "boss fan speed"},
                          {0x8C0908BC, 0.0f, "boss fan literal"},
                          {0x8C090828, 8.0f, "boss shock ring size"},
                          {0x8C090B1C, 2.5f, "boss part B fan speed"},
                          {0x8C09115C, 4.0f, "boss escape top climb"},
                          {0x8C091160, 0.125f, "boss escape climb step"},
                          {0x8C091164, 200.0f, "boss escape height"},
                          {0x8C091070, 0.0f, "boss death burst depth"},
                          {0x8C09107C, 1.0f, "boss death motion step"},
                          {0x8C0910B0, 0.5f, "boss death sink"},
                          {0x8C08F294, 16.0f, "boss closing literal"},
                          {0x8C08F298, 4.0f, "boss closing literal"},
                          {0x8C08F29C, 60.0f, "boss closing place y"},
                          {0x8C08F2A0, 1024.0f, "boss closing literal"},
                          {0x8C08F2A4, 32768.0f, "boss closing literal"},
                          {0x8C08F360, -8.0f, "boss closing literal"},
                          {0x8C0DA24C, -30.0f, "boss helper place x"},
                          {0x8C0DA250, 20.0f, "boss helper place y"},
                          {0x8C0DA254, 0.0f, "boss helper place z"},
                          {0x8C0DA258, 30.0f, "boss helper place x"},
                          {0x8C0DA25C, 20.0f, "boss helper place y"},
                          {0x8C0DA260, 0.0f, "boss helper place z"},
                          {0x8C08F5A0, 0.5f, "boss closing shell motion step: the motion outlasts the salvo at its frame 64"},
                          {0x8C08F620, 0.0f, "boss closing literal"},
                          {0x8C08F62C, 30.0f, "boss closing literal"},
                          {0x8C08F634, 0.0f, "boss closing literal"},
                          {0x8C08F7A8, 4.0f, "boss closing literal"},
                          {0x8C08F870, 2.0f, "boss closing literal"},
                          {0x8C08F8F4, 1.0f, "boss closing literal"},
                          {0x8C08F940, 5.0f, "boss closing literal"},
                          {0x8C08F9B8, 10.0f, "boss closing literal"},
                          {0x8C08F9BC, 1.0f, "boss closing literal"},
                          {0x8C08F9C4, 0.5f, "boss closing literal"},
                          {0x8C08FBCC, 20.0f, "boss closing literal"},
                          {0x8C08FBD0, 0.5f, "boss closing literal"},
                          {0x8C08FBD4, 3.0f, "boss closing literal"},
                          {0x8C08FBD8, 0.25f, "boss closing literal"},
                          {0x8C08FBDC, 0.125f, "boss closing literal"},
                          {0x8C08FB40, 12.0f, "boss closing literal"},
                          {0x8C08FB4C, 6.0f, "boss closing literal"},
                          {0x8C08FC20, 1.0f, "boss closing literal"},
                          {0x8C08FD24, 0.5f, "boss closing literal"},
                          {0x8C08F144, 1.5f, "boss closing literal"},
                          {0x8C08F148, 0.5f, "boss closing literal"},
                          {0x8C08F14C, 2.0f, "boss closing literal"},
                          {0x8C08F204, 0.75f, "boss closing literal"},
                          {0x8C08F208, 0.5f, "boss closing literal"},
                          {0x8C08F20C, 0.25f, "boss closing literal"},
                          {0x8C08F210, 9.0f, "boss closing literal"},
                          {0x8C08F3E0, 1.25f, "boss closing literal"},
                          {0x8C08FDFC, 1.75f, "boss closing literal"},
                          {0x8C08F490, 3.0f, "boss closing literal"},
                          {0x8C08F494, 1.0f, "boss closing literal"},
                          {0x8C08F49C, 0.5f, "boss closing literal"},
                          {0x8C08F4A0, 0.25f, "boss closing literal"},
                          {0x8C08F4AC, 1.0f, "boss closing literal"},
                          {0x8C0DA2D0, 0.0f, "boss shells literal"},
                          {0x8C0DA2D4, 0.0f, "boss shells literal"},
                          {0x8C0DA2D8, 0.0f, "boss shells literal"},
                          {0x8C0DA234, 4.0f, "boss shells literal"},
                          {0x8C0DA238, -2.0f, "boss shells literal"},
                          {0x8C0DA23C, 0.0f, "boss shells literal"},
                          {0x8C0DA240, 0.0f, "boss shells literal"},
                          {0x8C0DA244, -6.0f, "boss shells literal"},
                          {0x8C0DA248, 1.0f, "boss shells literal"},
                          {0x8C0DA2E4, 1.0f, "boss flash scale x"},
                          {0x8C0DA2E8, 1.0f, "boss flash scale y"},
                          {0x8C09184C, 1.0f, "boss helper literal"},
                          {0x8C091850, 0.0f, "boss helper literal"},
                          {0x8C091858, 2.0f, "boss helper literal"},
                          {0x8C09185C, 0.5f, "boss helper literal"},
                          {0x8C091864, 256.0f, "boss helper literal"},
                          {0x8C0DA4BC, 0.0f, "boss helper point"},
                          {0x8C0DA4C0, 0.0f, "boss helper point"},
                          {0x8C0DA4C4, 0.0f, "boss helper point"},
                          {0x8C091F34, 1.0f, "boss shell literal"},
                          {0x8C091DD0, 0.5f, "boss shell literal"},
                          {0x8C091DD4, 0.25f, "boss shell literal"},
                          {0x8C091DDC, 0.0625f, "boss shell literal"},
                          {0x8C091DE0, 1.5f, "boss shell literal"},
                          {0x8C091DE8, 2.0f, "boss shell literal"},
                          {0x8C091B04, 0.0f, "boss shell literal"},
                          {0x8C091B0C, 0.0f, "boss shell literal"},
                          {0x8C091B24, 0.0f, "boss shell literal"},
                          {0x8C091B28, 0.0f, "boss shell literal"},
                          {0x8C091B2C, 0.0f, "boss shell literal"},
                          {0x8C091B30, 1.0f, "boss shell literal"},
                          {0x8C091B34, 1.0f, "boss shell literal"},
                          {0x8C091B38, 1.0f, "boss shell literal"},
                          {0x8C091B3C, 1.0f, "boss shell literal"},
                          {0x8C091B40, 1.0f, "boss shell literal"},
                          {0x8C0922DC, -200.0f, "boss homing area left"},
                          {0x8C0922E0, 200.0f, "boss homing area right"},
                          {0x8C0922E4, -200.0f, "boss homing area bottom"},
                          {0x8C0922E8, 200.0f, "boss homing area top"},
                          {0x8C092458, 0.25f, "boss homing literal"},
                          {0x8C092450, 0.75f, "boss homing literal"},
                          {0x8C0923A4, 0.5f, "boss homing literal"},
                          {0x8C092514, 10430.378f, "boss homing angle per radian"},
                          {0x8C092520, 0.5f, "boss homing literal"},
                          {0x8C092544, 0.125f, "boss homing literal"},
                          {0x8C09255C, 0.0625f, "boss homing literal"},
                          {0x8C092474, 1.0f, "boss homing literal"},
                          {0x8C092478, 0.25f, "boss homing literal"},
                          {0x8C092580, 0.5f, "boss homing literal"},
                          {0x8C092668, 0.0625f, "boss homing literal"},
                          {0x8C09267C, 0.5f, "boss homing literal"},
                          {0x8C092680, 1.0f, "boss homing literal"},
                          {0x8C092288, 0.0f, "boss homing literal"},
                          {0x8C091FFC, 0.125f, "boss homing literal"},
                          {0x8C09278C, 1.0f, "boss homing literal"},
                          {0x8C0921B0, 0.75f, "boss homing literal"},
                          {0x8C092088, 0.5f, "boss homing literal"},
                          // The ship sequence: two formation poses, the ring point, the steps.
                          {0x8C0DA778, -30.0f, "ship sequence first pose slot 0 x"},
                          {0x8C0DA77C, -40.0f, "ship sequence first pose slot 0 y"},
                          {0x8C0DA780, 0.0f, "ship sequence first pose slot 0 z"},
                          {0x8C0DA784, 30.0f, "ship sequence first pose slot 1 x"},
                          {0x8C0DA788, -40.0f, "ship sequence first pose slot 1 y"},
                          {0x8C0DA78C, 0.0f, "ship sequence first pose slot 1 z"},
                          {0x8C0DA798, -40.0f, "ship sequence second pose slot 0 x"},
                          {0x8C0DA79C, -20.0f, "ship sequence second pose slot 0 y"},
                          {0x8C0DA7A0, 0.0f, "ship sequence second pose slot 0 z"},
                          {0x8C0DA7A4, 40.0f, "ship sequence second pose slot 1 x"},
                          {0x8C0DA7A8, -20.0f, "ship sequence second pose slot 1 y"},
                          {0x8C0DA7AC, 0.0f, "ship sequence second pose slot 1 z"},
                          {0x8C0DA7B8, 0.0f, "ship sequence ring point x"},
                          {0x8C0DA7BC, 10.0f, "ship sequence ring point y"},
                          {0x8C0DA7C0, 0.0f, "ship sequence ring point z"},
                          {0x8C095AEC, 0.25f, "ship sequence slow-down step"},
                          {0x8C096130, 0.125f, "ship sequence y drift"},
                          {0x8C095F74, -80.0f, "ship sequence hand-back y"},
                          {0x8C0963FC, 4.0f, "ship sequence lateral speed back"},
                          {0x8C09576C, 1.0625f, "ship sequence ring 1 scale factor"},
                          {0x8C095770, 2.0f, "ship sequence ring 1 radius"},
                          {0x8C095774, -0.5f, "ship sequence ring 1 inner step: it fills in and lives until ring 2 ends it"},
                          {0x8C095828, 3.0f, "ship sequence ring 2 outer"},
                          {0x8C09582C, 1.5f, "ship sequence ring 2 outer step: it outgrows its inner edge and ends by its fade"},
                          {0x8C095834, 1.0f, "ship sequence ring 2 inner step"},
                          {0x8C095838, 0.25f, "ship sequence ring 2 texture"},
                          {0x8C09583C, 0.0625f, "ship sequence ring 2 texture step"}};
  literals(image, boss);
  const uint16_t delays[3] = {20, 15, 9};
  for (uint32_t i = 0; i < 3; ++i)
    image.u16(0x8C0DA2DC + 2 * i, delays[i], "boss helper shot delay");
  for (uint32_t i = 0; i < 9; ++i) {
    image.f32(0x8C0DA264 + 12 * i, -40.0f + 20.0f * static_cast<float>(i % 5), "boss shell end point x");
    image.f32(0x8C0DA268 + 12 * i, -60.0f, "boss shell end point y");
    image.f32(0x8C0DA26C + 12 * i, 0.0f, "boss shell end point z");
  }
  image.u32(0x8C0DA790, 0x1200, "ship sequence first angle z slot 0");
  image.u32(0x8C0DA794, static_cast<uint32_t>(-0x1200), "ship sequence first angle z slot 1");
  image.u32(0x8C0DA7B0, 0x0800, "ship sequence second angle z slot 0");
  image.u32(0x8C0DA7B4, static_cast<uint32_t>(-0x0800), "ship sequence second angle z slot 1");
  rank_table(image, kCh1RankTable, 2000000, 180000, "chapter 1 rank threshold");
}

// The stage program: the path, light and fog, the banks and their frees,
// the scenery, the five scripts, a stop of the scroll while the rising
// models turn, the boss area.
void road_ch1_program(ImageData& image) {
  using namespace game::stage;
  // A straight path along x, rising a little, of five points 1000 apart.
  for (uint32_t n = 0; n < 5; ++n) {
    const uint32_t p = kCh1Path + 32 * n;
    image.u32(p, n == 4 ? 0x80 : 0, "chapter 1 path point flags");
    image.f32(p + 4, 1000.0f * static_cast<float>(n), "chapter 1 path x");
    image.f32(p + 8, 10.0f * static_cast<float>(n), "chapter 1 path y");
    for (uint32_t c = 2; c < 7; ++c)
      image.f32(p + 4 + 4 * c, 0.0f, "chapter 1 path channel");
  }
  const Literal light[] = {{0x8C089B5C, 1.0f, "light colour red"},      {0x8C089B64, 0.875f, "light colour green"},
                           {0x8C089B68, 0.75f, "light colour blue"},    {0x8C089C38, 0.5f, "later ambient red"},
                           {0x8C089C3C, 0.625f, "later ambient green"}, {0x8C089C44, 0.75f, "later ambient blue"},
                           {0x8C089C4C, 50.0f, "later fog near"},       {0x8C089C50, 800.0f, "later fog far"}};
  literals(image, light);
  constexpr uint32_t kLightFog1 = testkit::callee::kLightFog1, kLightColor = 0x8C089B3C, kLightFog2 = 0x8C089B6C, kLeftBand = 0x8C089C60,
                     kBanks1 = testkit::callee::kBanks1, kBankFree4 = 0x8C089D58, kBankFree3 = 0x8C089D64, kBanks2 = 0x8C089D70,
                     kBanks3 = 0x8C089D8C, kBankFree5 = 0x8C089DB4, kBanks4 = 0x8C089DC0, kBankFree2And6 = 0x8C089DF0,
                     kBanks5 = 0x8C089E08, kSound3a = 0x8C089E30, kScript1Start = testkit::callee::kScript1Start,
                     kScript2Start = 0x8C08EA04, kScript3Start = 0x8C08EA14, kScript4Start = 0x8C08EA24,
                     kScript5Start = 0x8C08EA34;
  // The scenery's bounds and steps: background 00 and the opening, 01,
  // 02b and 02, the boss area's 03 and its fog.
  const Literal scenery[] = {{0x8C0927B8, 1600.0f, "background 00 end scroll"},
                             {0x8C09342C, 1400.0f, "background 01 end scroll"},
                             {0x8C093550, 3000.0f, "background 02b end scroll"},
                             // Background 02b's one placed model: its place,
                             // turn and scale (its model word follows).
                             {0x8C0DA5B0, 0.0f, "background 02b placed model x"},
                             {0x8C0DA5B4, -80.0f, "background 02b placed model y"},
                             {0x8C0DA5B8, 100.0f, "background 02b placed model z"},
                             {0x8C0DA5C8, 1.0f, "background 02b placed model scale x"},
                             {0x8C0DA5CC, 1.0f, "background 02b placed model scale y"},
                             {0x8C0DA5D0, 1.0f, "background 02b placed model scale z"},
                             // The boss area's light and fog fades: a red
                             // light on the boss, and a dark violet fog.
                             {0x8C093D34, 0.375f, "boss light fade: ambient"},
                             {0x8C093D3C, 0.75f, "boss light fade: multi-light green"},
                             {0x8C093D40, 0.625f, "boss light fade: multi-light blue"},
                             {0x8C093D44, 0.375f, "boss light fade: multi-light ambient"},
                             {0x8C093D48, 1.0f, "boss light fade: multi-light intensities"},
                             {0x8C093DD0, 800.0f, "boss fog fade: far, and the start's near and far"},
                             {0x8C093DD8, 32.0f, "boss fog fade: red"},
                             {0x8C093DDC, 16.0f, "boss fog fade: green"},
                             {0x8C093DE0, 48.0f, "boss fog fade: blue"},
                             {0x8C093DE4, 200.0f, "boss fog fade: near"},
                             // The boss's glows: their flicker and depths.
                             {0x8C08EF04, 0.25f, "boss point B glow flicker"},
                             {0x8C08EF0C, 1.25f, "boss point B glow depth"},
                             {0x8C08F028, 0.25f, "boss charge glow flicker"},
                             {0x8C08F030, 1.25f, "boss charge glow depth"},
                             {0x8C08F0A4, 0.5f, "boss fire flash flicker"},
                             {0x8C08F0A8, 1.5f, "boss fire flash depth"},
                             {0x8C0936FC, 2800.0f, "background 02 end scroll"},
                             {0x8C0936C0, 2400.0f, "background 02 long row scroll"},
                             {0x8C0936D0, 160.0f, "background 02 row step"},
                             {0x8C0936D8, 50.0f, "background 02 end model depth"},
                             {0x8C093F14, 3000.0f, "background 03 start scroll"},
                             {0x8C093F18, 6.0f, "background 03 top speed"},
                             {0x8C093F1C, 0.25f, "background 03 acceleration"},
                             {0x8C093F20, 0.125f, "background 03 deceleration"},
                             {0x8C093F30, 8000.0f, "background 03 tilt"},
                             {0x8C093F34, 800.0f, "background 03 scroll wrap"},
                             {0x8C093C88, 40.0f, "background 03 floor depth"},
                             {0x8C092FF8, 800.0f, "the far fog after the boss: its far distance"},
                             {0x8C093C9C, 0.25f, "background 03 column drop"},
                             {0x8C093CA0, 160.0f, "background 03 column step"},
                             {0x8C093CA4, -200.0f, "background 03 column depth"},
                             {0x8C093CA8, 100.0f, "background 03 tilted depth"},
                             {0x8C093CB0, 20.0f, "background 03 sway"},
                             {0x8C093CB4, 160.0f, "background 03 column depth step"},
                             {0x8C092E8C, 10.0f, "opening first scroll"},
                             {0x8C092E90, 20.0f, "opening turn scroll"},
                             {0x8C092F58, 60.0f, "opening height"},
                             {0x8C092EA8, 90.0f, "opening top height"},
                             {0x8C092F90, 0.25f, "opening level fade step"},
                             {0x8C092BA4, 700.0f, "screen wipe end"},
                             {0x8C092BAC, 8.0f, "screen wipe step"},
                             {0x8C092BB0, 150.0f, "screen wipe colour start"},
                             {0x8C092BB4, 640.0f, "screen wipe width"},
                             {0x8C092BB8, 64.0f, "screen wipe edge"},
                             {0x8C092BBC, 1.0f, "screen wipe depth"},
                             {0x8C092BC0, 480.0f, "screen wipe height"},
                             {0x8C0928D4, 300.0f, "screen wipe first quad"},
                             // The introduction: its camera path, the scroll it
                             // starts, the ships' places, its glows and sprites.
                             {0x8C0953E4, 0.25f, "introduction path step"},
                             {0x8C0953F0, 0.5f, "introduction literal"},
                             {0x8C0953F8, 40.0f, "introduction literal"},
                             {0x8C0953FC, 2.0f, "introduction literal"},
                             {0x8C095400, 1.5f, "introduction literal"},
                             {0x8C0943FC, 10.0f, "introduction phase 0 distance"},
                             {0x8C094404, 20.0f, "introduction distance after phase 0"},
                             {0x8C09440C, 2.0f, "introduction scroll speed"},
                             {0x8C094410, 2.0f, "introduction scroll target speed"},
                             {0x8C094418, 0.125f, "introduction scroll speed step"},
                             {0x8C094550, -20.0f, "introduction ships' x"},
                             {0x8C094554, -60.0f, "introduction ships' y"},
                             {0x8C094644, 30.0f, "introduction phase 1 distance"},
                             {0x8C094660, -30.0f, "introduction ship 1 x"},
                             {0x8C09466C, 30.0f, "introduction ship 2 x"},
                             {0x8C094668, -80.0f, "introduction ships' y at the hand-over"},
                             {0x8C094238, 2.0f, "introduction glow literal"},
                             {0x8C09423C, 1.0f, "introduction glow literal"},
                             {0x8C094308, 0.0f, "scroll position at the hand-over"},
                             {0x8C094310, 2.0f, "scroll speed from the hand-over"},
                             {0x8C094320, -80.0f, "ships' y at the hand-over"},
                             {0x8C095274, 10.0f, "introduction centre glow literal"},
                             {0x8C095280, 1.0f, "introduction centre glow literal"},
                             {0x8C09528C, 4.0f, "introduction centre glow literal"},
                             {0x8C095294, 0.0f, "introduction centre glow literal"},
                             {0x8C09529C, 1.0f, "introduction centre glow literal"},
                             {0x8C0952A0, 2.0f, "introduction centre glow literal"},
                             {0x8C094118, 320.0f, "title sprites x"},
                             {0x8C09411C, 240.0f, "title sprites y"},
                             {0x8C094120, 1.0f, "title sprites depth"}};
  literals(image, scenery);
  // Background 01's four placed models, bank 9's in order, along the path
  // ahead of the scroll stop at 1000 and low under the play plane, unturned.
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t r = 0x8C0DA50C + 40 * i;
    image.u32(r, 0x90000 + i, "background 01 placed model: bank 9's model");
    image.f32(r + 4, 900.0f + 100.0f * static_cast<float>(i), "background 01 placed model x");
    image.f32(r + 8, -80.0f, "background 01 placed model y");
    image.f32(r + 12, i % 2 == 0 ? 250.0f : -250.0f, "background 01 placed model z");
    for (uint32_t a = 0; a < 3; ++a)
      image.u32(r + 16 + 4 * a, 0, "background 01 placed model: unturned");
    for (uint32_t a = 0; a < 3; ++a)
      image.f32(r + 28 + 4 * a, 1.0f, "background 01 placed model scale");
  }
  image.u32(0x8C0DA5AC, 0x80000, "background 02b placed model: bank 8's first model");
  for (uint32_t i = 0; i < 3; ++i)
    image.u32(0x8C0DA5BC + 4 * i, 0, "background 02b placed model: unturned");
  // The introduction's camera path: three points 50 apart along x, 100 deep.
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = 0x8C0DA6A8 + 32 * i;
    image.u32(p, i == 2 ? 0x80 : 0, "introduction path point flags");
    image.f32(p + 4, 50.0f * static_cast<float>(i), "introduction path x");
    for (uint32_t c = 1; c < 7; ++c)
      image.f32(p + 4 + 4 * c, c == 2 ? -100.0f : 0.0f, "introduction path channel");
  }
  using namespace game::chapter1::boss_entry;
  constexpr uint32_t kCh1ShipsSequence = 0x8C0964C8;
  using game::stage::entry::kResultsStart;
  const auto at = [](float scroll) { return stage_float(scroll, kCallAtK); };
  const auto late = [](float scroll) { return stage_float(scroll, kAtK); };
  stage_program(image, game::chapter1::stage::kCh1StageProgram,
                {Path, kCh1Path,
                 // The stage scrolls from its path's start.
                 SetFloat, game::stage::kScrollPosition, stage_float(0.0f, kSetFloatK),
                 // The chapter's view.
                 SetFloat, kStageView + 28, stage_float(400.0f, kSetFloatK), SetWord, kStageView + 32, 0x2000, SetWord,
                 kStageView + 36, 0x2000, SetFloat, kStageView + 40, stage_float(400.0f, kSetFloatK), Call, kLightFog1,
                 Call, kBanks1, Call, kLeftBand,
                 // The stage start releases a lock: the introduction runs in
                 // phase 1, in which a player who joins goes straight into
                 // play as the ships there do and is handed over with them.
                 // The introduction releases a lock: phase 2, it hands the
                 // ships over and the stage scrolls from 0; a player who
                 // joins from then on comes in by its entry flight. The
                 // opening releases a lock at its end.
                 Lock, Call, kCh1BgStart, Call, kCh1IntroCreate, NextPhase, Lock, NextPhase, Call, kCh1IntroEnd, Lock,
                 Call,
                 kScript1Start, CallAt, at(500.0f), kLightColor, CallAt, at(560.0f), kBanks2,
                 // Background 01's bank, loaded at once, then background 01
                 // until scroll 1400.
                 Call4At, late(580.0f), testkit::callee::kBankLoadMode, 0, kCh1Bg09Name, 9, kCh1Bg09Files, CallAt,
                 at(600.0f), kScript2Start, CallAt, at(700.0f), kCh1Bg01CreateJump, CallAt, at(800.0f), kBanks3, CallAt, at(850.0f), kScript3Start,
                 // The scroll stops at 1000 for a while: the rising models turn
                 // and climb; then it speeds up again.
                 StopScroll, stage_float(1000.0f, kStopScrollK), stage_float(0.5f, kStopScrollK), WaitScroll,
                 stage_float(998.0f, kWaitScrollK), SetWord, kCh1WaitWord, 200, EaseWord, 5, kCh1WaitWord, 0, 200,
                 WaitLock, kCh1WaitWord - kStageFlags, SetFloat, kScrollTargetSpeed, stage_float(2.0f, kSetFloatK),
                 CallAt, at(1400.0f), kBanks4, CallAt, at(1420.0f), kLightFog2, CallAt, at(1440.0f), kCh1Bg02Start,
                 CallAt, at(1460.0f), kBankFree5, CallAt, at(1500.0f), kScript4Start, CallAt, at(2200.0f),
                 kScript5Start, CallAt, at(2300.0f), kSound3a, CallAt, at(2800.0f), kBanks5, CallAt, at(2900.0f),
                 kCh1BossArea,
                 // Once the opening and the introduction are over, the
                 // scroll stops and the boss comes; its death releases the
                 // program; the ships fly their sequence; the boss's bank goes;
                 // the results.
                 // The opening has ended: bank 4 (the opening's and background
                 // 00's models) is free to go.
                 NextPhase, Call, kBankFree4, StopScroll, stage_float(3400.0f, kStopScrollK),
                 stage_float(0.5f, kStopScrollK), Call, kBankFree2And6, Call, kCh1BossCreate, Lock, NextPhase, Call,
                 kCh1ShipsSequence, Call, game::chapter1::kCh1FogFar,
                 // The chapter's music comes back after the boss's, once a
                 // slot of its range is free (the sequence's wait task).
                 Call2, testkit::callee::kSequencePlay, 1, 6,
                 SetWord, kCh1WaitWord, 250, EaseWord, 5, kCh1WaitWord, 0, 560, WaitLock,
                 kCh1WaitWord - kStageFlags, Call, kBankFree3, Lock, Call1, kResultsStart, kCh1RankTable, NextPhase,
                 // The results have left the screen black and silent: the
                 // program settles what the scroll stop at 3400 left (all past
                 // positions, so each runs at once, in the frame the results
                 // end): the target speed stays 0, the view eases to its
                 // distance and the wait word to 0, both music ports fade out
                 // (port, level -127, time 16384), the first takes its pan
                 // from the stage's position and stops, and the fade stays
                 // opaque black (alpha 255, red, green, blue 0) into the next
                 // scene, whose start sets it again.
                 SetFloatAt, late(3390.0f), kScrollTargetSpeed, stage_float(0.0f, kSetFloatK), EaseFloatAt,
                 late(3390.0f), 6, kStageView + 28, stage_float(400.0f, kEaseFloatK), 30, EaseWordAt, late(3390.0f), 7,
                 kCh1WaitWord, 0, 30, EaseFloat, 8, kStageView + 40, stage_float(400.0f, kEaseFloatK), 30, Call3,
                 testkit::callee::kSequenceSetVolume, 0, static_cast<uint32_t>(-127), 16384, Call3At, late(3390.0f),
                 testkit::callee::kSequenceSetVolume, 1, static_cast<uint32_t>(-127), 16384, Call4,
                 testkit::callee::kFadeSet, 255, 0, 0, 0, Call4At, late(3390.0f), testkit::callee::kFadeSet, 255, 0, 0, 0,
                 Call2At, late(3390.0f), testkit::callee::kSequenceSetPan, 0, game::stage::kStagePosition, Call1At,
                 late(3390.0f), testkit::callee::kSequenceStop, 0, End,
                 Stop});
}
} // namespace

void road_chapter1(ImageData& image, DiscBuilder& disc) {
  road_stage_constants(image);
  road_effect_constants(image);
  using namespace game::stage;
  install_stage_commands(image);
  road_players(image);
  // An empty sound list of its own in directory 1.
  image.text(game::chapter1::stage::kCh1SoundList, "STAGE1.LST", "chapter 1 sound list");
  disc.add_file("DIR1/STAGE1.LST", {0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0});
  // The attract demo's recording: normal difficulty, three ships, a seed;
  // then runs of input (up, down, left, right in bits 0-3, the shot 0x10)
  // and a last single frame.
  using game::chapter1::stage::kCh1DemoInput;
  const uint8_t runs[] = {0x00, 20, 0x18, 40, 0x14, 40, 0x11, 30, 0x12, 30, 0x10, 40, 0x08, 20, 0x80};
  demo_recording(image, kCh1DemoInput, 0x2468ACE1, runs, "demo");
  // The first light and fog, and their literals.
  const Literal light[] = {{0x8C089B18, 0.25f, "chapter 1 ambient light"},
                           {0x8C089B24, 100.0f, "chapter 1 fog near"},
                           {0x8C089B28, 900.0f, "chapter 1 fog far"},
                           {0x8C089B2C, 0.75f, "chapter 1 fog level"}};
  literals(image, light);
  // The left band: 120 wide, opening 12 a frame; its sprites about the
  // screen's middle.
  const Literal band[] = {{0x8C082004, 120.0f, "left band width"},       {0x8C082008, 0.5f, "left band depth"},
                          {0x8C081F40, 12.0f, "left band opening step"}, {0x8C08200C, 240.0f, "left band sprites x"},
                          {0x8C082010, 240.0f, "left band sprites y"},   {0x8C082014, 1.0f, "left band sprites depth"}};
  literals(image, band);
  // The first bank set: the scenery bank BG00 and the enemies' OBJ01 at
  // once, BG01 in the background; a few small models each, in directory 3.
  using game::chapter1::stage::kCh1BankNames;
  constexpr uint32_t kFileNames = kNamesArea + 0x100;
  // The scenery's models (its last nodes' vertices carry a user word) on
  // pages of brown and grey, and of blue and pale blue stripes; the
  // enemies' models (their last nodes' vertices coloured) on red and white.
  const ModelLook scenery{.page = "S1BG00T", .size = 30.0f, .last = Skin::user};
  // Enemy 02 draws entry 1 by itself over its body: its last node's vertices carry a user
  // word instead.
  // The enemies play motions 0 to 3 of their models.
  const ModelLook enemies{.page = "S1OBJ1T", .size = 6.0f, .last = Skin::coloured, .motions = 4};
  const ModelLook enemy02_part{.page = "S1OBJ1T", .size = 6.0f, .last = Skin::user, .motions = 4};
  // BG00 also holds the left band's four sprites: squares of 96, 80, 64
  // and 48 down the band, on a page of green and white stripes.
  bank(image, disc,
       {.name_at = kCh1BankNames,
        .name = "STG1BG00",
        .list_at = 0x8C0DA968,
        .directory = 3,
        .models = {{"S1BG00A.NJ", model_file(4, 60, 80.0f, scenery)},
                   {"S1BG00B.NJ", model_file(2, 30, 50.0f, scenery)},
                   {"S1BG00C.NJ", model_file(2, 30, 50.0f, scenery)}},
        .names_at = kCh1FileNames + 0x100,
        .textures = {{.sprites = "S1BAND.SPR",
                      .sprite_bytes = sprite_file({{-48.0f, 200.0f, 48.0f, 104.0f},
                                                   {-40.0f, 80.0f, 40.0f, 0.0f},
                                                   {-32.0f, -40.0f, 32.0f, -104.0f},
                                                   {-24.0f, -150.0f, 24.0f, -198.0f}}),
                      .texture = "S1BAND",
                      .texture_bytes = pvr_file(0x400, 0x07E0, 0xFFFF, 4)},
                     // The introduction's three title sprites, side by side
                     // on a page of yellow and black stripes.
                     {.sprites = "S1TITLE.SPR",
                      .sprite_bytes = sprite_file({{-150.0f, 30.0f, -50.0f, -30.0f},
                                                   {-50.0f, 30.0f, 50.0f, -30.0f},
                                                   {50.0f, 30.0f, 150.0f, -30.0f}}),
                      .texture = "S1TITLE",
                      .texture_bytes = pvr_file(0x410, 0xFFE0, 0x0000, 6)}},
        .pages = {{"S1BG00T", pvr_file(0x520, 0x8A22, 0x8410, 8)}}});
  bank(image, disc,
       {.name_at = kCh1BankNames + 9,
        .name = "STG1BG01",
        .list_at = 0x8C0DAA28,
        .directory = 3,
        .models = {{"S1BG01A.NJ", model_file(3, 40, 60.0f, {.page = "S1BG01T", .size = 30.0f, .last = Skin::user})}},
        .names_at = kFileNames + 0x40,
        .pages = {{"S1BG01T", pvr_file(0x530, 0x0010, 0x841F, 8)}}});
  bank(image, disc,
       {.name_at = kCh1BankNames + 28,
        .name = "STG1OBJ1",
        .list_at = 0x8C0DA884,
        .directory = 3,
        .models = {{"S1OBJ1A.NJ", model_file(3, 20, 12.0f, enemies)},
                   {"S1OBJ1B.NJ", model_file(5, 20, 8.0f, enemy02_part)},
                   {"S1OBJ1C.NJ", model_file(8, 20, 10.0f, enemies)},
                   {"S1OBJ1D.NJ", model_file(2, 20, 6.0f, enemies)},
                   {"S1OBJ1E.NJ", model_file(2, 20, 6.0f, enemies)}},
        .names_at = kFileNames + 0x80,
        .pages = {{"S1OBJ1T", pvr_file(0x540, 0xF800, 0xFFFF, 4)}}});
  // Spawn script 1: an enemy 01 wave once the stage scrolls, a sway wave, the
  // line waves, one more enemy 01 wave past scroll 300, a ring, an enemy 02,
  // then its end. The waves' literals: where their enemies
  // enter, how they move, and the scroll up to which a wave sends its three
  // again from the other side (so the first wave sends six, the second
  // three).
  const Literal wave[] = {{0x8C08D0AC, 40.0f, "enemy 01 wave x, right"},
                          {0x8C08D0B0, -0.5f, "enemy 01 wave sideways pull, right"},
                          {0x8C08D0B4, -40.0f, "enemy 01 wave x, left"},
                          {0x8C08D0B8, 0.5f, "enemy 01 wave sideways pull, left"},
                          {0x8C08D0BC, 100.0f, "enemy 01 wave y"},
                          {0x8C08D0C0, -2.0f, "enemy 01 wave fall speed"},
                          {0x8C08CFB8, 200.0f, "enemy 01 wave mirror limit"},
                          {0x8C08A06C, 0.0f, "enemy 01 literal"},
                          {0x8C08A0B0, 0.0f, "enemy 01 literal"},
                          {0x8C08A0B4, 0.0f, "enemy 01 literal"}};
  literals(image, wave);
  // Past scroll 150 a sway wave (pairs swinging 60 either side of the
  // middle as they fall from 130) until scroll 400; past scroll 250 the line
  // waves (streams of eight from alternate sides) until scroll 450.
  const Literal others[] = {{0x8C08E448, 400.0f, "sway wave scroll limit"},
                            {0x8C08E238, 1.0f, "sway literal"},
                            {0x8C08E23C, 0.0f, "sway literal"},
                            {0x8C08E5B4, 1.0f, "second sway literal"},
                            {0x8C08E5B8, 0.0f, "second sway literal"},
                            {0x8C08E9B0, 450.0f, "line waves scroll limit"},
                            {0x8C08E9B8, -1.5f, "line waves speed"},
                            {0x8C08E9C0, 70.0f, "line waves height"},
                            {0x8C08E7C4, -1000.0f, "line stream literal"},
                            {0x8C08E8F0, -2.0f, "line stream literal"},
                            {0x8C08E8F4, 2.0f, "line stream literal"},
                            {0x8C08E900, 4.0f, "line stream spacing"}};
  literals(image, others);
  using game::chapter1::stage::kCh1SwayTemplate;
  for (uint32_t o = 0; o < 64; o += 4)
    image.f32(kCh1SwayTemplate + o, o == 4 ? 130.0f : o == 28 ? 60.0f : o == 32 ? -1.5f : 0.0f, "sway wave parameters");
  // Past scroll 350 a ring of twelve: it starts 30 wide about (0, 80),
  // widens to 40, and from scroll 500 grows and leaves upward.
  const Literal ring[] = {{0x8C08C034, 30.0f, "ring start radius"},      {0x8C08BF14, 0.5f, "ring half"},
                          {0x8C08BF18, 40.0f, "ring widest radius"},     {0x8C08BF1C, 1.0f, "ring widening step"},
                          {0x8C08BF24, 500.0f, "ring turn scroll"},      {0x8C08BF28, 10.0f, "ring narrowest radius"},
                          {0x8C08BF2C, 0.5f, "ring narrowing step"},     {0x8C08BF30, 500.0f, "ring growth scroll"},
                          {0x8C08BF34, 0.02f, "ring growth step"},       {0x8C08BF38, 200.0f, "ring radius at leaving"},
                          {0x8C08BF40, 0.01f, "ring leaving step"},      {0x8C08BF44, 300.0f, "ring height at its end"},
                          {0x8C08C0B0, 1.0f, "ring member height scale"}};
  literals(image, ring);
  std::vector<uint8_t> ring_block;
  for (const float f : {0.0f, 80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 60.0f, 0.0f})
    put32(ring_block, bits(f));
  using game::chapter1::stage::kCh1Script1;
  constexpr uint32_t kEnemy01Wave = testkit::callee::kEnemy01Wave, kSwayWave = testkit::callee::kSwayWave, kLineWaves = testkit::callee::kLineWaves, kRing = 0x8C08BF48;
  // The enemy 01 waves' points, which pick the player the wave targets.
  std::vector<uint8_t> wave_point_left, wave_point_right;
  for (const float f : {-40.0f, 120.0f, 0.0f})
    put32(wave_point_left, bits(f));
  for (const float f : {40.0f, 120.0f, 0.0f})
    put32(wave_point_right, bits(f));
  write_script_record(kCh1Script1, 0, {.flags = 0x0001, .value = 0, .function = kEnemy01Wave, .params = wave_point_left},
                      &image);
  write_script_record(kCh1Script1, 1, {.flags = 0x0001, .value = 150, .function = kSwayWave}, &image);
  write_script_record(kCh1Script1, 2, {.flags = 0x0001, .value = 250, .function = kLineWaves}, &image);
  write_script_record(kCh1Script1, 3,
                      {.flags = 0x0001, .value = 300, .function = kEnemy01Wave, .params = wave_point_right}, &image);
  write_script_record(kCh1Script1, 4, {.flags = 0x0001, .value = 350, .function = kRing, .params = ring_block}, &image);
  // Past scroll 380 one enemy 02: it falls from (-60, 120), speeding up to
  // 5, and fires five shots along its heading (its tables of set-ups and
  // movements, its literals and its parameter block).
  image.code_table(game::chapter1::stage::kCh1Enemy02Inits, {0x8C08AB64, 0x8C08AE04, 0x8C08B07C}, "enemy 02 inits");
  image.code_table(game::chapter1::stage::kCh1Enemy02Moves, {0x8C08AA58, 0x8C08AB9C, 0x8C08AE50}, "enemy 02 moves");
  const Literal enemy02[] = {
      {0x8C08AB40, 5.0f, "enemy 02 fall speed limit"}, {0x8C08AB44, 0.125f, "enemy 02 fall acceleration"},
      {0x8C08AB48, 1.0f, "enemy 02 literal"},          {0x8C08AB54, 0.0f, "enemy 02 shot spread"},
      {0x8C08AB58, 2.0f, "enemy 02 shot speed"},       {0x8C08AB98, 1.0f, "enemy 02 step"}};
  literals(image, enemy02);
  std::vector<uint8_t> enemy02_block;
  for (const float f : {-60.0f, 120.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f})
    put32(enemy02_block, bits(f));
  enemy02_block.resize(64, 0);
  enemy02_block[62] = 1; // fires on every difficulty
  write_script_record(kCh1Script1, 5, {.flags = 0x0001, .value = 380, .function = 0x8C08B0F8, .params = enemy02_block},
                      &image);
  road_ch1_waves(image);
  road_ch1_banks(image, disc);
  road_ch1_boss(image);
  road_ch1_program(image);
}

} // namespace testkit
