/*
 * Writes down the state of a run as files and text lines that can be set against those of another
 * run. Binary dumps go through write_pieces, which builds a temporary file and renames it.
 * TaCapture and StreamsFile receive a display list and read the registers and video memory at that
 * same moment, so they belong in a render callback. The hashes share one start value and depend on
 * the order of their input. The final report gathers the counters kept elsewhere and changes none
 * of its arguments.
 */
#include "app/report.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app/sound_path.h"
#include "bridge/call.h"
#include "bridge/interpreter.h"
#include "diagnostics/diff.h"
#include "hardware/memory.h"
#include "hardware/rounding.h"
#include "render/display_list.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace startup {

namespace {

// The 64-bit FNV start value and prime. The hashes here fold in a whole 32-bit word per step, so
// they differ from a standard byte-wise FNV-1a of the same data.
constexpr uint64_t kStart = 0xcbf29ce484222325ull;
constexpr uint64_t kPrime = 0x100000001b3ull;

struct Piece {
  const void* data;
  std::size_t size;
};

// Writes the pieces in order to path.part and renames that over the target in one step, so a
// reader sees the old file or the finished new one. On failure the temporary file is removed and
// an earlier target stays as it was.
bool write_pieces(const std::string& path, std::initializer_list<Piece> pieces) {
  const std::string part = path + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  bool ok = true;
  for (const Piece& p : pieces) {
    const auto* bytes = static_cast<const uint8_t*>(p.data);
    std::size_t left = p.size;
    // One write may take fewer bytes than asked: of 10000 it may take 4096, and the next turn
    // offers the remaining 5904. A piece of size 0 skips the loop.
    while (ok && left > 0) {
      const ssize_t w = ::write(fd, bytes, left);
      if (w < 0 && errno == EINTR)
        continue;
      // A result of 0 counts as failure, or the loop could spin without progress.
      ok = w > 0;
      if (ok) {
        bytes += w;
        left -= static_cast<std::size_t>(w);
      }
    }
  }
  // close stands first so that the descriptor is released even after a failed write; its own
  // result counts because a write error may surface only there.
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(part.c_str(), path.c_str()) == 0;
  if (!ok)
    ::unlink(part.c_str());
  return ok;
}

} // namespace

// "shot.png" with the suffix "-2" gives "shot-2.png", and "shot" gives "shot-2".
std::string screenshot_name(const std::string& path, const std::string& suffix) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos)
    return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool write_file_atomically(const std::string& path, const void* data, std::size_t size) {
  return write_pieces(path, {{data, size}});
}

// An empty dir turns the dump off. The folder must exist already, since opening the file does not
// create it.
void dump_ram(const std::string& dir, uint64_t frame) {
  if (dir.empty())
    return;
  write_file_atomically(dir + "/ram-" + std::to_string(frame) + ".bin", guest::ram, orvel::mem::kRamSize);
}

void run_peeks(std::vector<Peek>& peeks, uint64_t frame, std::FILE* out) {
  for (Peek& p : peeks) {
    // Through a pointer, the word at its offset; a pointer outside main RAM
    // (none yet, or a freed record's) shows as 0.
    uint32_t at = p.address;
    bool readable = true;
    if (p.through) {
      at = guest::read32(p.address) + p.offset;
      // Both ends are tested: a 4-byte peek at 0x8CFFFFFE starts in main RAM but ends at
      // 0x8D000001, past its end.
      readable = guest::in_main_ram(at) && guest::in_main_ram(at + p.size - 1);
    }
    uint64_t value = 0;
    if (readable)
      value = p.size == 2 ? guest::read16(at) : p.size == 4 ? guest::read32(at) : guest::read8(at);
    if (value != p.last) {
      std::fprintf(out, "peek frame %llu: ", static_cast<unsigned long long>(frame));
      if (p.through)
        std::fprintf(out, "*0x%08x+%u", p.address, p.offset);
      else
        std::fprintf(out, "0x%08x", p.address);
      // Two hex digits per byte, so a 2-byte value of 0x1f prints as 0x001f.
      std::fprintf(out, " = 0x%0*llx", static_cast<int>(2 * p.size), static_cast<unsigned long long>(value));
      if (p.size == 4) {
        // Shown as the host formats it, not as the guest's rounding and
        // denormal modes would.
        const orvel::sh4::NearestRounding nearest;
        float f;
        const uint32_t w = static_cast<uint32_t>(value);
        // Copies the bits instead of converting the number: 0x3f800000 prints as 1.
        std::memcpy(&f, &w, 4);
        std::fprintf(out, " (%.9g)", static_cast<double>(f));
      }
      std::fputc('\n', out);
    }
    p.last = value;
  }
}

uint64_t word_hash(const uint32_t* words, std::size_t count) {
  uint64_t h = kStart;
  for (std::size_t i = 0; i < count; ++i)
    h = (h ^ words[i]) * kPrime;
  return h;
}

