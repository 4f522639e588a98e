// Writes the fuzz targets' seed corpora with the project's own builders: GDI
// images from the test kit's disc builder, settings files from the settings
// writers, recordings from the recorder's line format, display-list streams
// from the decoder tests' stream builder. Run it as
//   fuzz_seeds <repository>/fuzz/corpus
// when a builder changes; the corpora are kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/bindings.h"
#include "frontend/settings.h"
#include "fuzz/archive.h"
#include "fuzz/render_input.h"
#include "render/frame.h"
#include "render/tests/ta_stream.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/input_record.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "testkit/disc_builder.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// A built image as one archive: the .gdi as "disc.gdi", each track by name.
std::string disc_seed(const testkit::DiscBuilder& builder, const std::string& stem) {
  const fs::path gdi = builder.build(testkit::temp_folder(stem));
  std::vector<fuzz::Piece> pieces;
  fuzz::add_file(pieces, "disc.gdi", read(gdi));
  for (const char* track : {"track01.bin", "track02.raw", "track03.iso", "track03.bin"})
    if (fs::exists(gdi.parent_path() / track))
      fuzz::add_file(pieces, track, read(gdi.parent_path() / track));
  return fuzz::pack(pieces);
}

void disc_seeds(const fs::path& out) {
  std::vector<uint8_t> program(3000);
  for (std::size_t i = 0; i < program.size(); ++i)
    program[i] = static_cast<uint8_t>(i * 7 + 1);
  testkit::DiscBuilder cooked;
  cooked.title = "SORVANE SEED";
  cooked.add_file("1ST_READ.BIN", program).add_file("DATA.BIN", bytes_of("some data\n"));
  write(out, "cooked", disc_seed(cooked, "cooked"));

  testkit::DiscBuilder raw;
  raw.raw_sectors = true;
  raw.add_file("1ST_READ.BIN", bytes_of("program"));
  write(out, "raw", disc_seed(raw, "raw"));

  // All three tracks, raw sectors, long names and a folder tree with several
  // files, one of them over many sectors.
  testkit::DiscBuilder tree;
  tree.raw_sectors = tree.long_names = true;
  tree.title = "SORVANE FOLDERS";
  tree.add_file("1ST_READ.BIN", program)
      .add_file("STAGE/STAGE_ONE_TEXTURES.PVR", std::vector<uint8_t>(9000, 0x5A))
      .add_file("STAGE/ENEMY/SCRIPT.BIN", bytes_of("script"))
      .add_file("SOUND/BGM/TRACK_TWO.ADX", bytes_of("music"))
      .add_file("EMPTY.BIN", {});
  write(out, "folders", disc_seed(tree, "folders"));
}

void settings_seeds(const fs::path& out) {
  write(out, "graphics", render::Graphics{}.text());
  render::Graphics g;
  g.scale = 4;
  g.bloom = 2;
  g.anisotropy = 16;
  g.fullscreen = g.vsync = g.hud = true;
  write(out, "graphics-set", g.text());
  render::Tweaks t;
  t.infinite_lives = t.no_music = t.english = 1;
  write(out, "tweaks", t.text());
  write(out, "bindings", render::Bindings::defaults().text());
  render::Bindings b = render::Bindings::defaults();
  b.keyboard[1][0] = render::Binding::parse("key:Keypad 5");
  b.gamepad[1][11] = render::Binding::parse("axis:righty-");
  b.deadzone = 35;
  b.mouse = true;
  write(out, "bindings-set", b.text());
  write(out, "damaged", "scale = 9\nbloom=x\n[keyboard]\na = key:NoSuchKey\nnot a setting\n\n# note\nunknown = 1\n");
}

void recording_seeds(const fs::path& out) {
  std::string text = startup::kRecordHeader;
  hw::PadState s;
  text += startup::record_line(0, s);
  s.buttons = 0xFFF7;
  s.stick_x = 200;
  text += startup::record_line(600, s);
  s.buttons = 0xFFFF;
  s.right_trigger = 255;
  text += startup::record_line(608, s);
  write(out, "recording", text);
  write(out, "damaged",
        "# comment\n\n12 zz 1 2\n18446744073709551615 ffff 0 0 128 128 128 128\n5 fffb 999 0 0 0 0 0\n");
}

