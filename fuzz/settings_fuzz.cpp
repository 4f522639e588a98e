// The settings, tweaks and bindings files: one text read by each reader, and
// what each writer makes of the result read back unchanged.
#include <string>

#include "frontend/bindings.h"
#include "frontend/settings.h"
#include "fuzz/check.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string problems;
  render::parse_settings(text, &problems);

  const render::Graphics graphics = render::Graphics::parse(text, &problems);
  FUZZ_CHECK(render::Graphics::parse(graphics.text()) == graphics);

  const render::Tweaks tweaks = render::Tweaks::parse(text, &problems);
  FUZZ_CHECK(render::Tweaks::parse(tweaks.text()) == tweaks);

  // Through the file, as the front end loads it.
  const std::filesystem::path path = fuzz::write_scratch_file("bindings.txt", data, size);
  std::string errors;
  const render::Bindings bindings = render::load_bindings(path.string(), errors);
  std::string again;
  FUZZ_CHECK(render::Bindings::parse(bindings.text(), again) == bindings);
  FUZZ_CHECK(again.empty());
  return 0;
}
