// The sixteen banks everything a scene draws is loaded into: their file lists
// of models, texture files and directory changes, loaded at once or by a
// loader task one bank at a time, and freed as a whole.
#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace core;

// Fills and empties a table of bank slots in guest memory. bankLoadFiles sizes and allocates a
// slot's tables from a file list, then bankLoadStep walks that list through cursors in a loader
// record, reading models and texture files before loading the textures. The same step function
// serves a blocking loop and a task, which calls it again until it returns 0. One busy flag lets a
// single load run at a time, and a slot's state byte goes from 255 for empty to 1 queued, 2
// loading and 0 loaded. bankFree relies on unfilled table entries being zero.
constexpr uint32_t kBankTexturesFailText = 0x8C0CF991;
constexpr uint32_t kBankLoadTask = 0x8C067B50;

// File-list entries.
constexpr uint32_t kListEntrySize = 16;
constexpr uint32_t kListType = 4, kListName = 8, kListNameWord = 12;
enum : uint32_t { kModel = 0, kModelHalves = 1, kTexture = 2, kTextures = 3, kDirectory = 4, kEnd = 5 };

// Slots lie back to back; the number is not checked, so callers must stay below kBankCount.
uint32_t bank_at(uint32_t bank) { return kBanks + kBankSize * bank; }
uint32_t type_of(uint32_t entry) { return guest::read32(entry + kListType) & 0xF; }
// A single texture counts as one name whatever its word says. Otherwise bits 16 to 23 give the
// count, so 0x00050003 means type 3 with 5 names.
uint32_t names_of(uint32_t entry) {
  const uint32_t word = guest::read32(entry + kListType);
  return (word & 0xF) == kTexture ? 1 : word >> 16 & 0xFF;
}

// Tables can be partly filled, so a zero entry is skipped.
void free_block(uint32_t block) {
  if (block != 0)
    syFree(gptr<void>(block));
}

// Leaves the message in the loader's text buffer and returns the -1 that the step functions pass
// up.
int32_t fail_read(uint32_t state, uint32_t name) {
  const uint32_t words[1] = {name};
  format_words(gptr<char>(state + kLoaderText), kReadFailFormat, words, 1);
  return -1;
}

// The bank whose asynchronous load holds the loader, or -1.
int32_t loader_holder() {
  for (uint32_t b = 0; b < kBankCount; ++b)
    if (guest::read8(bank_at(b) + kBankState) == 2 && guest::read32(bank_at(b) + kBankLoader) != 0)
      return static_cast<int32_t>(b);
  return -1;
}

// Whether the slot holds the bank of that name (the first 32 bytes compared).
bool named(uint32_t at, uint32_t name) {
  uint32_t i = 0;
  while (i < 32 && guest::read8(at + kBankName + i) == guest::read8(name + i) && guest::read8(name + i) != 0)
    ++i;
  // The loop also stops where both names end, and this last comparison tells that from a mismatch:
  // "AB" against "ABC" stops at the third byte, 0 against C, and fails.
  return i == 32 || guest::read8(at + kBankName + i) == guest::read8(name + i);
}

// Steps a background loader to its end here; its task then ends on its next
// run without stepping again.
void finish_load(uint32_t loader) {
  int32_t r;
  // A failure shows the error screen and then steps again, so the loop ends only when the load has
  // succeeded.
  while ((r = bankLoadStep(loader, 0)) != 0)
    if (r < 0)
      direct<callee::kDiscErrorScreen, &discErrorScreen>(kReadErrorText);
  // bankLoadStep has no work for phase 3 and returns 0, on which bankLoadTask ends the task.
  guest::write8(loader + kLoaderPhase, 3);
}

