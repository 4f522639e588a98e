// Texture loading: PVR headers, whole and partial copies into video memory
// (with the small-VQ layout), the wait for the last transfer, file names and
// texture-name entries.
#include <algorithm>
#include <cstdio>

#include "sdk/clib/clib.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/texture.h"

namespace game::ninja {
namespace {

// The chunk tags as little-endian words: the bytes G, B, I, X and P, V, R, T in file order.
constexpr uint32_t kGbix = 0x58494247, kPvrt = 0x54525650;

// The driver's copy into video memory; its float words and the fifth word are
// not used by these callers.
void copy_to_texture(uint32_t target, uint32_t src, uint32_t count) {
  kmyCopyToTexture(target, src, count, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}

} // namespace
} // namespace game::ninja

namespace game {
using namespace ninja;

// Walks over any number of GBIX chunks to the PVRT chunk, copies its 8 bytes of attribute and
// sides to the header and returns the address of the data behind them. 0 means failure with error
// 4, and global_out may already have been written by then.
uint32_t njLoadPvrHeader(gptr<uint32_t> header, gptr<int32_t> global_out, gptr<uint32_t> data) {
  NINJA_ENTRY("njLoadPvrHeader", 0x8C01376C, header, global_out, data);
  // A file without a GBIX chunk thus reports -1, which the manager treats as an unnamed texture.
  if (global_out.addr != 0)
    wr(global_out.addr, 0xFFFFFFFF);
  uint32_t q = data.addr;
  while (rd(q) == kGbix) {
    if (global_out.addr != 0)
      wr(global_out.addr, rd(q + 8));
    // The length excludes tag and length word and is rounded down to whole words. The sum wraps at
    // 32 bits, which the check below catches.
    const uint32_t next = q + 8 + (rd(q + 4) & ~3u);
    if (next <= q) {
      // A chunk length that does not move on would loop for ever.
      static bool said = false;
      if (!said) {
        std::fprintf(stderr, "ninja: a GBIX chunk of the texture at %08x has a length that does not move on\n", q);
        said = true;
      }
      set_texture_error(4);
      return carried::result(testing, uint32_t{0});
    }
    q = next;
  }
  if (rd(q) != kPvrt) {
    set_texture_error(4);
    return carried::result(testing, uint32_t{0});
  }
  game::syMemCopy(gptr<void>(header.addr), gptr<void>(q + 8), 8);
  return carried::result(testing, q + 16);
}

// Copies whole words of a texture into its surface. The result is 0, also when there is nothing to
// copy, or 7 when the start lies at or past the end.
uint32_t njLoadTexturePart(gptr<uint32_t> d, uint32_t src, uint32_t offset, uint32_t count) {
  NINJA_ENTRY("njLoadTexturePart", 0x8C013676, d, src, offset, count);
  if (count <= 3)
    return carried::result(testing, uint32_t{0});
  const uint32_t type = rd(d.addr + surface::kType);
  if ((type & 0xFFFF) == 3) {
    njConvertSmallVQToMem(d, src, offset, count);
    return carried::result(testing, uint32_t{0});
  }
  uint32_t o = offset & ~3u;
  // The surface size of a mipmapped texture includes 4 leading bytes, so the target moves on by 4.
  // The source does not, and the limit below shortens the copy to fit.
  if ((type >> 24) == 2)
    o += 4;
  const uint32_t size = rd(d.addr + surface::kBytes);
  // Must come before the subtraction below, which would wrap for an offset past the end.
  if (o >= size)
    return carried::result(testing, uint32_t{7});
  copy_to_texture(rd(d.addr + surface::kAddress) + o, src, std::min(size - o, count & ~3u));
  return carried::result(testing, uint32_t{0});
}

// Splits a packed source into codebook and index, which lie apart in video memory. With parts of
// 101 and 69 bytes, a copy of 106 from offset 64 puts 37 bytes at +64 and 69 at +2048.
uint32_t njConvertSmallVQToMem(gptr<uint32_t> d, uint32_t src, uint32_t offset, uint32_t count) {
  NINJA_ENTRY("njConvertSmallVQToMem", 0x8C013530, d, src, offset, count);
  uint32_t codebook, index;
  small_vq_parts(d.addr, codebook, index);
  // Signed 64-bit values let the differences below go negative instead of wrapping.
  const int64_t e = codebook, x = index, off = offset, n = count;
  const uint32_t address = rd(d.addr + surface::kAddress);
  // An offset right at the end of the codebook takes the other branch, where the codebook part is
  // 0 bytes and the index starts at its first byte.
  if (off > e) {
    const int64_t m = std::min(n, x - (off - e));
    if (m > 0)
      copy_to_texture(address + 2048 + static_cast<uint32_t>(off - e), src, static_cast<uint32_t>(m));
  } else {
    const int64_t c = std::min(n, e - off);
    // What is left after the codebook, cut to the length of the index.
    const int64_t xs = n > e - off ? std::min(n - (e - off), x) : 0;
    if (c > 0)
      copy_to_texture(address + offset, src, static_cast<uint32_t>(c));
    if (xs > 0)
      copy_to_texture(address + 2048, src + static_cast<uint32_t>(c), static_cast<uint32_t>(xs));
  }
  return carried::result(testing, uint32_t{0});
}

namespace {
// Returns 1 or -1 with the error code set. The index k is not checked against the table, so
// callers must pass a valid one.
int32_t load_manage_part(int32_t k, uint32_t src, uint32_t offset, uint32_t count, bool whole) {
  const uint32_t s = rd(rd(kManageTable) + manage::kSize * static_cast<uint32_t>(k) + manage::kSystem);
  if (s == 0) {
    set_texture_error(1);
    return -1;
  }
  const uint32_t d = s + texsys::kSurface;
  // The size in the surface replaces the count that the caller passed.
  if (whole)
    count = rd(d + surface::kBytes);
  if (njLoadTexturePart(gptr<uint32_t>(d), src, offset, count) != 0) {
    set_texture_error(8);
    return -1;
  }
  return 1;
}
} // namespace

int32_t njLoadTextureManageNum(int32_t k, uint32_t src) {
  NINJA_ENTRY("njLoadTextureManageNum", 0x8C013FFA, k, src);
  return carried::result(testing, load_manage_part(k, src, 0, 0, true));
}

int32_t njLoadTexturePartManageNum(int32_t k, uint32_t src, uint32_t offset, uint32_t count) {
  NINJA_ENTRY("njLoadTexturePartManageNum", 0x8C013FB4, k, src, offset, count);
  return carried::result(testing, load_manage_part(k, src, offset, count, false));
}

// Asks once and does not wait: 1 when the driver reports nothing left, -1 while a transfer runs.
int32_t njLoadTextureFinishDMA() {
  NINJA_ENTRY("njLoadTextureFinishDMA", 0x8C013958);
  return carried::result(testing, int32_t{kmQueryFinishLastTextureDMA() == 0 ? 1 : -1});
}

// Changes the string in place and returns the address of its terminating zero. Only characters
// whose class has bit 0x02 are moved down by 32.
uint32_t FUN_8c01327c(gptr<char> s) {
  NINJA_ENTRY("FUN_8c01327c", 0x8C01327C, s);
  uint32_t a = s.addr;
  for (uint8_t c; (c = guest::read8(a)) != 0; ++a)
    if (guest::read8(kCharClasses + c) & 0x02)
      guest::write8(a, static_cast<uint8_t>(c - 32));
  return carried::result(testing, a);
}

void njCheckFileName(gptr<char> dst, gptr<char> name, gptr<char> ext) {
  NINJA_ENTRY("njCheckFileName", 0x8C0132A4, dst, name, ext);
  // The frame holds the four tail characters and their zero, and is given back when the function
  // ends.
  carried::StackFrame frame(16);
  const uint32_t length = game::strlen(name);
  bool ends_in_ext = false;
  // A name shorter than the extension cannot end in it; nothing before the name is read.
  if (length >= 4) {
    const gptr<char> tail(frame.top() - 16);
    game::_slow_strcpy(gptr<void>(tail.addr), gptr<void>(name.addr + length - 4));
    FUN_8c01327c(tail);
    // Only the tail has been upper-cased, so the extension must be given as a dot and three
    // capitals to match.
    ends_in_ext = guest::read8(tail.addr) == '.' && game::_slow_strcmp1(tail.addr, ext.addr) == 0;
  }
  // The name is copied with its own case; dst needs room for the name, the extension and the final
  // zero.
  game::_slow_strcpy(gptr<void>(dst.addr), gptr<void>(name.addr));
  if (!ends_in_ext)
    game::strcat(dst, ext);
}

void njSetTextureName(gptr<uint32_t> texname, uint32_t name, uint32_t texaddr, uint32_t attr) {
  NINJA_ENTRY("njSetTextureName", 0x8C01310C, texname, name, texaddr, attr);
  wr(texname.addr + texname::kName, name);
  // Replaces the whole attribute word, so a linked bit from an earlier use is lost unless the
  // caller passes it in.
  wr(texname.addr + texname::kAttr, attr);
  wr(texname.addr + texname::kTexAddr, texaddr);
}

} // namespace game
