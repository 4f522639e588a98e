// The builders that the test disc's parts of the road share: chunk model
// files with their object trees and motions, texture pages, sprite files,
// banks with their file lists, and tables of literals.
#pragma once

#include <cstdint>
#include <functional>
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
// The text part's own 8 KB between the directory tables and that area: its
// texts in the first 4 KB, then the font pages' and the boot bank's file
// names and the directories' names.
inline constexpr uint32_t kTextArea = 0x8C1FA000, kTextAreaSize = 0x1000;
inline constexpr uint32_t kFontFileNames = kTextArea + 0x1000, kDirectoryNames = kTextArea + 0x1100;
// After the directories' names, the side screens' texts and helps: the
// options screens', the save screens', the pause menu's help lines.
inline constexpr uint32_t kOptionsArea = kTextArea + 0x1200, kOptionsAreaSize = 0x900;
inline constexpr uint32_t kSavesArea = kOptionsArea + kOptionsAreaSize, kPauseArea = kTextArea + 0x1F00;
// A word that the game writes and nothing reads, at the end of that area.
inline constexpr uint32_t kScratchWord = kTextArea + 0x1FFC;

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

// The vertex kind of a model's last node (the others have normals only): the
// chunk kinds pick which of the library's vertex functions transform it.
enum class Skin : uint8_t {
  normals,  // position and normal
  user,     // position, normal and a user word
  coloured, // position, normal and a diffuse colour
};
// How a model file's nodes look: every node carries a cross of two quads
// (one across y, one across z), each strip twice with opposite windings, in
// one chunk of textured strips on texture 0 of its list of one page; with
// `polygon` the root adds a third quad across x in a chunk of untextured
// strips.
struct ModelLook {
  std::string page; // the texture page's name, without its extension
  float size;       // half a quad's side
  Skin last = Skin::normals;
  bool polygon = false;
  uint32_t motions = 1;
  // Where given, node n's x (a model whose code places things at its
  // nodes); otherwise `spread` times n.
  std::vector<float> xs = {};
  // Nodes without a model of their own (a node whose code gives it another
  // drawer than the one the test disc's routines serve).
  std::vector<uint32_t> bare = {};
  // The materials' ambient colour (ARGB) beside their white diffuse one, so
  // that a face no light of its drawer reaches still shows, by the drawer's
  // ambient level; 0 for a diffuse colour alone.
  uint32_t ambient = 0xFFFFFFFF;
  // Further pages of the texture list after `page`, which no strip draws
  // from (a list that the stepwise loader takes a frame an entry over).
  std::vector<std::string> more_pages = {};
  // Where given, a last entry of the list of the memory kind: a texture
  // file (pvr_file's) that the list's own data holds.
  std::vector<uint8_t> memory_page = {};
};

// A model file of `nodes` nodes with their geometry, its texture list, and
// `look.motions` motions of `frames` frames.
std::vector<uint8_t> model_file(uint32_t nodes, uint32_t frames, float spread, const ModelLook& look);

// A bank's model files, one per entry of `nodes` (its node count), named
// `prefix` A, B, ..., each with motions of 30 frames.
std::vector<std::pair<std::string, std::vector<uint8_t>>>
model_files(const char* prefix, std::initializer_list<uint32_t> nodes, float spread, const ModelLook& look);

// A texture page: 64x64 RGB565 texels in diagonal stripes of two colours.
std::vector<uint8_t> pvr_file(uint32_t global, uint16_t first, uint16_t second, uint32_t stripe);

// A texture page of side x side ARGB1555 texels (side a power of two from 8
// to 1024) in the twiddled order, texel (x, y) from `texel`, x rightward and
// y downward from the page's top left.
std::vector<uint8_t> pvr_file_argb1555(uint32_t global, uint32_t side,
                                       const std::function<uint16_t(uint32_t x, uint32_t y)>& texel);

// A sprite file of quads over the whole texture.
struct Quad {
  float left, top, right, bottom;
};
// A sprite's quad as the usual monitor shows it (the screen option's
// default), from its anchor with x rightward and y downward; the sprite
// records hold y upward. The monitor on its side shows it a quarter turn
// about the screen's middle.
inline Quad as_shown(float left, float top, float right, float bottom) {
  return {.left = left, .top = -top, .right = right, .bottom = -bottom};
}
std::vector<uint8_t> sprite_file(std::initializer_list<Quad> quads);
std::vector<uint8_t> sprite_file(const std::vector<Quad>& quads);


// A bank's texture file: its sprite file and the texture page it draws from.
struct BankTexture {
  std::string sprites; // the sprite file's name
  std::vector<uint8_t> sprite_bytes;
  std::string texture; // the page's name, without its extension
  std::vector<uint8_t> texture_bytes;
};