// A background load of the bank that is still queued or loading, finished
// here and its task ended: a load at once of the same bank, or a free of it,
// would otherwise leave the task stepping into the bank's freed blocks. The
// console's disc always finished such a load first; ours may not have. The
// load holding the loader, when it is another bank's, is finished first.
// False when no live loader task of the bank is there.
bool finish_own_load(uint32_t bank) {
  const uint32_t at = bank_at(bank);
  // Read as signed, empty is -1 and loaded is 0, so only queued and loading banks pass.
  if (static_cast<int8_t>(guest::read8(at + kBankState)) <= 0)
    return false;
  const uint32_t own = taskHeldAs(at + kBankLoader, kBankLoadTask);
  if (own == 0)
    return false;
  // While another bank holds the busy flag, a queued load just gets 1 back from bankLoadStep, and
  // finish_load would loop on it forever. So the holder goes first.
  if (guest::read8(kBankLoaderBusy) != 0)
    if (const int32_t holder = loader_holder(); holder >= 0 && static_cast<uint32_t>(holder) != bank)
      finish_load(guest::read32(bank_at(static_cast<uint32_t>(holder)) + kBankLoader));
  finish_load(own);
  // The caller may free the bank's blocks next, so the task is ended now instead of on its next
  // run.
  taskEnd(own);
  return true;
}

} // namespace

void banksInit() {
  CARRIED_ENTRY("banksInit", 0x8C067274);
  fileDirsOpen();
  for (uint32_t b = 0; b < kBankCount; ++b)
    bankClear(b);
}

// Only resets fields and frees nothing, so whatever the slot points to must already be freed. The
// state 255 reads as -1, meaning empty.
void bankClear(uint32_t bank) {
  CARRIED_ENTRY("bankClear", 0x8C067214, bank);
  const uint32_t at = bank_at(bank);
  for (uint32_t i = 0; i < 32; i += 4)
    guest::write32(at + kBankName + i, 0);
  guest::write8(at + kBankState, 255);
  for (uint32_t field : {kBankModels, kBankModelCount, kBankFileTex, kBankFileCount, kBankTexList, kBankTexCount})
    guest::write32(at + field, 0);
}

// Frees from the inside out: a model's motions before their table, its textures before the list
// that names them, and the model table last. The slot is cleared at the end because the counts and
// pointers steer the loops above.
void bankFree(uint32_t bank) {
  CARRIED_ENTRY("bankFree", 0x8C067F64, bank);
  const uint32_t at = bank_at(bank);
  finish_own_load(bank);
  if (const uint32_t models = guest::read32(at + kBankModels); models != 0) {
    const uint32_t count = guest::read32(at + kBankModelCount);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t entry = models + kModelEntrySize * i;
      if (const uint32_t table = guest::read32(entry + kModelMotions); table != 0) {
        for (uint32_t m = 0; m < guest::read8(entry + kModelMotionCount); ++m)
          free_block(guest::read32(table + 4 * m));
        syFree(gptr<void>(table));
      }
      free_block(guest::read32(entry + kModelObject));
      if (const uint32_t list = guest::read32(entry + kModelTexList); list != 0) {
        // 255 reads as -1 and marks textures that were never loaded; only a positive flag calls
        // for a release.
        if (static_cast<int8_t>(guest::read8(entry + kModelTexFlag)) > 0)
          njReleaseTexture(gptr<uint32_t>(list));
        syFree(gptr<void>(list));
        // The second list is a small header pointing into the first one's names, so it needs no
        // texture release, only its own block freed. The comparison avoids freeing one block
        // twice.
        if (const uint32_t second = guest::read32(entry + kModelTexList2); second != list)
          free_block(second);
      }
    }
    syFree(gptr<void>(models));
  }
  if (const uint32_t files = guest::read32(at + kBankFileTex); files != 0) {
    // Each 8-byte file entry holds its first name's index and then its image address; the address
    // is zero for files not read.
    for (uint32_t i = 0; i < guest::read32(at + kBankFileCount); ++i)
      free_block(guest::read32(files + 8 * i + 4));
    syFree(gptr<void>(files));
    if (static_cast<int8_t>(guest::read8(at + kBankTexFlag)) > 0)
      njReleaseTexture(gptr<uint32_t>(at + kBankTexList));
    free_block(guest::read32(at + kBankTexList));
  }
  bankClear(bank);
}

