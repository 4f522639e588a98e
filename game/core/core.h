// The game's core: start-up and shutdown, the frame and its scene modes, the
// pause, and the task lists every actor of the game runs on.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Start-up and shutdown.
void _start(float f0, float f1, float f2, float f3);
void startupMain(float f0, float f1, float f2, float f3);
void startupSections();
void gameMain(float f0, float f1, float f2, float f3);
void soundDriverStart();
uint32_t soundSystemFinish();
uint32_t gameInit(float f0, float f1, float f2, float f3);
uint32_t gameRelease();
void gameDataInit();

// The frame, the scene modes and the pause.
uint32_t gameFrame(uint32_t w0, uint32_t w1, float f0, float f1, float f2, float f3);
void gameTaskFrame(uint32_t w0, uint32_t w1);
void gameEnterScene(uint32_t start, float f0, float f1, float f2, float f3);
void pauseUpdate();
void gameReadPad(int32_t player);

// The save block and its options.
uint32_t saveCalcSum();
int32_t saveCheck();
void optionDefaults();
void rankingDefaults();
void saveReset();
int32_t optionsApply();
uint32_t playTimeAdd();
void playerJoinedClear(uint8_t player);

// Disc files and the disc error screen.
void fileDirsOpen();
int32_t fileSetDir(uint8_t directory);
uint32_t fileLoad(uint32_t name, uint32_t size_out);
int32_t fileReadStart(uint32_t name);
int32_t fileReadPoll();
uint32_t fileReadEnd(uint32_t size_out);
void fileReadAbort();
void discErrorScreen(uint32_t text); // does not return (a test double may)
// The host's record, not the game's: the size of the file last read into the
// buffer at `buffer` by fileLoad or fileReadStart, 0 for none; and its note.
uint32_t loaded_file_size(uint32_t buffer);
void note_loaded_file(uint32_t buffer, uint32_t size);

// Ninja chunk files.
uint32_t swap32(uint32_t word);
uint32_t chunkNext(uint32_t base, uint32_t offset_word, uint32_t tag_out);
int32_t modelFileLoad(uint32_t state, uint32_t w1, uint32_t w2, uint32_t w3);

// Banks.
void banksInit();
void bankClear(uint32_t bank);
void bankFree(uint32_t bank);
void loadsAbort();
int32_t bankLoadFiles(uint32_t name, uint32_t bank, uint32_t list, uint32_t async, uint32_t callback, uint32_t w5,
                      uint32_t w6);
int32_t bankLoad(uint32_t name, uint32_t bank, uint32_t list);
int32_t bankLoadWith(uint32_t name, uint32_t bank, uint32_t list, uint32_t callback);
int32_t bankLoadAsync(uint32_t name, uint32_t bank, uint32_t list);
int32_t bankLoadMode(uint32_t async, uint32_t name, uint32_t bank, uint32_t list);
int32_t bankLoadState(uint32_t bank);
int32_t bankLoadStep(uint32_t state, uint32_t w1);
void bankLoadTask(uint32_t data, uint32_t w1);
int32_t bankFileLoad(uint32_t state, uint32_t w1);

// The memory units' screens.
void vmuScreensInit();
void vmuImageClear(uint8_t player);
uint16_t bitsReverse16(uint16_t word);
void vmuImageSet(uint8_t player, uint32_t picture);
void vmuChainShow(uint8_t player);
void vmuScreenUpdate(uint8_t player);
void vmuScreensUpdate();
void vmuScreenEvent(uint8_t player, uint8_t code);

// The memory card.
void cardInitCallback();
int32_t cardInit();
int32_t saveImageMake();
void saveImageFree();
int32_t saveWrite(uint8_t force);
int32_t saveWriteDone();
int32_t saveRead();
int32_t saveReadDone();
void autosaveDraw();
void autosaveFailedDraw();

// Texture loading.
void textureBufferSet(uint32_t buffer, int32_t size);
void textureBufferGet(uint32_t buffer_out, uint32_t size_out);
int32_t fileReadToBuffer(uint32_t name, uint32_t buffer, int32_t size);
int32_t paletteFileLoad(uint32_t name, uint32_t palette);
int32_t textureLoad(uint32_t list, int32_t index);
int32_t textureListLoad(uint32_t list);

// The texture archive reader.
void pvmReadBegin(uint32_t archive);
uint32_t pvmRead(uint32_t count);
void pvmSeek(int32_t offset, int32_t mode);
void copy2(uint32_t destination, uint32_t source);
void copy4(uint32_t destination, uint32_t source);
uint32_t pvmEntrySize(uint16_t flags);
void pvmReadEntries(uint32_t list, uint32_t entry_size, uint32_t header);
void pvmNextTexture();
int32_t textureListFromPvm(uint32_t archive, uint32_t list);

// The stepwise texture loader and its states.
int32_t textureListLoadStep(uint32_t list);
int32_t textureLoadStep(uint32_t list, int32_t index);
int32_t textureStepCheck();
int32_t textureStepOpen();
int32_t textureStepRead();
int32_t textureStepWaitRead();
int32_t textureStepFileHeader();
int32_t textureStepMemoryHeader();
int32_t textureStepEntry();
int32_t textureStepUpload();
int32_t textureStepWaitDma();
int32_t textureLoadStop();

