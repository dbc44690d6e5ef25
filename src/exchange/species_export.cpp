#include "exchange/species_export.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "engine/fileheader.h"
#include "engine/stored.h"
#include "engine/storedcheck.h"
#include "exchange/source.h"

namespace {

constexpr int32_t kRun = 256;

// Reads records for a walk that is mostly in file order: the record after
// the one read last comes from a run read in one call, any other is read on
// its own. Reads never go through a mapping of the whole file.
class RecordRuns {
 public:
  explicit RecordRuns(StoredFile& f) : f_(f), bytes_(static_cast<size_t>(kRun) * f.RecordSize()) {}
  // The bytes of record n, or nullptr with code set.
  const uint8_t* Get(int32_t n, uint16_t& code) {
    if (n < first_ || n >= first_ + count_) {
      const int32_t want = n == first_ + count_ ? std::min(kRun, f_.RecordCount() - n) : 1;
      count_ = 0;
      if ((code = f_.ReadRecords(n, bytes_.data(), want, count_)) != 0 || count_ < 1) {
        count_ = 0;
        if (code == 0) code = DosCode::DiskReadError;
        return nullptr;
      }
      first_ = n;
    }
    return bytes_.data() + static_cast<size_t>(n - first_) * f_.RecordSize();
  }

 private:
  StoredFile& f_;
  std::vector<uint8_t> bytes_;
  int32_t first_ = 0, count_ = 0;
};

struct Place {
  int32_t Number;
  int32_t Record;
  bool operator<(const Place& o) const { return Number != o.Number ? Number < o.Number : Record < o.Record; }
};

}  // namespace

bool WriteSpeciesSource(const std::string& path, const TableDef& def, const std::vector<CountryRec>& countries,
                          std::ostream& out, std::vector<std::string>& faults, std::string& error) {
  StoredFile f;
  if (const uint16_t code = f.Open(path, def.RecordSize); code != 0) {
    error = path + ": kan niet worden gelezen (" + CodeText(code) + ")";
    return false;
  }
  auto unreadable = [&](int32_t n, uint16_t code) {
    error = path + ": record " + std::to_string(n) + " kan niet worden gelezen (" + CodeText(code) + ")";
    return false;
  };
  // First the numbers and places of the live species, then the blocks in number order.
  std::vector<Place> places;
  RecordRuns runs(f);
  uint16_t code = 0;
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    const uint8_t* bytes = runs.Get(n, code);
    if (!bytes) return unreadable(n, code);
    if (DeletedLink(bytes) != 0) continue;
    SpeciesRec r;
    std::memcpy(&r, bytes, sizeof r);
    places.push_back({r.Number, n});
  }
  std::sort(places.begin(), places.end());
  const SpeciesBlockWriter block = SpeciesBlocks(countries);
  for (const Place& p : places) {
    const uint8_t* bytes = runs.Get(p.Record, code);
    if (!bytes) return unreadable(p.Record, code);
    SpeciesRec r;
    std::memcpy(&r, bytes, sizeof r);
    out << block(r, faults);
  }
  return true;
}