// Stops the file read first, then a texture load if one is active, after which the disc file
// system is mounted again. Clearing the busy flag lets the next load start.
void loadsAbort() {
  CARRIED_ENTRY("loadsAbort", 0x8C067B8C);
  fileReadAbort();
  if (guest::read8(kTextureLoaderActive) != 0) {
    direct<callee::kTextureLoadStop, &textureLoadStop>();
    guest::write8(kTextureLoaderActive, 0);
    gdFsReMount();
  }
  guest::write8(kBankLoaderBusy, 0);
}

// Prepares the slot and a loader record, then either runs the load to its end or leaves it to a
// task. With async set, 0 means only that the load is queued, and bankLoadState tells when it is
// done. An allocation that fails returns -1.
int32_t bankLoadFiles(uint32_t name, uint32_t bank, uint32_t list, uint32_t async, uint32_t callback, uint32_t w5,
                      uint32_t w6) {
  CARRIED_ENTRY("bankLoadFiles", 0x8C067BD0, name, bank, list, async, callback, w5, w6);
  carried::StackFrame frame(304);
  const uint32_t at = bank_at(bank);
  const int8_t state = static_cast<int8_t>(guest::read8(at + kBankState));
  if (state > 0) {
    // A load at once of the bank that the slot is still loading in the
    // background under the same name: that load is finished here.
    if (async == 0 && named(at, name) && finish_own_load(bank))
      return carried::result(testing, 0);
    direct<callee::kDiscErrorScreen, &discErrorScreen>(kReadErrorText);
  }
  // A loaded slot is reused when the name matches; otherwise its old contents are freed before the
  // new tables are made.
  if (state == 0) {
    if (named(at, name))
      return carried::result(testing, 0);
    bankFree(bank);
  }
  // Copies at most 31 characters, which leaves the last of the 32 bytes at the zero bankClear
  // wrote.
  for (uint32_t i = 0; i < 31; ++i) {
    const uint8_t c = guest::read8(name + i);
    guest::write8(at + kBankName + i, c);
    if (c == 0)
      break;
  }
  uint32_t models = 0, files = 0, names = 0, entries = 0;
  // A first walk over the list only counts, because the tables must be allocated whole before the
  // loader's cursors run through them. Models and texture files are counted apart, and names may
  // outnumber files.
  for (uint32_t e = list; type_of(e) != kEnd; e += kListEntrySize, ++entries) {
    const uint32_t type = type_of(e);
    if (type == kModel || type == kModelHalves)
      ++models;
    else if (type == kTexture || type == kTextures) {
      ++files;
      names += names_of(e);
    }
  }
  if (models != 0) {
    guest::write32(at + kBankModelCount, models);
    const uint32_t block = syMalloc(kModelEntrySize * models);
    guest::write32(at + kBankModels, block);
    if (block == 0)
      return carried::result(testing, -1);
    // These starting values let bankFree work on a table that is only partly loaded: zero pointers
    // are skipped, and flag 255 means no textures to release.
    for (uint32_t i = 0; i < models; ++i) {
      const uint32_t entry = block + kModelEntrySize * i;
      guest::write8(entry + kModelTexFlag, 255);
      guest::write8(entry + kModelMotionCount, 0);
      for (uint32_t field : {kModelTexList, kModelTexList2, kModelObject, kModelMotions})
        guest::write32(entry + field, 0);
    }
  }
  if (files != 0) {
    guest::write8(at + kBankTexFlag, 255);
    guest::write32(at + kBankTexCount, names);
    guest::write32(at + kBankFileCount, files);
    guest::write32(at + kBankTexList, syMalloc(12 * names));
    guest::write32(at + kBankFileTex, syMalloc(8 * files));
    if (guest::read32(at + kBankTexList) == 0 || guest::read32(at + kBankFileTex) == 0)
      return carried::result(testing, -1);
    // Two words per file, zeroed so that an image not yet read is not taken for a block to free.
    for (uint32_t i = 0; i < 2 * files; ++i)
      guest::write32(guest::read32(at + kBankFileTex) + 4 * i, 0);
  }
  guest::write8(at + kBankState, 1);
  guest::write8(at + kBankDone, 0);
  // The number of list entries, the end mark excluded. bankLoadStep raises kBankDone by one per
  // entry, so the two give the progress.
  guest::write8(at + kBankEntries, static_cast<uint8_t>(entries));
  uint32_t loader;
  // The slot's loader word has two uses: for a background load it holds the task, for a blocking
  // one the callback that bankLoadStep calls after each entry.
  if (async != 0) {
    loader = taskCreate(kBankLoadTask, 0, static_cast<int32_t>(kLoaderSize), 0);
    taskHold(at + kBankLoader, loader);
  } else {
    loader = syMalloc(kLoaderSize);
    guest::write32(at + kBankLoader, callback);
  }
  if (loader == 0)
    return carried::result(testing, -1);
  guest::write32(loader + kLoaderBank, bank);
  guest::write32(loader + kLoaderFile, list);
  guest::write32(loader + kLoaderModel, guest::read32(at + kBankModels));
  guest::write32(loader + kLoaderFileTex, guest::read32(at + kBankFileTex));
  guest::write32(loader + kLoaderName, guest::read32(at + kBankTexList));
  // Each bank numbers its texture files from its own base, so bank 3 uses 0x300, 0x301 and on, and
  // 256 files fit before the next bank's range.
  guest::write32(loader + kLoaderTexIndex, bank << 8);
  guest::write8(loader + kLoaderPhase, 0);
  guest::write8(loader + kLoaderStep, 0);
  guest::write32(loader + kLoaderNamed, 0);
  guest::write8(loader + kLoaderAsync, static_cast<uint8_t>(async));
  if (async == 0) {
    // A loader task that holds the loader would never run while this waits:
    // its load is finished here first.
    if (guest::read8(kBankLoaderBusy) != 0)
      if (const int32_t holder = loader_holder(); holder >= 0)
        finish_load(guest::read32(bank_at(static_cast<uint32_t>(holder)) + kBankLoader));
    int32_t r;
    // After an error screen the same record is stepped again, and its saved phase and cursors make
    // it resume at the entry that failed.
    while ((r = bankLoadStep(loader, 0)) != 0)
      if (r < 0)
        direct<callee::kDiscErrorScreen, &discErrorScreen>(kReadErrorText);
    syFree(gptr<void>(loader));
  }
  return carried::result(testing, 0);
}

