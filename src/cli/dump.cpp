// The database tool's dump: a data or index file as readable text.
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>

#include "cli/dump.h"
#include "cli/quote.h"
#include "db/tables.h"
#include "table/record_file.h"
#include "engine/storedcheck.h"

namespace {

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The catalogue table whose data file or index file has this name.
const TableDef* known_table(const std::string& file_name, const IndexDef** index) {
  // Both sides are lowered, so a file is recognised whatever the case of its name. Only a match on
  // an index file sets index; for a data file or an unknown name it keeps what the caller put
  // there, which is why the caller starts it at null.
  const std::string name = lower(file_name);
  for (const TableDef* def : AllTableDefs()) {
    if (lower(def->DataFile) == name) return def;
    for (const IndexDef& i : def->Indexes)
      if (lower(i.FileName) == name) {
        *index = &i;
        return def;
      }
  }
  return nullptr;
}

// Lists the country numbers 1 to 155 that are in the set: one with 3 and 17 gives "[3,17]", an
// empty one "[]".
std::string Countries(const CountrySet& set) {
  std::string s;
  for (int n = 1; n <= 155; ++n)
    if (InCountrySet(set, n)) {
      if (!s.empty()) s += ',';
      s += std::to_string(n);
    }
  return "[" + s + "]";
}

// Shows the non-zero masks only, as a decimal position from 1 and a hexadecimal value: a first
// mask of 5 and a third of 16 give " 1:5 3:10". The switch back to decimal keeps the next position
// from being printed in hexadecimal.
std::string masks(const PropertyMask* masks, int count) {
  std::ostringstream s;
  for (int i = 0; i < count; ++i)
    if (masks[i] != 0) s << ' ' << i + 1 << ':' << std::hex << masks[i] << std::dec;
  return s.str();
}

// Copies the bytes into the record instead of casting the pointer, which avoids alignment trouble.
// The buffer must hold at least sizeof(Rec) bytes; DumpFile sees to that by passing a table only
// when its record size matches the file.
template <class Rec>
Rec as(const std::vector<uint8_t>& bytes) {
  Rec r;
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

// The fields of a record of one of the wood tables; empty for other tables.
std::string fields_text(const std::string& table, const std::vector<uint8_t>& b) {
  std::ostringstream s;
  if (table == "houtnaam") {
    auto r = as<SpeciesRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected)
      << " TradeName=" << QuotedText(r.TradeName.Str()) << "\n    Properties (hex)" << masks(r.Properties, 30)
      << "\n    Applications (hex)" << masks(r.Applications, 10)
      << "\n    GrowthAreas=" << Countries(r.GrowthAreas);
  } else if (table == "houtland") {
    auto r = as<NameLinkRec>(b);
    s << "Kind=" << int(r.Kind) << " SpeciesNumber=" << r.SpeciesNumber
      << " NameNumber=" << r.NameNumber << " Countries=" << Countries(r.Countries);
  } else if (table == "Synoniem") {
    auto r = as<OtherNameRec>(b);
    s << "Number=" << r.Number << " Name=" << QuotedText(r.Name.Str());
  } else if (table == "Botanie") {
    auto r = as<BotanicalRec>(b);
    s << "Number=" << r.Number << " Name=" << QuotedText(r.Name.Str()) << " FamilyNumber=" << r.FamilyNumber;
  } else if (table == "Landen") {
    auto r = as<CountryRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected) << " Name=" << QuotedText(r.Name.Str());
  } else if (table == "Familie") {
    auto r = as<FamilyRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected) << " Name=" << QuotedText(r.Name.Str());
  }
  return s.str();
}

void hex_dump(const std::vector<uint8_t>& b, std::ostream& out) {
  for (size_t i = 0; i < b.size(); i += 16) {
    out << "    " << std::setw(4) << i << ' ';
    std::string text;
    for (size_t j = i; j < i + 16 && j < b.size(); ++j) {
      // Base and fill character stay set on a stream while the width lasts for one value, so the
      // first two are put back after each byte; otherwise the offset of the next line would come
      // out in hexadecimal with leading zeros.
      out << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b[j]) << std::dec
          << std::setfill(' ');
      text += (b[j] >= 32 && b[j] < 127) ? char(b[j]) : '.';
    }
    out << "  " << text << '\n';
  }
}

