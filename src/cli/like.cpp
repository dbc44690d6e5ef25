#include "cli/like.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "db/catalogue.h"
#include "db/tables.h"
#include "engine/datafile.h"
#include "platform/cp437.h"
#include "cli/species.h"
#include "cli/text.h"
#include "text/textutil.h"

namespace {

// The aspects that were not compared count as this many differing ones in the ranking.
constexpr double kUnseenAspects = 4;

// A property or an application group.
struct Aspect {
  bool Application;
  int Number;          // property 1..30 or group 1..10
  PropertyMask Valid;  // the bits that are values or items
};

PropertyMask valid_bits(size_t count) { return count >= 32 ? ~PropertyMask{0} : (PropertyMask{1} << count) - 1; }

const std::vector<Aspect>& all_aspects() {
  static const std::vector<Aspect> aspects = [] {
    std::vector<Aspect> a;
    for (int i = 1; i <= PropertyCount; ++i) a.push_back({false, i, valid_bits(Property(i).Values.size())});
    for (int g = 1; g <= ApplicationGroupCount; ++g) a.push_back({true, g, valid_bits(ApplicationGroup(g).Items.size())});
    return a;
  }();
  return aspects;
}

// Properties whose values are steps of one scale (sizes, classes, densities,
// strengths, working from good to bad): a neighbouring value is nearly the same.
bool ordered(const Aspect& a) {
  constexpr int kOrdered[] = {4, 5, 6, 7, 10, 11, 12, 13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  return !a.Application && std::find(std::begin(kOrdered), std::end(kOrdered), a.Number) != std::end(kOrdered);
}

// Each value of one mask scores 1 when the other has it, 1/2 when the other has a neighbour of it.
double near_values(PropertyMask from, PropertyMask to) {
  double sum = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(from & (PropertyMask{1} << bit))) continue;
    const PropertyMask neighbours = ((PropertyMask{1} << bit) << 1) | ((PropertyMask{1} << bit) >> 1);
    sum += (to & (PropertyMask{1} << bit)) ? 1 : (to & neighbours) ? 0.5 : 0;
  }
  return sum;
}

// How far two species agree in one aspect both describe, 0..1: on a scale the
// mean of near_values both ways; otherwise the values in common divided by the
// values either has.
double agreement(const Aspect& a, PropertyMask mine, PropertyMask theirs) {
  if (ordered(a))
    return (near_values(mine, theirs) + near_values(theirs, mine)) / (std::popcount(mine) + std::popcount(theirs));
  return static_cast<double>(std::popcount(mine & theirs)) / std::popcount(mine | theirs);
}

PropertyMask mask_of(const SpeciesRec& s, const Aspect& a) {
  return (a.Application ? s.Applications[a.Number - 1] : s.Properties[a.Number - 1]) & a.Valid;
}

std::string difference(const SpeciesRec& s, const Aspect& a) {
  const PropertyMask m = mask_of(s, a);
  const std::vector<std::string> texts = a.Application ? ItemTexts(a.Number, m) : ValueTexts(a.Number, m);
  std::string shown;
  for (const std::string& t : texts) shown += (shown.empty() ? "" : ", ") + t;
  const std::string name = a.Application ? std::string(ApplicationGroup(a.Number).Heading) : PropertyName(a.Number);
  return name + ": " + shown;
}

// What kinship needs: the genera and the families of the botanical names, folded.
struct Kin {
  std::vector<std::string> Genera, Families;
  bool Named = false;
};

Kin kin_of(const SpeciesView& v) {
  Kin k;
  for (const BotanicalEntry& b : v.Botanicals) {
    k.Named = true;
    const std::string name = Fold(Cp437_To_Utf8(TrimRight(b.Name)));
    const std::string genus = name.substr(0, name.find(' '));
    if (!genus.empty() && genus.back() != '.') k.Genera.push_back(genus);  // "G. balsamiferum" says no genus
    if (b.HasFamily) k.Families.push_back(Fold(Cp437_To_Utf8(TrimRight(b.Family))));
  }
  return k;
}

bool share(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return std::any_of(a.begin(), a.end(), [&b](const std::string& s) { return std::find(b.begin(), b.end(), s) != b.end(); });
}

struct Candidate {
  SpeciesView View;
  std::string SortKey;
  int Aspects = 0;
  double Sum = 0;  // of the aspects' shares
  double Rank() const { return Sum / (Aspects + kUnseenAspects); }
};

void compare(const SpeciesRec& reference, const Kin& reference_kin, Candidate& c) {
  for (const Aspect& a : all_aspects()) {
    const PropertyMask mine = mask_of(reference, a), theirs = mask_of(c.View.Record, a);
    if (mine == 0 || theirs == 0) continue;
    ++c.Aspects;
    c.Sum += agreement(a, mine, theirs);
  }
  const Kin kin = kin_of(c.View);
  if (!reference_kin.Named || !kin.Named) return;
  if (share(reference_kin.Genera, kin.Genera)) {
    ++c.Aspects;
    c.Sum += 1;
  } else if (!reference_kin.Families.empty() && !kin.Families.empty()) {
    ++c.Aspects;
    c.Sum += share(reference_kin.Families, kin.Families) ? 0.5 : 0;
  }
}

bool ranks_before(const Candidate& a, const Candidate& b) {
  return a.Rank() != b.Rank() ? a.Rank() > b.Rank() : a.SortKey < b.SortKey;
}

}  // namespace

OutputTable RunLike(int top) {
  const SpeciesView reference = ReadSpeciesView();
  const Kin reference_kin = kin_of(reference);
  std::vector<Candidate> candidates;
  // In file order, which reads the records in long runs; with --top only
  // the best few are kept on the way.
  const size_t keep = top > 0 ? static_cast<size_t>(top) : SIZE_MAX;
  auto best_only = [&candidates, keep] {
    if (candidates.size() <= keep) return;
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<ptrdiff_t>(keep), candidates.end(),
                     ranks_before);
    candidates.resize(keep);
  };
  for (TableFirst(houtnaam, 0); Found; TableNext(houtnaam, 0)) {
    if (Species.Number == reference.Number) continue;
    Candidate c{ReadSpeciesView(), Fold(Cp437_To_Utf8(TrimRight(Species.TradeName.Str())))};
    compare(reference.Record, reference_kin, c);
    if (c.Aspects > 0) candidates.push_back(std::move(c));
    if (keep < SIZE_MAX / 2 && candidates.size() >= 2 * keep + 1024) best_only();
  }
  best_only();
  std::sort(candidates.begin(), candidates.end(), ranks_before);

  OutputTable t;
  t.Columns = {{"Nummer", "nummer"}, {"Handelsnaam", "handelsnaam"}, {"Score", "score"},
               {"Aspecten", "aspecten"}, {"Verschilt in", "verschilt", 60}};
  for (const Candidate& c : candidates) {
    std::vector<std::string> differs;
    for (const Aspect& a : all_aspects()) {
      const PropertyMask mine = mask_of(reference.Record, a), theirs = mask_of(c.View.Record, a);
      if (mine != 0 && theirs != 0 && agreement(a, mine, theirs) == 0) differs.push_back(difference(c.View.Record, a));
    }
    t.Rows.push_back({int64_t{c.View.Number}, Cp437_To_Utf8(c.View.TradeName),
                      static_cast<int64_t>(std::lround(100 * c.Sum / c.Aspects)), int64_t{c.Aspects}, differs});
  }
  return t;
}
