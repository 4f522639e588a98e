// Ninja chunk files: one chunk of a file image copied into a heap block of its
// own with its pointers relocated, and the resumable loader of a model file
// with its motions and textures.
#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;

constexpr uint32_t kTagModel = 0x4E4A434D;    // NJCM
constexpr uint32_t kTagTexList = 0x4E4A544C;  // NJTL
constexpr uint32_t kTagMotion = 0x4E4D444D;   // NMDM
constexpr uint32_t kTagPointers = 0x504F4630; // POF0
constexpr uint32_t kTagUnknown = 0x2A2A2A2A;  // "****"
constexpr uint32_t kKnownTags[] = {kTagModel,  kTagTexList, kTagMotion, 0x4E4A424D, 0x4E4A4341,
                                   0x4E43414D, 0x4E4A494E,  0x4E4A4C49, 0x4E4C494D, 0x4E53534D};

constexpr uint32_t kMaxMotions = 40;
// Messages of the program image.
constexpr uint32_t kTextureFailText = 0x8C0CF979;
constexpr uint32_t kArchiveFailText = 0x8C0CF986;

bool known(uint32_t tag) {
  for (uint32_t k : kKnownTags)
    if (k == tag)
      return true;
  return false;
}

// The four bytes at an address as one word, first byte most significant.
uint32_t word_in_file_order(uint32_t address) {
  uint32_t w = 0;
  for (uint32_t i = 0; i < 4; ++i)
    w = w << 8 | guest::read8(address + i);
  return w;
}

// Relocates the pointers a POF0 stream names in a data block of `length`
// bytes. The stream lies at `stream` and is `size` bytes long; a delta whose
// bytes run past the stream ends it, and a position whose word lies outside
// the block is not touched.
void relocate(uint32_t data, uint32_t length, uint32_t stream, uint32_t size) {
  uint64_t position = 0;
  for (uint32_t i = 0; i < size;) {
    const uint8_t b = guest::read8(stream + i++);
    if (b < 0x40)
      continue;
    uint32_t extra = b >= 0xC0 ? 3 : b >= 0x80 ? 1 : 0;
    if (extra > size - i)
      return;
    uint64_t delta = b & 0x3F;
    for (; extra > 0; --extra)
      delta = delta << 8 | guest::read8(stream + i++);
    position += 4 * delta;
    if (position + 4 > length)
      continue;
    const uint32_t at = data + static_cast<uint32_t>(position);
    if (const uint32_t offset = guest::read32(at); offset != 0)
      guest::write32(at, offset + data);
  }
}

// Whether the chunk at `offset` of a file image of `size` bytes, and the
// pointer list that follows it, lie within the file; a header past the end
// (the file's end, where the walk stops) counts as fitting.
bool chunk_fits(uint32_t image, uint32_t offset, uint32_t size) {
  if (offset >= size || size - offset < 8)
    return true;
  const uint32_t length = guest::read32(image + offset + 4);
  if (length > size - offset - 8)
    return false;
  const uint32_t after = offset + 8 + length;
  if (size - after < 4 || word_in_file_order(image + after) != kTagPointers)
    return true;
  return size - after >= 8 && guest::read32(image + after + 4) <= size - after - 8;
}

// Message packer of the texture failures: the format with no argument words.
void format_message(uint32_t out, uint32_t format) { format_words(gptr<char>(out), format, nullptr, 0); }

} // namespace

uint32_t swap32(uint32_t word) {
  CARRIED_ENTRY("swap32", 0x8C065E54, word);
  return carried::result(testing, (word >> 24) | (word >> 8 & 0xFF00) | (word << 8 & 0xFF0000) | (word << 24));
}

uint32_t chunkNext(uint32_t base, uint32_t offset_word, uint32_t tag_out) {
  CARRIED_ENTRY("chunkNext", 0x8C065E88, base, offset_word, tag_out);
  carried::StackFrame frame(288);
  const uint32_t header = frame.top() - 8;
  uint32_t offset = guest::read32(offset_word);
  syMemCopy(gptr<void>(header), gptr<void>(base + offset), 8);
  offset += 8;
  guest::write32(offset_word, offset);
  const uint32_t tag = swap32(guest::read32(header));
  const uint32_t length = guest::read32(header + 4);
  if (!known(tag)) {
    guest::write32(tag_out, kTagUnknown);
    return carried::result(testing, 0u);
  }
  guest::write32(tag_out, tag);
  const uint32_t data = syMalloc(length);
  if (data == 0)
    return carried::result(testing, 0u);
  syMemCopy(gptr<void>(data), gptr<void>(base + offset), static_cast<int32_t>(length));
  offset += length;
  const uint32_t next = word_in_file_order(base + offset);
  offset += 4;
  if (next == kTagPointers) {
    const uint32_t size = guest::read32(base + offset);
    offset += 4;
    relocate(data, length, base + offset, size);
    offset += size;
  }
  guest::write32(offset_word, offset);
  return carried::result(testing, data);
}