void dump_header(const std::string& kind, StoredFile& f, const StoredHeader& h, std::ostream& out) {
  // The record length of the open file and the one stored in its header are both printed, so a
  // difference between them shows.
  out << kind << ", recordlengte " << f.RecordSize() << ", " << f.RecordCount()
      << " records met de kop\n"
      << "kop: FreeHead " << h.FreeHead << ", FreeCount " << h.FreeCount << ", RootPage "
      << h.RootPage << ", RecordSize " << h.RecordSize << '\n';
}

void dump_data(StoredFile& f, const TableDef* def, std::ostream& out) {
  // Starts at 1 because record 0 is the header, which RecordCount includes.
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    std::vector<uint8_t> b;
    if (f.ReadRecord(n, b) != 0) {
      out << "record " << n << ": onleesbaar\n";
      continue;
    }
    // A non-zero link marks a deleted record, whose bytes are not shown as fields; the link leads
    // to the next one in the free chain.
    if (const int32_t link = DeletedLink(b.data()); link != 0) {
      out << "record " << n << ": vrij, volgende " << link << '\n';
      continue;
    }
    out << "record " << n << ":";
    const std::string fields = def ? fields_text(def->Name, b) : "";
    if (!fields.empty()) out << ' ' << fields;
    out << '\n';
    if (def) {
      out << "    sleutels:";
      for (const IndexDef& i : def->Indexes) out << ' ' << i.FileName << '=' << QuotedText(i.Key(b.data()));
      out << '\n';
    }
    // Without readable fields the raw bytes are shown. That covers unknown files as well as
    // catalogue tables that fields_text does not know, which have their keys printed above.
    if (fields.empty()) hex_dump(b, out);
  }
}

void dump_index(StoredFile& f, int key_length, std::ostream& out) {
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    // The dump does not decide whether a page is free: it prints the first four bytes as a free
    // link next to the same page read as a normal one, and leaves the reader to judge.
    int32_t link = 0;
    f.ReadLink(n, link);
    IndexPage pg;
    if (f.ReadPage(n, key_length, pg) != 0) {
      out << "pagina " << n << ": onleesbaar\n";
      continue;
    }
    out << "pagina " << n << ": " << int(pg.ItemCount) << " ingangen, LeftChild " << pg.LeftChild
        << " (eerste 4 bytes als vrije verwijzing: " << link << ")\n";
    for (size_t i = 0; i < pg.Entries.size(); ++i) {
      const PageEntry& e = pg.Entries[i];
      out << "    " << std::setw(2) << i + 1 << ' ' << QuotedText(e.Key) << " -> record " << e.RecordRef;
      if (e.ChildPage != 0) out << ", kind " << e.ChildPage;
      out << '\n';
    }
  }
}

}  // namespace

int DumpFile(const std::string& file, std::ostream& out, std::ostream& err) {
  // Tested before opening, so a file that is no record file gets its own message instead of a read
  // error.
  if (const std::string fault = NotARecordFile(file); !fault.empty()) {
    err << file << ": " << fault << '\n';
    return 1;
  }
  StoredFile f;
  StoredHeader h;
  uint16_t code = f.Open(file);
  if (code == 0) code = f.ReadHeader(h);
  if (code != 0) {
    err << file << ": kan niet worden gelezen (" << CodeText(code) << ")\n";
    return 1;
  }
  const IndexDef* index = nullptr;
  const TableDef* def = known_table(std::filesystem::path(file).filename().string(), &index);
  const std::string ext = lower(std::filesystem::path(file).extension().string());
  // An index from the catalogue brings its own key length; for other files it is worked out from
  // the page size.
  const int key_length = index ? index->KeyLength : KeyLengthOf(f.RecordSize());
  if (ext == ".idx" || index) {
    // Computing the page size back from the key length catches a file whose pages do not fit it,
    // before any page is split into entries with the wrong length.
    if (key_length == 0 || PageSize(key_length) != f.RecordSize()) {
      err << file << ": indexbestand met een paginagrootte die bij geen sleutellengte past (" << f.RecordSize()
          << ")\n";
      return 1;
    }
    out << file << ": ";
    dump_header("indexbestand, sleutellengte " + std::to_string(key_length), f, h, out);
    dump_index(f, key_length, out);
  } else {
    out << file << ": ";
    dump_header(def ? "gegevensbestand van tabel " + def->Name : "gegevensbestand", f, h, out);
    // When the record size differs from the catalogue's, the table is withheld: its fields and
    // keys would be read from the wrong places, so the records are shown as bytes.
    dump_data(f, def && def->RecordSize == f.RecordSize() ? def : nullptr, out);
  }
  // Unreadable records or pages are reported in the dump itself and do not change this result.
  return 0;
}