void options_seeds(const fs::path& out) {
  auto fields = [](std::initializer_list<std::string> args, std::initializer_list<std::string> env) {
    std::string s;
    for (const std::string& a : args)
      s += a + '\0';
    s += '\0';
    for (const std::string& e : env)
      s += e + '\0';
    return s;
  };
  write(out, "scripted",
        fields({"--disc", "image.gdi", "--frames", "600", "--press", "start@300,a@400-500,2start@3000",
                "--screenshot-at", "100,0x200", "--no-audio"},
               {"SORVANE_PEEK=0x8c010000:4,0x8c020000", "SORVANE_POKE=0x8c000000=1", "SORVANE_DUMP=10,20,frames",
                "SORVANE_DUMP_TA=30,out.ta", "SORVANE_TWEAKS=lives,english", "SORVANE_UNKNOWNS=5"}));
  write(out, "window",
        fields({"--window", "--scale", "3", "--bios", "dc_bios.bin", "--saves", "cards", "--replay-input", "in.txt"},
               {"SORVANE_SHOTS_AFTER=0x8c100000+30", "SORVANE_WATCH_POINTERS=0x8c1d0000,4",
                "SORVANE_DIFF_ONLY=0x8c010000,0x8c020000", "SORVANE_LOG_CALLS=0x8c030000"}));
  write(out, "unknown", fields({"--frames"}, {}));
  write(out, "diagnostics",
        fields({"--frames", "2", "--unthrottled", "--wav", "out.wav", "--record-input", "rec.txt"},
               {"SORVANE_DIFF=1000", "SORVANE_DIFF_FROM=0x8c020000", "SORVANE_DIFF_VERBOSE=1",
                "SORVANE_LOG_INTERRUPTS=0x40", "SORVANE_WATCH_CALLS=0x8c010000,0x8c010100", "SORVANE_COUNT_FILE=counts",
                "SORVANE_BACKTRACE=1", "SORVANE_STREAMS=streams", "SORVANE_AUTOPLAY=1", "SORVANE_SH4_TEST=1"}));
}

void bootrom_seeds(const fs::path& out) {
  // Twelve words (see the target), then font bytes.
  const uint32_t words[12] = {0x100, 2, 0x1A000, 0x1000, 0x100, 0x1A056, 0x20, 8, 0x1C000, 0x1FFF0, 0x2000, 0x40};
  std::string s;
  for (uint32_t w : words)
    for (int b = 0; b < 4; ++b)
      s.push_back(static_cast<char>(w >> (8 * b)));
  s.append(80, '\x5A');
  write(out, "words", s);
  write(out, "empty-words", std::string(48, '\0'));
}

