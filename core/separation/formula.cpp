#include "formula.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace formula {

namespace {

// The atomic diffusion volumes of Fuller, Ensley & Giddings (J. Phys. Chem.
// 73, 3679, 1969) as Poling, Prausnitz & O'Connell tabulate them for the
// correlation of Fuller, Schettler & Giddings (The Properties of Gases and
// Liquids, the table of atomic diffusion volumes), and the standard atomic
// weights (IUPAC, conventional values), g/mol.
// With each, the bonds it makes in the count of the degrees of unsaturation:
// carbon 4, nitrogen 3, oxygen and sulfur 2, hydrogen and the halogens 1.
struct Element {
  std::string_view symbol;
  long double volume;
  long double mass;
  int bonds;
};
constexpr std::array<Element, 9> kElements{{
    {"C", 15.9L, 12.011L, 4},
    {"H", 2.31L, 1.008L, 1},
    {"O", 6.11L, 15.999L, 2},
    {"N", 4.54L, 14.007L, 3},
    {"F", 14.7L, 18.998L, 1},
    {"Cl", 21.0L, 35.45L, 1},
    {"Br", 21.9L, 79.904L, 1},
    {"I", 29.8L, 126.90L, 1},
    {"S", 22.9L, 32.06L, 2},
}};

// The structural volume of each aromatic or heterocyclic ring (same table).
constexpr long double kRingVolume = -18.3L;

bool Upper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool Lower(char c) {
  return c >= 'a' && c <= 'z';
}
bool Digit(char c) {
  return c >= '0' && c <= '9';
}

const Element* ElementOf(std::string_view symbol) {
  for (const Element& e : kElements)
    if (e.symbol == symbol) return &e;
  return nullptr;
}

// The most rings the atoms can close (formula.h): no more than the degrees
// of unsaturation, 1 + spare / 2 with `spare` the sum of (bonds - 2) over the
// atoms, and no more than the `ringAtoms` that bind at least twice close when
// each is bound to every other.
long double MostRings(long double spare, long double ringAtoms) {
  const long double unsaturation = std::floor((spare + 2) / 2);
  const long double closed = (ringAtoms - 1) * (ringAtoms - 2) / 2;
  return std::max(0.0L, std::min(unsaturation, ringAtoms < 3 ? 0.0L : closed));
}

std::string_view Trimmed(std::string_view text, std::size_t* offset) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  std::size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  *offset = begin;
  return text.substr(begin, end - begin);
}

}  // namespace

std::variant<Molecule, Error> Parse(std::string_view text, int rings) noexcept {
  std::size_t offset = 0;
  const std::string_view body = Trimmed(text, &offset);
  Molecule molecule{0, 0};
  long double spare = 0, ringAtoms = 0;
  std::size_t i = 0;
  while (i < body.size()) {
    if (!Upper(body[i])) return Error{Fault::kSyntax, offset + i, 1};
    const std::size_t start = i++;
    if (i < body.size() && Lower(body[i])) ++i;
    const Element* element = ElementOf(body.substr(start, i - start));
    if (!element) return Error{Fault::kElement, offset + start, i - start};
    const std::size_t digits = i;
    long count = 0;
    // Counting on past kMaxCount only as far as a too-long count is one fault.
    while (i < body.size() && Digit(body[i])) {
      if (count <= kMaxCount) count = count * 10 + (body[i] - '0');
      ++i;
    }
    if (i == digits) count = 1;
    if (count < 1 || count > kMaxCount) return Error{Fault::kCount, offset + digits, i - digits};
    molecule.diffusionVolume += count * element->volume;
    molecule.molarMass += count * element->mass;
    spare += count * (element->bonds - 2);
    if (element->bonds >= 2) ringAtoms += count;
  }
  if (body.empty()) return Error{Fault::kEmpty};
  if (rings < 0) return Error{Fault::kRings};
  molecule.diffusionVolume += rings * kRingVolume;
  if (!(molecule.diffusionVolume > 0)) return Error{Fault::kRings};
  const long double most = MostRings(spare, ringAtoms);
  if (rings > most) return Error{Fault::kRingCount, 0, 0, static_cast<int>(most)};
  return molecule;
}

}  // namespace formula