int32_t bankLoad(uint32_t name, uint32_t bank, uint32_t list) {
  CARRIED_ENTRY("bankLoad", 0x8C067EE8, name, bank, list);
  return carried::result(testing, bankLoadFiles(name, bank, list, 0, 0, 0, 0));
}

// The callback runs after each list entry, directory changes included, not once at the end.
int32_t bankLoadWith(uint32_t name, uint32_t bank, uint32_t list, uint32_t callback) {
  CARRIED_ENTRY("bankLoadWith", 0x8C067F00, name, bank, list, callback);
  return carried::result(testing, bankLoadFiles(name, bank, list, 0, callback, 0, 0));
}

int32_t bankLoadAsync(uint32_t name, uint32_t bank, uint32_t list) {
  CARRIED_ENTRY("bankLoadAsync", 0x8C067F18, name, bank, list);
  return carried::result(testing, bankLoadFiles(name, bank, list, 1, 0, 0, 0));
}

// Takes the mode first, so one call site can choose between a blocking load, 0, and a background
// one, 1.
int32_t bankLoadMode(uint32_t async, uint32_t name, uint32_t bank, uint32_t list) {
  CARRIED_ENTRY("bankLoadMode", 0x8C067F30, async, name, bank, list);
  return carried::result(testing, bankLoadFiles(name, bank, list, async, 0, 0, 0));
}

// Sign-extends the state byte, so callers see -1 for empty, 0 for loaded, and 1 or 2 while a load
// is pending.
int32_t bankLoadState(uint32_t bank) {
  CARRIED_ENTRY("bankLoadState", 0x8C067F50, bank);
  return carried::result(testing, static_cast<int32_t>(static_cast<int8_t>(guest::read8(bank_at(bank) + kBankState))));
}