// Sound set-up and banks.
void soundInit();
// Its last word is the caller's r11: the bank tag of a list whose first
// bank entries have a kind outside 1-5 (later entries take their kind's tag).
// The chapter and menu starts that call it never set r11, so it holds
// whatever their caller left there: their carried forms pass 0.
int32_t soundLoadBanks(uint32_t name, uint8_t place, float f0, float f1, float f2, float f3, uint32_t tag);
void soundBankFree(uint8_t place);
void soundClose();
void soundSetStereo();
void soundSetMono();

// Sound requests.
int32_t soundSlotFind(uint32_t table, uint32_t first, uint32_t last, uint32_t number, uint8_t priority);
int8_t soundPan(uint32_t position);
int8_t soundLevel(uint32_t position, int8_t level);
int32_t soundSequenceStart(uint32_t position, uint32_t number);
int32_t soundEffectStart(uint32_t position, uint32_t number);
int32_t soundPlay(uint32_t position, uint32_t number);
int32_t soundEffect(uint32_t position, uint32_t number);
int32_t sequencePlay(uint8_t mode, uint32_t number);
void sequenceWaitInit(uint32_t data, uint32_t number);
void sequenceWaitTask(uint32_t data);
void sequenceStop(uint8_t slot);
uint32_t sequenceSetSpeed(uint8_t slot, int16_t speed, int32_t time);
void sequenceSetPan(uint8_t slot, uint32_t position);
void effectSetPosition(uint8_t slot, uint32_t position);
void effectStop(uint8_t slot);
void effectFadeOut(uint8_t slot, int32_t frames);
void effectFadeOutTask(uint32_t data);
uint32_t soundPauseSequences();
uint32_t soundResumeSequences();
uint32_t soundPauseEffects();
uint32_t soundResumeEffects();
uint32_t soundStopSequences();
uint32_t effectsStopAll();
uint32_t soundStopAll();
int32_t sequencePlaying(uint32_t slot, uint16_t number);
int32_t effectPlaying(uint32_t slot, uint16_t number);

// The sound server (linked with the front end, whose hook at the server's
// address calls it) and the sequence volume through the front end's hook.
void soundServer_game();
int32_t sequenceSetVolume(uint8_t slot, int8_t volume, int32_t time);

// The task system. A task's callbacks get its data address, 24 bytes past
// its header.
void taskInitLists();
uint32_t taskCreate(uint32_t update, uint32_t draw, int32_t size, int32_t list);
uint32_t taskRemove(int32_t list, uint32_t task);
void taskEnd(uint32_t data);
void taskKillLevel(int32_t list, uint8_t level);
void taskRemoveLevel(int32_t list, uint8_t level);
void taskKillUpdate(int32_t list, uint32_t update);
void taskRunList(int32_t list);
void taskDrawList(int32_t list);

} // namespace game

namespace game::core {

const void* registry();

// One pass of the frame loop's body: the peripheral server, gameFrame and the
// wait for the vertical blank. Whether gameFrame asked to quit.
bool frameStep(float f0, float f1, float f2, float f3);

// The frame loop's start (the libraries, the buffers, the disc, the sound
// driver, gameInit): what gameMain does before its first frame. `no` when a
// buffer or the disc failed (only the buffers' release follows), `noGame` when
// gameInit failed (the game's release follows, no frame), else `running`.
enum class Started { no, noGame, running };
Started gameStart(float f0, float f1, float f2, float f3);

// The list of a task by its data address, or -1 when no list holds it: for
// code that keeps task addresses and must know whether the task still lives.
// A task made by taskCreate is found at once; any other block by a bounded
// walk of all seven lists.
int32_t taskLinked(uint32_t data);

// The creation serial of the task at a data address, 0 when no live task
// made by taskCreate is there. Every task gets the next serial when it is
// created, so a holder keeps (address, serial) and sees a freed block that a
// later task reuses, even one of the same kind, as a task that is gone. The
// serials are host state only: guest memory holds none of them.
uint32_t taskSerial(uint32_t data);

// A task address kept in a guest word across frames (an escort's leader, a
// ring's member). taskHold stores the address in the word and notes, on the
// host, the task's serial beside the word; taskHeld gives the word's task
// while it is still that task (the serial noted with it) and its kill
// countdown is 0, else 0. A word that taskHold did not fill counts as held
// while a list holds its task and the countdown is 0. Storing 0 lets go.
void taskHold(uint32_t word, uint32_t data);
uint32_t taskHeld(uint32_t word);
// taskHeld while the task still runs `update`, the update of the kind its
// holder expects (a task may change its update, and a word filled otherwise
// may name a block that a task of another kind now holds); else 0.
uint32_t taskHeldAs(uint32_t word, uint32_t update);

// Whether the task at a data address is still the one whose serial a holder
// took (taskSerial when it kept the address) and its kill countdown is 0: the
// check taskHeld makes, for a holder that keeps the address on the host
// rather than in a guest word. A serial of 0 is never alive.
bool taskAlive(uint32_t data, uint32_t serial);

// The words of [first, first + size), a block a new task now owns, no longer
// hold what they name: each reads as not held until taskHold fills it again
// (or something else stores another address there). The old task's
// addresses that the block still holds are not taken for the new task's.
// taskRemove does this for the data of the task it frees.
void taskForget(uint32_t first, uint32_t size);

// Says "game: <message>" on the standard error stream the first time `said`
// is false, and sets it.
void sayOnce(bool& said, const char* message);

// The longest walk of one list: the heap's size over the smallest block.
inline constexpr uint32_t kTaskWalkLimit = 0x1000000 / 32;

} // namespace game::core

CARRIED_LINK_REGISTRY(game::core::registry);
