// The builders that the test disc's parts of the road share: chunk model
// files with their object trees and motions, texture pages, sprite files,
// banks with their file lists, and tables of literals.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "testkit/disc_builder.h"
#include "testkit/game_test.h"
#include "testkit/test_disc.h"

namespace testkit {

// The test disc's own data above the game's globals and the directory
// tables: file names of the banks, the ships' body, the chapters' paths.
inline constexpr uint32_t kNamesArea = 0x8C1FC000;
// Each later part of the road's own 2 KB of that area (file names, paths,
// parameter blocks): chapters 2 to 5 and the ending. Chapter 1 and the
// scenes keep the first 6 KB.
inline constexpr uint32_t kChapterArea[] = {0, 0, 0x8C1FD800, 0x8C1FE000, 0x8C1FE800, 0x8C1FF000, 0x8C1FF800};
inline constexpr uint32_t kEndingArea = kChapterArea[6];

// Words of a chunk's data and the positions of its pointers (file offsets
// from the start of the data, turned into addresses by the loader).
struct Chunk {
  std::string tag;
  std::vector<uint32_t> words;
  std::vector<uint32_t> pointers; // word indexes
  uint32_t add(std::initializer_list<uint32_t> w) {
    const auto at = static_cast<uint32_t>(words.size());
    words.insert(words.end(), w);
    return at;
  }
  void pointer(uint32_t index, uint32_t target_word) {
    words[index] = 4 * target_word;
    pointers.push_back(index);
  }
};

// A float's bits.
uint32_t bits(float f);
// A little-endian word appended.
void put32(std::vector<uint8_t>& out, uint32_t w);
// A chunk and its pointer list.
void put_chunk(std::vector<uint8_t>& out, const Chunk& c);

// An object node: flags, model, position, angles (or a quaternion's vector
// part), scale, child, sibling and a quaternion's real part. Returns its
// first word's index.
uint32_t object_node(Chunk& c, uint32_t flags, float x, float y, float z, const uint32_t (&angles)[3],
                     float real = 0.0f);

// A model file of `nodes` nodes and one motion of `frames` frames.
std::vector<uint8_t> model_file(uint32_t nodes, uint32_t frames, float spread);

// A texture page: 64x64 RGB565 texels in diagonal stripes of two colours.
std::vector<uint8_t> pvr_file(uint32_t global, uint16_t first, uint16_t second, uint32_t stripe);

// A sprite file of quads over the whole texture.
struct Quad {
  float left, top, right, bottom;
};
std::vector<uint8_t> sprite_file(std::initializer_list<Quad> quads);

// A bank's texture file: its sprite file and the texture page it draws from.
struct BankTexture {
  std::string sprites; // the sprite file's name
  std::vector<uint8_t> sprite_bytes;
  std::string texture; // the page's name, without its extension
  std::vector<uint8_t> texture_bytes;
};

// A bank's name and its file list: a change to its directory, one model file
// per entry of `models`, one texture file per entry of `textures`, then the
// end.
struct BankFiles {
  uint32_t name_at;
  std::string name;
  uint32_t list_at;
  uint32_t directory = 0;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> models = {};
  uint32_t names_at = 0; // where the file names go in the image
  std::vector<BankTexture> textures = {};
};
void bank(ImageData& image, DiscBuilder& disc, const BankFiles& b);

// One float of the program image that a chapter sets, with its note.
struct Literal {
  uint32_t at;
  float value;
  const char* note;
};
void literals(ImageData& image, std::span<const Literal> table);
// One word (a count, a code, an address, a colour) of the program image that
// a chapter sets, with its note.
struct WordLiteral {
  uint32_t at;
  uint32_t value;
  const char* note;
};
void literals(ImageData& image, std::span<const WordLiteral> table);

} // namespace testkit