// Returns 0 when done, 1 to be called again and a negative value on failure. All progress is kept
// in the loader record, so a later call picks up at the same entry. Phase 0 waits for the busy
// flag, phase 1 reads the files, phase 2 loads the textures.
int32_t bankLoadStep(uint32_t state, uint32_t w1) {
  CARRIED_ENTRY("bankLoadStep", 0x8C067868, state, w1);
  carried::StackFrame frame(296);
  const uint32_t at = bank_at(guest::read32(state + kLoaderBank));
  const bool async = guest::read8(state + kLoaderAsync) != 0;
  uint8_t phase = guest::read8(state + kLoaderPhase);
  if (phase == 0) {
    if (guest::read8(kBankLoaderBusy) != 0)
      return carried::result(testing, 1);
    guest::write8(kBankLoaderBusy, 1);
    guest::write8(at + kBankState, 2);
    phase = 1;
    guest::write8(state + kLoaderPhase, phase);
  }
  if (phase == 1) {
    // Entries follow one another within a single call until a file is still being read or fails;
    // the cursor has not moved then, so the next call repeats that entry.
    for (;;) {
      const uint32_t entry = guest::read32(state + kLoaderFile);
      const uint32_t type = type_of(entry);
      if (type == kEnd) {
        phase = 2;
        guest::write8(state + kLoaderPhase, phase);
        break;
      }
      if (type == kDirectory) {
        // The directory stays set for the entries after it, so their order in the list matters.
        fileSetDir(static_cast<uint8_t>(guest::read32(entry + kListName)));
      } else if (type == kModel || type == kModelHalves) {
        if (const int32_t r = modelFileLoad(state, 0, 0, 0); r != 0)
          return carried::result(testing, r);
        const uint32_t model = guest::read32(state + kLoaderModel);
        if (type == kModelHalves)
          if (const uint32_t list = guest::read32(model + kModelTexList); list != 0) {
            // The second list shares the first one's 12-byte names. With 10 names, its header
            // points 60 bytes in and counts 5.
            const uint32_t half = guest::read32(list + 4) / 2;
            if (const uint32_t second = syMalloc(8); second != 0) {
              guest::write32(second, guest::read32(list) + 12 * half);
              guest::write32(second + 4, half);
              guest::write32(model + kModelTexList2, second);
            }
          }
        guest::write32(state + kLoaderModel, model + kModelEntrySize);
      } else if (type == kTexture || type == kTextures) {
        if (const int32_t r = bankFileLoad(state, 0); r != 0)
          return carried::result(testing, r);
        const uint32_t index = guest::read32(state + kLoaderTexIndex);
        const uint32_t word = guest::read32(entry + kListType);
        const uint32_t count = names_of(entry);
        // Names of one multi-texture file share the file's index and differ in the top six bits:
        // with a start of 2 in bits 24 to 29, the second name gets 3 << 26.
        for (uint32_t k = 0; k < count; ++k) {
          const uint32_t name = guest::read32(state + kLoaderName);
          if (type == kTexture)
            njSetTextureName(gptr<uint32_t>(name), guest::read32(entry + kListNameWord), index, 0x800000);
          else
            njSetTextureName(gptr<uint32_t>(name), guest::read32(entry + kListNameWord),
                             ((word >> 24 & 0x3F) + k) << 26 | index, 0x1000000);
          guest::write32(state + kLoaderName, name + 12);
          guest::write32(state + kLoaderNamed, guest::read32(state + kLoaderNamed) + 1);
        }
        guest::write32(state + kLoaderFileTex, guest::read32(state + kLoaderFileTex) + 8);
        // Advances once per file, while kLoaderNamed advanced once per name.
        guest::write32(state + kLoaderTexIndex, index + 1);
      }
      guest::write8(at + kBankDone, static_cast<uint8_t>(guest::read8(at + kBankDone) + 1));
      // For a background load the same word holds the task, so it must not be called.
      if (!async)
        if (const uint32_t callback = guest::read32(at + kBankLoader); callback != 0)
          carried::call(callback, {0});
      guest::write32(state + kLoaderFile, entry + kListEntrySize);
    }
  }
  // Phase 3, set by finish_load, leaves here without touching the busy flag, which another bank
  // may hold by now.
  if (phase != 2)
    return carried::result(testing, 0);
  if (guest::read32(at + kBankFileCount) != 0) {
    const uint32_t list = at + kBankTexList;
    if (async) {
      guest::write8(kTextureLoaderActive, 1);
      // Marked before the first step, so bankFree also releases the textures of a load that
      // stopped halfway. The blocking path marks the bank only after success.
      guest::write8(at + kBankTexFlag, 1);
      const int32_t r = direct<callee::kTextureListLoadStep, &textureListLoadStep>(list);
      // The texture step's 0 means unfinished, the reverse of this function's own result, so it is
      // turned into 1.
      if (r == 0)
        return carried::result(testing, 1);
      if (r < 0) {
        format_words(gptr<char>(state + kLoaderText), kBankTexturesFailText, nullptr, 0);
        // The phase stays 2, so another call tries the textures again without reading the files
        // anew.
        return carried::result(testing, -1);
      }
      guest::write8(kTextureLoaderActive, 0);
    } else {
      if (direct<callee::kTextureListLoad, &textureListLoad>(list) == -1) {
        format_words(gptr<char>(state + kLoaderText), kBankTexturesFailText, nullptr, 0);
        return carried::result(testing, -1);
      }
      guest::write8(at + kBankTexFlag, 1);
    }
  }
  // Reached only when every entry and texture is in; the bank counts as loaded and the next queued
  // load can take the flag.
  guest::write8(at + kBankState, 0);
  guest::write8(kBankLoaderBusy, 0);
  return carried::result(testing, 0);
}

