/*
 * Converts between a flat byte string, a list of pieces and real files on disk. Unpacking accepts
 * names and offsets as they come; they are only vetted when the pieces are written out. Pieces are
 * applied in list order, so where two overlap in one file the later one wins.
 */
#include "fuzz/archive.h"

#include <cstdio>
#include <map>

namespace fuzz {

namespace {

bool plain_name(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..")
    return false;
  for (char c : name)
    if (c == '/' || c == '\0' || c == '\n')
      return false;
  return true;
}

// One decimal number and the blank after it.
bool number(const uint8_t*& p, const uint8_t* end, uint64_t& value) {
  if (p == end || *p < '0' || *p > '9')
    return false;
  value = 0;
  while (p != end && *p >= '0' && *p <= '9') {
    // Keeps the next step from wrapping: value * 10 + 9 still fits in 64 bits. On success p rests
    // on the first non-digit, and the caller checks that separator.
    if (value > (UINT64_MAX - 9) / 10)
      return false;
    value = value * 10 + (*p++ - '0');
  }
  return true;
}

} // namespace

std::vector<Piece> unpack(const uint8_t* data, std::size_t size) {
  std::vector<Piece> out;
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  while (p != end) {
    Piece piece;
    while (p != end && *p != ' ' && *p != '\n')
      piece.name.push_back(static_cast<char>(*p++));
    uint64_t length = 0;
    // Each test for the end comes before the read it guards. A failure drops this piece but keeps
    // those already in out.
    if (p == end || *p++ != ' ' || !number(p, end, piece.offset) || p == end || *p++ != ' ' ||
        !number(p, end, length) || p == end || *p++ != '\n')
      break;
    const uint64_t room = static_cast<uint64_t>(end - p);
    const std::size_t taken = static_cast<std::size_t>(length < room ? length : room);
    piece.bytes.assign(p, p + taken);
    p += taken;
    out.push_back(std::move(piece));
  }
  return out;
}

std::string pack(const std::vector<Piece>& pieces) {
  std::string out;
  for (const Piece& piece : pieces) {
    // A name must hold no blank or newline, since unpack ends it at either.
    out += piece.name + " " + std::to_string(piece.offset) + " " + std::to_string(piece.bytes.size()) + "\n";
    out.append(piece.bytes.begin(), piece.bytes.end());
  }
  return out;
}

void add_file(std::vector<Piece>& pieces, const std::string& name, const std::vector<uint8_t>& bytes) {
  // Runs of non-zero bytes, joined across gaps of fewer than 16 zeros.
  std::size_t i = 0;
  bool last_written = false;
  while (i < bytes.size()) {
    if (bytes[i] == 0) {
      ++i;
      continue;
    }
    std::size_t run_end = i;
    std::size_t zeros = 0;
    // With non-zero bytes at 0 and 16, the 15 zeros between are stored in one run; at 0 and 17 the
    // run closes after one byte.
    for (std::size_t j = i; j < bytes.size() && zeros < 16; ++j) {
      if (bytes[j] != 0) {
        run_end = j + 1;
        zeros = 0;
      } else {
        ++zeros;
      }
    }
    pieces.push_back({name, i,
                      std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(run_end))});
    last_written = run_end == bytes.size();
    i = run_end;
  }
  // A hundred zeros give a single zero at offset 99; an empty file gives a piece without bytes,
  // which still creates it.
  if (!last_written)
    pieces.push_back({name, bytes.size() - (bytes.empty() ? 0 : 1), std::vector<uint8_t>(bytes.empty() ? 0 : 1, 0)});
}

void write(const std::filesystem::path& folder, const std::vector<Piece>& pieces) {
  std::map<std::string, std::FILE*> files;
  for (const Piece& piece : pieces) {
    // The offset is tested first so that the subtraction cannot wrap.
    if (!plain_name(piece.name) || piece.offset > kMaxFileSize || piece.bytes.size() > kMaxFileSize - piece.offset)
      continue;
    auto found = files.find(piece.name);
    if (found == files.end()) {
      // Only new names are refused here; files already open keep taking pieces.
      if (files.size() == kMaxFiles)
        continue;
      std::FILE* f = std::fopen((folder / piece.name).c_str(), "w+b");
      if (!f)
        continue;
      found = files.emplace(piece.name, f).first;
    }
    std::FILE* f = found->second;
    std::fseek(f, static_cast<long>(piece.offset), SEEK_SET);
    if (!piece.bytes.empty())
      std::fwrite(piece.bytes.data(), 1, piece.bytes.size(), f);
  }
  for (auto& [name, f] : files)
    std::fclose(f);
}

} // namespace fuzz
