// A folder of small files carried as one byte string, the form in which the
// disc fuzzer's inputs hold a whole image: records "name offset length\n",
// each followed by its length bytes, which land at offset in the named file.
// Zero runs need no record, so an image of mostly empty sectors stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

struct Piece {
  std::string name;
  uint64_t offset = 0;
  std::vector<uint8_t> bytes;
};

// The limits a written folder keeps to, whatever the records say.
inline constexpr uint64_t kMaxFileSize = 8u << 20;
inline constexpr std::size_t kMaxFiles = 16;

// The records of data; parsing stops at the first malformed header, and a
// record whose data runs past the end keeps what is there.
std::vector<Piece> unpack(const uint8_t* data, std::size_t size);
std::string pack(const std::vector<Piece>& pieces);
// Appends the pieces that rebuild bytes as the file name: its non-zero runs,
// and its last byte so that the file keeps its length.
void add_file(std::vector<Piece>& pieces, const std::string& name, const std::vector<uint8_t>& bytes);
// Writes the pieces into folder (which must exist and be empty). Pieces with
// a name that is not a plain file name, past kMaxFileSize or beyond kMaxFiles
// files are left out.
void write(const std::filesystem::path& folder, const std::vector<Piece>& pieces);

} // namespace fuzz