void render_seeds(const fs::path& out) {
  using namespace render::test;
  auto reg = [](uint32_t address, uint32_t value) {
    return std::pair<uint16_t, uint32_t>(static_cast<uint16_t>((address - 0x005F8000) / 4), value);
  };
  {
    TaStream s;
    uint32_t tcw = 1u << 31 | 1u << 27 | (0x1000 / 8);
    s.polygon(2, textured | offset | user_clip(3), 1u << 29, 1u << 13 | 4u << 8 | 1u << 3 | 1u << 0, tcw)
        .vertex(0, 0, 1, {f(0), f(0), 0xFF00FF00, 0})
        .vertex(64, 0, 1, {f(1), f(0), 0xFF00FF00, 0})
        .vertex(0, 64, 1, {f(0), f(1), 0xFF00FF00, 0}, true)
        .end_of_list();
    s.polygon(0, packed | gouraud, 7u << 29, 1u << 17).vertex(0, 0, 1).vertex(1, 0, 1).vertex(0, 1, 1, {}, true);
    s.end_of_list();
    fuzz::RenderInput in;
    in.registers = {reg(render::pvr_reg::FB_X_CLIP, 639u << 16), reg(render::pvr_reg::FB_Y_CLIP, 479u << 16),
                    reg(render::pvr_reg::TEXT_CONTROL, 2), reg(render::pvr_reg::ISP_BACKGND_T, 1u << 24 | 0x40)};
    in.vram_offset = 0x1000;
    for (int i = 0; i < 128; ++i)
      in.vram.push_back(static_cast<uint8_t>(i * 3));
    // The decoder takes whole 32-byte units from each feed: the split falls
    // between the first two vertices.
    in.split = 16;
    in.words = s.words;
    write(out, "textured", in.bytes());
  }
  {
    TaStream s;
    s.list_set(2).tile_clip(0, 0, 9, 9);
    s.polygon(2, floating | two_volumes | textured, 0, 1u << 21, 5u << 27 | 0x20, {0, 6u << 27 | 0x40});
    // Three 64-byte vertices (textured with two volumes).
    const std::initializer_list<uint32_t> volumes = {f(0.5f), f(0.25f), f(1), f(0.5f), f(0), f(1),
                                                     f(0),    f(1),     f(1), f(0),    f(1), f(0)};
    s.vertex(10, 10, 0.5f, volumes).vertex(20, 10, 0.5f, volumes).vertex(10, 20, 0.5f, volumes, true);
    s.sprite_header(4, textured | offset, 0, 0, 2u << 27 | 1u << 26 | 0x80, 0xFFFFFFFF, 0x80808080);
    s.sprite({0, 0, 1}, {32, 0, 1}, {32, 32, 1}, {0, 32}, uv(0, 0), uv(1, 0), uv(1, 1));
    s.param({control(4, 1, 0), 1u << 29});
    s.triangle({0, 0, 1}, {5, 0, 1}, {0, 5, 1});
    s.end_of_list();
    fuzz::RenderInput in;
    in.registers = {reg(render::pvr_reg::PAL_RAM_CTRL, 3), reg(render::pvr_reg::PALETTE_RAM, 0xFF00FF00),
                    reg(render::pvr_reg::FOG_DENSITY, 0xFF7F)};
    // Between the halves of the first 64-byte vertex.
    in.split = 32;
    in.words = s.words;
    write(out, "lists", in.bytes());
  }
  {
    TaStream s;
    s.polygon(0, intensity1, 0, 0, 0, {f(1), f(1), f(0.5f), f(0.25f)});
    s.vertex(1, 2, 1, {0, 0, f(0.5f)}).vertex(3, 4, 1, {0, 0, f(1)}).vertex(5, 6, 1, {0, 0, f(2)}, true);
    s.polygon(0, intensity2).vertex(1, 2, 1, {0, 0, f(0.5f)}, true);
    fuzz::RenderInput in;
    in.words = s.words;
    write(out, "intensity", in.bytes());
  }
  {
    // Every parameter kind: a tile clip and an object-list set, in each of the
    // five lists a polygon of every vertex format (colour type, textured, 16-bit
    // coordinates, two volumes, offset colour), sprites with and without a
    // texture, a modifier volume in both volume lists, and each list's end.
    TaStream s;
    s.tile_clip(0, 0, 19, 14).list_set(0);
    for (uint32_t list = 0; list < 5; ++list) {
      if (list == 1 || list == 3) {
        s.param({control(4, list, 0), 0});
        s.triangle({0, 0, 1}, {9, 0, 1}, {0, 9, 1});
        s.param({control(4, list, 0), 2u << 29});
        s.triangle({0, 0, 2}, {9, 9, 2}, {0, 9, 2});
        s.end_of_list();
        continue;
      }
      for (uint32_t colour : {packed, floating, intensity1, intensity2})
        for (uint32_t tex : {0u, textured, textured | uv16})
          for (uint32_t volumes : {0u, two_volumes})
            for (uint32_t off : {0u, offset}) {
              // Floating colours have no two-volume formats.
              if (colour == floating && volumes)
                continue;
              const uint32_t flags = colour | tex | volumes | off | gouraud;
              const bool intensity = colour == intensity1 || colour == intensity2;
              const uint32_t tcw = tex ? 1u << 27 | 0x40 : 0;
              // An intensity-1 header carries the face colour, and with an
              // offset or two volumes the offset's in a second half.
              const uint32_t tsp2 = volumes ? 1u << 13 : 0, tcw2 = volumes ? tcw : 0;
              if (colour == intensity1 && (off || volumes))
                s.polygon(list, flags, 3u << 29, 1u << 13, tcw,
                          {tsp2, tcw2, 0, 0, f(1), f(0.5f), f(0.25f), f(1), f(1), f(1), f(0), f(0)});
              else if (colour == intensity1)
                s.polygon(list, flags, 3u << 29, 1u << 13, tcw, {f(1), f(0.5f), f(0.25f), f(1)});
              else
                s.polygon(list, flags, 3u << 29, 1u << 13, tcw, {tsp2, tcw2});
              for (int v = 0; v < 3; ++v) {
                const float x = 4.0f * static_cast<float>(v), y = v == 2 ? 8.0f : 0.0f;
                const bool last = v == 2;
                // A packed colour, or an intensity for the intensity types.
                const uint32_t c = intensity ? f(0.75f) : 0xFF804020u, o = intensity ? f(0.5f) : 0x10101010u;
                const uint32_t tu = tex & uv16 ? uv(0.25f, 0.75f) : f(0.25f), tv = tex & uv16 ? 0 : f(0.75f);
                if (!tex && volumes)
                  s.vertex(x, y, 1, {c, c}, last);
                else if (!tex && colour == floating)
                  s.vertex(x, y, 1, {f(1), f(0.75f), f(0.5f), f(0.25f)}, last);
                else if (!tex)
                  s.vertex(x, y, 1, {0, 0, c}, last);
                else if (colour == floating) // 64 bytes: base and offset as four floats each
                  s.vertex(x, y, 1, {tu, tv, 0, 0, f(1), f(0.75f), f(0.5f), f(0.25f), f(0), f(0.1f), f(0.1f), f(0.1f)},
                           last);
                else if (volumes) // 64 bytes: each volume's coordinates and colours
                  s.vertex(x, y, 1, {tu, tv, c, o, tu, tv, c, o}, last);
                else
                  s.vertex(x, y, 1, {tu, tv, c, o}, last);
              }
            }
      s.sprite_header(list, 0, 0, 0, 0, 0xFF00FF00, 0);
      s.sprite({0, 0, 1}, {16, 0, 1}, {16, 16, 1}, {0, 16});
      s.sprite_header(list, textured | offset, 0, 1u << 13, 1u << 27 | 0x40, 0xFFFFFFFF, 0x20202020);
      s.sprite({0, 0, 1}, {16, 0, 1}, {16, 16, 1}, {0, 16}, uv(0, 0), uv(1, 0), uv(1, 1));
      s.end_of_list();
    }
    fuzz::RenderInput in;
    in.registers = {reg(render::pvr_reg::FB_X_CLIP, 639u << 16), reg(render::pvr_reg::FB_Y_CLIP, 479u << 16),
                    reg(render::pvr_reg::FOG_DENSITY, 0xFF7F)};
    in.vram_offset = 0x200;
    for (int i = 0; i < 256; ++i)
      in.vram.push_back(static_cast<uint8_t>(i * 5 + 1));
    in.split = 40; // inside the first strip
    in.words = s.words;
    write(out, "every-kind", in.bytes());
  }
}