int32_t modelFileLoad(uint32_t state, uint32_t w1, uint32_t w2, uint32_t w3) {
  CARRIED_ENTRY("modelFileLoad", 0x8C0672A0, state, w1, w2, w3);
  carried::StackFrame frame(4 * kMaxMotions + 16);
  const uint32_t motions = frame.top() - 4 * kMaxMotions;
  const uint32_t offset_word = motions - 4;
  const uint32_t tag_word = motions - 8;
  const uint32_t size_word = motions - 12;
  const bool async = guest::read8(state + kLoaderAsync) != 0;
  const uint32_t file = guest::read32(state + kLoaderFile);
  const uint32_t entry = guest::read32(state + kLoaderModel);
  const uint32_t text = state + kLoaderText;
  uint32_t image = 0;
  auto step = [&] { return guest::read8(state + kLoaderStep); };
  auto set_step = [&](uint8_t s) { guest::write8(state + kLoaderStep, s); };
  auto fail_read = [&](uint32_t name) {
    const uint32_t words[1] = {name};
    format_words(gptr<char>(text), kReadFailFormat, words, 1);
    return carried::result(testing, -1);
  };
  auto done = [&] {
    set_step(0);
    return carried::result(testing, 0);
  };
  for (;;) {
    if (step() >= 4 && guest::read32(entry + kModelTexList) == 0)
      return done();
    switch (step()) {
    case 0:
      set_step(1);
      break;
    case 1:
    case 5: {
      const uint32_t name = guest::read32(file + (step() == 1 ? 8 : 12));
      if (async) {
        const int32_t r = fileReadStart(name);
        if (r < 0)
          return fail_read(name);
        if (r == 1)
          return carried::result(testing, 1);
      }
      set_step(static_cast<uint8_t>(step() + 1));
      break;
    }
    case 2:
    case 6: {
      const uint32_t name = guest::read32(file + (step() == 2 ? 8 : 12));
      if (async) {
        const int32_t r = fileReadPoll();
        if (r < 0)
          return fail_read(name);
        if (r != 0)
          return carried::result(testing, 1);
        image = fileReadEnd(size_word);
      } else {
        image = fileLoad(name, size_word);
        if (image == 0)
          return fail_read(name);
      }
      if (step() == 6) {
        set_step(7);
        break;
      }
      guest::write32(offset_word, 0);
      uint32_t count = 0;
      for (;;) {
        // A chunk whose length runs past the file's end (a file cut short)
        // would be copied from past the file: the file is taken as
        // unreadable.
        if (!chunk_fits(image, guest::read32(offset_word), guest::read32(size_word))) {
          static bool said = false;
          core::sayOnce(said, "a model file ends inside one of its chunks; the file is taken as unreadable");
          for (uint32_t i = 0; i < count; ++i)
            syFree(gptr<void>(guest::read32(motions + 4 * i)));
          syFree(gptr<void>(image));
          return fail_read(name);
        }
        const uint32_t data = chunkNext(image, offset_word, tag_word);
        if (data == 0)
          break;
        const uint32_t tag = guest::read32(tag_word);
        if (tag == kTagModel) {
          guest::write32(entry + kModelObject, data);
        } else if (tag == kTagTexList) {
          guest::write32(entry + kModelTexList, data);
          guest::write32(entry + kModelTexList2, data);
        } else if (tag == kTagMotion) {
          if (count < kMaxMotions)
            guest::write32(motions + 4 * count++, data);
          else
            syFree(gptr<void>(data));
        }
      }
      guest::write8(entry + kModelMotionCount, static_cast<uint8_t>(count));
      if (count != 0) {
        const uint32_t table = syMalloc(4 * count);
        guest::write32(entry + kModelMotions, table);
        if (table == 0) {
          guest::write8(entry + kModelMotionCount, 0);
          for (uint32_t i = 0; i < count; ++i)
            syFree(gptr<void>(guest::read32(motions + 4 * i)));
        } else
          for (uint32_t i = 0; i < count; ++i)
            guest::write32(table + 4 * i, guest::read32(motions + 4 * i));
      }
      syFree(gptr<void>(image));
      if (guest::read32(entry + kModelTexList) == 0)
        return done();
      set_step(guest::read32(file + 12) != 0 ? 5 : 4);
      break;
    }
    case 4: {
      const uint32_t list = guest::read32(entry + kModelTexList);
      if (async) {
        guest::write8(kTextureLoaderActive, 1);
        guest::write8(entry + kModelTexFlag, 1);
        const int32_t r = direct<callee::kTextureListLoadStep, &textureListLoadStep>(list);
        if (r == 0)
          return carried::result(testing, 1);
        if (r < 0) {
          format_message(text, kTextureFailText);
          return carried::result(testing, -1);
        }
        guest::write8(kTextureLoaderActive, 0);
      } else {
        if (direct<callee::kTextureListLoad, &textureListLoad>(list) < 0) {
          format_message(text, kTextureFailText);
          return carried::result(testing, -1);
        }
        guest::write8(entry + kModelTexFlag, 1);
      }
      return done();
    }
    case 7: {
      const uint32_t list = guest::read32(entry + kModelTexList);
      if (direct<callee::kTextureListFromPvm, &textureListFromPvm>(image, list) < 0) {
        const uint32_t words[1] = {guest::read32(file + 12)};
        format_words(gptr<char>(text), kArchiveFailText, words, 1);
        syFree(gptr<void>(image));
        return carried::result(testing, -1);
      }
      guest::write8(entry + kModelTexFlag, 1);
      syFree(gptr<void>(image));
      return done();
    }
    default:
      return done();
    }
  }
}

} // namespace game
