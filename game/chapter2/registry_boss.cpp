// Chapter 2's boss half: its rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/chapter2/boss.h"

namespace {

// Each row ties a guest address to the C++ function that answers for it and to its name as text.
// The address is a template argument, so it has to be a compile-time constant. It must agree with
// the address the function gives in its own CARRIED_ENTRY: ch2BossVolley has 0x8C09CE4C in both
// places. Rows run in ascending address order, which is why ch2BossVolley comes after its draw and
// update functions; a new row belongs at its address, not at the end.
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C09BEC0, &game::ch2BossPoints6>("ch2BossPoints6"),
    bridge::carried<0x8C09BF68, &game::ch2BossPart6Hit>("ch2BossPart6Hit"),
    bridge::carried<0x8C09BFA0, &game::ch2BossNodeKeep6>("ch2BossNodeKeep6"),
    bridge::carried<0x8C09BFB4, &game::ch2BossPart6Draw>("ch2BossPart6Draw"),
    bridge::carried<0x8C09C068, &game::ch2BossPart7Hit>("ch2BossPart7Hit"),
    bridge::carried<0x8C09C0CC, &game::ch2BossNodeKeep7>("ch2BossNodeKeep7"),
    bridge::carried<0x8C09C0E0, &game::ch2BossPart7Draw>("ch2BossPart7Draw"),
    bridge::carried<0x8C09C194, &game::ch2BossPoints4>("ch2BossPoints4"),
    bridge::carried<0x8C09C234, &game::ch2BossPart4Hit>("ch2BossPart4Hit"),
    bridge::carried<0x8C09C26C, &game::ch2BossNodeKeep4>("ch2BossNodeKeep4"),
    bridge::carried<0x8C09C280, &game::ch2BossPart4Draw>("ch2BossPart4Draw"),
    bridge::carried<0x8C09C330, &game::ch2BossPart5Hit>("ch2BossPart5Hit"),
    bridge::carried<0x8C09C394, &game::ch2BossNodeKeep5>("ch2BossNodeKeep5"),
    bridge::carried<0x8C09C3A8, &game::ch2BossPart5Draw>("ch2BossPart5Draw"),
    bridge::carried<0x8C09C458, &game::ch2BossNodeKeepCore0>("ch2BossNodeKeepCore0"),
    bridge::carried<0x8C09C46C, &game::ch2BossNodeKeepCore1>("ch2BossNodeKeepCore1"),
    bridge::carried<0x8C09C480, &game::ch2BossNodeFlat1>("ch2BossNodeFlat1"),
    bridge::carried<0x8C09C490, &game::ch2BossNodeFlat2>("ch2BossNodeFlat2"),
    bridge::carried<0x8C09C4A0, &game::ch2BossNodeKeep0>("ch2BossNodeKeep0"),
    bridge::carried<0x8C09C4B4, &game::ch2BossCoreGlow>("ch2BossCoreGlow"),
    bridge::carried<0x8C09C624, &game::ch2BossDraw>("ch2BossDraw"),
    bridge::carried<0x8C09C9B0, &game::ch2BossFirePoints>("ch2BossFirePoints"),
    bridge::carried<0x8C09CAC4, &game::ch2BossSpinFire>("ch2BossSpinFire"),
    bridge::carried<0x8C09CBE0, &game::ch2BossSpriteFire>("ch2BossSpriteFire"),
    bridge::carried<0x8C09CC8C, &game::ch2BossVolleyDraw>("ch2BossVolleyDraw"),
    bridge::carried<0x8C09CD80, &game::ch2BossVolleyUpdate>("ch2BossVolleyUpdate"),
    bridge::carried<0x8C09CE4C, &game::ch2BossVolley>("ch2BossVolley"),
    bridge::carried<0x8C09CE90, &game::ch2BossDebris>("ch2BossDebris"),
    bridge::carried<0x8C09CFD4, &game::ch2BossPart45Fall>("ch2BossPart45Fall"),
    bridge::carried<0x8C09D1D8, &game::ch2BossPart67Fall>("ch2BossPart67Fall"),
    bridge::carried<0x8C09D434, &game::ch2BossEnter>("ch2BossEnter"),
    bridge::carried<0x8C09D750, &game::ch2BossUpdate>("ch2BossUpdate"),
    bridge::carried<0x8C09EF14, &game::ch2BossDestroy>("ch2BossDestroy"),
    bridge::carried<0x8C09EF6C, &game::ch2BossCreate>("ch2BossCreate"),
    bridge::carried<0x8C09F550, &game::ch2BossCoverDraw>("ch2BossCoverDraw"),
    bridge::carried<0x8C09F5FC, &game::ch2BossCoverUpdate>("ch2BossCoverUpdate"),
    bridge::carried<0x8C09F808, &game::ch2BossCoverCreate>("ch2BossCoverCreate"),
    bridge::carried<0x8C09F904, &game::ch2BossSignDraw>("ch2BossSignDraw"),
    bridge::carried<0x8C09FA1C, &game::ch2BossSignUpdate>("ch2BossSignUpdate"),
    bridge::carried<0x8C09FAAC, &game::ch2BossSign>("ch2BossSign"),
};

// Built during static initialisation. It has to stay below kRows, since objects in one source file
// are initialised in the order they are defined, and the table must be ready before it is handed
// over.
const bridge::Registrar kRegistrar("game/chapter2/boss", kRows);

} // namespace

namespace game::chapter2 {
// The registrar has internal linkage, so this function is the way for other source files to refer
// to it. Such a reference also makes a linker pull this object file out of a static library, where
// an object file that nothing refers to would be left out along with its registrar.
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter2