// A save file as the backup library makes its image: icon_count icons, the
// eye-catch of the kind given (0 for none) and data_bytes of data.
std::vector<uint8_t> save_image(uint32_t eye_catch_kind, uint16_t icon_count = 1, uint32_t data_bytes = 1500) {
  using namespace game::backup;
  const uint32_t icons[4] = {0, 512, 1024, 1536}, eye_catch[4] = {0, 8064, 4544, 2048};
  for (uint32_t i = 0; i < 4; ++i) {
    guest::write32(kIconBytes + 4 * i, icons[i]);
    guest::write32(kEyeCatchBytes + 4 * i, eye_catch[i]);
  }
  constexpr uint32_t h = 0x8C200000, pixels = 0x8C210000, data = 0x8C220000, im = 0x8C300000;
  for (uint32_t i = 0; i < 0x10000; ++i) {
    guest::write8(pixels + i, static_cast<uint8_t>(i * 5 + 3));
    guest::write8(data + i, static_cast<uint8_t>(i % 251));
  }
  const char* comment = "SORVANE";
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(h + header::kCardComment + i, static_cast<uint8_t>(comment[i]));
  guest::write32(h + header::kPalette, pixels);
  guest::write32(h + header::kIcons, pixels + 32);
  guest::write16(h + header::kIconCount, icon_count);
  guest::write16(h + header::kEyeCatchKind, static_cast<uint16_t>(eye_catch_kind));
  guest::write32(h + header::kEyeCatch, eye_catch_kind != 0 ? pixels + 0x1000 : 0);
  guest::write32(h + header::kData, data);
  guest::write32(h + header::kDataSize, data_bytes);
  const int32_t blocks = game::buMakeBackupFileImage(gptr<void>(im), gptr<const void>(h));
  std::vector<uint8_t> image(static_cast<std::size_t>(blocks) * saves::kBlockBytes);
  guest::read_bytes(im, image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// A card folder: the game's save file (one icon, with or without an
// eye-catch), and another file that fills most of the card.
std::string card_seed(uint32_t eye_catch_kind) {
  std::vector<fuzz::Piece> pieces;
  fuzz::add_file(pieces, "SORVANE_SYS.VMS", save_image(eye_catch_kind));
  fuzz::add_file(pieces, "OTHER.VMS", std::vector<uint8_t>(150 * saves::kBlockBytes, 0));
  return fuzz::pack(pieces);
}

void card_seeds(const fs::path& out) {
  hw::system();
  write(out, "image", card_seed(0));
  write(out, "eye-catch", card_seed(2));
  // A card with several files: the save with three icons and the largest
  // eye-catch, an earlier copy of it, and two saves of other software.
  std::vector<fuzz::Piece> pieces;
  fuzz::add_file(pieces, "SORVANE_SYS.VMS", save_image(1, 3, 6000));
  fuzz::add_file(pieces, "SORVANE_CPY.VMS", save_image(3, 2, 700));
  fuzz::add_file(pieces, "RACING_01.VMS", save_image(0, 1, 3000));
  fuzz::add_file(pieces, "PUZZLE.VMS", save_image(2, 1, 100));
  write(out, "files", fuzz::pack(pieces));
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  disc_seeds(out / "disc");
  settings_seeds(out / "settings");
  recording_seeds(out / "recording");
  options_seeds(out / "options");
  bootrom_seeds(out / "bootrom");
  render_seeds(out / "render");
  card_seeds(out / "card");
  return 0;
}
