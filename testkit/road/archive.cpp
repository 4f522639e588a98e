// The test disc's texture archives: a header chunk whose entries number and
// name the textures and give their global indexes, then the texture chunks
// one after another; and mode select's second model, whose textures come
// from such an archive.
#include <algorithm>

#include "testkit/road/builders.h"

namespace testkit {

namespace {

// The header's flags: each entry holds its texture's number, a name of 28
// bytes and a global index.
constexpr uint16_t kNamesAndGlobals = 0x0009;
constexpr std::size_t kNameBytes = 28;

// A texture file's GBIX chunk (tag, length 8, the index, a word of padding)
// ahead of its PVRT chunk, as pvr_file writes it.
constexpr std::size_t kGbixBytes = 16;

// Mode select's archive's name.
constexpr uint32_t kModeSelectArchiveName = kNamesArea + 0xE0;

uint32_t word_at(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

} // namespace

std::vector<uint8_t> pvm_file(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& textures) {
  std::vector<uint8_t> header;
  header.push_back(kNamesAndGlobals & 0xFF);
  header.push_back(kNamesAndGlobals >> 8);
  header.push_back(static_cast<uint8_t>(textures.size()));
  header.push_back(static_cast<uint8_t>(textures.size() >> 8));
  for (std::size_t k = 0; k < textures.size(); ++k) {
    const auto& [name, file] = textures[k];
    header.push_back(static_cast<uint8_t>(k));
    header.push_back(static_cast<uint8_t>(k >> 8));
    std::vector<uint8_t> field(kNameBytes, 0);
    std::copy_n(name.begin(), std::min(name.size(), kNameBytes - 1), field.begin());
    header.insert(header.end(), field.begin(), field.end());
    put32(header, word_at(file, 8));
  }
  // The first texture chunk begins on a 16-byte boundary of the file.
  while ((8 + header.size()) % 16 != 0)
    header.push_back(0);
  std::vector<uint8_t> out = {'P', 'V', 'M', 'H'};
  put32(out, static_cast<uint32_t>(header.size()));
  out.insert(out.end(), header.begin(), header.end());
  for (const auto& [name, file] : textures)
    out.insert(out.end(), file.begin() + kGbixBytes, file.end());
  return out;
}

ModelArchive mode_select_archive(ImageData& image) {
  // The loader's message (11 bytes up to the bank texture message after it).
  image.text(0x8C0CF986, "PVM %s", "texture archive failure message");
  // Orange and blue stripes, framed in blue: no other page of mode select
  // holds these colours.
  return {.model = 1,
          .name_at = kModeSelectArchiveName,
          .file = "MSBG1.PVM",
          .bytes = pvm_file({{"MSBG1", pvr_file(0x514, 0xFBE0, 0x001F, 5)}})};
}

} // namespace testkit
