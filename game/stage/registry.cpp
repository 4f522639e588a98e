// The stage flow's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/stage/stage.h"

namespace {

using bridge::carried;
// Ties guest addresses to the native functions of the stage flow, so that a dispatcher can go from
// one to the other. A row takes its address and function as template arguments and its name as a
// string, and the finished array is handed to a registrar object that is built during static
// initialisation. The address and name repeat those in the function's own CARRIED_ENTRY line, as
// rankingAdd and scoreTotal show, so a change to one has to be made in both places. The rows stand
// in ascending address order, which makes a duplicate or misplaced address easy to spot.
const bridge::DispatchRow kRows[] = {
    carried<0x8C06F004, &game::creditUse>("creditUse"),
    carried<0x8C06F030, &game::creditsDraw>("creditsDraw"),
    carried<0x8C06F1D4, &game::hudPressStart>("hudPressStart"),
    carried<0x8C06F44C, &game::demoSkipCheck>("demoSkipCheck"),
    carried<0x8C0703E0, &game::stageCmdStop>("stageCmdStop"),
    carried<0x8C0703E4, &game::stageCmdPath>("stageCmdPath"),
    carried<0x8C070410, &game::stageCmdLock>("stageCmdLock"),
    carried<0x8C070428, &game::stageCmdNextPhase>("stageCmdNextPhase"),
    carried<0x8C070450, &game::stageCmdWaitLock>("stageCmdWaitLock"),
    carried<0x8C070470, &game::stageCmdWaitScroll>("stageCmdWaitScroll"),
    carried<0x8C07049C, &game::stageCmdNextPart>("stageCmdNextPart"),
    carried<0x8C0704BC, &game::stageCmdEnd>("stageCmdEnd"),
    carried<0x8C07054C, &game::stageCmdCall>("stageCmdCall"),
    carried<0x8C070560, &game::stageCmdCall1>("stageCmdCall1"),
    carried<0x8C070574, &game::stageCmdCall2>("stageCmdCall2"),
    carried<0x8C070588, &game::stageCmdCall3>("stageCmdCall3"),
    carried<0x8C0705A0, &game::stageCmdCall4>("stageCmdCall4"),
    carried<0x8C0705B8, &game::stageCmdCallAt>("stageCmdCallAt"),
    carried<0x8C0705F4, &game::stageCmdCall1At>("stageCmdCall1At"),
    carried<0x8C070630, &game::stageCmdCall2At>("stageCmdCall2At"),
    carried<0x8C07066C, &game::stageCmdCall3At>("stageCmdCall3At"),
    carried<0x8C0706A8, &game::stageCmdCall4At>("stageCmdCall4At"),
    carried<0x8C0706E4, &game::stageCmdSetFloat>("stageCmdSetFloat"),
    carried<0x8C070700, &game::stageCmdSetFloatAt>("stageCmdSetFloatAt"),
    carried<0x8C07073C, &game::stageCmdEaseFloat>("stageCmdEaseFloat"),
    carried<0x8C070780, &game::stageCmdEaseFloatAt>("stageCmdEaseFloatAt"),
    carried<0x8C0707BC, &game::stageCmdSetWord>("stageCmdSetWord"),
    carried<0x8C0707C8, &game::stageCmdSetWordAt>("stageCmdSetWordAt"),
    carried<0x8C070804, &game::stageCmdEaseWord>("stageCmdEaseWord"),
    carried<0x8C07083C, &game::stageCmdEaseWordAt>("stageCmdEaseWordAt"),
    carried<0x8C070878, &game::scrollStopTask>("scrollStopTask"),
    carried<0x8C0708AC, &game::scrollStopAt>("scrollStopAt"),
    carried<0x8C070904, &game::stageCmdStopScroll>("stageCmdStopScroll"),
    carried<0x8C070938, &game::stageProgramRun>("stageProgramRun"),
    carried<0x8C070998, &game::playerJoinCheck>("playerJoinCheck"),
    carried<0x8C070A88, &game::playersJoinCheck>("playersJoinCheck"),
    carried<0x8C070AA0, &game::continueCountSound>("continueCountSound"),
    carried<0x8C070AFC, &game::stageDraw>("stageDraw"),
    carried<0x8C070DA8, &game::stageUpdate>("stageUpdate"),
    carried<0x8C070FE8, &game::stageEnd>("stageEnd"),
    carried<0x8C071000, &game::stageStart>("stageStart"),
    carried<0x8C0711A8, &game::gameOverTask>("gameOverTask"),
    carried<0x8C07131C, &game::gameOverCheck>("gameOverCheck"),
    carried<0x8C071418, &game::continueScreen>("continueScreen"),
    carried<0x8C071874, &game::continueTask>("continueTask"),
    carried<0x8C0719C4, &game::continueEnd>("continueEnd"),
    carried<0x8C071A08, &game::continueStart>("continueStart"),
    carried<0x8C071A8C, &game::rankingAdd>("rankingAdd"),
    carried<0x8C072EB8, &game::scoreTotal>("scoreTotal"),
    carried<0x8C072F00, &game::chapterScoresStore>("chapterScoresStore"),
    carried<0x8C072FE8, &game::chapterScoresTotal>("chapterScoresTotal"),
    carried<0x8C073078, &game::rankingFindPlaces>("rankingFindPlaces"),
    carried<0x8C073268, &game::playerOut>("playerOut"),
    carried<0x8C075310, &game::demoStart>("demoStart"),
    carried<0x8C075368, &game::demoInputRead>("demoInputRead"),
};
// Must stay below kRows: objects in one source file are initialised from top to bottom, so the
// rows are complete by the time this constructor receives them. The array has static storage, so
// it also stays valid for as long as the registrar may refer to it.
const bridge::Registrar kRegistrar("game/stage", kRows);

} // namespace

namespace game::stage {
// The registrar has internal linkage, so this function is the way to reach it from other files. A
// call from elsewhere also makes the linker keep this object file when it sits in a static
// library; without such a reference the registrar's constructor might never run.
const void* registry() { return &kRegistrar; }
} // namespace game::stage
