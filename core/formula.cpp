#include "formula.h"

#include <array>

namespace formula {

namespace {

// The atomic diffusion volumes of Fuller, Ensley & Giddings (J. Phys. Chem.
// 73, 3679, 1969) as Poling, Prausnitz & O'Connell tabulate them for the
// correlation of Fuller, Schettler & Giddings (The Properties of Gases and
// Liquids, the table of atomic diffusion volumes), and the standard atomic
// weights (IUPAC, conventional values), g/mol.
struct Element {
  std::string_view symbol;
  long double volume;
  long double mass;
};
constexpr std::array<Element, 9> kElements{{
    {"C", 15.9L, 12.011L},
    {"H", 2.31L, 1.008L},
    {"O", 6.11L, 15.999L},
    {"N", 4.54L, 14.007L},
    {"F", 14.7L, 18.998L},
    {"Cl", 21.0L, 35.45L},
    {"Br", 21.9L, 79.904L},
    {"I", 29.8L, 126.90L},
    {"S", 22.9L, 32.06L},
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
  }
  if (body.empty()) return Error{Fault::kEmpty};
  if (rings < 0) return Error{Fault::kRings};
  molecule.diffusionVolume += rings * kRingVolume;
  if (!(molecule.diffusionVolume > 0)) return Error{Fault::kRings};
  return molecule;
}

}  // namespace formula
