/*
 * Turns guest writes into tile-accelerator parameters, texture data or register effects. Parameter
 * words, gathered one at a time or arriving as whole bursts, go through parameter_block to
 * TaParser, which keeps them and tracks block framing so that end-of-list blocks raise interrupts.
 * A render start hands the collected words to on_render and schedules the event that later raises
 * the three render interrupts. YUV bytes fill a macroblock buffer that is converted into texture
 * memory when full. Display timing registers are passed on to Spg.
 */
#include "hardware/pvr_core.h"

#include "hardware/holly_intc.h"
#include "hardware/pvr_spg.h"
#include "hardware/report.h"

namespace orvel::pvr {

namespace {

// Registers with an effect.
constexpr uint32_t kId = 0x5F8000, kRevision = 0x5F8004, kSoftReset = 0x5F8008, kStartRender = 0x5F8014;
constexpr uint32_t kFbRCtrl = 0x5F8044, kFbRSof1 = 0x5F8050, kFbRSof2 = 0x5F8054, kFbWSof1 = 0x5F8060,
                   kFbWSof2 = 0x5F8064;
constexpr uint32_t kTaIspBase = 0x5F8128, kTaNextOpb = 0x5F8134, kTaItpCurrent = 0x5F8138, kTaListInit = 0x5F8144,
                   kTaYuvTexBase = 0x5F8148, kTaYuvTexCtrl = 0x5F814C, kTaYuvTexCnt = 0x5F8150, kTaListCont = 0x5F8160,
                   kTaNextOpbInit = 0x5F8164;

// Bus base for texture writes; a direct write to 0x11000010 lands at 0x04000010.
constexpr uint32_t kTexture64 = 0x04000000;

// These addresses lie inside Core's own register range, so read and write must test for them
// before the general range check.
bool is_spg(uint32_t address) { return (address >= 0x5F80C8 && address < 0x5F80E4) || address == 0x5F810C; }

// End-of-list interrupts for list types 0-4.
constexpr uint32_t kListEndIrq[5] = {holly::irq::kOpaqueList, holly::irq::kOpaqueModList, holly::irq::kTransList,
                                     holly::irq::kTransModList, holly::irq::kPunchThroughList};

} // namespace

// ---------------------------------------------------------------- parser

void TaParser::reset() {
  state = kGlobal;
  list_type = kNoList;
  words.clear();
}

// Framing goes on even when the word store is full, so list interrupts still arrive after words
// stop being kept.
void TaParser::push(const uint32_t* block) {
  if (words.size() + 8 <= kMaxWords)
    words.insert(words.end(), block, block + 8);
  else
    report_once(overflow_reported_,
                "pvr: more than %zu parameter words without a list reset; further words are not kept\n", kMaxWords);

  // Second halves carry data, not a control word. They must return before the decode below, or
  // arbitrary data could be taken for an end of list.
  switch (state) {
  case kHeaderThenVertex32:
    state = kVertex32;
    return;
  case kHeaderThenVertex64:
  case kVertex64Second:
    state = kVertex64;
    return;
  case kVolume64Second:
    state = kVolume64;
    return;
  default:
    break;
  }

  const uint32_t control = block[0];
  const uint32_t list_of_word = (control >> 24) & 7;
  switch (control >> 29) {
  case 0: { // end of list
    // With no list open, the type comes from the end block itself. Types above 4 have no interrupt
    // and are skipped, which keeps the index into kListEndIrq in bounds.
    const uint32_t list = list_type == kNoList ? list_of_word : list_type;
    if (list <= 4 && on_list_end)
      on_list_end(list);
    list_type = kNoList;
    state = kGlobal;
    break;
  }
  case 4: { // polygon or modifier-volume header
    // The first header fixes the list type until the end-of-list block; list bits in later headers
    // are ignored.
    if (list_type == kNoList)
      list_type = list_of_word;
    if (list_type & 1) {
      state = kVolume64;
      break;
    }
    const bool offset = control & 4;
    const bool textured = control & 8;
    const uint32_t colour = (control >> 4) & 3;
    const bool two_volumes = control & 0x40;
    const bool vertex64 = textured && (colour == 1 || two_volumes);
    // Header and vertex sizes are chosen independently. For control 0x8000002C, colour is 2 with
    // texture and offset set and one volume, so a 64-byte header is followed by 32-byte vertices.
    const bool header64 = two_volumes ? colour == 2 : (colour == 2 && textured && offset);
    if (vertex64)
      state = header64 ? kHeaderThenVertex64 : kVertex64;
    else
      state = header64 ? kHeaderThenVertex32 : kVertex32;
    break;
  }
  case 5: // sprite header
    if (list_type == kNoList)
      list_type = list_of_word;
    state = kVertex64;
    break;
  // A 32-byte vertex is complete in one block, so only the 64-byte states advance to a second
  // half.
  case 7: // vertex
    if (state == kVertex64)
      state = kVertex64Second;
    else if (state == kVolume64)
      state = kVolume64Second;
    break;
  default: // user tile clip, object list set and the reserved types
    break;
  }
}

// ---------------------------------------------------------------- core

Core::Core(sched::Scheduler& s, holly::Intc& i, Spg& g, mem::DcMemory& m) : scheduler(s), intc(i), spg(g), memory(m) {
  // The callbacks capture this, so the object must stay at its address while the scheduler and
  // parser can call them.
  render_event = scheduler.add("pvr-render", [this](uint64_t, uint64_t) {
    intc.raise(holly::irq::kRenderTsp);
    intc.raise(holly::irq::kRenderIsp);
    intc.raise(holly::irq::kRenderVideo);
  });
  parser.on_list_end = [this](uint32_t list) { intc.raise(kListEndIrq[list]); };
  reg(kId) = 0x17FD11DB;
  reg(kRevision) = 0x11;
  reg(kSoftReset) = 7;
}

void Core::reset() {
  for (uint32_t& r : registers)
    r = 0;
  reg(kId) = 0x17FD11DB;
  reg(kRevision) = 0x11;
  reg(kSoftReset) = 7;
  parser.reset();
  data_seen = false;
}

uint32_t Core::read(uint32_t address, uint32_t size) {
  if (address < kRegisterBase || address >= kRegisterBase + 4 * kRegisterWords)
    return 0;
  if (is_spg(address))
    return spg.read(address, size);
  return reg(address & ~3u);
}

void Core::write_burst(uint32_t address, const uint32_t* words) {
  // A burst is already a whole parameter block, so it bypasses staging and leaves any partly
  // gathered words there untouched.
  if (address >= 0x10000000 && address < 0x10800000) {
    parameter_block(address, words);
    return;
  }
  for (uint32_t i = 0; i < 8; ++i)
    write(address + 4 * i, words[i], 4);
}

void Core::parameter_block(uint32_t address, const uint32_t* words) {
  // The hook runs before the parser sees the block, and again only after reset() clears the flag.
  if (!data_seen) {
    data_seen = true;
    if (on_first_data)
      on_first_data(address, words);
  }
  parser.push(words);
  reg(kTaItpCurrent) += 32;
}

void Core::write(uint32_t address, uint32_t value, uint32_t size) {
  if (address >= 0x10800000 && address < 0x11000000) {
    for (int b = 0; b < 4; ++b)
      yuv_byte(static_cast<uint8_t>(value >> (8 * b)));
  } else if (address >= 0x10000000 && address < 0x10800000) {
    // Single words are placed by address, and the write to word 7 submits all eight, so it has to
    // come last.
    const uint32_t word = (address >> 2) & 7;
    staging[word] = value;
    if (word == 7)
      parameter_block(address & ~0x1Fu, staging);
  } else if (address >= 0x11000000 && address < 0x12000000) {
    memory.write32(kTexture64 + (address & 0x00FFFFFC), value);
  } else if (is_spg(address)) {
    spg.write(address, value, size);
  } else if (address >= kRegisterBase && address < kRegisterBase + 4 * kRegisterWords) {
    write_register(address, value);
  }
}

void Core::write_register(uint32_t address, uint32_t value) {
  switch (address) {
  case kId:
  case kRevision:
  case kTaYuvTexCnt:
    break;
  case kSoftReset:
    reg(address) = value;
    if (value & 1)
      parser.reset();
    break;
  case kStartRender:
    start_render();
    break;
  case kFbRCtrl: {
    // Only a change of bit 23 reaches Spg, because set_pixel_clock schedules the line event
    // afresh; rewriting the same setting leaves line timing alone.
    const bool changed = (reg(address) ^ value) & 0x800000;
    reg(address) = value;
    if (changed)
      spg.set_pixel_clock(value & 0x800000);
    break;
  }
  case kFbRSof1:
  case kFbRSof2:
    reg(address) = value & 0x00FFFFFC;
    break;
  case kFbWSof1:
  case kFbWSof2:
    reg(address) = value & 0x01FFFFFC;
    break;
  case kTaListInit:
    if (value & 0x80000000) {
      parser.reset();
      reg(kTaNextOpb) = reg(kTaNextOpbInit);
      reg(kTaItpCurrent) = reg(kTaIspBase);
    }
    break;
  case kTaYuvTexBase:
  case kTaYuvTexCtrl:
    reg(address) = value;
    yuv_fill = 0;
    yuv_macroblock = 0;
    reg(kTaYuvTexCnt) = 0;
    break;
  // Unlike list init, this leaves the next-OPB and current-ITP registers as they are.
  case kTaListCont:
    parser.reset();
    break;
  default:
    reg(address & ~3u) = value;
    break;
  }
}

void Core::start_render() {
  if (on_render)
    on_render(parser.words);
  // Delay grows with the stored word count: with the default settings, 1000 words give 200000 + 4
  // * 1000 = 204000.
  scheduler.schedule(render_event, render_base_delay + render_cost_per_word * parser.words.size());
}

void Core::yuv_byte(uint8_t byte) {
  yuv_buffer[yuv_fill++] = byte;
  if (yuv_fill == sizeof yuv_buffer) {
    convert_macroblock();
    yuv_fill = 0;
  }
}

// Each output word holds two pixels sharing one U and one V, and each chroma row serves two pixel
// rows.
void Core::convert_macroblock() {
  // YUV420 in, 16x16 pixels of UYVY texture out in the 64-bit area.
  const uint32_t ctrl = reg(kTaYuvTexCtrl);
  const uint32_t across = (ctrl & 0x3F) + 1;
  const uint32_t down = ((ctrl >> 8) & 0x3F) + 1;
  const uint32_t x = yuv_macroblock % across;
  const uint32_t y = (yuv_macroblock / across) % down;
  const uint8_t* u = yuv_buffer;
  const uint8_t* v = yuv_buffer + 64;
  const uint8_t* luma = yuv_buffer + 128;
  for (uint32_t i = 0; i < 16; ++i) {
    // A row of the whole image takes 32 * across bytes. With across and down both 2, macroblock 3
    // has x = 1 and y = 1, so its first row starts 32 + 16 * 64 = 1056 bytes past the base.
    const uint32_t row_address = (reg(kTaYuvTexBase) & 0x00FFFFF8) + 32 * x + (16 * y + i) * 32 * across;
    for (uint32_t k = 0; k < 8; ++k) {
      // Luma is stored as four 8x8 blocks: top left, top right, bottom left, bottom right. Row i =
      // 9 with k = 5 picks block 3, luma offset 192 + 8 + 2 = 202 and chroma index 37.
      const uint32_t block = (i < 8 ? 0 : 2) + (k < 4 ? 0 : 1);
      const uint8_t* pair = luma + 64 * block + 8 * (i % 8) + 2 * (k % 4);
      const uint32_t chroma = 8 * (i / 2) + k;
      const uint32_t word =
          u[chroma] | (uint32_t{pair[0]} << 8) | (uint32_t{v[chroma]} << 16) | (uint32_t{pair[1]} << 24);
      memory.write32(kTexture64 + ((row_address + 4 * k) & 0x00FFFFFC), word);
    }
  }
  // The count wraps to 0 after the last macroblock, so the next one starts again at the texture
  // base.
  yuv_macroblock = yuv_macroblock + 1 == across * down ? 0 : yuv_macroblock + 1;
  reg(kTaYuvTexCnt) = yuv_macroblock;
}

} // namespace orvel::pvr
