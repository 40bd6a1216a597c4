// One libFuzzer target: the build compiles this file once per entry point of
// tests/hostile/hostile_entries.h, naming it in TESSALINE_FUZZ_TARGET. A broken property
// aborts, so libFuzzer keeps the input like any crash.
#include "hostile/hostile_entries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hostile::Target* const target = hostile::FindTarget(TESSALINE_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no entry point named %s\n", TESSALINE_FUZZ_TARGET);
    std::abort();
  }
  if (!target->entry(data, size)) {
    std::fprintf(stderr, "%s: a property of the reader was broken by this input\n",
                 TESSALINE_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}
