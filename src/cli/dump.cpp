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

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The catalogue table whose data file or index file has this name.
const TableDef* KnownTable(const std::string& fileName, const IndexDef** index) {
  const std::string name = Lower(fileName);
  for (const TableDef* def : AllTableDefs()) {
    if (Lower(def->DataFile) == name) return def;
    for (const IndexDef& i : def->Indexes)
      if (Lower(i.FileName) == name) {
        *index = &i;
        return def;
      }
  }
  return nullptr;
}

std::string Countries(const CountrySet& set) {
  std::string s;
  for (int n = 1; n <= 155; ++n)
    if (InCountrySet(set, n)) {
      if (!s.empty()) s += ',';
      s += std::to_string(n);
    }
  return "[" + s + "]";
}

std::string Masks(const PropertyMask* masks, int count) {
  std::ostringstream s;
  for (int i = 0; i < count; ++i)
    if (masks[i] != 0) s << ' ' << i + 1 << ':' << std::hex << masks[i] << std::dec;
  return s.str();
}

template <class Rec>
Rec As(const std::vector<uint8_t>& bytes) {
  Rec r;
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

// The fields of a record of one of the wood tables; empty for other tables.
std::string FieldsText(const std::string& table, const std::vector<uint8_t>& b) {
  std::ostringstream s;
  if (table == "houtnaam") {
    auto r = As<SpeciesRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected)
      << " TradeName=" << Quoted_Text(r.TradeName.Str()) << "\n    Properties (hex)" << Masks(r.Properties, 30)
      << "\n    Applications (hex)" << Masks(r.Applications, 10)
      << "\n    GrowthAreas=" << Countries(r.GrowthAreas);
  } else if (table == "houtland") {
    auto r = As<NameLinkRec>(b);
    s << "Kind=" << int(r.Kind) << " SpeciesNumber=" << r.SpeciesNumber
      << " NameNumber=" << r.NameNumber << " Countries=" << Countries(r.Countries);
  } else if (table == "Synoniem") {
    auto r = As<OtherNameRec>(b);
    s << "Number=" << r.Number << " Name=" << Quoted_Text(r.Name.Str());
  } else if (table == "Botanie") {
    auto r = As<BotanicalRec>(b);
    s << "Number=" << r.Number << " Name=" << Quoted_Text(r.Name.Str()) << " FamilyNumber=" << r.FamilyNumber;
  } else if (table == "Landen") {
    auto r = As<CountryRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected) << " Name=" << Quoted_Text(r.Name.Str());
  } else if (table == "Familie") {
    auto r = As<FamilyRec>(b);
    s << "Number=" << r.Number << " Selected=" << int(r.Selected) << " Name=" << Quoted_Text(r.Name.Str());
  }
  return s.str();
}

void HexDump(const std::vector<uint8_t>& b, std::ostream& out) {
  for (size_t i = 0; i < b.size(); i += 16) {
    out << "    " << std::setw(4) << i << ' ';
    std::string text;
    for (size_t j = i; j < i + 16 && j < b.size(); ++j) {
      out << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b[j]) << std::dec
          << std::setfill(' ');
      text += (b[j] >= 32 && b[j] < 127) ? char(b[j]) : '.';
    }
    out << "  " << text << '\n';
  }
}

void DumpHeader(const std::string& kind, StoredFile& f, const StoredHeader& h, std::ostream& out) {
  out << kind << ", recordlengte " << f.RecordSize() << ", " << f.RecordCount()
      << " records met de kop\n"
      << "kop: FreeHead " << h.FreeHead << ", FreeCount " << h.FreeCount << ", RootPage "
      << h.RootPage << ", RecordSize " << h.RecordSize << '\n';
}

void DumpData(StoredFile& f, const TableDef* def, std::ostream& out) {
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    std::vector<uint8_t> b;
    if (f.ReadRecord(n, b) != 0) {
      out << "record " << n << ": onleesbaar\n";
      continue;
    }
    if (const int32_t link = Deleted_Link(b.data()); link != 0) {
      out << "record " << n << ": vrij, volgende " << link << '\n';
      continue;
    }
    out << "record " << n << ":";
    const std::string fields = def ? FieldsText(def->Name, b) : "";
    if (!fields.empty()) out << ' ' << fields;
    out << '\n';
    if (def) {
      out << "    sleutels:";
      for (const IndexDef& i : def->Indexes) out << ' ' << i.FileName << '=' << Quoted_Text(i.Key(b.data()));
      out << '\n';
    }
    if (fields.empty()) HexDump(b, out);
  }
}

void DumpIndex(StoredFile& f, int keyLength, std::ostream& out) {
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    int32_t link = 0;
    f.ReadLink(n, link);
    IndexPage pg;
    if (f.ReadPage(n, keyLength, pg) != 0) {
      out << "pagina " << n << ": onleesbaar\n";
      continue;
    }
    out << "pagina " << n << ": " << int(pg.ItemCount) << " ingangen, LeftChild " << pg.LeftChild
        << " (eerste 4 bytes als vrije verwijzing: " << link << ")\n";
    for (size_t i = 0; i < pg.Entries.size(); ++i) {
      const PageEntry& e = pg.Entries[i];
      out << "    " << std::setw(2) << i + 1 << ' ' << Quoted_Text(e.Key) << " -> record " << e.RecordRef;
      if (e.ChildPage != 0) out << ", kind " << e.ChildPage;
      out << '\n';
    }
  }
}

}  // namespace

int Dump_File(const std::string& file, std::ostream& out, std::ostream& err) {
  if (const std::string fault = Not_A_Record_File(file); !fault.empty()) {
    err << file << ": " << fault << '\n';
    return 1;
  }
  StoredFile f;
  StoredHeader h;
  uint16_t code = f.Open(file);
  if (code == 0) code = f.ReadHeader(h);
  if (code != 0) {
    err << file << ": kan niet worden gelezen (" << Code_Text(code) << ")\n";
    return 1;
  }
  const IndexDef* index = nullptr;
  const TableDef* def = KnownTable(std::filesystem::path(file).filename().string(), &index);
  const std::string ext = Lower(std::filesystem::path(file).extension().string());
  const int keyLength = index ? index->KeyLength : KeyLengthOf(f.RecordSize());
  if (ext == ".idx" || index) {
    if (keyLength == 0 || PageSize(keyLength) != f.RecordSize()) {
      err << file << ": indexbestand met een paginagrootte die bij geen sleutellengte past (" << f.RecordSize()
          << ")\n";
      return 1;
    }
    out << file << ": ";
    DumpHeader("indexbestand, sleutellengte " + std::to_string(keyLength), f, h, out);
    DumpIndex(f, keyLength, out);
  } else {
    out << file << ": ";
    DumpHeader(def ? "gegevensbestand van tabel " + def->Name : "gegevensbestand", f, h, out);
    DumpData(f, def && def->RecordSize == f.RecordSize() ? def : nullptr, out);
  }
  return 0;
}
