// Chapter 4's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/chapter4/chapter4.h"

namespace {

using namespace game;

// A row ties a function's guest address to its C++ body and its name. Address and name repeat what
// the body passes to CARRIED_ENTRY: ch4SkyTurn has 0x8C0B7400 in both places. Tasks and enemies
// hold such addresses instead of function pointers: ch4Sky gives taskCreate 0x8C0B7354 and
// 0x8C0B7318, the rows of ch4SkyUpdate and ch4SkyDraw, and ch4StreamEnemy stores 0x8C0AE0C8 for
// ch4StreamEnemyMove. An address edited here must change in those places too. Rows are grouped by
// subject and not sorted by address.
const bridge::DispatchRow kRows[] = {
    // Scene start, banks and stage commands.
    bridge::carried<0x8C0AD494, &sceneChapter4Start>("sceneChapter4Start"),
    bridge::carried<0x8C0ACF0C, &ch4Banks>("ch4Banks"),
    bridge::carried<0x8C0ACEC4, &ch4BankLoadBg00>("ch4BankLoadBg00"),
    bridge::carried<0x8C0ACEDC, &ch4BankLoadObj00>("ch4BankLoadObj00"),
    bridge::carried<0x8C0ACEF4, &ch4BankLoadObj01>("ch4BankLoadObj01"),
    bridge::carried<0x8C0ACF34, &ch4LightFog>("ch4LightFog"),
    bridge::carried<0x8C0AD078, &ch4FogFade1>("ch4FogFade1"),
    bridge::carried<0x8C0AD0D4, &ch4FogLightFade1>("ch4FogLightFade1"),
    bridge::carried<0x8C0AD1C8, &ch4FogLightFade2>("ch4FogLightFade2"),
    bridge::carried<0x8C0AD2B8, &ch4FogFade2>("ch4FogFade2"),
    bridge::carried<0x8C0AD318, &ch4FogFade3>("ch4FogFade3"),
    bridge::carried<0x8C0AD37C, &ch4FogFade4>("ch4FogFade4"),
    bridge::carried<0x8C0AD3DC, &ch4Music>("ch4Music"),
    bridge::carried<0x8C0AD404, &ch4LeftBand>("ch4LeftBand"),
    bridge::carried<0x8C0AD414, &ch4Sound101>("ch4Sound101"),
    bridge::carried<0x8C0AD428, &ch4Sound102>("ch4Sound102"),
    bridge::carried<0x8C0AD43C, &ch4Sound100>("ch4Sound100"),
    bridge::carried<0x8C0AD44C, &ch4SoundEffect101>("ch4SoundEffect101"),
    bridge::carried<0x8C0AD460, &ch4Sound103>("ch4Sound103"),
    bridge::carried<0x8C0AD474, &ch4Sound3a>("ch4Sound3a"),
    bridge::carried<0x8C0AD480, &ch4MusicFadeOut>("ch4MusicFadeOut"),
    bridge::carried<0x8C0AED6C, &ch4Script1Start>("ch4Script1Start"),
    bridge::carried<0x8C0AED7C, &ch4Script2Start>("ch4Script2Start"),
    bridge::carried<0x8C0AED8C, &ch4Script3Start>("ch4Script3Start"),
    // The sky.
    bridge::carried<0x8C0B7438, &ch4SkyTurnJump>("ch4SkyTurnJump"),
    bridge::carried<0x8C0B7400, &ch4SkyTurn>("ch4SkyTurn"),
    bridge::carried<0x8C0B7374, &ch4Sky>("ch4Sky"),
    bridge::carried<0x8C0B73F0, &ch4SkyTurnUpdate>("ch4SkyTurnUpdate"),
    bridge::carried<0x8C0B73AC, &ch4SkyTurnDraw>("ch4SkyTurnDraw"),
    bridge::carried<0x8C0B7354, &ch4SkyUpdate>("ch4SkyUpdate"),
    bridge::carried<0x8C0B7318, &ch4SkyDraw>("ch4SkyDraw"),
    // The stage enemies.
    bridge::carried<0x8C0AE028, &ch4Gunship>("ch4Gunship"),
    bridge::carried<0x8C0ADDC8, &ch4GunshipCreate>("ch4GunshipCreate"),
    bridge::carried<0x8C0AD7B0, &ch4GunshipUpdate>("ch4GunshipUpdate"),
    bridge::carried<0x8C0AD560, &ch4GunshipDraw>("ch4GunshipDraw"),
    bridge::carried<0x8C0ADE98, &ch4GunshipMove>("ch4GunshipMove"),
    bridge::carried<0x8C0AE2A0, &ch4Stream>("ch4Stream"),
    bridge::carried<0x8C0AE1A8, &ch4StreamUpdate>("ch4StreamUpdate"),
    bridge::carried<0x8C0AE148, &ch4StreamEnemy>("ch4StreamEnemy"),
    bridge::carried<0x8C0AE0C8, &ch4StreamEnemyMove>("ch4StreamEnemyMove"),
    bridge::carried<0x8C0AE388, &ch4Veerer>("ch4Veerer"),
    bridge::carried<0x8C0AE318, &ch4VeererMove>("ch4VeererMove"),
    bridge::carried<0x8C0AE504, &ch4Reverser>("ch4Reverser"),
    bridge::carried<0x8C0AE3DC, &ch4ReverserMove>("ch4ReverserMove"),
    bridge::carried<0x8C0AE904, &ch4ZigzagPairs>("ch4ZigzagPairs"),
    bridge::carried<0x8C0AE7A4, &ch4ZigzagPairsUpdate>("ch4ZigzagPairsUpdate"),
    bridge::carried<0x8C0AE71C, &ch4Zigzag>("ch4Zigzag"),
    bridge::carried<0x8C0AE598, &ch4ZigzagMove>("ch4ZigzagMove"),
    bridge::carried<0x8C0AEAC8, &ch4Dasher>("ch4Dasher"),
    bridge::carried<0x8C0AEB18, &ch4DasherAt>("ch4DasherAt"),
    bridge::carried<0x8C0AECE8, &ch4DasherRing>("ch4DasherRing"),
    bridge::carried<0x8C0AEB98, &ch4DasherRingUpdate>("ch4DasherRingUpdate"),
    bridge::carried<0x8C0AE990, &ch4DasherMove>("ch4DasherMove"),
    //@FORTRESS
};

// Must stay below kRows: objects in one source file are initialised in the order they are defined,
// so the rows are complete when this constructor receives them. It runs during static
// initialisation, without a call from the chapter's code, and the object lasts until the program
// ends.
const bridge::Registrar kRegistrar("game/chapter4", kRows);

} // namespace

namespace game::chapter4 {
// The registrar has internal linkage, so this function is the way to name it from outside. If the
// object file sits in a static library, a reference to this function makes the linker keep it, and
// the registrar's constructor with it. The pointer is opaque and refers to a static object, so the
// caller must not free it.
const void* registry() { return &kRegistrar; }
} // namespace game::chapter4