// The offsets are in bytes, hence the division by 4. The palette ends at word 1024 + 1023 = 2047,
// so regs must hold at least 2048 words. In the first loop the offset is mixed in too, which ties
// a value to its register.
uint64_t register_hash(const uint32_t* regs) {
  uint64_t h = kStart;
  // Parameter base, frame-buffer write start and clips, background plane, fog
  // colours and density, texture control, palette control, punch-through
  // alpha reference.
  for (uint32_t o : {0x20u, 0x60u, 0x68u, 0x6Cu, 0x88u, 0x8Cu, 0xB0u, 0xB4u, 0xB8u, 0xE4u, 0x108u, 0x11Cu})
    h = (h ^ o ^ regs[o / 4]) * kPrime;
  for (uint32_t i = 0; i < 128; ++i) // fog table
    h = (h ^ regs[0x200 / 4 + i]) * kPrime;
  for (uint32_t i = 0; i < 1024; ++i) // palette
    h = (h ^ regs[0x1000 / 4 + i]) * kPrime;
  return h;
}

void TaCapture::operator()(const std::vector<uint32_t>& words) {
  if (done_ || hw::frames() < frame_)
    return;
  // Set before the writing, so a failed capture is reported once and not tried again with the next
  // list.
  done_ = true;
  // The three files describe one moment and belong together; the first failure skips those after
  // it.
  const bool ok = write_file_atomically(file_, words.data(), words.size() * 4) &&
                  write_file_atomically(file_ + ".vram", guest::vram(), orvel::mem::kVramSize) &&
                  write_file_atomically(file_ + ".vram.regs", hw::pvr_registers(), 2048 * 4);
  if (ok)
    std::printf("wrote %s: the display list of frame %llu, %zu words\n", file_.c_str(),
                static_cast<unsigned long long>(hw::frames()), words.size());
  else
    std::fprintf(stderr, "SORVANE_DUMP_TA: cannot write %s\n", file_.c_str());
}

// Defined here, like the destructor, because the header only declares TaDecoder and unique_ptr
// needs the full type to delete it.
StreamsFile::StreamsFile() : decoder_(std::make_unique<render::TaDecoder>()) {}

StreamsFile::~StreamsFile() { close(); }

bool StreamsFile::open(const std::string& path) {
  // Call this once per object, since it replaces file_ without closing it.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    std::fprintf(stderr, "SORVANE_STREAMS: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The columns are line index, frame, word count, then the hashes of the list, the registers, the
// video memory, the decoded list and the sound so far. Two lists in one frame share the frame
// number but not the index.
void StreamsFile::line(const std::vector<uint32_t>& words, uint64_t sound_hash) {
  if (!file_)
    return;
  // The decoder is reused, so it is reset to keep the previous list out of this hash.
  decoder_->reset();
  decoder_->feed(words.data(), words.size());
  const auto* vram = reinterpret_cast<const uint32_t*>(guest::vram());
  std::fprintf(file_, "%llu %llu %zu %016llx %016llx %016llx %016llx %016llx\n",
               static_cast<unsigned long long>(index_++), static_cast<unsigned long long>(hw::frames()), words.size(),
               static_cast<unsigned long long>(word_hash(words.data(), words.size())),
               static_cast<unsigned long long>(register_hash(hw::pvr_registers())),
               static_cast<unsigned long long>(word_hash(vram, orvel::mem::kVramSize / 4)),
               static_cast<unsigned long long>(frame::hash(decoder_->list)),
               static_cast<unsigned long long>(sound_hash));
}

// May be called twice, as happens when the destructor follows the close at the end of the run: the
// null pointer makes the second call do nothing.
void StreamsFile::close() {
  if (file_)
    std::fclose(file_);
  file_ = nullptr;
}

void end_of_run_report(std::FILE* out, const std::string& stop_reason, uint64_t sound_hash, uint64_t unknowns,
                       const AudioCounters* audio) {
  if (audio)
    std::fprintf(out,
                 "sound: %llu samples, %llu dropped because the run was ahead of the device, %llu refills with "
                 "silence after the device ran dry; the queue held %d to %d, the rate ratio ended at %.5f\n",
                 static_cast<unsigned long long>(audio->samples), static_cast<unsigned long long>(audio->dropped),
                 static_cast<unsigned long long>(audio->refills), audio->lowest, audio->highest, audio->rate_ratio);
  std::fprintf(out, "stop: %s after %llu frames\n", stop_reason.c_str(), static_cast<unsigned long long>(hw::frames()));
  const hw::Stats& s = hw::stats();
  // The sound samples here are the chip's own count, present without an audio output too; the line
  // above has the output's count.
  std::fprintf(out,
               "renders %llu, store-queue flushes %llu, interrupts %llu, video events %llu, GD-ROM sectors %llu, "
               "sound samples %llu, sound hash %016llx\n",
               static_cast<unsigned long long>(hw::renders()), static_cast<unsigned long long>(s.sq_flushes),
               static_cast<unsigned long long>(s.interrupts), static_cast<unsigned long long>(s.video_events),
               static_cast<unsigned long long>(s.gd_sectors), static_cast<unsigned long long>(sound_samples()),
               static_cast<unsigned long long>(sound_hash));
  hw::report_interrupts(out);
  sh4::report_profile(out);
  cpu::report_mask_changes(out);
  hw::report_unhandled(out, 40);
  cpu::report_unknowns(out, static_cast<std::size_t>(unknowns));
  guest::report_missing_calls(out);
  diff::report(out);
  diff::write_called();
  hw::write_users();
}

} // namespace startup
