// The terminal key decoder: the input is bytes fed with a clock that moves on
// by the value of every byte after a 0xFF, with expiries in between.
#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecoderSettings settings;
  settings.EscDigits = size > 0 && data[0] & 1;
  KeyDecoder decoder(settings);
  uint64_t now = 0;
  size_t from = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0xFF) continue;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data) + from, i - from), now);
    if (i + 1 < size) now += data[++i] * 4;
    from = i + 1;
    decoder.MsUntilDeadline(now);
    decoder.Expire(now);
    while (decoder.HasEvent()) decoder.Pop();
  }
  return 0;
}
