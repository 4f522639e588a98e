// The ship sequences' rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/ships/ships.h"

namespace {

using bridge::carried;
// Ties guest addresses to the C++ functions that run the ship sequences of chapters 1, 3, 4 and 5,
// so that code holding only an address can reach them. ch5Ships, for one, gives taskCreate
// 0x8C0C2AE4 and 0x8C0C20F0 as numbers, and the rows for ch5ShipsUpdate and ch5ShipsDraw carry the
// same two. A row's address, the one in the function's own CARRIED_ENTRY and a constant such as
// kUpdate have to agree. The compiler checks that the function exists, not that its address is the
// right one. The rows stand in rising address order, with no address twice.
const bridge::DispatchRow kRows[] = {
    carried<0x8C095414, &game::ch1ShipsDrawOne>("ch1ShipsDrawOne"),
    carried<0x8C0954FC, &game::ch1ShipsDraw>("ch1ShipsDraw"),
    carried<0x8C09551C, &game::ch1ShipsBlendOne>("ch1ShipsBlendOne"),
    carried<0x8C09569C, &game::ch1ShipsBlend>("ch1ShipsBlend"),
    carried<0x8C0956CC, &game::ch1ShipsRing1>("ch1ShipsRing1"),
    carried<0x8C09577C, &game::ch1ShipsRing2>("ch1ShipsRing2"),
    carried<0x8C095840, &game::ch1ShipsStart>("ch1ShipsStart"),
    carried<0x8C095A74, &game::ch1ShipsSlow>("ch1ShipsSlow"),
    carried<0x8C095AF0, &game::ch1ShipsTargetSet>("ch1ShipsTargetSet"),
    carried<0x8C095C64, &game::ch1ShipsRings>("ch1ShipsRings"),
    carried<0x8C095E2C, &game::ch1ShipsTurn>("ch1ShipsTurn"),
    carried<0x8C095F78, &game::ch1ShipsSequenceUpdate>("ch1ShipsSequenceUpdate"),
    carried<0x8C0964C8, &game::ch1ShipsSequence>("ch1ShipsSequence"),
    carried<0x8C0AB42C, &game::ch3ShipsDrawOne>("ch3ShipsDrawOne"),
    carried<0x8C0AB5E8, &game::ch3ShipsDraw>("ch3ShipsDraw"),
    carried<0x8C0AB608, &game::ch3ShipsBlendOne>("ch3ShipsBlendOne"),
    carried<0x8C0AB788, &game::ch3ShipsBlend>("ch3ShipsBlend"),
    carried<0x8C0AB7B8, &game::ch3ShipsRing1>("ch3ShipsRing1"),
    carried<0x8C0AB870, &game::ch3ShipsRing2>("ch3ShipsRing2"),
    carried<0x8C0AB934, &game::ch3ShipsSideEffects>("ch3ShipsSideEffects"),
    carried<0x8C0AB9B8, &game::ch3ShipsAStart>("ch3ShipsAStart"),
    carried<0x8C0ABB98, &game::ch3ShipsSlow>("ch3ShipsSlow"),
    carried<0x8C0ABC14, &game::ch3ShipsATargetSet>("ch3ShipsATargetSet"),
    carried<0x8C0ABD78, &game::ch3ShipsARings>("ch3ShipsARings"),
    carried<0x8C0ABF04, &game::ch3ShipsAFinalSet>("ch3ShipsAFinalSet"),
    carried<0x8C0ABFF4, &game::ch3ShipsAPoint>("ch3ShipsAPoint"),
    carried<0x8C0AC120, &game::ch3ShipsAUpdate>("ch3ShipsAUpdate"),
    carried<0x8C0AC68C, &game::ch3ShipsA>("ch3ShipsA"),
    carried<0x8C0AC7DC, &game::ch3ShipsBStart>("ch3ShipsBStart"),
    carried<0x8C0AC990, &game::ch3ShipsBFinalSet>("ch3ShipsBFinalSet"),
    carried<0x8C0ACA78, &game::ch3ShipsBUpdate>("ch3ShipsBUpdate"),
    carried<0x8C0ACD78, &game::ch3ShipsB>("ch3ShipsB"),
    carried<0x8C0B5C94, &game::ch4ShipsDrawOne>("ch4ShipsDrawOne"),
    carried<0x8C0B5D7C, &game::ch4ShipsDraw>("ch4ShipsDraw"),
    carried<0x8C0B5D9C, &game::ch4ShipsBlendOne>("ch4ShipsBlendOne"),
    carried<0x8C0B5F1C, &game::ch4ShipsBlend>("ch4ShipsBlend"),
    carried<0x8C0B5F4C, &game::ch4ShipsRing1>("ch4ShipsRing1"),
    carried<0x8C0B5FFC, &game::ch4ShipsRing2>("ch4ShipsRing2"),
    carried<0x8C0B60C0, &game::ch4ShipsAStart>("ch4ShipsAStart"),
    carried<0x8C0B6320, &game::ch4ShipsSlow>("ch4ShipsSlow"),
    carried<0x8C0B639C, &game::ch4ShipsATargetSet>("ch4ShipsATargetSet"),
    carried<0x8C0B6540, &game::ch4ShipsARings>("ch4ShipsARings"),
    carried<0x8C0B6668, &game::ch4ShipsAFinalSet>("ch4ShipsAFinalSet"),
    carried<0x8C0B6758, &game::ch4ShipsAUpdate>("ch4ShipsAUpdate"),
    carried<0x8C0B6B78, &game::ch4ShipsA>("ch4ShipsA"),
    carried<0x8C0B6CC4, &game::ch4ShipsBStart>("ch4ShipsBStart"),
    carried<0x8C0B6E64, &game::ch4ShipsBFinalSet>("ch4ShipsBFinalSet"),
    carried<0x8C0B6F58, &game::ch4ShipsBUpdate>("ch4ShipsBUpdate"),
    carried<0x8C0B71CC, &game::ch4ShipsB>("ch4ShipsB"),
    carried<0x8C0C1F34, &game::ch5ShipsDrawOne>("ch5ShipsDrawOne"),
    carried<0x8C0C20F0, &game::ch5ShipsDraw>("ch5ShipsDraw"),
    carried<0x8C0C2110, &game::ch5ShipsBlendOne>("ch5ShipsBlendOne"),
    carried<0x8C0C2290, &game::ch5ShipsBlend>("ch5ShipsBlend"),
    carried<0x8C0C22C0, &game::ch5ShipsRing1>("ch5ShipsRing1"),
    carried<0x8C0C2378, &game::ch5ShipsRing2>("ch5ShipsRing2"),
    carried<0x8C0C2444, &game::ch5ShipsStart>("ch5ShipsStart"),
    carried<0x8C0C269C, &game::ch5ShipsSlow>("ch5ShipsSlow"),
    carried<0x8C0C2718, &game::ch5ShipsTargetSet>("ch5ShipsTargetSet"),
    carried<0x8C0C28BC, &game::ch5ShipsRings>("ch5ShipsRings"),
    carried<0x8C0C29F8, &game::ch5ShipsFinalSet>("ch5ShipsFinalSet"),
    carried<0x8C0C2AE4, &game::ch5ShipsUpdate>("ch5ShipsUpdate"),
    carried<0x8C0C3178, &game::ch5Ships>("ch5Ships"),
};

// Built during static initialisation, taking the whole table under one group name. Objects in one
// source file are initialised in the order of their definitions, so this has to stay below kRows.
// A new sequence function needs only a row in the table, not a registrar of its own.
const bridge::Registrar kRegistrar("game/ships", kRows);

} // namespace

namespace game::ships {
// Gives out the registrar's address as a plain pointer, since the object has internal linkage and
// cannot be named from another source file. A linker can leave an object file out of a static
// library when nothing refers to it, and the rows would then not be registered; a reference to
// this function prevents that.
const void* registry() { return &kRegistrar; }
} // namespace game::ships