// A positive result leaves the task alive for its next run. After a failure it also stays, so the
// load is tried again.
void bankLoadTask(uint32_t data, uint32_t w1) {
  CARRIED_ENTRY("bankLoadTask", 0x8C067B50, data, w1);
  const int32_t r = bankLoadStep(data, w1);
  if (r == 0)
    taskEnd(data);
  else if (r < 0)
    direct<callee::kDiscErrorScreen, &discErrorScreen>(kReadErrorText);
}

// Reads the current entry's file and records its image and first name index. In the background the
// reached step is saved and 1 returned while the read is pending; a blocking load goes straight
// through.
int32_t bankFileLoad(uint32_t state, uint32_t w1) {
  CARRIED_ENTRY("bankFileLoad", 0x8C06775C, state, w1);
  const uint32_t entry = guest::read32(state + kLoaderFile);
  const uint32_t name = guest::read32(entry + kListName);
  const bool async = guest::read8(state + kLoaderAsync) != 0;
  uint32_t image = 0;
  uint8_t step = guest::read8(state + kLoaderStep);
  if (step == 0) {
    // An entry without a file name skips both reading steps, and its image stays 0.
    step = name == 0 ? 4 : 1;
  }
  if (step == 1) {
    if (async) {
      const int32_t r = fileReadStart(name);
      if (r < 0)
        return carried::result(testing, fail_read(state, name));
      // The read has not started yet, so step 1 is kept and the start is tried again on the next
      // call.
      if (r == 1) {
        guest::write8(state + kLoaderStep, 1);
        return carried::result(testing, 1);
      }
    }
    step = 2;
  }
  if (step == 2) {
    if (async) {
      const int32_t r = fileReadPoll();
      if (r < 0)
        return carried::result(testing, fail_read(state, name));
      if (r != 0) {
        guest::write8(state + kLoaderStep, 2);
        return carried::result(testing, 1);
      }
      image = fileReadEnd(0);
    } else {
      image = fileLoad(name, 0);
      if (image == 0)
        return carried::result(testing, fail_read(state, name));
    }
    // The word at 4 is an offset within the file and becomes an address: 0x20 in an image at
    // 0x8C200000 turns into 0x8C200020. It must be done exactly once per image.
    guest::write32(image + 4, image + guest::read32(image + 4));
  }
  const uint32_t files = guest::read32(state + kLoaderFileTex);
  // bankLoadStep adds this file's names after the call, so the count still equals the index of its
  // first name.
  guest::write32(files, guest::read32(state + kLoaderNamed));
  guest::write32(files + 4, image);
  // The next entry must start with a fresh read.
  guest::write8(state + kLoaderStep, 0);
  return carried::result(testing, 0);
}

} // namespace game