// A model's texture archive: the model's index in its bank's models, where
// the archive's file name goes in the image, and the file (in the bank's
// directory).
struct ModelArchive {
  std::size_t model;
  uint32_t name_at;
  std::string file;
  std::vector<uint8_t> bytes;
};

// A texture archive of texture files (pvr_file's): its header names each
// texture and gives it its file's global index; its texture chunks are the
// files' own, in order.
std::vector<uint8_t> pvm_file(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& textures);

// Mode select's second model's texture archive (a page of its own), and the
// text of the loader's message when an archive fails.
ModelArchive mode_select_archive(ImageData& image);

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
  // Texture pages that the models' texture lists name, in the directory.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pages = {};
  // The files lie at the disc's root and the list reads them from the
  // directory the loader is in, without a change of directory.
  bool at_root = false;
  // Models whose textures come from an archive of their own rather than
  // from the files their lists name.
  std::vector<ModelArchive> archives = {};
};
void bank(ImageData& image, DiscBuilder& disc, const BankFiles& b);

// A hit-shape list of spheres (x, y, z, radius) at `list`: 8-byte entries,
// each a tag (kind 1, bit 7 on the last) and the address of its sphere; the
// spheres themselves at `spheres`, 16 bytes each.
struct Sphere {
  float x, y, z, radius;
};
void hit_spheres(ImageData& image, uint32_t list, uint32_t spheres, std::initializer_list<Sphere> each);

// A text in its place of the program image, and NULs up to the next text
// (`end`).
void slot_text(ImageData& image, uint32_t at, uint32_t end, const std::string& text, const std::string& note);

// A placement record of a text or a sprite: x, y, depth, scale x and scale y.
void place(ImageData& image, uint32_t at, float x, float y, float z, float scale, const std::string& note);

// A box of the usual monitor, and where the monitor on its side shows it: a
// quarter turn about the screen's centre, (x, y) to (560 - y, x - 80).
struct Box {
  float left, top, right, bottom;
  Box turned() const { return {560.0f - bottom, left - 80.0f, 560.0f - top, right - 80.0f}; }
};
// A box's four vertices (x, y, depth, colour, 16 bytes each) as a strip: top
// left, bottom left, top right, bottom right.
void box(ImageData& image, uint32_t at, const Box& b, float depth, uint32_t colour, const std::string& note);

// A spawn or lane parameter block of 64 bytes: floats from offset 0, words
// laid over them at their offsets, then bytes from offset 56.
struct Block {
  std::vector<float> floats;
  std::vector<uint8_t> tail = {};
  std::vector<std::pair<uint32_t, uint32_t>> words = {}; // (offset, word) over the floats
};
std::vector<uint8_t> block_bytes(const Block& b);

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
// A run of floats from `at`, one note for all.
void floats(ImageData& image, uint32_t at, std::initializer_list<float> values, const char* note);

// A results screen's rank table at `at`: twelve scores from `top` down by
// `step`, the last 0, which every score reaches.
void rank_table(ImageData& image, uint32_t at, uint32_t top, uint32_t step, const std::string& note);

// A stage's demo recording at `at`: difficulty 1, three ships, its random
// seed, no play frames yet, then its input as runs of a pad byte and a count
// of frames, closed by 0x80. `what` begins each note.
void demo_recording(ImageData& image, uint32_t at, uint32_t seed, std::span<const uint8_t> runs,
                    const std::string& what);

// The ships' sequences' formations from `at`: sequence A's first and second
// (two ships' x, y, z, then their three angles each) and its ring point,
// then sequence B's first keys.
void ship_formations(ImageData& image, uint32_t at);

// A line of capitals, digits and spaces in the double-byte characters the
// text lines draw: full-width letters, digits and the ideographic space.
std::string wide(const std::string& ascii);

// Room of the program image for a part's own texts and tables: spans filled
// in order, each piece from a word boundary; a piece that does not fit in
// what is left of its span goes to the next, and one past the last span is a
// failure of the disc.
class TextRoom {
public:
  struct Span {
    uint32_t from, end;
  };
  TextRoom(ImageData& image, std::vector<Span> spans, std::string what);
  // `bytes` of room; returns their address.
  uint32_t reserve(uint32_t bytes);
  // A text and its NUL; returns its address.
  uint32_t text(const std::string& text, const std::string& note);

protected:
  ImageData& image_;

private:
  std::vector<Span> spans_;
  std::string what_;
  std::size_t span_ = 0;
  uint32_t next_;
};

} // namespace testkit
